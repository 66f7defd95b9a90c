#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/ConsumableUI.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/ui/Text.h"
#include "tests/support/RecordingServices.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.01;

RuntimeOptions Stored(int money, int badges) {
  auto prefs = std::make_unique<MemoryPrefsStore>();
  prefs->SetInt("Money", money);
  prefs->SetInt("BadgeDNA", badges);
  prefs->Save();
  RuntimeOptions options;
  options.prefs = std::move(prefs);
  return options;
}

// The hub restored from a store holding 1234 money and 5678901 badges, and displays made on
// demand, each with its own text.
struct ConsumableUITest : testing::Test {
  LogCapture log;
  Runtime rt{Stored(1234, 5678901)};
  World& world = rt.GetWorld();
  GameData& hub = test::AddWired<GameData>(world, "GameData");
  Consumable& money = *hub.Money();
  Consumable& badges = *hub.BadgeDNA();

  ConsumableUI& Display(ItemType type, const std::string& placeholder = "") {
    CreationBatch batch(world);
    SceneObject& o = world.CreateObject("counter");
    Text& text = o.AddComponent<Text>();
    text.text = placeholder;
    ConsumableUI& ui = o.AddComponent<ConsumableUI>();
    ui._itemType = type;
    ui._countText = &text;
    return ui;
  }
  static const std::string& Shown(const ConsumableUI& ui) { return ui._countText->text; }
  static float Scale(const ConsumableUI& ui) { return ui.GetTransform().LocalScale().x; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }
  // Ticks until the display's pulse has ended.
  void SettlePulse(const ConsumableUI& ui) {
    for (int i = 0; i < 100 && ui.IsScaling(); ++i) rt.Tick(kFrame);
  }
};

// Up to 1.1 over 0.14 s and back over as long again, in straight lines.
float PulseAt(double seconds) {
  const double up = std::min(seconds, 0.28) / 0.14;
  return static_cast<float>(1.0 + 0.1 * (up <= 1.0 ? up : 2.0 - up));
}

}  // namespace

TEST(ConsumableUIFormat, GroupsThousandsWithCommasAndNoDecimals) {
  const struct {
    int count;
    const char* text;
  } cases[] = {{0, "0"},
               {7, "7"},
               {999, "999"},
               {1000, "1,000"},
               {12345, "12,345"},
               {100000, "100,000"},
               {1234567, "1,234,567"},
               {-2, "-2"},
               {-1000, "-1,000"},
               {INT_MAX, "2,147,483,647"},
               {INT_MIN, "-2,147,483,648"}};
  for (const auto& c : cases) EXPECT_EQ(ConsumableUI::FormatCount(c.count), c.text) << c.count;
}

TEST_F(ConsumableUITest, ShowsItsOwnCounterFromTheFirstFrameAndFollowsIt) {
  ConsumableUI& cash = Display(ItemType::Money);
  ConsumableUI& dna = Display(ItemType::BadgeDNA);
  EXPECT_EQ(Shown(cash), "");  // bound when it starts, not before
  rt.Tick(kFrame);
  EXPECT_EQ(cash.BoundConsumable(), &money);
  EXPECT_EQ(dna.BoundConsumable(), &badges);
  EXPECT_EQ(Shown(cash), "1,234");
  EXPECT_EQ(Shown(dna), "5,678,901");

  money.Add(1000);
  EXPECT_EQ(Shown(cash), "2,234");
  EXPECT_EQ(Shown(dna), "5,678,901");
  badges.Spend(5678900);
  EXPECT_EQ(Shown(dna), "1");
  money.Spend(9999);  // an overdraft shows the count of the moment, then the saved 0 next time
  EXPECT_EQ(Shown(cash), "-7,765");
  money.Update();
  EXPECT_EQ(Shown(cash), "0");
}

TEST_F(ConsumableUITest, NoneBindsNothing) {
  ConsumableUI& ui = Display(ItemType::None, "--");
  Frames(3);
  money.Add(5);
  badges.Add(5);
  EXPECT_EQ(ui.BoundConsumable(), nullptr);
  EXPECT_EQ(Shown(ui), "--");
  EXPECT_EQ(money.Changed.SubscriberCount(), 0);
  EXPECT_EQ(badges.Changed.SubscriberCount(), 0);
  EXPECT_FALSE(ui.IsScaling());
  EXPECT_EQ(Scale(ui), 1.f);
}

TEST_F(ConsumableUITest, ChangePulsesOnceWhileFurtherChangesOnlyUpdateTheText) {
  ConsumableUI& ui = Display(ItemType::Money);
  rt.Tick(kFrame);
  EXPECT_TRUE(ui.IsScaling());  // the first refresh pulses too
  SettlePulse(ui);
  ASSERT_FALSE(ui.IsScaling());
  ASSERT_EQ(Scale(ui), 1.f);

  money.Add(1);
  EXPECT_TRUE(ui.IsScaling());
  int frames = 0;
  while (ui.IsScaling() && frames < 40) {
    rt.Tick(kFrame);
    ++frames;
    if (frames <= 27) {
      ASSERT_NEAR(Scale(ui), PulseAt(frames * kFrame), 1e-3f) << "frame " << frames;
    }
    if (frames == 5 || frames == 16) {
      money.Add(1000);  // mid-pulse: the text follows, the pulse goes on undisturbed
      EXPECT_EQ(Shown(ui), frames == 5 ? "2,235" : "3,235");
      EXPECT_NEAR(Scale(ui), PulseAt(frames * kFrame), 1e-3f);
    }
  }
  // 0.28 s in all, give or take the rounding of the frame times.
  EXPECT_GE(frames, 28);
  EXPECT_LE(frames, 29);
  EXPECT_EQ(Scale(ui), 1.f);

  money.Add(1);
  EXPECT_TRUE(ui.IsScaling());
  rt.Tick(kFrame);
  EXPECT_GT(Scale(ui), 1.f);
}

TEST_F(ConsumableUITest, HiddenDisplayLetsGoOfItsCounterAndFollowsItAgainWhenShown) {
  ConsumableUI& ui = Display(ItemType::Money);
  rt.Tick(kFrame);
  EXPECT_EQ(money.Changed.SubscriberCount(), 1);
  ui.Object().SetActive(false);
  EXPECT_EQ(money.Changed.SubscriberCount(), 0);
  money.Add(6);
  EXPECT_EQ(Shown(ui), "1,234");

  ui.Object().SetActive(true);
  EXPECT_EQ(Shown(ui), "1,240");
  ui.SetEnabled(false);
  ui.SetEnabled(true);
  EXPECT_EQ(money.Changed.SubscriberCount(), 1);  // once, however often it was shown
  money.Add(10);
  EXPECT_EQ(Shown(ui), "1,250");
}

TEST_F(ConsumableUITest, DisplayOutlivingTheHubStaysQuiet) {
  ConsumableUI& ui = Display(ItemType::Money);
  rt.Tick(kFrame);
  world.Destroy(hub.Object());
  rt.Tick(kFrame);
  EXPECT_EQ(GameData::Instance, nullptr);
  EXPECT_EQ(ui.BoundConsumable(), nullptr);
  ui.Object().SetActive(false);
  ui.Object().SetActive(true);
  Frames(40);
  EXPECT_EQ(Shown(ui), "1,234");
  // Hidden again after the hub went, it must not reach into the counter that went with it.
  ui.Object().SetActive(false);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "ConsumableUI"));
}
