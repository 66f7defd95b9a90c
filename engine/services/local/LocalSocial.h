#pragma once
#include <memory>

#include "engine/services/AnalyticsServices.h"
#include "engine/services/local/JsonLinesFile.h"

namespace engine {

/// The social service, kept locally: `Initialize` records
/// `{"service":"social","call":"initialize"}`, becomes initialised and runs the completion callback
/// before it returns (it has no view, so the visibility callback never runs); `ActivateApp` records
/// `{"service":"social","call":"activate"}`.
class LocalSocial final : public SocialService {
 public:
  /// Writes to `out`, which may be shared with the other local services.
  explicit LocalSocial(std::shared_ptr<JsonLinesFile> out) : _out(std::move(out)) {}
  /// True once `Initialize` ran.
  bool IsInitialized() const override { return _initialized; }
  /// Records the initialisation and calls `onComplete`.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(bool shown)> onViewVisibility) override;
  /// Records an app activation.
  void ActivateApp() override;

 private:
  std::shared_ptr<JsonLinesFile> _out;
  bool _initialized = false;
};

}  // namespace engine
