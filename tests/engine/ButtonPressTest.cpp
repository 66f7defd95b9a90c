/*
 * Drives a button through queued pointer input and checks its size, colours and click count around
 * the press. The fixture builds the scene; Down and Up each queue one pointer event and tick once,
 * so the event has been handled when they return. The tests then read the scale and the two image
 * colours that a press changes. On release the colours must be back at once, while the scale gets
 * 30 more frames to settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
const glm::vec4 kFaceColor{0.4f, 0.8f, 0.6f, 1.f};
const glm::vec4 kEdgeColor{0.2f, 0.4f, 0.3f, 1.f};

// A button as the game builds them (its own image for the edge, a face image below it) under
// an event system, on a 1000 x 1000 screen.
class ButtonPressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.GetScreen().SetSize(1000, 1000);
    World& w = rt.GetWorld();
    w.CreateObject("events").AddComponent<EventSystem>();
    SceneObject& o = w.CreateObject("button");
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.anchoredPosition = {200, 200};
    rect.sizeDelta = {200, 100};
    edge = &o.AddComponent<Image>();
    edge->color = kEdgeColor;
    SceneObject& faceObject = w.CreateObject("face", &o.GetTransform());
    faceObject.AddComponent<RectTransform>();
    face = &faceObject.AddComponent<Image>();
    face->color = kFaceColor;
    button = &o.AddComponent<Button>();
    // The subscription has no owner and captures the fixture, which holds the runtime and so is
    // still there whenever the button raises the event.
    button->Clicked.Subscribe(nullptr, [this] { ++clicks; });
  }
  float Scale() const { return button->GetTransform().LocalScale().x; }
  void Down(glm::vec2 at) {
    rt.GetInput().QueuePointerDown(at.x, at.y);
    rt.Tick(kFrame);
  }
  void Up(glm::vec2 at) {
    rt.GetInput().QueuePointerUp(at.x, at.y);
    rt.Tick(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }

  Runtime rt;
  Button* button = nullptr;
  Image* edge = nullptr;
  Image* face = nullptr;
  int clicks = 0;
};

}  // namespace

TEST_F(ButtonPressTest, HeldButtonShrinksAndDarkensThenReturnsToItsSizeAndColours) {
  struct Case {
    const char* name;
    float restScale;
    glm::vec2 up;  // where the finger lifts
    int clicks;
  };
  // All cases reuse one button, so each relies on the one before it having settled. The half-size
  // case shows that the press multiplies the scale it finds: 0.5 becomes 0.5 * pressScale, not
  // pressScale.
  const Case cases[] = {{"a tap at full size", 1.f, {200, 200}, 1},
                        {"a tap on a half-size button", 0.5f, {210, 200}, 1},
                        {"a press slid off the button", 1.f, {600, 600}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    button->GetTransform().SetLocalScale(glm::vec3(c.restScale));
    Down({200, 200});
    ASSERT_TRUE(button->IsHeld());
    EXPECT_FLOAT_EQ(Scale(), c.restScale * button->pressScale);
    EXPECT_LT(face->color.g, kFaceColor.g);
    EXPECT_LT(edge->color.g, kEdgeColor.g);
    EXPECT_EQ(face->color.a, kFaceColor.a) << "darker, never more see-through";
    Frames(5);
    EXPECT_FLOAT_EQ(Scale(), c.restScale * button->pressScale) << "held down while held";

    Up(c.up);
    EXPECT_FALSE(button->IsHeld());
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(face->color, kFaceColor);
    EXPECT_EQ(edge->color, kEdgeColor);
    // The scale is sampled before each tick, so the first sample is what the release frame left.
    // Thirty frames are half a second, after which the scale must equal the resting one exactly,
    // with no tolerance.
    float peak = 0.f;
    for (int i = 0; i < 30; ++i) {
      peak = std::max(peak, Scale());
      rt.Tick(kFrame);
    }
    EXPECT_GT(peak, c.restScale) << "it swells a little once let go";
    EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(c.restScale));
  }
}

TEST_F(ButtonPressTest, SwellRunsOnRealTimeWhileTheGameIsPaused) {
  // With a time scale of 0, scaled time stands still, so a swell that ran on it would still be
  // unfinished after the 30 frames.
  rt.GetClock().SetTimeScale(0.f);
  Down({200, 200});
  Up({200, 200});
  EXPECT_EQ(clicks, 1);
  Frames(30);
  EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(1.f));
  EXPECT_EQ(face->color, kFaceColor);
}

TEST_F(ButtonPressTest, SizeOrColourChangedByOtherCodeDuringThePressIsKept) {
  Down({200, 200});
  // The screen opens a popup: its own code grows the button and recolours its face.
  DoScale(button->GetTransform(), 1.5f, 0.1f);
  const glm::vec4 recoloured{1.f, 0.f, 0.f, 1.f};
  face->color = recoloured;
  // The tween lasts 0.1 s, or six frames, so it has ended before the finger lifts and the release
  // must not undo it.
  Frames(10);
  Up({200, 200});
  Frames(30);
  EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(1.5f));
  EXPECT_EQ(face->color, recoloured);
  EXPECT_EQ(edge->color, kEdgeColor);
}

TEST_F(ButtonPressTest, NonInteractableButtonAndLostPressLeaveNothingShrunk) {
  button->interactable = false;
  Down({200, 200});
  EXPECT_FALSE(button->IsHeld());
  EXPECT_EQ(Scale(), 1.f);
  EXPECT_EQ(face->color, kFaceColor);
  Up({200, 200});

  button->interactable = true;
  Down({200, 200});
  ASSERT_TRUE(button->IsHeld());
  // The event system goes away mid-press: the button must not stay pressed in.
  rt.GetWorld().FindObject("events")->SetActive(false);
  // No pointer up is queued here, so the release has to follow from the loss of the event system
  // alone.
  Frames(30);
  EXPECT_FALSE(button->IsHeld());
  EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(1.f));
  EXPECT_EQ(face->color, kFaceColor);
}
