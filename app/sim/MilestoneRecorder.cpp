/*
 * Reads a run's progress off the analytics events as they pass through. `Install` moves the
 * runtime's current service inside a recorder and puts the recorder in its place, where `Of` later
 * finds it by type. `DesignEvent` hands the id and the current frame to `Note` before forwarding;
 * the other overrides only forward, and do so only when there is an inner service.
 */
#include "app/sim/MilestoneRecorder.h"

#include <utility>

#include "engine/Runtime.h"

namespace app {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// Only a reference to the clock is kept, so the clock must outlive the recorder.
MilestoneRecorder::MilestoneRecorder(std::unique_ptr<engine::PrimaryAnalyticsService> inner,
                                     const engine::Clock& clock)
    : _inner(std::move(inner)), _clock(clock) {}

MilestoneRecorder& MilestoneRecorder::Install(engine::Runtime& runtime) {
  engine::Services& services = runtime.GetServices();
  auto recorder =
      std::make_unique<MilestoneRecorder>(std::move(services.primary), runtime.GetClock());
  // Taken before the move: handing over the pointer leaves the recorder at the same address, so
  // the reference stays valid while the services hold it.
  MilestoneRecorder& ref = *recorder;
  services.primary = std::move(recorder);
  return ref;
}

const MilestoneRecorder* MilestoneRecorder::Of(engine::Runtime& runtime) {
  return dynamic_cast<const MilestoneRecorder*>(runtime.GetServices().primary.get());
}

void MilestoneRecorder::Note(std::string_view id, int64_t frame) {
  // "Level completed:3" gives "Level completed"; without a ':' `find` returns npos and the whole
  // id is the name.
  const std::string_view name = id.substr(0, id.find(':'));
  if (EndsWith(name, " unlocked") || EndsWith(name, " Purchased")) {
    // Set only while empty, so later purchases leave the first frame alone, and a purchase on
    // frame 0 still counts as reached.
    if (!_reached.firstPurchase) _reached.firstPurchase = frame;
  } else if (name == "Fight started") {
    if (!_reached.firstFight) _reached.firstFight = frame;
  } else if (name == "Level completed") {
    if (!_reached.firstWin) _reached.firstWin = frame;
    ++_reached.levelsWon;
  } else if (name == "Cannon shoot") {
    ++_reached.cannonBallsFired;
  } else if (name == "Cannon hit enemy") {
    ++_reached.cannonEnemiesHit;
  }
}

void MilestoneRecorder::Initialize() {
  if (_inner) _inner->Initialize();
}

void MilestoneRecorder::DesignEvent(std::string_view id) {
  Note(id, _clock.FrameCount());
  if (_inner) _inner->DesignEvent(id);
}

void MilestoneRecorder::AdEvent(engine::AdAction action, engine::AdType type,
                                std::string_view networkName, std::string_view placement) {
  if (_inner) _inner->AdEvent(action, type, networkName, placement);
}

void MilestoneRecorder::SubscribeAdImpressions() {
  if (_inner) _inner->SubscribeAdImpressions();
}

bool MilestoneRecorder::IsRemoteConfigReady() const {
  return _inner && _inner->IsRemoteConfigReady();
}

std::string MilestoneRecorder::GetRemoteConfigValue(std::string_view key,
                                                    std::string_view defaultValue) const {
  return _inner ? _inner->GetRemoteConfigValue(key, defaultValue) : std::string(defaultValue);
}

void MilestoneRecorder::Update(float realDeltaSeconds) {
  if (_inner) _inner->Update(realDeltaSeconds);
}

}  // namespace app
