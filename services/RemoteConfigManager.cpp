#include "services/RemoteConfigManager.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/services/AnalyticsServices.h"

RemoteConfigManager* RemoteConfigManager::Instance = nullptr;
engine::Event<> RemoteConfigManager::RemoteConfigRecieved;

namespace {

engine::PrimaryAnalyticsService& Primary() {
  return *engine::Runtime::Current().GetServices().primary;
}

}  // namespace

void RemoteConfigManager::OnCreated() {
  if (Instance != nullptr && Instance != this) {
    // Only this component goes: the object may carry other parts of the scene. A disabled
    // component gets no further hooks, and `_removed` keeps it inert if someone enables it.
    _removed = true;
    SetEnabled(false);
    return;
  }
  Instance = this;
  GetWorld().DontDestroyOnLoad(Object());
}

void RemoteConfigManager::OnEnabled() {
  if (_removed) return;
  engine::RemoteSettingsEvents::Updated()
      .Subscribe<&RemoteConfigManager::UpdateRemoteConfigsValues>(this);
}

void RemoteConfigManager::OnDisabled() {
  engine::RemoteSettingsEvents::Updated()
      .Unsubscribe<&RemoteConfigManager::UpdateRemoteConfigsValues>(this);
}

void RemoteConfigManager::OnStarted() {
  if (_removed || _remoteConfigSaved) return;
  if (Primary().IsRemoteConfigReady()) UpdateRemoteConfigsValues();
}

void RemoteConfigManager::OnDestroyed() {
  ReleaseInstance(Instance);
}

void RemoteConfigManager::UpdateRemoteConfigsValues() {
  if (_removed || _remoteConfigSaved) return;
  const std::string capsule = Primary().GetRemoteConfigValue(kCapsuleKey, kCapsuleValue);
  // Exact texts only: anything else, "portal" included, keeps the model as it is.
  if (capsule == kCapsuleValue) {
    _useCapsule = true;
  } else if (capsule == kPortalValue) {
    _useCapsule = false;
  }
  _remoteConfigSaved = true;
  RemoteConfigRecieved.Raise();
}
