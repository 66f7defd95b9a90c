/*
 * Gathers the remote values from a JSON file in the data directory, then lets an environment
 * variable override one of them. File problems come back as text in the error argument, and
 * settings are returned in every case.
 */
#include "engine/services/local/LocalRemoteSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/io/SettingsJson.h"

namespace engine {
namespace {

// Reads the file's values into `out`; a missing file leaves it empty.
bool ReadFile(const std::string& path, std::map<std::string, std::string>& out,
              std::string& error) {
  nlohmann::json root;
  // A missing file is no fault: the settings are simply not given.
  const OutsideFileStatus status = ReadSettingsJson(path, root, error);
  // Only a missing file counts as success here; any other status but Read fails with the reader's
  // error.
  if (status != OutsideFileStatus::Read) return status == OutsideFileStatus::Missing;
  if (!root.is_object()) {
    error = path + ": must hold a JSON object of remote values, such as {\"Capsule\": \"Portal\"}";
    return false;
  }
  for (const auto& [key, value] : root.items()) {
    // Stops at the first value that is not a string, with earlier keys already stored in `out`;
    // the caller clears them.
    if (!value.is_string()) {
      error = path + ": key \"" + key + "\": must be a string, not " + value.type_name();
      return false;
    }
    out[key] = value.get<std::string>();
  }
  return true;
}

}  // namespace

LocalRemoteSettings LoadLocalRemoteSettings(const std::string& dataDir,
                                            const EnvironmentLookup& environment,
                                            std::string& error) {
  error.clear();
  LocalRemoteSettings settings;
  const std::string path = (std::filesystem::path(dataDir) / kRemoteSettingsFileName).string();
  if (!ReadFile(path, settings.values, error)) settings.values.clear();
  if (environment) {
    // An unset or empty variable leaves the file's value in place.
    if (const char* capsule = environment(kRemoteCapsuleVariable); capsule && *capsule)
      settings.values["Capsule"] = capsule;
  }
  return settings;
}

}  // namespace engine
