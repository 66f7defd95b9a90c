#include "engine/services/local/LocalPrimaryAnalytics.h"

#include <nlohmann/json.hpp>

namespace engine {

void LocalPrimaryAnalytics::Initialize() {
  _out->WriteLine({{"service", "primary"}, {"call", "initialize"}});
}

void LocalPrimaryAnalytics::DesignEvent(std::string_view id) {
  _out->WriteLine({{"service", "primary"}, {"call", "design"}, {"id", id}});
}

}  // namespace engine
