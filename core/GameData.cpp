#include "core/GameData.h"

#include <string>

#include "engine/Runtime.h"
#include "services/Analytics.h"
#include "services/CurrentLevel.h"

GameData* GameData::Instance = nullptr;
// Static, so it is not destroyed with a hub as the counters' `Changed` events are.
engine::Event<bool> GameData::BaseUpgraded;

namespace {
constexpr const char* kPlayerMonsterSelectedKey = "PlayerMonsterSelected";
constexpr const char* kSkinSelectedKeySuffix = "SkinSelected";
}  // namespace

void GameData::OnCreated() {
  // A hub that loses the claim must stop here, before it writes to the store or builds counters.
  if (!ClaimInstance(Instance)) return;
  _money = std::make_unique<Consumable>(LoadConsumablesData(ItemType::Money), ItemType::Money);
  _money->Update();
  _badgeDNA =
      std::make_unique<Consumable>(LoadConsumablesData(ItemType::BadgeDNA), ItemType::BadgeDNA);
  _badgeDNA->Update();
  // The skin shop relies on these three being unlocked on every device.
  SaveSkinUnlocked(::MonsterType::Poppy, 0);
  SaveSkinUnlocked(::MonsterType::Venom, 0);
  SaveSkinUnlocked(::MonsterType::Venom, 4);
  LoadSkinsUnlocked();
  if (RequestDepthTexture) RequestDepthTexture();
}

void GameData::OnStarted() {
  if (CurrentLevel::Number >= 2) {
    if (engine::SceneObject* spot = ShopSpotObject.Get()) spot->SetActive(true);
  }
  if (Analytics::Instance) Analytics::Instance->SendEventOnLevel("Game loaded");
}

void GameData::OnFrame() {
  if (!engine::Runtime::Current().DeveloperMode() || !DeleteStoreKeyPressed ||
      !DeleteStoreKeyPressed())
    return;
  engine::Log::Debug("[GameData]: developer key D, every saved key deleted");
  engine::PrefsStore& prefs = engine::Prefs();
  // Only the store is cleared: the counters keep their amounts in memory, and their next `Add` or
  // `Spend` writes the count back.
  prefs.DeleteAll();
  prefs.Save();
}

void GameData::OnDestroyed() {
  ReleaseInstance(Instance);
}

int GameData::LoadConsumablesData(ItemType itemType) {
  // The saved amount includes dropped items, so 0 carried and 30 dropped loads as 30 carried, with
  // `Dropped` starting at 0.
  const int stored = engine::Prefs().GetInt(ItemTypeName(itemType), 0);
  return stored < 0 ? 0 : stored;
}

// Returns 0 both for a match at the front and for no match, so callers check for an empty table
// before indexing with it.
size_t GameData::RecordIndex(::MonsterType monsterType) const {
  for (size_t i = 0; i < MonsterDatas.size(); ++i) {
    if (MonsterDatas[i].MonsterType == monsterType) return i;
  }
  return 0;
}

size_t GameData::SkinIndex(const ::MonsterData& record, int index) {
  const bool inRange = index >= 0 && static_cast<size_t>(index) < record.MonsterSkinDatas.size();
  // With 5 skins, index 4 stays 4 while 5 and -1 become 0; an empty skin list must be ruled out by
  // the caller.
  return inRange ? static_cast<size_t>(index) : 0;
}

const ::MonsterData& GameData::MonsterData(::MonsterType monsterType) const {
  return MonsterDatas.empty() ? _emptyRecord : MonsterDatas[RecordIndex(monsterType)];
}

::MonsterData& GameData::Record(::MonsterType monsterType) {
  return MonsterDatas.empty() ? _emptyRecord : MonsterDatas[RecordIndex(monsterType)];
}

const engine::Template& GameData::MonsterPrefab(::MonsterType monsterType) const {
  return MonsterData(monsterType).MonsterPrefab;
}

::MonsterSkinData& GameData::MonsterSkinData(::MonsterType monsterType, int index) {
  ::MonsterData& record = Record(monsterType);
  if (record.MonsterSkinDatas.empty()) return _emptySkin;
  return record.MonsterSkinDatas[SkinIndex(record, index)];
}

const ::MonsterSkinData* GameData::FindSkin(::MonsterType monsterType, int skinIndex) const {
  // A record of the right kind without enough skins does not end the search.
  for (const ::MonsterData& record : MonsterDatas) {
    // With two Venom records of 2 and 5 skins, index 4 comes from the second; `RecordIndex` would
    // stop at the first.
    if (record.MonsterType == monsterType && skinIndex >= 0 &&
        static_cast<size_t>(skinIndex) < record.MonsterSkinDatas.size())
      return &record.MonsterSkinDatas[static_cast<size_t>(skinIndex)];
  }
  return nullptr;
}

const ::MonsterSkinData& GameData::FirstSkinOfFirstRecord() const {
  if (MonsterDatas.empty() || MonsterDatas.front().MonsterSkinDatas.empty()) return _emptySkin;
  return MonsterDatas.front().MonsterSkinDatas.front();
}

const std::vector<engine::Material>& GameData::MonsterSkinMaterial(::MonsterType monsterType,
                                                                   int skinIndex) const {
  if (const ::MonsterSkinData* skin = FindSkin(monsterType, skinIndex)) return skin->Materials;
  engine::Log::Info("Requested skin doesn't exist monster -" +
                    std::string(MonsterTypeName(monsterType)) + ", skin - " +
                    std::to_string(skinIndex));
  return FirstSkinOfFirstRecord().Materials;
}

const std::vector<engine::Material>& GameData::CapsuleMaterials(::MonsterType monsterType,
                                                                int skinIndex) const {
  if (const ::MonsterSkinData* skin = FindSkin(monsterType, skinIndex))
    return skin->CapsuleMaterials;
  engine::Log::Info("Requested capsule material doesn't exist monster -" +
                    std::string(MonsterTypeName(monsterType)) + ", skin - " +
                    std::to_string(skinIndex));
  return FirstSkinOfFirstRecord().CapsuleMaterials;
}

const std::string& GameData::MonsterSkinIcon(::MonsterType monsterType, int skinIndex) const {
  const ::MonsterData& record = MonsterData(monsterType);
  if (record.MonsterSkinDatas.empty()) return _emptySkin.Icon;
  return record.MonsterSkinDatas[SkinIndex(record, skinIndex)].Icon;
}

void GameData::SaveSkinUnlocked(::MonsterType monsterType, int index) {
  ::MonsterSkinData& skin = MonsterSkinData(monsterType, index);
  skin.Unlocked = true;
  engine::PrefsStore& prefs = engine::Prefs();
  // The key uses the name of the skin actually resolved, so an out-of-range index saves skin 0's
  // key.
  prefs.SetInt(std::string(MonsterTypeName(monsterType)) + skin.Name, 1);
  prefs.Save();
}

void GameData::LoadSkinsUnlocked() {
  const engine::PrefsStore& prefs = engine::Prefs();
  for (::MonsterType type : {::MonsterType::Poppy, ::MonsterType::Venom}) {
    const std::string prefix(MonsterTypeName(type));
    for (::MonsterSkinData& skin : Record(type).MonsterSkinDatas) {
      // Flags are only turned on here: a missing key leaves a skin that the table marks unlocked
      // as it is.
      if (prefs.GetInt(prefix + skin.Name, 0) == 1) skin.Unlocked = true;
    }
  }
}

void GameData::SavePlayerMonsterSelected(::MonsterType monsterType) {
  engine::PrefsStore& prefs = engine::Prefs();
  // Stored by name, so the saved choice does not depend on the enum's numbers.
  prefs.SetString(kPlayerMonsterSelectedKey, MonsterTypeName(monsterType));
  prefs.Save();
}

::MonsterType GameData::PlayerMonsterSelected() const {
  const std::string name = engine::Prefs().GetString(kPlayerMonsterSelectedKey, "Poppy");
  return ParseMonsterType(name).value_or(::MonsterType::None);
}

std::string GameData::SelectedMonsterSkinKey(::MonsterType monsterType) {
  return std::string(MonsterTypeName(monsterType)) + kSkinSelectedKeySuffix;
}

int GameData::SelectedMonsterSkinIndex(::MonsterType monsterType) {
  // Returned without a check against the table; the skin look-ups above have their own fallback
  // for an index out of range.
  return engine::Prefs().GetInt(SelectedMonsterSkinKey(monsterType), 0);
}
