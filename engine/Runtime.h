#pragma once
#include <cstdint>
#include <memory>

#include "engine/events/Event.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Screen.h"

namespace engine {

/// How a run is set up; every part is injectable.
struct RuntimeOptions {
  uint64_t seed = 1;                     ///< seed of the run's random sources
  std::unique_ptr<PrefsStore> prefs;     ///< the save store (memory when empty)
  std::unique_ptr<WallClock> wallClock;  ///< local date-time (the system's when empty)
  Services services;                     ///< outside services (do-nothing when empty)
  bool developer = false;                ///< developer keys and controls are live
};

/// One run of the game: the clock, the random source, the world and every engine facility, and
/// the frame loop that drives them. Exactly one exists at a time; game code reaches it through
/// `Runtime::Current()` (or the short accessors below). Tests make one per test.
///
/// Frame order, the same in every front end:
/// clock -> input -> advert service (its due notifications, on real time) -> pending starts ->
/// OnFrame -> routines -> tweens -> physics (the fixed steps that the frame's game time holds:
/// bodies, contacts, zone enter/stay/exit hooks) -> navigation -> destroy queue and scene load.
/// The front end draws after `Tick` returns.
/// Physics runs before navigation, so zones and queries see agents where the previous frame's
/// navigation left them, and what a physics hook destroys is still gone by the frame's end.
class Runtime {
 public:
  /// Sets up a run and makes it current.
  explicit Runtime(RuntimeOptions options = {});
  /// Destroys the world and commits unsaved store writes.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The current run; asserts that one exists.
  static Runtime& Current();
  /// True while a run exists.
  static bool HasCurrent();

  /// Runs one frame that lasted `realDelta` seconds of real time.
  void Tick(double realDelta);
  /// The application was paused or resumed: `OnAppPause` everywhere; pausing commits unsaved
  /// store writes.
  void AppPause(bool paused);
  /// The application is quitting: `OnAppQuit` everywhere, then unsaved writes are committed.
  void AppQuit();

  /// The clock.
  Clock& GetClock() { return _clock; }
  /// The random source of gameplay.
  Random& GetRandom() { return _random; }
  /// The random source of presentation (particles and the like), seeded from the run's seed but
  /// apart from gameplay's, so tuning an effect never changes what the game draws.
  Random& GetPresentationRandom() { return _presentationRandom; }
  /// The local date-time source.
  WallClock& GetWallClock() { return *_wallClock; }
  /// The scene objects.
  World& GetWorld() { return *_world; }
  /// Templates by name.
  Resources& GetResources() { return _resources; }
  /// The tweens.
  TweenManager& Tweens() { return *_tweens; }
  /// The walkable floor, its obstacles and the navigation agents.
  Navigation& GetNavigation() { return *_navigation; }
  /// Pointer and keyboard input.
  Input& GetInput() { return *_input; }
  /// Colliders, rigid bodies, zones and physics queries.
  Physics& GetPhysics() { return *_physics; }
  /// The screen's size and safe area.
  Screen& GetScreen() { return _screen; }
  /// The save store.
  PrefsStore& Prefs() { return *_prefs; }
  /// The outside services.
  Services& GetServices() { return _services; }
  /// True when developer keys and controls are live.
  bool DeveloperMode() const { return _developer; }

 private:
  Clock _clock;
  Random _random;
  Random _presentationRandom;
  std::unique_ptr<WallClock> _wallClock;
  std::unique_ptr<PrefsStore> _prefs;
  Services _services;
  Screen _screen;
  Resources _resources;
  std::unique_ptr<Input> _input;
  std::unique_ptr<TweenManager> _tweens;
  std::unique_ptr<Physics> _physics;        // outlives the world, whose colliders leave it
  std::unique_ptr<Navigation> _navigation;  // outlives the world, whose agents leave it
  std::unique_ptr<World> _world;
  bool _developer;
};

/// The current run's clock.
inline Clock& GameClock() {
  return Runtime::Current().GetClock();
}
/// The current run's random source of gameplay.
inline Random& GameRandom() {
  return Runtime::Current().GetRandom();
}
/// The current run's random source of presentation.
inline Random& PresentationRandom() {
  return Runtime::Current().GetPresentationRandom();
}
/// The current run's save store.
inline PrefsStore& Prefs() {
  return Runtime::Current().Prefs();
}

}  // namespace engine
