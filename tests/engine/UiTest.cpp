/*
 * Checks the ui components against a live Runtime, with pixel positions measured from the
 * bottom-left corner and y growing upwards. The layout, group, slider, image and button tests set
 * fields and read the result straight back, without running a frame. The tap and joystick tests
 * are driven by frames instead: pointer or key events are queued on the input, a Tick handles
 * them, and then clicks or axes are compared. Each test has its own Runtime, so no objects carry
 * over. Containers and counters that listeners write to are declared before the Runtime, so that
 * they are destroyed after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// One row of the layout table. Anchors are fractions of the screen, while anchoredPosition,
// sizeDelta and expected are in pixels; scale is applied to x and y alike.
struct RectCase {
  const char* name;
  int screenW, screenH;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  float scale;
  ScreenRect expected;
};

// Uses EXPECT rather than ASSERT, so one failing row reports all of its wrong sides; the name
// tells which row it was.
void ExpectRectNear(const ScreenRect& r, const ScreenRect& e, float tolerance, const char* name) {
  EXPECT_NEAR(r.x, e.x, tolerance) << name;
  EXPECT_NEAR(r.y, e.y, tolerance) << name;
  EXPECT_NEAR(r.width, e.width, tolerance) << name;
  EXPECT_NEAR(r.height, e.height, tolerance) << name;
}

// Leaves pivot and anchoredPosition at their defaults. The expected values of the callers rest on
// these being the centre and zero, so a caller that needs others must set them afterwards.
RectTransform& MakeRect(World& world, const std::string& name, glm::vec2 anchorMin,
                        glm::vec2 anchorMax, glm::vec2 sizeDelta, Transform* parent = nullptr) {
  auto& rect = world.CreateObject(name, parent).AddComponent<RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.sizeDelta = sizeDelta;
  return rect;
}

}  // namespace

TEST(RectTransform, AnchorsAndOffsetsGiveThePixelRectangle) {
  // The size is the anchor span times the screen size plus sizeDelta, and the pivot point lies at
  // the anchors plus anchoredPosition. For the top-right row the pivot point is (1080 - 10, 1920 -
  // 10) = (1070, 1910); with pivot (1, 1) and size 100 the rectangle starts at (970, 1810).
  const RectCase cases[] = {
      {"safe-area anchors, zero offsets",
       1080,
       2340,
       {0.f, 0.0427f},
       {1.f, 0.9402f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       1.f,
       {0, 100, 1080, 2100}},
      {"default: 100 square in the centre",
       1080,
       1920,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       1.f,
       {490, 910, 100, 100}},
      {"bottom-left corner, offset",
       1080,
       1920,
       {0, 0},
       {0, 0},
       {0, 0},
       {20, 30},
       {200, 50},
       1.f,
       {20, 30, 200, 50}},
      {"top-right corner, pivot at its corner",
       1080,
       1920,
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 100},
       1.f,
       {970, 1810, 100, 100}},
      {"stretched with 20 px insets",
       1080,
       1920,
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       1.f,
       {20, 20, 1040, 1880}},
      {"bottom band stretched horizontally",
       1080,
       1920,
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 0},
       {0, 168},
       1.f,
       {0, 0, 1080, 168}},
      {"scaled 2 about a centre pivot",
       1080,
       1920,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       2.f,
       {440, 860, 200, 200}},
      {"scaled 0.5 about a corner pivot",
       1080,
       1920,
       {0, 0},
       {0, 0},
       {0, 0},
       {100, 100},
       {200, 200},
       0.5f,
       {100, 100, 100, 100}},
  };
  for (const RectCase& c : cases) {
    Runtime rt;
    rt.GetScreen().SetSize(c.screenW, c.screenH);
    auto& rect = MakeRect(rt.GetWorld(), "r", c.anchorMin, c.anchorMax, c.sizeDelta);
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    // Scaling keeps the pivot point in place. At scale 2 the centre (540, 960) stays and the
    // square grows to 200, so it starts at (440, 860); at 0.5 about a corner pivot the corner
    // (100, 100) stays and 200 becomes 100.
    rect.GetTransform().SetLocalScale({c.scale, c.scale, 1.f});
    // Half a pixel of tolerance is needed because the safe-area anchors are rounded fractions:
    // 0.0427 * 2340 is 99.92, not 100, and the height comes to 2100.15.
    ExpectRectNear(rect.ScreenRectangle(), c.expected, 0.5f, c.name);
  }
}

TEST(RectTransform, ChildIsPlacedInItsParentAndScaledWithIt) {
  Runtime rt;
  rt.GetScreen().SetSize(1000, 2000);
  World& w = rt.GetWorld();
  // The bottom half of the screen, with a child filling its right half less 10 px all round.
  auto& panel = MakeRect(w, "panel", {0, 0}, {1, 0.5f}, {0, 0});
  // The anchors are fractions of the 1000 x 1000 panel, not of the screen: the width is 0.5 * 1000
  // - 20 = 480 and the height 1000 - 20 = 980. The centred pivot splits the 20 px evenly, giving
  // the 10 px margins.
  auto& child = MakeRect(w, "child", {0.5f, 0}, {1, 1}, {-20, -20}, &panel.GetTransform());
  ExpectRectNear(child.ScreenRectangle(), {510, 10, 480, 980}, 0.01f, "unscaled");

  // An object without a rectangle in between does not count as the parent.
  auto& plain = w.CreateObject("plain", &panel.GetTransform());
  auto& deep = MakeRect(w, "deep", {0, 0}, {1, 1}, {0, 0}, &plain.GetTransform());
  ExpectRectNear(deep.ScreenRectangle(), {0, 0, 1000, 1000}, 0.01f, "through a plain object");

  // Halving the panel about its centre (500, 500) halves the child about the same point.
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.f});
  ExpectRectNear(panel.ScreenRectangle(), {250, 250, 500, 500}, 0.01f, "scaled panel");
  // Each distance from (500, 500) is halved: the left edge goes from 510 to 505, the bottom from
  // 10 to 255, and 480 x 980 becomes 240 x 490.
  ExpectRectNear(child.ScreenRectangle(), {505, 255, 240, 490}, 0.01f, "child of scaled panel");
}

// An element keeps the element above it between frames; each change of who lies above it must
// show in the next answer.
TEST(RectTransform, TheParentElementFollowsMovesAndElementsAddedInBetween) {
  Runtime rt;
  rt.GetScreen().SetSize(1000, 2000);
  World& w = rt.GetWorld();
  auto& left = MakeRect(w, "left", {0, 0}, {0.5f, 1}, {0, 0});
  auto& right = MakeRect(w, "right", {0.5f, 0}, {1, 1}, {0, 0});
  auto& plain = w.CreateObject("plain", &left.GetTransform());
  // The top half of whatever element lies above.
  auto& item = MakeRect(w, "item", {0, 0.5f}, {1, 1}, {0, 0}, &plain.GetTransform());
  ExpectRectNear(item.ScreenRectangle(), {0, 1000, 500, 1000}, 0.01f, "under left");
  // Nothing changed since the last question, so an answer taken from the kept parent must equal
  // the first one.
  ExpectRectNear(item.ScreenRectangle(), {0, 1000, 500, 1000}, 0.01f, "asked again");

  // The move is made on the object above the item, so the item's own parent link stays the same.
  // Watching only that link would leave the item placed under the left element.
  plain.GetTransform().SetParent(&right.GetTransform(), false);
  ExpectRectNear(item.ScreenRectangle(), {500, 1000, 500, 1000}, 0.01f, "its parent moved");

  // The plain object in between becomes an element: the bottom half of the right one.
  auto& between = plain.AddComponent<RectTransform>();
  between.SetAnchors({0, 0}, {1, 0.5f});
  between.sizeDelta = {0, 0};
  ExpectRectNear(item.ScreenRectangle(), {500, 500, 500, 500}, 0.01f, "an element in between");

  // With no parent the element in between is laid out against the screen itself: it covers {0, 0,
  // 1000, 1000}, so the item's top half starts at y = 500 and is 1000 wide.
  plain.GetTransform().SetParent(nullptr, false);
  ExpectRectNear(item.ScreenRectangle(), {0, 500, 1000, 500}, 0.01f, "under the screen");
  // Setting and reading a position must be inverse to each other even when the item's anchors are
  // relative to another element.
  item.SetScreenPosition({100, 100});
  EXPECT_NEAR(item.ScreenPosition().x, 100.f, 0.01f);
  EXPECT_NEAR(item.ScreenPosition().y, 100.f, 0.01f);
}

TEST(CanvasGroup, AlphaAndLocksCombineDownTheHierarchy) {
  Runtime rt;
  World& w = rt.GetWorld();
  auto& outer = w.CreateObject("outer").AddComponent<CanvasGroup>();
  auto& innerObj = w.CreateObject("inner", &outer.GetTransform());
  auto& inner = innerObj.AddComponent<CanvasGroup>();
  // The leaf has no group of its own, so the static lookups must find the groups above it.
  auto& leaf = w.CreateObject("leaf", &innerObj.GetTransform());
  outer.alpha = 0.5f;
  inner.alpha = 0.4f;
  // The alphas multiply on the way down: 0.5 * 0.4 = 0.2. The outer group is not affected by the
  // inner one.
  EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.2f);
  EXPECT_FLOAT_EQ(outer.EffectiveAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf), 0.2f);

  outer.SetEnabled(false);  // a disabled group has no effect
  EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.4f);
  outer.SetEnabled(true);

  EXPECT_TRUE(CanvasGroup::InteractableAt(leaf));
  // One group that is not interactable is enough to lock everything below it, although the inner
  // group still allows interaction. The raycast flag is separate and stays on until the inner
  // group clears it.
  outer.interactable = false;
  EXPECT_FALSE(CanvasGroup::InteractableAt(leaf));
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(leaf));
  inner.blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(leaf));
}

TEST(Slider, ValueStaysInRangeAndChangesAreReported) {
  std::vector<float> raised;
  Runtime rt;
  auto& slider = rt.GetWorld().CreateObject("s").AddComponent<Slider>();
  slider.ValueChanged.Subscribe(nullptr, [&](float v) { raised.push_back(v); });

  slider.SetValue(0.25f);
  slider.SetValue(0.25f);  // unchanged: not reported
  slider.SetValue(7.f);    // clamped to 1
  slider.SetValue(-3.f);   // clamped to 0
  EXPECT_EQ(raised, (std::vector<float>{0.25f, 1.f, 0.f}));

  raised.clear();
  // Changing the range counts as a change of value when it moves the value, so the listener hears
  // 10 here.
  slider.SetRange(10.f, 20.f);  // the value 0 is pulled up into the new range
  EXPECT_FLOAT_EQ(slider.Value(), 10.f);
  // Normalized, 15 in the range 10 to 20 is (15 - 10) / (20 - 10) = 0.5. The silent setter adds
  // nothing to the list, which therefore holds just the 10 from the range change.
  slider.SetValueWithoutNotify(15.f);
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
  EXPECT_EQ(raised, (std::vector<float>{10.f}));
}

TEST(Image, FillAmountIsClamped) {
  Runtime rt;
  auto& image = rt.GetWorld().CreateObject("i").AddComponent<Image>();
  image.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.f);
  image.SetFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.f);
  // A value inside the range must pass through unchanged, also after both limits have been hit.
  image.SetFillAmount(0.3f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
}

TEST(Button, ClickOnlyWhenInteractableAndActive) {
  int clicks = 0;
  Runtime rt;
  World& w = rt.GetWorld();
  auto& group = w.CreateObject("group").AddComponent<CanvasGroup>();
  auto& button = w.CreateObject("b", &group.GetTransform()).AddComponent<Button>();
  button.Clicked.Subscribe(nullptr, [&] { ++clicks; });

  button.Click();
  EXPECT_EQ(clicks, 1);
  // From here on each step switches off one condition and restores it before the next, so that
  // each Click is refused for a single reason. The count is compared once at the end, as any click
  // let through would raise it above 1.
  button.interactable = false;
  button.Click();
  button.interactable = true;
  group.interactable = false;
  button.Click();
  group.interactable = true;
  // The button's own object stays switched on; it is inactive only through its parent.
  group.Object().SetActive(false);
  button.Click();
  group.Object().SetActive(true);
  button.SetEnabled(false);
  button.Click();
  EXPECT_EQ(clicks, 1);
}

namespace {

// Two overlapping buttons and an event system, and a way to tap the screen.
class TapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.GetScreen().SetSize(1000, 1000);
    World& w = rt.GetWorld();
    w.CreateObject("events").AddComponent<EventSystem>();
    lower = &MakeButton("lower", {100, 100}, "lower");
    upper = &MakeButton("upper", {150, 150}, "upper");  // created last: on top
  }

  Button& MakeButton(const std::string& name, glm::vec2 corner, const std::string& label) {
    SceneObject& o = rt.GetWorld().CreateObject(name);
    auto& rect = o.AddComponent<RectTransform>();
    // Anchors and pivot in the bottom-left corner make anchoredPosition the button's lower left
    // pixel. The lower button covers 100 to 200 on both axes and the upper one 150 to 250, so they
    // overlap from 150 to 200.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = corner;
    rect.sizeDelta = {100, 100};
    auto& b = o.AddComponent<Button>();
    // The label is captured by value, since the parameter is gone by the time a click arrives.
    b.Clicked.Subscribe(nullptr, [this, label] { clicked.push_back(label); });
    return b;
  }

  // Press and release get a frame each, so the pressed button has to be remembered from one frame
  // to the next.
  void Tap(glm::vec2 down, glm::vec2 up) {
    rt.GetInput().QueuePointerDown(down.x, down.y);
    rt.Tick(0.016);
    rt.GetInput().QueuePointerUp(up.x, up.y);
    rt.Tick(0.016);
  }

  std::vector<std::string> clicked;  // outlives the runtime
  Runtime rt;
  // Set in SetUp and pointing into the runtime's world; they are usable only as long as those
  // objects exist.
  Button* lower = nullptr;
  Button* upper = nullptr;
};

}  // namespace

TEST_F(TapFixture, TapGoesToTheTopmostButtonOnly) {
  Tap({175, 175}, {180, 180});  // where both overlap
  Tap({120, 120}, {120, 120});  // only the lower one
  Tap({500, 500}, {500, 500});  // nothing there
  // Comparing the whole list checks the order and also that no tap reached both buttons.
  EXPECT_EQ(clicked, (std::vector<std::string>{"upper", "lower"}));
}

TEST_F(TapFixture, PressMustStartAndEndOnTheSameButton) {
  Tap({120, 120}, {500, 500});  // slid off
  Tap({500, 500}, {120, 120});  // slid on
  // The point (230, 230) is past the lower button's edge at 200 but inside the upper one, so both
  // ends of this tap hit a button, just not the same one.
  Tap({120, 120}, {230, 230});  // from the lower one onto the upper one
  EXPECT_TRUE(clicked.empty());
}

TEST_F(TapFixture, NonInteractableTopButtonCatchesThePressButGroupsCanLetItThrough) {
  upper->interactable = false;
  Tap({175, 175}, {175, 175});
  EXPECT_TRUE(clicked.empty()) << "a disabled button on top must not click the one below";

  // The upper button is still not interactable; what changes is that its group no longer blocks
  // raycasts, so the press falls through to the lower one.
  auto& group = upper->Object().AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  Tap({175, 175}, {175, 175});
  EXPECT_EQ(clicked, (std::vector<std::string>{"lower"}));
}

TEST_F(TapFixture, OnlyTheFirstActiveEventSystemRoutes) {
  SceneObject& second = rt.GetWorld().CreateObject("events2");
  second.AddComponent<EventSystem>();
  Tap({120, 120}, {120, 120});
  EXPECT_EQ(clicked, (std::vector<std::string>{"lower"})) << "two systems must not click twice";

  EventSystem* first = rt.GetWorld().FindObject("events")->GetComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(), first);
  // Switching off the first system's object is enough to hand over: the second becomes current
  // without a frame in between or a new registration.
  first->Object().SetActive(false);
  EXPECT_EQ(EventSystem::Current(), second.GetComponent<EventSystem>());
  Tap({120, 120}, {120, 120});
  EXPECT_EQ(clicked, (std::vector<std::string>{"lower", "lower"}));
}

TEST_F(TapFixture, PressAndReleaseInOneFrameIsATap) {
  // Both events are waiting when the single frame runs. Looking only at whether the pointer is
  // down at that moment would miss the tap.
  rt.GetInput().QueuePointerDown(120, 120);
  rt.GetInput().QueuePointerUp(120, 120);
  rt.Tick(0.016);
  EXPECT_EQ(clicked, (std::vector<std::string>{"lower"}));
}

namespace {

// A full-screen joystick with a 100 px range on a 1000 x 2000 screen.
class JoystickFixture : public ::testing::Test {
 protected:
  // The stick fills the screen, so that presses anywhere can start a drag unless a test shrinks
  // the rectangle. No EventSystem is made here: the stick takes its presses without one.
  void SetUp() override {
    rt.GetScreen().SetSize(1000, 2000);
    SceneObject& o = rt.GetWorld().CreateObject("joystick");
    rect = &o.AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->sizeDelta = {0, 0};
    stick = &o.AddComponent<FloatingJoystick>();
    // With a range of 100 px an axis is the drag distance in pixels divided by 100, until the rim
    // is reached.
    stick->handleRange = 100.f;
  }
  void Frame() { rt.Tick(0.016); }
  // Down, Move and Up each queue one event and run a frame, so the axes are up to date when they
  // return. Tests that count frames rely on one frame per call.
  void Down(float x, float y) {
    rt.GetInput().QueuePointerDown(x, y);
    Frame();
  }
  void Move(float x, float y) {
    rt.GetInput().QueuePointerMove(x, y);
    Frame();
  }
  void Up(float x, float y) {
    rt.GetInput().QueuePointerUp(x, y);
    Frame();
  }
  void ExpectAxes(float h, float v, const char* where) {
    EXPECT_NEAR(stick->Horizontal(), h, 1e-4f) << where;
    EXPECT_NEAR(stick->Vertical(), v, 1e-4f) << where;
  }

  Runtime rt;
  RectTransform* rect = nullptr;
  FloatingJoystick* stick = nullptr;
};

}  // namespace

TEST_F(JoystickFixture, DragSetsAxesWithinTheRangeAndReleaseResets) {
  Down(500, 500);
  EXPECT_TRUE(stick->BaseVisible());
  EXPECT_EQ(stick->BasePosition(), glm::vec2(500, 500));
  ExpectAxes(0, 0, "just pressed");

  Move(550, 500);
  ExpectAxes(0.5f, 0, "half right");
  // The pointer is 60 px below the base, and y grows upwards, so the axis is -60 / 100 = -0.6.
  Move(500, 440);
  ExpectAxes(0, -0.6f, "down the screen");
  Move(500, 900);  // far beyond the range: the handle stops at the rim
  ExpectAxes(0, 1, "clamped up");
  EXPECT_EQ(stick->HandlePosition(), glm::vec2(500, 600));
  // The offset (300, 300) is about 424 px long, so it is cut to length 1, giving 0.70711 on each
  // axis. Clamping each axis by itself would give (1, 1).
  Move(800, 800);  // diagonal: clamped to the unit circle, not to the square
  ExpectAxes(0.70711f, 0.70711f, "diagonal");
  EXPECT_NEAR(glm::length(stick->Direction()), 1.f, 1e-5f);

  Up(800, 800);
  ExpectAxes(0, 0, "released");
  EXPECT_FALSE(stick->BaseVisible());
  EXPECT_EQ(stick->HandlePosition(), stick->BasePosition());
}

TEST_F(JoystickFixture, PressOutsideItsRectangleOrOnAButtonIsNotTaken) {
  rect->SetAnchors({0, 0}, {1, 0.5f});  // the lower half only
  Down(500, 1500);
  Move(600, 1500);
  EXPECT_FALSE(stick->BaseVisible());
  ExpectAxes(0, 0, "pressed above the stick's area");
  // Ends the first press, so that the next one counts as new.
  Up(600, 1500);

  SceneObject& b = rt.GetWorld().CreateObject("button");
  auto& br = b.AddComponent<RectTransform>();
  br.SetAnchors({0, 0}, {0, 0});
  br.pivot = {0, 0};
  br.anchoredPosition = {0, 0};
  br.sizeDelta = {200, 200};
  b.AddComponent<Button>();
  // The point lies in the stick's lower half as well as on the button, so only the button can be
  // the reason that the 80 px drag gives 0 and not 0.8.
  Down(100, 100);
  Move(180, 100);
  ExpectAxes(0, 0, "pressed on a button");
}

TEST_F(JoystickFixture, DisabledReadsZeroDropsThePressAndIgnoresNewOnes) {
  Down(500, 500);
  Move(600, 500);
  ExpectAxes(1, 0, "dragging");

  stick->SetEnabled(false);
  // Read without a frame in between: the axes must be zero as soon as the stick is disabled, not
  // from the next update on.
  ExpectAxes(0, 0, "disabled mid-drag");
  Move(400, 500);
  ExpectAxes(0, 0, "dragging while disabled");
  Up(400, 500);
  Down(500, 500);  // a new press while disabled
  Move(550, 500);
  ExpectAxes(0, 0, "pressed while disabled");

  stick->SetEnabled(true);  // the press held since then is not picked up
  Move(600, 500);
  ExpectAxes(0, 0, "re-enabled during an old press");
  EXPECT_FALSE(stick->BaseVisible());
  Up(600, 500);
  Down(500, 500);
  Move(550, 500);
  ExpectAxes(0.5f, 0, "a fresh press after re-enabling");

  // Done in the middle of a drag and through the object, not the component; this too must take
  // effect without a frame.
  stick->Object().SetActive(false);
  EXPECT_FALSE(stick->BaseVisible());
  ExpectAxes(0, 0, "object inactive");
}

TEST_F(JoystickFixture, KeyboardSteersWhenNoDragIsGoingOn) {
  rt.GetInput().QueueKeyDown(Key::D);
  Frame();
  ExpectAxes(1, 0, "D");
  rt.GetInput().QueueKeyDown(Key::Up);
  Frame();
  ExpectAxes(0.70711f, 0.70711f, "D and Up");
  // No key is ever released in this test, so the held keys add up. A and D give 0 across and Up
  // alone gives 1, so nothing is left to shorten.
  rt.GetInput().QueueKeyDown(Key::A);  // left and right cancel
  Frame();
  ExpectAxes(0, 1, "A, D and Up");

  Down(500, 500);
  Move(500, 450);
  ExpectAxes(0, -0.5f, "a drag wins over the keys");
  Up(500, 450);
  ExpectAxes(0, 1, "keys again after release");
}

TEST_F(JoystickFixture, ScriptedStickOverridesWhileSetButNotWhileDisabled) {
  InputScript script;
  std::string error;
  // Each line gives the frame, the command and its two values; 0 0 clears the override. ASSERT
  // ends the test here, as the frames below mean nothing without the script.
  ASSERT_TRUE(InputScript::Parse("2 stick 0.3 -0.4\n4 stick 0 0\n", "s.txt", script, error))
      << error;
  rt.GetInput().SetScript(script);
  Down(500, 500);  // frame 1
  Move(600, 500);  // frame 2: the override takes over from the drag
  // The drag alone would read (1, 0) at this point.
  ExpectAxes(0.3f, -0.4f, "override over a drag");
  stick->SetEnabled(false);
  ExpectAxes(0, 0, "override while disabled");
  stick->SetEnabled(true);
  Frame();  // frame 3
  // Frame 3 has no line in the script, so the value set in frame 2 must last until another line
  // replaces it.
  ExpectAxes(0.3f, -0.4f, "still set");
  Frame();  // frame 4: cleared; no drag is held (dropped when disabled), no keys
  ExpectAxes(0, 0, "cleared");
}

TEST(FloatingJoystick, ReadersEarlierInFrameOrderSeeThisFramesDrag) {
  struct Reader : Component {
    FloatingJoystick* stick = nullptr;
    std::vector<float> seen;
    void OnFrame() override { seen.push_back(stick->Horizontal()); }
  };
  Runtime rt;
  // The reader is created before the stick and so gets its OnFrame first. If the stick took in the
  // pointer only in its own turn, the reader would still see 0 in the second frame instead of 50 /
  // 100 = 0.5.
  auto& reader = rt.GetWorld().CreateObject("reader").AddComponent<Reader>();  // runs first
  auto& stick = rt.GetWorld().CreateObject("joystick").AddComponent<FloatingJoystick>();
  stick.handleRange = 100.f;
  reader.stick = &stick;
  rt.GetInput().QueuePointerDown(500, 500);
  rt.Tick(0.016);
  rt.GetInput().QueuePointerMove(550, 500);
  rt.Tick(0.016);
  EXPECT_EQ(reader.seen, (std::vector<float>{0.f, 0.5f}));
}
