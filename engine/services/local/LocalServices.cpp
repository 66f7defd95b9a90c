/*
 * Assembles the set of local service backends. The directory overload prepares the folder and the
 * log object, then hands over to the other overload, which builds every service. All of them but
 * the haptics share ownership of the one log, so their lines land in the same place.
 */
#include "engine/services/local/LocalServices.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/services/local/JsonLinesFile.h"
#include "engine/services/local/LocalAdNetwork.h"
#include "engine/services/local/LocalAttribution.h"
#include "engine/services/local/LocalEventReporting.h"
#include "engine/services/local/LocalPrimaryAnalytics.h"
#include "engine/services/local/LocalSocial.h"
#include "engine/services/local/RecordingHaptics.h"

namespace engine {

Services MakeLocalServices(const std::string& dataDir, const LocalAdOptions& ads,
                           LocalRemoteSettings remote) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Runs before the log object is made, since its path lies inside this directory. An existing
  // directory is no error, and a failure is only logged, so the services are still returned.
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log::Warning("[LocalServices]: could not create the data directory " + dataDir + ": " +
                 ec.message());
  }
  return MakeLocalServices(
      std::make_shared<JsonLinesFile>((fs::path(dataDir) / "analytics.jsonl").string()), ads,
      std::move(remote));
}

Services MakeLocalServices(std::shared_ptr<JsonLinesFile> out, const LocalAdOptions& ads,
                           LocalRemoteSettings remote) {
  Services services;
  // Passing `out` by copy leaves it valid for the services below, while `remote` has no later use
  // and is moved.
  services.primary = std::make_unique<LocalPrimaryAnalytics>(out, std::move(remote));
  services.reporting = std::make_unique<LocalEventReporting>(out);
  services.attribution = std::make_unique<LocalAttribution>(out);
  services.social = std::make_unique<LocalSocial>(out);
  services.haptics = std::make_unique<RecordingHaptics>();
  services.ads = std::make_unique<LocalAdNetwork>(out, ads);
  return services;
}

}  // namespace engine
