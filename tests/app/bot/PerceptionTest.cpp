/*
 * Checks what the bot's Perception reads out of a world: the things, spots and arrows on the
 * floor, and the buttons, counters and open screens on the display. Each test builds a small scene
 * with the fixture's helpers, calls Read and compares the resulting View with what a player could
 * see. Floor objects count only when they draw something within the main camera's picture, while
 * buttons and screens need no camera. Most scenes therefore mix one or two visible objects with
 * others that differ from them in a single respect. ReadCount, the parser for the numbers shown as
 * text, is tested directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/bot/Perception.h"
#include "app/bot/SuitcasePlay.h"
#include "content/SceneParts.h"
#include "content/SuitcaseBuilder.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/SuitcaseOfferUI.h"

using namespace engine;

namespace {

// A portrait screen, a main camera looking down at the origin from behind, and helpers that
// lay out what a player might see.
class PerceptionFixture : public ::testing::Test {
 protected:
  // The camera stands 10 above the floor, pitched down by 55 degrees, so the middle of its picture
  // meets the floor near z = 0.5 (10 / tan 55 is about 7, from z = -6.5). Objects a few units from
  // the origin are in view; those the tests put at x = 40 are not.
  void SetUp() override {
    rt.GetScreen().SetSize(1080, 1920);
    SceneObject& cam = World().CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0.f, 10.f, -6.5f});
    cam.GetTransform().SetEulerAngles({55.f, 0.f, 0.f});
    camera = &cam.AddComponent<Camera>();
    camera->fieldOfView = 50.f;
  }

  engine::World& World() { return rt.GetWorld(); }

  // The MeshRenderer is what makes the object visible; one made with CreateObject alone draws
  // nothing and is passed over. Callers give `at` in world terms under a parent too: the head at
  // height 1.4 belongs over the enemy standing at the same x and z.
  SceneObject& Shown(const std::string& name, glm::vec3 at, Transform* parent = nullptr) {
    SceneObject& o = World().CreateObject(name, parent);
    o.GetTransform().SetPosition(at);
    o.AddComponent<MeshRenderer>();
    return o;
  }

  // The price and the level are texts on children of the spot, so a test can hide the price
  // without hiding the spot. With a null `level` no such child is made.
  SceneObject& Spot(const std::string& name, glm::vec3 at, const char* price,
                    const char* level = nullptr) {
    SceneObject& spot = Shown(name, at);
    World().CreateObject("Price", &spot.GetTransform()).AddComponent<Text>().text = price;
    if (level)
      World().CreateObject("Level", &spot.GetTransform()).AddComponent<Text>().text = level;
    return spot;
  }

  // A button of `size` at the screen's centre, with a label below it.
  SceneObject& MakeButton(const std::string& name, const char* label,
                          glm::vec2 size = {300.f, 120.f}, Transform* parent = nullptr) {
    SceneObject& o = World().CreateObject(name, parent);
    o.AddComponent<RectTransform>().sizeDelta = size;
    o.AddComponent<Image>();
    o.AddComponent<Button>();
    SceneObject& caption = World().CreateObject(name + "Text", &o.GetTransform());
    auto& rect = caption.AddComponent<RectTransform>();
    // Anchors at the parent's corners together with a zero sizeDelta stretch the caption over the
    // whole button.
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect.sizeDelta = {0.f, 0.f};
    caption.AddComponent<Text>().text = label;
    return o;
  }

  // Starts from an empty View each time, so nothing from an earlier read can pass for something
  // seen now. Tests call it again after changing the scene.
  bot::View Read() {
    bot::View view;
    perception.Read(World(), rt.GetScreen(), view);
    return view;
  }

  Runtime rt;
  // Points at the component made in SetUp, which lives in the world of `rt`.
  Camera* camera = nullptr;
  bot::Perception perception;
};

}  // namespace

TEST_F(PerceptionFixture, SeesWhatStandsInTheCameraViewWhereTheCameraShowsIt) {
  SceneObject& hero = Shown("Player", {0.f, 0.f, 0.f});
  hero.SetTag("Player");
  Shown("Money", {0.5f, 0.f, 1.f});
  Shown("BadgeDNA", {40.f, 0.f, 1.f});  // far off to the side: off screen
  SceneObject& enemy = Shown("Grunt", {-1.f, 0.f, 3.f});
  enemy.SetTag("Enemy");
  Shown("Head", {-1.f, 1.4f, 3.f}, &enemy.GetTransform());  // part of the figure, not another
  SceneObject& dark = World().CreateObject("Money");        // draws nothing: not seen
  dark.GetTransform().SetPosition({0.f, 0.f, 1.5f});
  Shown("Money", {0.f, 0.f, 2.f}).SetActive(false);
  SceneObject& dead = Shown("Grunt", {1.f, 0.f, 3.f});
  // This one has no Enemy tag; its layer, named Enemy on the next line, marks it instead. Being
  // dead is then what keeps it out of the view.
  dead.SetLayer(9);
  Layers::Define(9, "Enemy");
  dead.AddComponent<Animator>().SetTrigger("Die");
  rt.Tick(1.0 / 60.0);  // the animator plays the death

  const bot::View view = Read();
  ASSERT_TRUE(view.hero);
  EXPECT_EQ(*view.hero, glm::vec3(0.f));
  // Of all the objects laid out, only the first Money and the live Grunt are left. The assert
  // stops the test before the indexing below could run past the end.
  ASSERT_EQ(view.things.size(), 2u);
  EXPECT_EQ(view.things[0].kind, bot::ThingKind::Money);
  EXPECT_EQ(view.things[1].kind, bot::ThingKind::Enemy);
  for (const bot::SeenThing& t : view.things) {
    // The camera's own projection is the measure, so a change to the camera's placing in SetUp
    // does not upset this check.
    const glm::vec3 expected = camera->WorldToScreenPoint(t.position, rt.GetScreen());
    EXPECT_NEAR(t.screen.x, expected.x, 0.5f);
    EXPECT_NEAR(t.screen.y, expected.y, 0.5f);
  }
  EXPECT_GT(view.things[0].screen.x, 540.f) << "right of the middle for a point at x > 0";
}

TEST_F(PerceptionFixture, SeesTheGuideArrowsWhereTheyStandAndWhichWayTheFeetArrowPoints) {
  // The arrows' roots draw nothing themselves; their models below them do.
  SceneObject& target = World().CreateObject("TutorialArrowTarget");
  target.GetTransform().SetPosition({1.f, 0.f, 2.f});
  Shown("Model", {1.f, 1.6f, 2.f}, &target.GetTransform());
  SceneObject& feet = World().CreateObject("TutorialArrowDirection");
  feet.GetTransform().SetEulerAngles({0.f, 90.f, 0.f});  // pointing along +x
  Shown("Model", {1.f, 0.f, 0.f}, &feet.GetTransform());
  bot::View view = Read();
  ASSERT_TRUE(view.targetArrow);
  // The position is that of the arrow's root, on the floor, and not that of the model drawn 1.6
  // above it.
  EXPECT_EQ(*view.targetArrow, glm::vec3(1.f, 0.f, 2.f));
  ASSERT_TRUE(view.arrowHeading);
  // An unturned arrow points along +z; a yaw of 90 degrees turns that to +x, which gives (1, 0, 0)
  // up to rounding.
  EXPECT_NEAR(view.arrowHeading->x, 1.f, 1e-4f);
  EXPECT_NEAR(view.arrowHeading->z, 0.f, 1e-4f);

  target.GetTransform().Child(0)->Object().SetActive(false);  // hidden model: nothing shows
  target.GetTransform().SetPosition({40.f, 0.f, 2.f});
  feet.SetActive(false);
  view = Read();
  EXPECT_FALSE(view.targetArrow);
  EXPECT_FALSE(view.arrowHeading);
}

// Floor objects need the camera to be placed on the screen, so without one they are left out and
// hasCamera is false. A button has its rectangle in screen terms already and is still read.
TEST_F(PerceptionFixture, WithoutAMainCameraTheFloorIsNotSeenButTheScreenIs) {
  camera->Object().SetActive(false);
  Shown("Money", {0.f, 0.f, 1.f});
  MakeButton("SkipButton", "Skip");
  const bot::View view = Read();
  EXPECT_TRUE(view.things.empty());
  EXPECT_FALSE(view.hasCamera);
  EXPECT_EQ(view.buttons.size(), 1u);
}

TEST_F(PerceptionFixture, CarriedPaidAndHighUpPickupsAreNotOnTheFloorPooledOnesAre) {
  SceneObject& hero = Shown("Player", {0.f, 0.f, 0.f});
  hero.SetTag("Player");
  SceneObject& holder = World().CreateObject("StackHolder", &hero.GetTransform());
  Shown("Money", {0.f, 1.f, 0.f}, &holder.GetTransform());
  SceneObject& spot = Spot("BaseUpgrade", {1.f, 0.f, 1.f}, "10");
  Shown("Money", {1.f, 1.2f, 1.f}, &spot.GetTransform());
  SceneObject& pool = World().CreateObject("MoneyPool");
  Shown("Money", {-0.5f, 0.f, 1.f}, &pool.GetTransform());
  Shown("Money", {-0.5f, 2.f, 1.f});  // high up in the air: out of the hero's reach

  const bot::View view = Read();
  ASSERT_EQ(view.things.size(), 1u);
  // The position tells which of the four Money objects came through: the one under MoneyPool.
  // Having a parent is thus not enough to rule a pickup out; it matters whose child it is.
  EXPECT_EQ(view.things[0].position, glm::vec3(-0.5f, 0.f, 1.f));
}

TEST_F(PerceptionFixture, ReadsTheSpotsByTheTextsAndSignsOnThem) {
  SceneObject& capsule = Spot("CapsuleSpot", {1.f, 0.f, 1.f}, "1,200");
  Shown("PriceIconBadgeDNA", {0.5f, 0.f, 1.f}, &capsule.GetTransform());
  Spot("BaseUpgrade", {-1.f, 0.f, 1.f}, "35", "Base 3");
  Spot("ShopSpot", {0.f, 0.f, 2.f}, "40");
  SceneObject& locked = Spot("LockedSpot", {0.f, 0.f, 3.f}, "50");
  locked.FindChild("Price")->SetActive(false);  // a spot showing no price is no pay spot

  const bot::View view = Read();
  // The indexes below rely on the spots coming in the order they were created. The capsule's
  // currency comes from the badge sign beneath it; the upgrade has no sign, so its currency stays
  // Unknown rather than being taken for money.
  ASSERT_EQ(view.spots.size(), 3u);
  EXPECT_EQ(view.spots[0].kind, bot::SpotKind::Capsule);
  EXPECT_EQ(view.spots[0].price, 1200);
  EXPECT_EQ(view.spots[0].currency, bot::Currency::BadgeDNA);
  EXPECT_EQ(view.spots[1].kind, bot::SpotKind::Upgrade);
  EXPECT_EQ(view.spots[1].price, 35);
  EXPECT_EQ(view.spots[1].levelText, "Base 3");
  EXPECT_EQ(view.spots[1].currency, bot::Currency::Unknown);
  // With a price on it, a ShopSpot is a place to pay; the next test shows the same name without a
  // price.
  EXPECT_EQ(view.spots[2].kind, bot::SpotKind::Purchase);
}

TEST_F(PerceptionFixture, TheSkinShopsSpotIsAThingOnTheFloorWhileItShowsNoPrice) {
  Shown("ShopSpot", {1.f, 0.f, 2.f});
  const bot::View view = Read();
  ASSERT_EQ(view.things.size(), 1u);
  EXPECT_EQ(view.things[0].kind, bot::ThingKind::ShopSpot);
  EXPECT_EQ(view.things[0].position, glm::vec3(1.f, 0.f, 2.f));
  EXPECT_TRUE(view.spots.empty());
}

// Each button but the first fails to show for a different reason: inactive, faded itself, faded by
// its parent, too small, or scaled to nothing. The vertical offsets keep them from overlapping the
// Claim button, because a button covered by another is left out for that reason alone.
TEST_F(PerceptionFixture, ButtonsThatDoNotShowAreNotSeen) {
  MakeButton("ClaimButton", "Claim", {300.f, 120.f})
      .GetComponent<RectTransform>()
      ->anchoredPosition = {0.f, 400.f};
  MakeButton("HiddenButton", "Close").SetActive(false);
  SceneObject& faded = MakeButton("SkipButton", "Skip");
  faded.GetComponent<RectTransform>()->anchoredPosition = {0.f, -400.f};
  faded.AddComponent<CanvasGroup>().alpha = 0.2f;
  SceneObject& panel = World().CreateObject("Panel");
  panel.AddComponent<RectTransform>();
  panel.AddComponent<CanvasGroup>().alpha = 0.3f;  // the group above fades the button too
  MakeButton("RetryButton", "Retry", {300.f, 120.f}, &panel.GetTransform())
      .GetComponent<RectTransform>()
      ->anchoredPosition = {0.f, -700.f};
  MakeButton("Tiny", "Fight", {4.f, 4.f});
  SceneObject& shrunk = MakeButton("StartFightButton", "FIGHT");
  shrunk.GetComponent<RectTransform>()->anchoredPosition = {0.f, 700.f};
  shrunk.GetTransform().SetLocalScale(glm::vec3(0.f));  // popping in: still nothing to see

  const bot::View view = Read();
  ASSERT_EQ(view.buttons.size(), 1u) << view.buttons.back().name;
  const bot::SeenButton& claim = view.buttons[0];
  EXPECT_EQ(claim.role, bot::ButtonRole::Claim);
  EXPECT_EQ(claim.label, "Claim");
  EXPECT_NEAR(claim.rect.Center().x, 540.f, 1e-3f);
  // The middle of the screen is at y = 960 and the offset of +400 adds to it, so y grows upwards
  // here.
  EXPECT_NEAR(claim.rect.Center().y, 1360.f, 1e-3f);
  EXPECT_EQ(claim.rect.width, 300.f);
}

TEST_F(PerceptionFixture, AButtonUnderAnotherThatCatchesTheTapIsNotSeen) {
  MakeButton("SkipButton", "Skip");
  SceneObject& cover = World().CreateObject("AdVideoScreen");
  auto& rect = cover.AddComponent<RectTransform>();
  rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect.sizeDelta = {0.f, 0.f};
  // At 0.85 the cover is still slightly see-through. What hides the Skip button is that a tap
  // there would land on the cover.
  cover.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.85f};
  cover.AddComponent<Button>();

  bot::View view = Read();
  ASSERT_EQ(view.buttons.size(), 1u);
  EXPECT_EQ(view.buttons[0].name, "AdVideoScreen");
  EXPECT_TRUE(view.ScreenOpen("AdVideoScreen"));

  // Only the catching of taps changes: the cover is drawn as before, and now the button beneath it
  // can be reached as well.
  cover.AddComponent<CanvasGroup>().blocksRaycasts = false;  // lets taps through: both show
  cover.GetComponent<CanvasGroup>()->alpha = 1.f;
  view = Read();
  EXPECT_EQ(view.buttons.size(), 2u);
}

TEST_F(PerceptionFixture, ReadsTheCountersAndTellsWhichScreensAreOpen) {
  auto counter = [&](const char* name, const char* text) {
    SceneObject& o = World().CreateObject(name);
    o.AddComponent<RectTransform>();
    o.AddComponent<Text>().text = text;
  };
  counter("MoneyCounterText", "1,250");
  counter("BadgeDNACounterText", "7");
  // A screen whose panel covers the screen is open; one that only holds a small badge is not,
  // nor one whose panel is hidden.
  auto screen = [&](const char* name, glm::vec2 size, bool panelShown) {
    SceneObject& root = World().CreateObject(name);
    // The root has no size of its own, so whether the screen is open has to be judged from the
    // panel beneath it.
    root.AddComponent<RectTransform>().sizeDelta = {0.f, 0.f};
    SceneObject& panel = World().CreateObject("Panel", &root.GetTransform());
    panel.AddComponent<RectTransform>().sizeDelta = size;
    panel.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.6f};
    panel.SetActive(panelShown);
  };
  // 1000x1500 covers about 72% of the 1080x1920 screen, while the badge's 200x200 covers about 2%.
  // The third panel would cover all of it but is not active.
  screen("WinScreen", {1000.f, 1500.f}, true);
  screen("BadgeScreen", {200.f, 200.f}, true);
  screen("LoseScreen", {1080.f, 1920.f}, false);

  const bot::View view = Read();
  EXPECT_EQ(view.money, 1250);
  EXPECT_EQ(view.badges, 7);
  ASSERT_EQ(view.screens.size(), 1u);
  EXPECT_EQ(view.screens[0], "WinScreen");
}

TEST_F(PerceptionFixture, TheGamesSuitcaseIsSeenUntilItsCaseIsTakenAndItsPopupIsAScreen) {
  // Uses the game's own suitcase template and popup instead of the fixture's helpers, so renaming
  // or rearranging their parts shows up here.
  SceneObject& suitcase =
      World().Instantiate(content::SuitcaseTemplate(), {1.f, 0.f, 2.f}, glm::quat(1, 0, 0, 0));
  bot::View view = Read();
  ASSERT_EQ(view.things.size(), 1u);
  EXPECT_EQ(view.things[0].kind, bot::ThingKind::Suitcase);
  EXPECT_EQ(view.things[0].position, glm::vec3(1.f, 0.f, 2.f));
  suitcase.FindChild("CaseModel")->SetActive(false);
  EXPECT_TRUE(Read().things.empty()) << "a touched suitcase shows nothing";

  SuitcaseOfferUI* popup = nullptr;
  {
    // The inner block ends the batch before the popup is read or shown; the pointer is declared
    // outside it to outlive the block.
    CreationBatch batch(World());
    popup = &content::BuildSuitcaseOffer(World(), content::BuildScreen(World()));
  }
  EXPECT_FALSE(bot::SuitcasePlay::PopupOpen(Read()));
  popup->Show();
  // 20 ticks are a third of a second: enough for the panel and its Claim button, too early for
  // Skip. The 150 ticks further down add 2.5 seconds for the fade.
  for (int i = 0; i < 20; ++i) rt.Tick(1.0 / 60.0);  // the panel has scaled in
  view = Read();
  EXPECT_TRUE(bot::SuitcasePlay::PopupOpen(view));
  ASSERT_NE(view.Button(bot::ButtonRole::Claim), nullptr);
  EXPECT_EQ(view.Button(bot::ButtonRole::Skip), nullptr) << "the skip button has not faded in";
  for (int i = 0; i < 150; ++i) rt.Tick(1.0 / 60.0);
  view = Read();
  ASSERT_NE(view.Button(bot::ButtonRole::Skip), nullptr);
  EXPECT_GE(view.Button(bot::ButtonRole::Skip)->alpha, bot::SuitcasePlay::kFadedIn);
}

// Commas are accepted only where they split off groups of exactly three digits after a first
// digit: "1,250" is read, while "1,25", ",125" and "1,2345" are refused. A value too large for an
// int, such as the eleven-digit one, gives no value instead of a wrapped one. Empty text gives no
// value either, which keeps it apart from a real "0".
TEST(ReadCount, ReadsGroupedDigitsAndNothingElse) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"0", 0},
               {"42", 42},
               {"1,250", 1250},
               {"12,345,678", 12345678},
               {"-3", -3},
               {"", std::nullopt},
               {"1,25", std::nullopt},
               {",125", std::nullopt},
               {"12a", std::nullopt},
               {"1,2345", std::nullopt},
               {"99999999999", std::nullopt},
               {"+ 5", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(bot::ReadCount(c.text), c.value) << c.text;
}

TEST_F(PerceptionFixture, TheGiantCapsuleIsSeenWithTheCountdownItShows) {
  SceneObject& capsule = Shown("GiantCapsule", {1.f, 0.f, 2.f});
  SceneObject& countdown = World().CreateObject("Countdown", &capsule.GetTransform());
  countdown.AddComponent<Text>().text = "03:16";
  bot::View view = Read();
  ASSERT_EQ(view.modeSpots.size(), 1u);
  EXPECT_EQ(view.modeSpots[0].name, "GiantCapsule");
  EXPECT_EQ(view.modeSpots[0].position, glm::vec3(1.f, 0.f, 2.f));
  EXPECT_EQ(view.modeSpots[0].countdown, "03:16");
  EXPECT_TRUE(view.things.empty()) << "nothing else to make of it";

  countdown.SetActive(false);  // ready: no countdown shows
  view = Read();
  ASSERT_EQ(view.modeSpots.size(), 1u);
  // The capsule stays in the list with an empty countdown; that is how one that is ready differs
  // from one out of view, which has no entry at all.
  EXPECT_EQ(view.modeSpots[0].countdown, "");

  capsule.GetTransform().SetPosition({40.f, 0.f, 2.f});  // off screen
  EXPECT_TRUE(Read().modeSpots.empty());
}
