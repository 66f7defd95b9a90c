#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Consumable.h"
#include "core/MonsterData.h"
#include "core/MonsterType.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class FloatingJoystick;
}
class AreaCollider;
class CameraMover;
class CameraShaker;
class Cannon;
class CannonOfferRV;
class CapsulePlayer;
class ExtraModeOfferRV;
class PlaceUpgrade;
class Player;
class SuitcaseOfferUI;

/// The scene-wide hub of the game scene: the monster table and its look-ups, the two currency
/// counters, the saved skin unlocks and selected monster, and references to the scene's single
/// objects. Reached through `Instance`.
class GameData : public engine::Component {
 public:
  /// The single hub; set in `OnCreated`, cleared when it is destroyed.
  static GameData* Instance;

  /// The monster table, searched in array order.
  std::vector<::MonsterData> MonsterDatas;
  /// The portal model's materials; a capsule shows them with the second entry replaced by its
  /// level's capsule colour.
  std::vector<engine::Material> PortalMaterials;
  /// Scale of allied monsters by their level; the hero takes the last entry beyond its own table.
  std::vector<float> MonstersScale;
  /// Scale of the hero by base level.
  std::vector<float> PlayerScale;
  /// The marker created where the hero drops its load (a `LostLoot` on its root).
  engine::Template LostLootPrefab;
  /// The layers on which the hero looks for pickups.
  engine::LayerMask CollectableLayer = 0;
  /// For each hero weapon, the base level from which it is shown.
  std::vector<int> WeaponsLevelUnlock;
  /// Number of tornado effects playing now.
  int WaveTornadoFXPlaying = 0;
  /// True while a suitcase is in the scene.
  bool SuitcaseSpawned = false;
  /// The suitcase that a dying enemy may bring (a `Suitcase` on its root).
  engine::Template SuitcasePrefab;
  /// The marker at whose position a suitcase is placed.
  engine::ObjectRef SuitcaseSpawnPoint;
  /// The skin shop spot's scene object; activated at start from level 2 on.
  engine::ObjectRef ShopSpotObject;
  /// The hero's scene object; its transform is the hero's transform.
  engine::ObjectRef PlayerObject;
  /// The on-screen joystick control that steers the hero.
  engine::Ref<engine::FloatingJoystick> Joystick;
  /// The camera rig.
  engine::Ref<::CameraMover> CameraMover;
  /// The shaken child of the camera rig.
  engine::Ref<::CameraShaker> CameraShaker;
  /// The hero.
  engine::Ref<::Player> Player;
  /// The base's upgrade spot; its level is the base level.
  engine::Ref<::PlaceUpgrade> BaseUpgrade;
  /// The base level: the level of `BaseUpgrade`, which keeps it current (from its creation and
  /// its start on, and at each of its level steps); 1 without that spot. The hero grows and arms
  /// itself by it.
  int BaseLevel = 1;
  /// Raised by `BaseUpgrade` after each of its level steps, once `BaseLevel` holds the new level;
  /// the argument is true when the player has just paid (its `Upgraded` argument).
  static engine::Event<bool> BaseUpgraded;
  /// The enemies' side of the floor.
  engine::Ref<::AreaCollider> EnemyAreaCollider;
  /// The base side of the floor.
  engine::Ref<::AreaCollider> PlayerAreaCollider;
  /// The offer to skip the giant-mode capsule's reload.
  engine::Ref<::ExtraModeOfferRV> ExtraModeOfferRV;
  /// The offer to skip the cannon's reload.
  engine::Ref<::CannonOfferRV> CannonOfferRV;
  /// The base's cannon spot (empty until the cannon is built).
  engine::Ref<::Cannon> Cannon;
  /// The base's giant-mode capsule (empty until it is built).
  engine::Ref<::CapsulePlayer> CapsulePlayer;
  /// The suitcase's popup, the game's only popup.
  engine::Ref<::SuitcaseOfferUI> SuitcaseOfferUI;

  /// Asks the main camera to render a depth texture; set by the scene builder (no-op when
  /// empty), called once from `OnCreated`.
  std::function<void()> RequestDepthTexture;
  /// True in the frame in which the developer key that wipes the store goes down; the front end
  /// wires it to the keyboard. Only read in developer mode.
  std::function<bool()> DeleteStoreKeyPressed = [] { return false; };

  /// The money counter; null until `OnCreated`.
  Consumable* Money() const { return _money.get(); }
  /// The DNA badge counter; null until `OnCreated`.
  Consumable* BadgeDNA() const { return _badgeDNA.get(); }

  /// The first record of `monsterType`, else the first record of the table.
  const ::MonsterData& MonsterData(::MonsterType monsterType) const;
  /// The allied monster template of the record that `MonsterData` finds.
  const engine::Template& MonsterPrefab(::MonsterType monsterType) const;
  /// Skin `index` of `MonsterData(monsterType)`, or its skin 0 when the index is out of range.
  ::MonsterSkinData& MonsterSkinData(::MonsterType monsterType, int index);
  /// Body materials of skin `skinIndex` of the first record of `monsterType` that has it; else
  /// (logged) those of skin 0 of the first record.
  const std::vector<engine::Material>& MonsterSkinMaterial(::MonsterType monsterType,
                                                           int skinIndex) const;
  /// Capsule materials found as `MonsterSkinMaterial` finds body materials (logged fallback too).
  const std::vector<engine::Material>& CapsuleMaterials(::MonsterType monsterType,
                                                        int skinIndex) const;
  /// Icon of skin `skinIndex` of `MonsterData(monsterType)` (skin 0 when out of range).
  const std::string& MonsterSkinIcon(::MonsterType monsterType, int skinIndex) const;
  /// The Venom monster is always available.
  bool IsVenomUnlocked() const { return true; }
  /// Venom's special skin is always available.
  bool IsVenomSkinUnlocked() const { return true; }

  /// Marks a skin unlocked (an index beyond the skins unlocks skin 0) and saves its key: the
  /// monster kind's name followed by the skin's name, holding 1.
  void SaveSkinUnlocked(::MonsterType monsterType, int index);
  /// Reads the unlock keys of Poppy's and Venom's skins; a key holding 1 unlocks its skin.
  void LoadSkinsUnlocked();
  /// Saves the monster the hero wears under "PlayerMonsterSelected".
  void SavePlayerMonsterSelected(::MonsterType monsterType);
  /// The saved monster the hero wears (Poppy when none was saved, None for an unknown name).
  ::MonsterType PlayerMonsterSelected() const;
  /// The store key of the skin chosen for `monsterType`: its name followed by "SkinSelected"
  /// (`PoppySkinSelected`). The skin shop writes it, the hero and the shop read it.
  static std::string SelectedMonsterSkinKey(::MonsterType monsterType);
  /// The skin index the skin shop saved for `monsterType` under `SelectedMonsterSkinKey` (0 when
  /// absent). A plain read of the store, so it serves before any hub or shop exists.
  static int SelectedMonsterSkinIndex(::MonsterType monsterType);

  /// Claims `Instance` (a second hub destroys its object), creates the counters from the store,
  /// saves the always-unlocked skins, reads the skin unlocks and asks for the depth texture.
  void OnCreated() override;
  /// Offers the skin shop from level 2 on and reports "Game loaded".
  void OnStarted() override;
  /// Developer mode only: the wipe key deletes every saved key.
  void OnFrame() override;
  /// Gives up `Instance`.
  void OnDestroyed() override;

 private:
  static int LoadConsumablesData(ItemType itemType);
  static size_t SkinIndex(const ::MonsterData& record, int index);
  size_t RecordIndex(::MonsterType monsterType) const;
  ::MonsterData& Record(::MonsterType monsterType);
  const ::MonsterSkinData* FindSkin(::MonsterType monsterType, int skinIndex) const;
  const ::MonsterSkinData& FirstSkinOfFirstRecord() const;

  std::unique_ptr<Consumable> _money;
  std::unique_ptr<Consumable> _badgeDNA;
  // Stands in for a record or skin when the table has none, so look-ups never fail.
  ::MonsterData _emptyRecord;
  ::MonsterSkinData _emptySkin;
};
