/*
 * Sets up and tears down the single run of the engine and drives its frames. The constructor
 * publishes the run through a file-level pointer that `Current` hands out, then makes the
 * facilities, the world last. `Tick` reads the clock once and passes that frame's times through
 * the facilities in a fixed order. The pause and quit calls let the world react before the save
 * store is written.
 */
#include "engine/Runtime.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/prefs/PrefsValues.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options)
    : _random(options.seed),
      // A fixed odd constant keeps the two sequences apart for every seed.
      _presentationRandom(options.seed ^ 0x9E3779B97F4A7C15ull),
      _wallClock(options.wallClock ? std::move(options.wallClock)
                                   : std::make_unique<SystemWallClock>()),
      _prefs(options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPrefsStore>()),
      _services(std::move(options.services)),
      _developer(options.developer) {
  if (g_current) {
    std::fputs("engine: a second Runtime was created while one exists; destroy the first\n",
               stderr);
    std::abort();
  }
  // Set before the facilities are made, so code run by their constructors can already call
  // `Current`.
  g_current = this;
  _services.FillEmptyWithNull();
  _input = std::make_unique<Input>();
  _tweens = std::make_unique<TweenManager>();
  _physics = std::make_unique<Physics>();
  _navigation = std::make_unique<Navigation>();
  _world = std::make_unique<World>(_clock);
}

Runtime::~Runtime() {
  // The world goes first and the save comes after it, so values stored during teardown are
  // committed too. The pointer is cleared last because teardown code may still call `Current`.
  _world.reset();
  _navigation.reset();
  _physics.reset();
  _tweens.reset();
  if (_prefs->HasUnsavedChanges()) _prefs->Save();
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  if (!g_current) {
    std::fputs("engine: no Runtime exists; create one before using the engine\n", stderr);
    std::abort();
  }
  return *g_current;
}

bool Runtime::HasCurrent() {
  return g_current != nullptr;
}

void Runtime::Tick(double realDelta) {
  _clock.BeginFrame(realDelta);
  _world->SetInFrame(true);
  _input->BeginFrame(_clock.FrameCount());
  // Advert callbacks arrive here, on the frame loop's thread, before any game code of the frame.
  _services.ads->Update(_clock.UnscaledDeltaTime());
  // So do the remote settings of the analytics service.
  _services.primary->Update(_clock.UnscaledDeltaTime());
  _world->RunPendingStarts();
  _world->RunFrame();
  _world->Routines().Update();
  _tweens->Update(_clock.DeltaTime(), _clock.UnscaledDeltaTime());
  _physics->Update(_clock.DeltaTime());
  _navigation->Step(_clock.DeltaTime());
  _world->FlushDeferred();
  _world->SetInFrame(false);
}

void Runtime::AppPause(bool paused) {
  _world->BroadcastAppPause(paused);
  // Checked after the broadcast, so what the pause hooks store is saved as well.
  if (paused && _prefs->HasUnsavedChanges()) _prefs->Save();
}

void Runtime::AppQuit() {
  _world->BroadcastAppQuit();
  if (_prefs->HasUnsavedChanges()) _prefs->Save();
}

}  // namespace engine
