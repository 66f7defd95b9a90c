#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/base/SpotsFixture.h"

using namespace spots_test;

namespace {

using Table = std::map<std::string, engine::PrefsValue, std::less<>>;

constexpr glm::vec3 kUpgradeAt{3.f, 0.f, 0.f};
constexpr glm::vec3 kCapsuleAt{-3.f, 0.f, 3.f};
const std::vector<int> kCosts = {0, 5, 30, 12};
constexpr int kStartMoney = 55;  // levels 2 to 4 (47 items) and 8 towards level 5
constexpr int kStartBadges = 8;
constexpr int kCapsulePrice = 8;

int IntOf(const Table& t, const std::string& key, int absent) {
  const auto it = t.find(key);
  if (it == t.end()) return absent;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : absent;
}

// The items paid for the levels below `level`.
int PaidLevels(int level) {
  int sum = 0;
  for (int l = 1; l < level; ++l) sum += kCosts[std::min<size_t>(l, kCosts.size() - 1)];
  return sum;
}

// Every save of the store during payments is where a killed process could stop: the state it
// leaves must hold every item the player had, on the hero or paid into a spot.
class PaymentCommitTest : public SpotsFixture {
 protected:
  std::vector<Table> commits;
  PlaceUpgrade* upgrade = nullptr;
  PlacePurchase* capsule = nullptr;

  PaymentCommitTest() {
    onSave = [this] { commits.push_back(store.Values()); };
  }
  // The run saves as it ends, while the recording is still there.
  ~PaymentCommitTest() override { rt.reset(); }

  void Build() {
    upgrade = Spot<PlaceUpgrade>("Base", kUpgradeAt, 0, [](PlaceUpgrade& s) {
                s._upgradesCost = kCosts;
              }).spot;
    capsule = Spot<PlacePurchase>("Capsule", kCapsuleAt, kCapsulePrice, [](PlacePurchase& s) {
                s._consumableType = ItemType::BadgeDNA;
              }).spot;
  }
  /// Steps off and back on, as the hero must after each level.
  void StepOffAndOn(const PlacePurchase& spot) {
    StepOff();
    Frames(1);
    StepOn(spot);
  }
  /// Makes the store hold `t` alone, as the disk after a kill.
  void RestoreStore(const Table& t) {
    store.DeleteAll();
    for (const auto& [key, value] : t) {
      if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
      if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
      if (const std::string* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
    }
    store.Save();
  }
};

TEST_F(PaymentCommitTest, EveryCommitDuringPaymentsHoldsTheItemsThePlayerHad) {
  StartRun(kStartMoney, kStartBadges, [&] { Build(); });
  WaitUnlock();
  commits.clear();

  StepOn(*upgrade);
  FramesUntil([&] { return upgrade->UpgradeLevel() == 2; }, 200);
  StepOffAndOn(*upgrade);
  FramesUntil([&] { return upgrade->Cost() <= 18; }, 200);
  rt->AppPause(true);  // a pause in the middle of a level stores its payment
  rt->AppPause(false);
  FramesUntil([&] { return upgrade->UpgradeLevel() == 3; }, 200);
  StepOffAndOn(*upgrade);
  FramesUntil([&] { return upgrade->UpgradeLevel() == 4; }, 200);
  StepOffAndOn(*upgrade);
  FramesUntil([&] { return Money() == 0; }, 200);
  ASSERT_EQ(upgrade->UpgradeLevel(), 4);
  ASSERT_EQ(upgrade->Cost(), 4);

  StepOn(*capsule);
  FramesUntil([&] { return capsule->Saled(); }, 200);
  ASSERT_TRUE(capsule->Saled());
  Frames(10);
  ASSERT_GT(commits.size(), static_cast<size_t>(kStartMoney - 8 + kStartBadges));

  for (size_t i = 0; i < commits.size(); ++i) {
    SCOPED_TRACE("commit " + std::to_string(i));
    const Table& t = commits[i];
    const int level = IntOf(t, "Base_lvl", 1);
    EXPECT_EQ(IntOf(t, "Money", 0) + IntOf(t, "SpentMoneySpotBase", 0) + PaidLevels(level),
              kStartMoney);
    const bool bought = IntOf(t, "OpenSpotCapsule", 0) == 1;
    EXPECT_EQ(
        IntOf(t, "BadgeDNA", 0) + (bought ? kCapsulePrice : IntOf(t, "SpentMoneySpotCapsule", 0)),
        kStartBadges);
  }

  // A start from each of those states gives the player back every item.
  const std::vector<Table> kills = commits;
  for (size_t i = 0; i < kills.size(); ++i) {
    SCOPED_TRACE("started again after commit " + std::to_string(i));
    rt.reset();
    RestoreStore(kills[i]);
    StartRun(-1, -1, [&] { Build(); });
    EXPECT_EQ(Money() + upgrade->SpentMoney() + PaidLevels(upgrade->UpgradeLevel()), kStartMoney);
    const int paidBadges = capsule->Saled() ? kCapsulePrice : capsule->SpentMoney();
    EXPECT_EQ(Badges() + paidBadges, kStartBadges);
  }
}

}  // namespace
