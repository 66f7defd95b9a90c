/*
 * Logs the social calls and completes initialisation at once.
 */
#include "engine/services/local/LocalSocial.h"

#include <nlohmann/json.hpp>

namespace engine {

void LocalSocial::Initialize(std::function<void()> onComplete, std::function<void(bool)>) {
  _out->WriteLine({{"service", "social"}, {"call", "initialize"}});
  // Set before the callback, so code inside it already sees the service as initialised.
  _initialized = true;
  if (onComplete) onComplete();
}

void LocalSocial::ActivateApp() {
  _out->WriteLine({{"service", "social"}, {"call", "activate"}});
}

}  // namespace engine
