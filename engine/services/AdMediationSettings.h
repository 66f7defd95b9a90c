#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/SecretText.h"

namespace engine {

/// The advert mediation service's deployment settings: supplied by whoever deploys the game,
/// never built into the code, never logged. Every member may be empty (the local backend
/// needs none of them); a value that is given has the form noted beside it.
struct AdMediationSettings {
  SecretText sdkKey;                       ///< 86 ASCII letters, digits and underscores
  std::string rewardedAdUnitAndroid;       ///< 16 lowercase hexadecimal digits
  std::string rewardedAdUnitIos;           ///< 16 lowercase hexadecimal digits
  std::vector<std::string> testDeviceIds;  ///< UUIDs, 8-4-4-4-12 hexadecimal digits
};

/// The settings file's name inside the data directory.
inline constexpr const char* kAdSettingsFileName = "ads.json";

/// Looks an environment variable up: its value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

/// The process environment, for `LoadAdMediationSettings`.
const char* ProcessEnvironment(const char* name);

/// Reads the settings: first the JSON object in `dataDir`/ads.json (keys "sdkKey",
/// "rewardedAdUnitAndroid", "rewardedAdUnitIos", "testDeviceIds"; a missing file is no
/// error, while a folder, a device, a file too large for `ReadOutsideFile` or text that does not
/// parse is one), then the environment variables MO_AD_SDK_KEY, MO_AD_REWARDED_UNIT_ANDROID,
/// MO_AD_REWARDED_UNIT_IOS and MO_AD_TEST_DEVICE_IDS (comma-separated), each of which, when set
/// and not empty, replaces the file's value. Every value is checked against its form. On a
/// problem returns false with `error` naming the file or variable, the key and the problem,
/// but never the value, so the message may be printed; `out` is then left as it was. Never
/// throws.
bool LoadAdMediationSettings(const std::string& dataDir, const EnvironmentLookup& environment,
                             AdMediationSettings& out, std::string& error);

/// The problem with an SDK key, or "" when it has the form (86 letters, digits, underscores).
std::string SdkKeyProblem(std::string_view key);
/// The problem with a rewarded ad unit identifier, or "" (16 lowercase hexadecimal digits).
std::string AdUnitIdProblem(std::string_view id);
/// The problem with a test device identifier, or "" (a UUID: 8-4-4-4-12 hexadecimal digits).
std::string TestDeviceIdProblem(std::string_view id);

}  // namespace engine
