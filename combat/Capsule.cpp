/*
 * Runs a production cycle that delivers monsters to the monster area. A delayed try starts a
 * production when the area has a free point, the frame step makes the monster near the end and
 * hands it over, and the handover schedules the next try. `_creatingMonster` is the gate: several
 * tries may be pending, but one that finds it set does nothing. A production reserves a place in
 * the area when it starts, and that place must be used or given back when it ends or a fight
 * cancels it. Delays count real time, production counts game time.
 */
#include "combat/Capsule.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "base/LockCapsule.h"
#include "base/PlaceUpgrade.h"
#include "combat/CapsuleSmoke.h"
#include "combat/FightHandler.h"
#include "combat/LevelsHandler.h"
#include "combat/Monster.h"
#include "combat/MonstersArea.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "services/RemoteConfigManager.h"

namespace {

constexpr float kGlassUpTime = 0.4f;
constexpr float kGlassFirstUpDelay = 0.5f;
constexpr float kGlassDownTime = 0.5f;
// The portal has no glass to raise, so it waits about as long as the glass would take.
constexpr float kPortalStartExtraDelay = 0.5f;
constexpr float kSmokeFromHeight = -1.7f;
constexpr float kSmokeToHeight = 0.2f;

void SetActive(const engine::ObjectRef& ref, bool active) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

void SetMainMaterial(engine::MeshRenderer& renderer, const engine::Material& material) {
  if (renderer.materials.empty())
    renderer.materials.push_back(material);
  else
    renderer.materials[0] = material;
  renderer.MaterialsChanged();
}

}  // namespace

Monster* Capsule::HeldMonster() const {
  return _monster.Get();
}

// Saved levels depend on both parts: renaming the capsule or the monster kind makes the lookup
// miss the old entry and start again at level 1.
std::string Capsule::LevelKey() const {
  return _capsuleName + " " + std::string(MonsterTypeName(_monsterType));
}

void Capsule::OnEnabled() {
  MonstersArea::PointUnlocked.Subscribe<&Capsule::OnPointUnlocked>(this);
  MonstersArea::AllMonstersKilled.Subscribe<&Capsule::OnFightEnded>(this);
  LevelsHandler::StartedNewLevel.Subscribe<&Capsule::OnFightEnded>(this);
  FightHandler::FightStarted.Subscribe<&Capsule::OnFightStarted>(this);
  RemoteConfigManager::RemoteConfigRecieved.Subscribe<&Capsule::OnRemoteConfigRecieved>(this);
  if (PlaceUpgrade* upgrade = _placeUpgrade.Get()) {
    upgrade->Upgraded.Subscribe<&Capsule::OnLevelStep>(this);
    _subscribedUpgrade = upgrade;
  }
  // Before `OnStarted` has run the saved level is not loaded yet; `Init` schedules the first try
  // then.
  if (!_started) return;
  // Back after a pause: the remote choice may have come meanwhile, and the pending productions
  // were stopped with the object.
  ApplyModelChoice();
  if (!_creatingMonster) StartDelayedProduction(_delay);
}

void Capsule::OnDisabled() {
  MonstersArea::PointUnlocked.Unsubscribe<&Capsule::OnPointUnlocked>(this);
  MonstersArea::AllMonstersKilled.Unsubscribe<&Capsule::OnFightEnded>(this);
  LevelsHandler::StartedNewLevel.Unsubscribe<&Capsule::OnFightEnded>(this);
  FightHandler::FightStarted.Unsubscribe<&Capsule::OnFightStarted>(this);
  RemoteConfigManager::RemoteConfigRecieved.Unsubscribe<&Capsule::OnRemoteConfigRecieved>(this);
  // A spot destroyed before us took its event with it.
  if (PlaceUpgrade* upgrade = _subscribedUpgrade.Get())
    upgrade->Upgraded.Unsubscribe<&Capsule::OnLevelStep>(this);
  _subscribedUpgrade.Reset();
}

void Capsule::OnStarted() {
  if (GameData* hub = GameData::Instance) {
    if (PlaceUpgrade* base = hub->BaseUpgrade.Get()) {
      // Released only in `OnDestroyed`, so the lock follows base level changes even while the
      // capsule is disabled.
      base->Upgraded.Subscribe<&Capsule::OnBaseLevelChanged>(this);
      _subscribedBaseUpgrade = base;
    }
  }
  const int saved = engine::Prefs().GetInt(LevelKey(), 1);
  // A stored level outside 1..6 was not written by the game; the nearest real level stands in.
  const int level = std::clamp(saved, 1, kMaxLevel);
  // A saved 9 becomes 6 and a saved 0 becomes 1; the stored value itself stays until the next
  // level step writes it.
  if (level != saved) {
    engine::Log::Warning("[Capsule]: " + LevelKey() + " holds level " + std::to_string(saved) +
                         "; level " + std::to_string(level) + " is used");
  }
  Init(level);
  if (LockCapsule* lock = _lock.Get()) lock->Display(_level);
  _started = true;
}

void Capsule::OnDestroyed() {
  if (PlaceUpgrade* base = _subscribedBaseUpgrade.Get())
    base->Upgraded.Unsubscribe<&Capsule::OnBaseLevelChanged>(this);
  _subscribedBaseUpgrade.Reset();
}

// The glass route first tries to produce after 0.5 s of delay, 0.4 s of rising and then `_delay`;
// the portal route waits `_delay` plus 0.5 s. With `_delay` at 1 that is 1.9 s against 1.5 s.
void Capsule::Init(int level) {
  ApplyModelChoice();
  _level = level;
  if (LockCapsule* lock = _lock.Get()) lock->Display(_level);
  if (_isCapsuleModel) {
    SetActive(_capsule, true);
    SetActive(_portal, false);
    SetColor();
    if (engine::SceneObject* glass = _capsuleGlass.Get()) {
      engine::Transform& t = glass->GetTransform();
      const glm::vec3 at = t.Position();
      t.SetPosition({at.x, _yGlassDownPos, at.z});
    }
    MoveGlass(_yGlassUpPos, kGlassUpTime, kGlassFirstUpDelay, true);
  } else {
    SetActive(_capsule, false);
    SetActive(_portal, true);
    SetColor();
    StartDelayedProduction(_delay + kPortalStartExtraDelay);
  }
  _processingTime = kProcessingTime;
}

// Without a config manager the glass capsule is used. The colour is set again because the two
// models take it on different renderers.
void Capsule::ApplyModelChoice() {
  const RemoteConfigManager* remote = RemoteConfigManager::Instance;
  _isCapsuleModel = remote ? remote->UseCapsule() : true;
  SetActive(_capsule, _isCapsuleModel);
  SetActive(_portal, !_isCapsuleModel);
  SetColor();
}

void Capsule::SetColor() {
  const GameData* hub = GameData::Instance;
  if (!hub) return;
  const std::vector<engine::Material>& capsuleColors =
      hub->CapsuleMaterials(_monsterType, _level - 1);
  if (capsuleColors.empty()) return;
  const engine::Material& color = capsuleColors.front();
  if (_isCapsuleModel) {
    if (engine::MeshRenderer* model = _capsuleModel.Get()) SetMainMaterial(*model, color);
    return;
  }
  if (engine::MeshRenderer* portal = _portalRenderer.Get()) {
    portal->materials = hub->PortalMaterials;
    // Slot 1 must exist before it is written, even when the hub lists fewer than two portal
    // materials.
    if (portal->materials.size() < 2) portal->materials.resize(2);
    portal->materials[1] = color;
    portal->MaterialsChanged();  // the swirl shows the second colour
  }
}

void Capsule::StartDelayedProduction(float seconds) {
  StartRoutine(DelayedProduction(seconds));
}

// The conditions are read after the wait, so they reflect the area and the fight at that moment. A
// try that finds no free point ends without a retry; an unlocked point, a fight's end or
// re-enabling brings the next one.
engine::Routine Capsule::DelayedProduction(float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  const MonstersArea* area = MonstersArea::Instance;
  // A try that comes due in a fight waits for the fight's end, which tries again: otherwise one
  // due in the moment a fight starts would deliver, and each delivery's next try would keep the
  // capsule producing all through the fight.
  const FightHandler* fight = FightHandler::Instance;
  if (fight && fight->Fighting()) co_return;
  if (area && area->HasEmptyPoint() && !_creatingMonster) StartProduction();
}

// The caller has already checked that `MonstersArea::Instance` exists, which the reservation below
// relies on.
void Capsule::StartProduction() {
  const GameData* hub = GameData::Instance;
  if (!hub || !hub->MonsterPrefab(_monsterType).Valid()) {
    // Counting a monster that can never be made would hold a point of the area for good.
    if (!_missingTemplateReported) {
      engine::Log::Warning("[Capsule]: no monster template for " +
                           std::string(MonsterTypeName(_monsterType)) + "; " + LevelKey() +
                           " produces nothing");
      _missingTemplateReported = true;
    }
    return;
  }
  // A fight leaves this true, so it has to be cleared here or the new production would not make
  // its monster.
  _monsterCreated = false;
  _currentTime = 0.f;
  MonstersArea::Instance->NewMonsterProducing();
  _creatingMonster = true;
  if (_isCapsuleModel) {
    if (engine::ParticleEffect* smoke = _smokeFX.Get())
      PlayRisingSmoke(*smoke, kSmokeFromHeight, kSmokeToHeight, _processingTime);
  } else if (engine::ParticleEffect* fx = _portalFX.Get()) {
    fx->Object().SetActive(true);
    fx->Play();
  }
}

// With a 5 s production the monster is made once 4.4 s have passed and handed over at 5 s. Making
// is checked before handing over, so a long frame that jumps from 4.3 to 5.1 still does both, in
// that order.
void Capsule::OnFrame() {
  if (!_creatingMonster) return;
  if (_processingTime - _currentTime <= kShowMonsterBefore && !_monsterCreated) {
    if (_isCapsuleModel) MoveGlass(_yGlassDownPos, kGlassDownTime, 0.f, false);
    // Set before the attempt, so a template that makes no monster is tried once per production,
    // not on each remaining frame.
    _monsterCreated = true;
    MakeMonster();
    StopPortalEffects();
  }
  if (_currentTime >= _processingTime) {
    _creatingMonster = false;
    _currentTime = 0.f;
    HandOver();
    if (_isCapsuleModel) StopSmoke();
  }
  _currentTime += engine::GameClock().DeltaTime();
}

// `StartProduction` has already checked the hub and the template. The component may sit on the
// root or below it, active or not; when there is none, `_monster` becomes null and `HandOver`
// returns the reserved place.
void Capsule::MakeMonster() {
  const GameData* hub = GameData::Instance;
  const engine::SceneObject* spawn = _spawnPos.Get();
  const glm::vec3 at = spawn ? spawn->GetTransform().Position() : GetTransform().Position();
  engine::SceneObject& o =
      GetWorld().Instantiate(hub->MonsterPrefab(_monsterType), at, glm::quat(1.f, 0.f, 0.f, 0.f));
  Monster* monster = o.GetComponent<Monster>();
  if (!monster) monster = o.GetComponentInChildren<Monster>(true);
  if (!monster) {
    engine::Log::Warning("[Capsule]: the template of " +
                         std::string(MonsterTypeName(_monsterType)) + " makes no monster");
    GetWorld().Destroy(o);
  }
  _monster = monster;
}

void Capsule::HandOver() {
  _monsterCreated = false;
  MonstersArea* area = MonstersArea::Instance;
  if (Monster* monster = _monster.Get()) {
    if (area) {
      // The level is read at delivery, so an upgrade bought during the production already applies
      // to this monster.
      monster->Init(_level, area->GetEmptyPoint(true));
      area->AddMonster(monster);
    } else {
      monster->Remove();
    }
  } else if (area) {
    // Nothing came out (no monster was made): give the counted place back.
    area->RemoveExpectedMonster();
  }
  // From here the monster is no longer the capsule's; if it were still held, the next
  // `OnFightStarted` would remove it.
  _monster.Reset();
  if (_isCapsuleModel) MoveGlass(_yGlassUpPos, kGlassUpTime, 0.f, false);
  StartDelayedProduction(kNextProductionDelay);
}

// `produceAfter` chains a production try to the end of the move. Without a glass the same total
// time is waited instead, so production goes on even when the model has none.
void Capsule::MoveGlass(float height, float duration, float delay, bool produceAfter) {
  engine::SceneObject* glass = _capsuleGlass.Get();
  if (!glass) {
    if (produceAfter) StartDelayedProduction(delay + duration + _delay);
    return;
  }
  engine::KillTweens(glass);
  engine::Tween tween = engine::DoLocalMoveY(glass->GetTransform(), height, duration)
                            .SetEase(engine::Ease::Linear)
                            .SetDelay(delay);
  if (produceAfter) {
    // Holds a reference rather than `this`, since the capsule may be destroyed before the glass
    // arrives.
    tween.OnComplete([self = engine::Ref<Capsule>(this)] {
      if (Capsule* capsule = self.Get()) capsule->StartDelayedProduction(capsule->_delay);
    });
  }
}

void Capsule::StopSmoke() {
  if (engine::ParticleEffect* smoke = _smokeFX.Get()) {
    smoke->Stop();
    engine::KillTweens(&smoke->Object());
    smoke->Object().SetActive(false);
  }
}

void Capsule::StopPortalEffects() {
  engine::ParticleEffect* fx = _portalFX.Get();
  if (!fx) return;
  _effects.clear();
  fx->Object().GetComponentsInChildren(_effects, true);
  for (engine::ParticleEffect* effect : _effects) effect->Stop();
}

// During a production nothing is needed, because the handover schedules the next try; during a
// fight its end does.
void Capsule::OnPointUnlocked() {
  const FightHandler* fight = FightHandler::Instance;
  if (!_creatingMonster && !(fight && fight->Fighting())) StartDelayedProduction(_delay);
}

// Level 5 steps to 6 and hides the upgrade spot in the same call; at 6 a further step raises and
// saves nothing.
void Capsule::OnLevelStep(bool firstUnlock) {
  (void)firstUnlock;
  if (_level <= kMaxLevel - 1) {
    ++_level;
    engine::PrefsStore& prefs = engine::Prefs();
    prefs.SetInt(LevelKey(), _level);
    prefs.Save();
    if (LockCapsule* lock = _lock.Get()) lock->Display(_level);
  }
  if (_level > kMaxLevel - 1) {
    if (PlaceUpgrade* upgrade = _placeUpgrade.Get()) upgrade->Object().SetActive(false);
  }
  SetColor();
}

void Capsule::OnFightStarted() {
  MonstersArea* area = MonstersArea::Instance;
  // Must be tested before the flag is cleared: only a running production has a place to give back.
  if (_creatingMonster && area) area->RemoveExpectedMonster();
  _creatingMonster = false;
  if (_isCapsuleModel) {
    MoveGlass(_yGlassDownPos, kGlassDownTime, 0.f, false);
    StopSmoke();
  } else {
    StopPortalEffects();
  }
  // A monster already made in the last moments of the cancelled production has lost its place
  // in the area; it would otherwise stand in the capsule for good, in no list.
  if (Monster* held = _monster.Get()) held->Remove();
  _monster.Reset();
  _monsterCreated = true;
  _currentTime = 0.f;
}

// Also runs when a new level starts, so tries can overlap; one that comes due during a production
// does nothing. With `_delay` at 1 the capsule tries after 2 + 0.4 + 1 = 3.4 s, the portal after 3
// s.
void Capsule::OnFightEnded() {
  if (_isCapsuleModel) {
    MoveGlass(_yGlassUpPos, kGlassUpTime, kFightEndedDelay, true);
  } else {
    StartDelayedProduction(_delay + kFightEndedDelay);
  }
}

void Capsule::OnRemoteConfigRecieved() {
  ApplyModelChoice();
}

// The capsule's own level is unchanged; it is passed again so that the lock's display is refreshed
// after the base level moved.
void Capsule::OnBaseLevelChanged(bool firstUnlock) {
  (void)firstUnlock;
  if (LockCapsule* lock = _lock.Get()) lock->Display(_level);
}
