#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/events/Event.h"

namespace engine {

/// A string-to-value map handed to a reporting or attribution service.
using ServiceMap = std::map<std::string, std::string>;

/// What happened to an advert, for the primary analytics service's ad events.
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
/// The kind of advert of an ad event.
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

/// The name of an ad action ("RewardReceived" and so on).
const char* AdActionName(AdAction action);
/// The name of an ad type ("RewardedVideo" and so on).
const char* AdTypeName(AdType type);

/// The primary analytics service's remote-settings notification. Raised on the frame loop's
/// thread, from `PrimaryAnalyticsService::Update` only (never from inside a call to the
/// service), so listeners run like any other game code. Listeners subscribe in `OnEnabled` and
/// unsubscribe in `OnDisabled`.
class RemoteSettingsEvents {
 public:
  /// The service's remote settings arrived or changed; read them with `GetRemoteConfigValue`.
  static Event<>& Updated();
};

/// The primary analytics service: design events made of colon-joined parts, and the remote
/// settings that the service fetches for the game. A service without remote settings keeps the
/// defaults of the three remote-settings operations: never ready, every read gives its default,
/// no notification.
class PrimaryAnalyticsService {
 public:
  virtual ~PrimaryAnalyticsService() = default;
  /// Starts the service.
  virtual void Initialize() = 0;
  /// Records a design event with one identifier string.
  virtual void DesignEvent(std::string_view id) = 0;
  /// Records an ad event: what happened, to which kind of ad, from which network, under which
  /// placement, all passed through as given.
  virtual void AdEvent(AdAction action, AdType type, std::string_view networkName,
                       std::string_view placement) = 0;
  /// Starts recording the advert mediation service's impression reports (its revenue-paid
  /// notifications) on its own; calling it again changes nothing.
  virtual void SubscribeAdImpressions() = 0;

  /// True once the service holds this run's remote settings (having fetched them, whether or
  /// not they hold any value).
  virtual bool IsRemoteConfigReady() const { return false; }
  /// The remote setting `key` as text, or `defaultValue` when the service has none for it.
  virtual std::string GetRemoteConfigValue(std::string_view key,
                                           std::string_view defaultValue) const {
    (void)key;
    return std::string(defaultValue);
  }
  /// Called by the frame loop once per frame, before any game code of the frame, with the
  /// frame's real seconds: raises `RemoteSettingsEvents::Updated` when settings arrived. The
  /// only place it is raised.
  virtual void Update(float realDeltaSeconds) { (void)realDeltaSeconds; }
};

/// The event-reporting service: an event name with a JSON text or a map.
class EventReportingService {
 public:
  virtual ~EventReportingService() = default;
  /// Reports an event with a JSON text, passed through as given.
  virtual void ReportEvent(std::string_view name, std::string_view jsonText) = 0;
  /// Reports an event with a string-to-value map.
  virtual void ReportEvent(std::string_view name, const ServiceMap& map) = 0;
};

/// The attribution service: an event name with a string-to-string map.
class AttributionService {
 public:
  virtual ~AttributionService() = default;
  /// Sends an event.
  virtual void SendEvent(std::string_view name, const ServiceMap& map) = 0;
};

/// The social service: initialisation and app activations.
class SocialService {
 public:
  virtual ~SocialService() = default;
  /// True once initialised.
  virtual bool IsInitialized() const = 0;
  /// Initialises; `onComplete` runs when done, `onViewVisibility(shown)` when the service's own
  /// view appears or goes.
  virtual void Initialize(std::function<void()> onComplete,
                          std::function<void(bool shown)> onViewVisibility) = 0;
  /// Reports that the app was activated.
  virtual void ActivateApp() = 0;
};

}  // namespace engine
