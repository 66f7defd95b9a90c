/*
 * Builds the settings in a local copy, first from the JSON file and then from the environment, and
 * hands them to the caller only when both steps succeed. Each non-empty value goes through a form
 * check before it is stored, and the same checks serve both sources. A check returns the problem
 * as text, with an empty string meaning none, and the reader adds the source and key. The first
 * problem found ends the load.
 */
#include "engine/services/AdMediationSettings.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/io/PrintableText.h"
#include "engine/io/SettingsJson.h"

namespace engine {
namespace {

constexpr size_t kSdkKeyLength = 86;
constexpr size_t kAdUnitIdLength = 16;

constexpr const char* kSdkKey = "sdkKey";
constexpr const char* kAndroidUnit = "rewardedAdUnitAndroid";
constexpr const char* kIosUnit = "rewardedAdUnitIos";
constexpr const char* kTestDevices = "testDeviceIds";

// Plain range tests do not depend on the locale and are defined for negative char values, which
// std::isalnum is not.
bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsLowerHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Positions are 1-based, as a person counts characters; the character itself is never shown.
std::string BadCharacterAt(size_t index, const char* expected) {
  return "character " + std::to_string(index + 1) + " is not " + expected;
}

// Where a value came from, for messages: the file, or the variable that replaced it.
struct Source {
  std::string name;
  bool isVariable = false;
};

// A file fault reads like `data/ads.json: key "sdkKey": must be a string`; for a variable the key
// goes in brackets after the variable's name.
std::string Problem(const Source& source, const std::string& key, const std::string& problem) {
  if (source.isVariable) return source.name + " (key \"" + key + "\"): " + problem;
  return source.name + ": key \"" + key + "\": " + problem;
}

// The test device identifiers of a comma-separated variable; spaces around entries are dropped.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  // The `<=` lets a trailing comma yield a last, empty entry: for "a,b," start goes 0, 2, 4, and
  // at 4 the empty rest is still added before start becomes 5. Empty entries are kept so that the
  // form check rejects them by number.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view item = text.substr(start, end - start);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    items.emplace_back(item);
    start = end + 1;
  }
  return items;
}

bool CheckTestDevices(const std::vector<std::string>& ids, const Source& source,
                      std::string& error) {
  for (size_t i = 0; i < ids.size(); ++i) {
    if (std::string problem = TestDeviceIdProblem(ids[i]); !problem.empty()) {
      error = Problem(source, kTestDevices, "entry " + std::to_string(i + 1) + ": " + problem);
      return false;
    }
  }
  return true;
}

// Reads the file's members into `out`; a missing file leaves `out` empty. Every failure of
// reading or parsing becomes `error`: none escapes as an exception to stop the start.
bool ReadFile(const std::string& path, AdMediationSettings& out, std::string& error) {
  nlohmann::json root;
  // A missing file is no fault: the settings are simply not given.
  const OutsideFileStatus status = ReadSettingsJson(path, root, error);
  if (status != OutsideFileStatus::Read) return status == OutsideFileStatus::Missing;
  const Source source{path, false};
  if (!root.is_object()) {
    error = path + ": must hold a JSON object";
    return false;
  }
  // The library keeps object keys sorted by default, so of several faults the one reported is the
  // first by key name, not by place in the file.
  for (const auto& [key, value] : root.items()) {
    if (key == kSdkKey || key == kAndroidUnit || key == kIosUnit) {
      if (!value.is_string()) {
        error = Problem(source, key, "must be a string");
        return false;
      }
      // get_ref throws on another type, so the is_string test has to come first.
      const std::string& text_value = value.get_ref<const std::string&>();
      std::string problem;
      // An empty string counts as not given and skips the form check; an empty entry inside
      // testDeviceIds gets no such exemption and fails on its length.
      if (!text_value.empty())
        problem = key == kSdkKey ? SdkKeyProblem(text_value) : AdUnitIdProblem(text_value);
      if (!problem.empty()) {
        error = Problem(source, key, problem);
        return false;
      }
      if (key == kSdkKey)
        out.sdkKey = SecretText(text_value);
      else if (key == kAndroidUnit)
        out.rewardedAdUnitAndroid = text_value;
      else
        out.rewardedAdUnitIos = text_value;
    } else if (key == kTestDevices) {
      std::vector<std::string> ids;
      // A value that is no list and a list with a non-string entry end in the same message; an
      // empty list passes.
      bool allStrings = value.is_array();
      if (allStrings) {
        for (const auto& id : value) {
          if (!id.is_string())
            allStrings = false;
          else
            ids.push_back(id.get<std::string>());
        }
      }
      if (!allStrings) {
        error = Problem(source, key, "must be a list of strings");
        return false;
      }
      if (!CheckTestDevices(ids, source, error)) return false;
      out.testDeviceIds = std::move(ids);
    } else {
      // The name is the file's own text: printed escaped, so it cannot command a terminal.
      error = path + ": unknown key \"" + PrintableText(key) +
              "\" (the keys are sdkKey, rewardedAdUnitAndroid, "
              "rewardedAdUnitIos and testDeviceIds)";
      return false;
    }
  }
  return true;
}

// Applies the variables that are set and not empty on top of `out`.
bool ReadEnvironment(const EnvironmentLookup& environment, AdMediationSettings& out,
                     std::string& error) {
  // Calling an empty std::function would throw, so without a lookup the file's values simply
  // stand.
  if (!environment) return true;
  struct Variable {
    const char* name;
    const char* key;
  };
  constexpr Variable kVariables[] = {{"MO_AD_SDK_KEY", kSdkKey},
                                     {"MO_AD_REWARDED_UNIT_ANDROID", kAndroidUnit},
                                     {"MO_AD_REWARDED_UNIT_IOS", kIosUnit},
                                     {"MO_AD_TEST_DEVICE_IDS", kTestDevices}};
  for (const Variable& v : kVariables) {
    const char* raw = environment(v.name);
    // Unset and empty are treated alike, so a variable can replace a file's value but cannot clear
    // it.
    if (!raw || !*raw) continue;
    const std::string value = raw;
    const Source source{std::string("environment variable ") + v.name, true};
    // Held as std::string so that the `==` tests below compare text, not pointers.
    const std::string key = v.key;
    if (key == kTestDevices) {
      std::vector<std::string> ids = SplitList(value);
      if (!CheckTestDevices(ids, source, error)) return false;
      // Replaces the file's whole list; the two are not merged.
      out.testDeviceIds = std::move(ids);
      continue;
    }
    const std::string problem = key == kSdkKey ? SdkKeyProblem(value) : AdUnitIdProblem(value);
    if (!problem.empty()) {
      error = Problem(source, key, problem);
      return false;
    }
    if (key == kSdkKey)
      out.sdkKey = SecretText(value);
    else if (key == kAndroidUnit)
      out.rewardedAdUnitAndroid = value;
    else
      out.rewardedAdUnitIos = value;
  }
  return true;
}

}  // namespace

const char* ProcessEnvironment(const char* name) {
  return std::getenv(name);
}

std::string SdkKeyProblem(std::string_view key) {
  // The size is in bytes, so a UTF-8 letter outside ASCII counts as two or more. Length is tested
  // first, so a wrong length hides any bad character.
  if (key.size() != kSdkKeyLength) {
    return "must be " + std::to_string(kSdkKeyLength) +
           " letters, digits or underscores, but has " + std::to_string(key.size()) + " characters";
  }
  for (size_t i = 0; i < key.size(); ++i) {
    if (!IsAsciiLetterOrDigit(key[i]) && key[i] != '_')
      return BadCharacterAt(i, "an ASCII letter, a digit or an underscore");
  }
  return {};
}

std::string AdUnitIdProblem(std::string_view id) {
  if (id.size() != kAdUnitIdLength) {
    return "must be " + std::to_string(kAdUnitIdLength) +
           " lowercase hexadecimal digits, but has " + std::to_string(id.size()) + " characters";
  }
  for (size_t i = 0; i < id.size(); ++i) {
    // Uppercase is refused here, unlike in test device identifiers: an 'A' at index 2 is reported
    // as character 3.
    if (!IsLowerHexDigit(id[i])) return BadCharacterAt(i, "a lowercase hexadecimal digit");
  }
  return {};
}

std::string TestDeviceIdProblem(std::string_view id) {
  // 8-4-4-4-12: dashes at these positions, hexadecimal digits everywhere else.
  constexpr size_t kLength = 36;
  // Zero-based: 8 digits fill 0 to 7, the dash is at 8, the next group fills 9 to 12, and so on;
  // the last 12 digits fill 24 to 35.
  const auto isDashAt = [](size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; };
  if (id.size() != kLength) {
    return "must be a UUID of the form 8-4-4-4-12 hexadecimal digits (36 characters), but has " +
           std::to_string(id.size()) + " characters";
  }
  for (size_t i = 0; i < id.size(); ++i) {
    if (isDashAt(i) ? id[i] != '-' : !IsHexDigit(id[i]))
      return BadCharacterAt(i, isDashAt(i) ? "a dash" : "a hexadecimal digit");
  }
  return {};
}

bool LoadAdMediationSettings(const std::string& dataDir, const EnvironmentLookup& environment,
                             AdMediationSettings& out, std::string& error) {
  AdMediationSettings settings;
  const std::string path = (std::filesystem::path(dataDir) / kAdSettingsFileName).string();
  // The file is checked in full first, so a malformed value in it fails the load even when a
  // variable would have replaced it.
  if (!ReadFile(path, settings, error)) return false;
  if (!ReadEnvironment(environment, settings, error)) return false;
  out = std::move(settings);
  return true;
}

}  // namespace engine
