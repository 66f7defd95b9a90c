#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/TutorialType.h"

class PlacePurchase;
class PlaceUpgrade;
class TargetPointer;

/// Leads a new player through the first steps with two arrows: a target arrow that bobs over
/// the thing to go to, and a direction arrow that walks with the hero and turns towards it (an
/// on-screen pointer at the screen's edge shows the way while the target is off screen). Each
/// step (`TutorialType`) is shown at most once in the life of the installation: its saved key
/// (`TutorialKey`) holds 1 from the moment it is shown or passed over, and the store is saved at
/// once. One target shows at a time; a newer step takes the arrows over.
///
/// The steps and what each waits for: the starting money (at the very first start), the first
/// capsule (money for its price), the fight button (a second monster in the area), the area
/// upgrade (the first capsule bought and money for the upgrade), the first capsule's upgrade
/// (area level 2 and badges for it), the second capsule (area level 4 and money for it), the
/// cannon and the giant-mode capsule (each when it first starts, with a camera flight to it).
/// "StartMoney" holds 1 once the money counter reached 10 while the first step listened; from
/// then on the money pile is not laid out again.
///
/// The first capsule's spot restores itself as bought when it is created and raises `Purchased`
/// then; this component reveals the area upgrade on that event, so its object must be created
/// before that spot's (the game scene makes it first).
class TutorialGameplay : public engine::Component {
 public:
  /// The saved key: 1 once the starting money was gathered.
  static constexpr const char* kStartMoneyKey = "StartMoney";
  /// The money counter value at which the starting money counts as gathered.
  static constexpr int kStartMoneyGathered = 10;
  /// How far the target arrow's model bobs up, and the seconds of one way.
  static constexpr float kBobHeight = 0.2f;
  static constexpr float kBobSeconds = 0.5f;
  /// How far the direction arrow's model pulses back along its depth, and the seconds of one way.
  static constexpr float kPulseDepth = 0.045f;
  static constexpr float kPulseSeconds = 0.3f;
  /// The fastest the direction arrow turns, in degrees per second of game time.
  static constexpr float kTurnSpeed = 500.f;
  /// The direction arrow shows while the hero is farther from the target than this, squared
  /// (about 0.51 units, height included).
  static constexpr float kNearTargetSquared = 0.26f;

  // Scene data.
  /// The target arrow, placed on the target.
  engine::ObjectRef _arrowTarget;
  /// The target arrow's model (a child of `_arrowTarget`), which bobs.
  engine::ObjectRef _arrowModel;
  /// The direction arrow, which follows the hero.
  engine::ObjectRef _arrowDirection;
  /// The direction arrow's model, which pulses.
  engine::ObjectRef _arrowDirectionModel;
  /// The pile of starting money on the floor; laid out (activated) only for a new player.
  engine::ObjectRef _startMoney;
  /// Entry 0: the first capsule's purchase spot; entry 1: the second capsule's.
  std::vector<engine::Ref<PlacePurchase>> _capsulesPurchase;
  /// The monster area's upgrade spot, revealed when the first capsule is bought.
  engine::Ref<PlaceUpgrade> _areaUpgrade;
  /// The object that holds `_areaUpgrade` (inactive until the first capsule is bought).
  engine::ObjectRef _areaUpgradeContainer;
  /// Where the fight button's spot is.
  engine::ObjectRef _fightButtonPlace;
  /// The first capsule's upgrade spot.
  engine::Ref<PlaceUpgrade> _capsuleUpgrade1;
  /// The cannon's spot.
  engine::ObjectRef _cannonPlace;
  /// The giant-mode capsule's spot.
  engine::ObjectRef _capsulePlayerPlace;
  /// The on-screen pointer towards the target while it is off screen; may be empty.
  engine::Ref<TargetPointer> _screenPointer;

  /// True when the step's saved key holds 1.
  static bool WasShown(TutorialType type);

  /// True while the arrows show.
  bool ActiveTutorial() const { return _activeTutorial; }
  /// The object the arrows point at, or null.
  engine::SceneObject* Target() const { return _target.Get(); }

  /// Remembers the two models' local positions.
  void OnCreated() override;
  /// Listens to the spots, the modes, the monster area (until the fight-button step was shown)
  /// and the fight flow; the money and badge checks still pending listen again.
  void OnEnabled() override;
  /// Takes the hero, lays out or removes the money pile, shows the first step to a new player
  /// and starts the money and badge checks of the steps not yet shown.
  void OnStarted() override;
  /// While the arrows show: the direction arrow follows the hero, turns towards the target and
  /// shows only away from it.
  void OnFrame() override;
  /// Stops every listening; what is pending resumes on the next enable.
  void OnDisabled() override;

 private:
  // The money and badge checks, each subscribed while its step waits.
  enum Check { kStartMoneyCheck, kAreaUpgradeCheck, kCapsuleUpgradeCheck, kCapsule2Check };
  static constexpr int kCheckCount = 4;

  static void MarkShown(TutorialType type);
  void SetupTutorArrows(engine::SceneObject& target);
  void HideTutorial();
  void Listen(Check check, bool on);
  void Subscribe(Check check);
  void Unsubscribe(Check check);
  void ListenToModes(bool on);

  void OnMoneyChangedStart();
  void FirstCapsuleCheck();
  void OnFirstCapsulePurchased();
  void OnMonsterAdded();
  void OnFightStarted();
  void OnMoneyChangedArea();
  void OnAreaUpgraded(bool firstUnlock);
  void OnBadgesChanged();
  void OnCapsuleUpgraded(bool firstUnlock);
  void OnMoneyChangedCapsule2();
  void OnSecondCapsulePurchased();
  void OnCannonUnlocked();
  void OnCannonActivated();
  void OnCapsulePlayerUnlocked();
  void OnCapsulePlayerActivated();
  void FlyTo(engine::SceneObject& place);

  engine::ObjectRef _target;
  bool _activeTutorial = false;
  engine::ObjectRef _player;
  glm::vec3 _arrowPlayerOffset{0.f};
  glm::vec3 _arrowDirectionModelLocalPos{0.f};
  glm::vec3 _arrowTargetModelLocalPos{0.f};
  glm::vec3 _playerToTarget{0.f};
  bool _startBattleTutorActive = false;
  bool _capsule2TutorActive = false;
  bool _cannonTutorActive = false;
  bool _capsulePlayerTutorActive = false;

  // What listens now (`_subscribed`) and what waits to listen (`_wanted`, kept across a
  // disable), per money and badge check.
  bool _wanted[kCheckCount] = {};
  bool _subscribed[kCheckCount] = {};
  // The event subscriptions made on enable that are still held.
  bool _spotsListening = false;
  bool _monsterAddedListening = false;
  bool _cannonUnlockedListening = false;
  bool _cannonActivatedListening = false;
  bool _capsulePlayerUnlockedListening = false;
  bool _capsulePlayerActivatedListening = false;
  // A mode that started before this component did; its step is taken at the start.
  bool _started = false;
  bool _cannonUnlockedPending = false;
  bool _capsulePlayerUnlockedPending = false;
  // Steps whose mode event was handled for good: not listened to again on a later enable.
  bool _cannonUnlockedDone = false;
  bool _cannonActivatedDone = false;
  bool _capsulePlayerUnlockedDone = false;
  bool _capsulePlayerActivatedDone = false;
};
