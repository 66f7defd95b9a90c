#include "engine/services/local/LocalAdNetwork.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Runtime.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

// Frame times are sums of floats: a wait this close to its end counts as over, so half a second
// in tenths of a second is five frames, not six.
constexpr float kDueSlack = 1e-4f;

const char* EventName(int kind) {
  static constexpr const char* kNames[] = {"initialized", "loaded",        "loadFailed",
                                           "displayed",   "displayFailed", "clicked",
                                           "hidden",      "rewardGranted", "revenuePaid"};
  return kNames[kind];
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(std::shared_ptr<JsonLinesFile> out, LocalAdOptions options)
    : _out(std::move(out)), _options(std::move(options)) {
  // Enough for a whole video's worth of notifications without growing mid-run.
  _queue.reserve(16);
  _delivering.reserve(16);
}

void LocalAdNetwork::WriteCall(const char* call) {
  _out->WriteLine({{"service", "ads"}, {"call", call}});
}

void LocalAdNetwork::SetSdkKey(const SecretText& key) {
  // The key itself never leaves the settings: only whether one was given.
  _out->WriteLine({{"service", "ads"}, {"call", "setSdkKey"}, {"given", !key.Empty()}});
}

void LocalAdNetwork::SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) {
  _out->WriteLine({{"service", "ads"}, {"call", "setTestDevices"}, {"count", ids.size()}});
}

void LocalAdNetwork::InitializeSdk() {
  WriteCall("initialize");
  if (!_initialized) _initializing = true;
}

LocalAdNetwork::Unit& LocalAdNetwork::FindOrAddUnit(std::string_view id) {
  for (Unit& unit : _units) {
    if (unit.id == id) return unit;
  }
  _units.push_back(Unit{std::string(id)});
  return _units.back();
}

const LocalAdNetwork::Unit* LocalAdNetwork::FindUnit(std::string_view id) const {
  for (const Unit& unit : _units) {
    if (unit.id == id) return &unit;
  }
  return nullptr;
}

bool LocalAdNetwork::IsRewardedAdReady(std::string_view adUnitId) const {
  const Unit* unit = FindUnit(adUnitId);
  return unit && unit->state == UnitState::Ready;
}

void LocalAdNetwork::LoadRewardedAd(std::string_view adUnitId) {
  WriteCall("load");
  if (!_initialized) {
    Queue(Kind::LoadFailed,
          AdInfo{std::string(adUnitId), {}, {}, 0.0, {kNotInitialized, "not initialised"}});
    return;
  }
  Unit& unit = FindOrAddUnit(adUnitId);
  if (unit.state != UnitState::Empty) return;  // one video per unit, as the real service keeps
  unit.state = UnitState::Loading;
  unit.wait = _options.loadSeconds;
}

void LocalAdNetwork::ShowRewardedAd(std::string_view adUnitId, std::string_view placement,
                                    std::string_view customData) {
  (void)customData;  // the pretend network has nothing to hand it to
  _out->WriteLine({{"service", "ads"}, {"call", "show"}, {"placement", placement}});
  AdInfo info{std::string(adUnitId), _options.networkName, std::string(placement), 0.0, {}};
  Unit* unit = &FindOrAddUnit(adUnitId);
  if (_showing || unit->state != UnitState::Ready) {
    info.error = _showing ? AdError{kAlreadyShowing, "another video is on screen"}
                          : AdError{kNotReady, "no video is loaded for the ad unit"};
    Queue(Kind::DisplayFailed, std::move(info));
    return;
  }
  unit->state = UnitState::Empty;  // a shown video is used up
  _showing = true;
  _shown = info;
  _elapsed = 0.f;
  _rewarded = false;
  _closeRequested = false;
  _screen.Open(
      Runtime::Current().GetWorld(), _options.videoSeconds, [this] { _closeRequested = true; },
      [this] { Queue(Kind::Clicked, _shown); });
  Queue(Kind::Displayed, info);
  Queue(Kind::RevenuePaid, std::move(info));
}

void LocalAdNetwork::Queue(Kind kind, AdInfo info) {
  _queue.push_back(Pending{kind, std::move(info)});
}

void LocalAdNetwork::AdvanceVideo(float realDeltaSeconds) {
  if (!_showing) return;
  if (!_screen.IsOpen()) {  // destroyed from outside: the video ended unwatched
    CloseVideo();
    return;
  }
  _elapsed += realDeltaSeconds;
  // A skip pressed before the end is the viewer's answer: the video's end passing before the
  // screen closes on that press earns nothing.
  if (!_rewarded && !_closeRequested && _elapsed + kDueSlack >= _options.videoSeconds) {
    _rewarded = true;
    Queue(Kind::RewardGranted, _shown);
  }
  switch (_options.viewer) {
    case AdViewer::Watch:
      if (_rewarded) _closeRequested = true;
      break;
    case AdViewer::Skip:
      // Pressed like a person would, so the button's own path is the one taken.
      if (!_rewarded && _elapsed + kDueSlack >= _options.skipAfterSeconds && _screen.SkipButton())
        _screen.SkipButton()->Click();
      break;
    case AdViewer::Unavailable:
      break;
  }
  if (_closeRequested) {
    CloseVideo();
    return;
  }
  _screen.Refresh(_elapsed, _rewarded);
}

void LocalAdNetwork::CloseVideo() {
  _screen.Close();
  _showing = false;
  _closeRequested = false;
  Queue(Kind::Hidden, std::move(_shown));
  _shown = AdInfo{};
}

void LocalAdNetwork::Update(float realDeltaSeconds) {
  if (_initializing) {
    _initializing = false;
    _initialized = true;
    Queue(Kind::Initialized, AdInfo{});
  }
  for (Unit& unit : _units) {
    if (unit.state != UnitState::Loading) continue;
    unit.wait -= realDeltaSeconds;
    if (unit.wait > kDueSlack) continue;
    if (_options.viewer == AdViewer::Unavailable) {
      unit.state = UnitState::Empty;
      Queue(Kind::LoadFailed, AdInfo{unit.id, {}, {}, 0.0, {kNoFill, "no fill"}});
    } else {
      unit.state = UnitState::Ready;
      Queue(Kind::Loaded, AdInfo{unit.id, _options.networkName, {}, 0.0, {}});
    }
  }
  AdvanceVideo(realDeltaSeconds);
  // Listeners may call back in (a load after a close): what they cause waits for the next frame.
  std::swap(_queue, _delivering);
  for (const Pending& pending : _delivering) Deliver(pending);
  _delivering.clear();
}

void LocalAdNetwork::Deliver(const Pending& pending) {
  const AdInfo& info = pending.info;
  nlohmann::ordered_json line = {{"service", "ads"},
                                 {"event", EventName(static_cast<int>(pending.kind))}};
  if (pending.kind != Kind::Initialized && pending.kind != Kind::LoadFailed)
    line["network"] = info.networkName;
  if (!info.placement.empty()) line["placement"] = info.placement;
  if (pending.kind == Kind::RevenuePaid) line["revenue"] = info.revenue;
  if (info.error.code != 0) {
    line["code"] = info.error.code;
    line["message"] = info.error.message;
  }
  _out->WriteLine(line);
  switch (pending.kind) {
    case Kind::Initialized:
      AdMediationEvents::Initialized().Raise();
      break;
    case Kind::Loaded:
      AdMediationEvents::RewardedVideoLoaded().Raise(info);
      break;
    case Kind::LoadFailed:
      AdMediationEvents::RewardedVideoLoadFailed().Raise(info);
      break;
    case Kind::Displayed:
      AdMediationEvents::RewardedVideoDisplayed().Raise(info);
      break;
    case Kind::DisplayFailed:
      AdMediationEvents::RewardedVideoDisplayFailed().Raise(info);
      break;
    case Kind::Clicked:
      AdMediationEvents::RewardedVideoClicked().Raise(info);
      break;
    case Kind::Hidden:
      AdMediationEvents::RewardedVideoHidden().Raise(info);
      break;
    case Kind::RewardGranted:
      AdMediationEvents::RewardedVideoRewardGranted().Raise(info);
      break;
    case Kind::RevenuePaid:
      AdMediationEvents::RewardedVideoRevenuePaid().Raise(info);
      break;
  }
}

}  // namespace engine
