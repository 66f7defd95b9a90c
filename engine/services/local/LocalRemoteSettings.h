#pragma once
#include <map>
#include <string>

#include "engine/services/AdMediationSettings.h"

namespace engine {

/// The remote settings that the local primary analytics service answers with, standing in for
/// the values a real service would fetch from its server.
struct LocalRemoteSettings {
  /// Seconds of real time from the service's first frame until it reports its settings ready:
  /// a real service answers later than the first frame, so the game meets the late answer here
  /// too. 0 makes them ready from the start (the notification still comes on the first frame).
  static constexpr float kDefaultAnswerDelay = 0.3f;

  /// The values by key; a key that is missing reads as the caller's default.
  std::map<std::string, std::string> values;
  /// See `kDefaultAnswerDelay`.
  float answerDelay = kDefaultAnswerDelay;
};

/// The remote settings file's name inside the data directory.
inline constexpr const char* kRemoteSettingsFileName = "remote.json";
/// The environment variable that sets the remote "Capsule" value, over the file's.
inline constexpr const char* kRemoteCapsuleVariable = "MO_REMOTE_CAPSULE";

/// Reads the local remote settings: the JSON object in `dataDir`/remote.json, whose members are
/// the remote values and must all be strings (for example {"Capsule": "Portal"}; a missing file
/// is no error), then MO_REMOTE_CAPSULE, which, when set and not empty, replaces the "Capsule"
/// value. The values are passed on as given: what a value means is the game's business.
///
/// A file that cannot be used (unreadable, not JSON, not an object, a value that is not a
/// string) is set aside whole, as if it were missing, and `error` names the file, the key and
/// the problem; otherwise `error` is cleared. The variable applies either way.
LocalRemoteSettings LoadLocalRemoteSettings(const std::string& dataDir,
                                            const EnvironmentLookup& environment,
                                            std::string& error);

}  // namespace engine
