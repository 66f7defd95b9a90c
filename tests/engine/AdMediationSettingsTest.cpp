/*
 * Checks how ad settings are loaded from ads.json in a data folder and then overridden by
 * environment variables. Each test gives LoadAdMediationSettings a fresh temporary folder and a
 * lookup backed by a map, so the real environment plays no part. Good input must replace the whole
 * settings object. Bad input must return false, leave the settings as they were and give an exact
 * message that doesn't contain the key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/services/AdMediationSettings.h"
#include "tests/engine/TempDir.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

// A key of the right form that is easy to spot in any text it leaks into.
std::string Key(char last = 'Z') {
  // The loop gives 85 characters and the argument adds the 86th, the length the loader demands.
  // Changing only the last one makes a second valid key, as with 'Y', or an invalid one whose
  // fault is at a known place, as with '-'.
  std::string key;
  for (int i = 0; i < 85; ++i) key += "Sk_7"[i % 4];
  return key + last;
}
// Has the accepted form: 36 characters in groups of 8-4-4-4-12 hexadecimal digits.
const std::string kDevice = "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d";

// An environment made of a map, for lookups in tests.
EnvironmentLookup Environment(const std::map<std::string, std::string>& variables) {
  // The map is captured by copy because callers pass temporaries. The returned pointers point into
  // that copy and last only as long as the lookup does.
  return [variables](const char* name) -> const char* {
    auto it = variables.find(name);
    // Null means the variable is not set, while a variable set to nothing gives a pointer to "".
    // The loader has to cope with both.
    return it == variables.end() ? nullptr : it->second.c_str();
  };
}

TEST(AdMediationSettings, WithoutFileOrVariablesEverySettingIsEmpty) {
  TempDir dir;
  AdMediationSettings settings;
  // A value from before the call, to show that a successful load also clears settings that no
  // source mentions.
  settings.rewardedAdUnitAndroid = "left over";
  std::string error;
  ASSERT_TRUE(LoadAdMediationSettings(dir.Path().string(), Environment({}), settings, error))
      << error;
  EXPECT_TRUE(settings.sdkKey.Empty());
  EXPECT_EQ(settings.rewardedAdUnitAndroid, "");
  EXPECT_EQ(settings.rewardedAdUnitIos, "");
  EXPECT_TRUE(settings.testDeviceIds.empty());
}

TEST(AdMediationSettings, TheFileIsReadAndEachSetVariableReplacesItsValue) {
  TempDir dir;
  // The raw string pieces are joined around the key and the device to form one JSON object. The
  // iOS unit is present but empty, which is accepted and not held to the 16-digit rule.
  WriteFileBytes(dir / "ads.json", R"({"sdkKey":")" + Key() +
                                       R"(","rewardedAdUnitAndroid":"0123456789abcdef",)"
                                       R"("rewardedAdUnitIos":"","testDeviceIds":[")" +
                                       kDevice + R"("]})");
  AdMediationSettings fromFile;
  std::string error;
  ASSERT_TRUE(LoadAdMediationSettings(dir.Path().string(), Environment({}), fromFile, error))
      << error;
  EXPECT_EQ(fromFile.sdkKey.Reveal(), Key());
  EXPECT_EQ(fromFile.rewardedAdUnitAndroid, "0123456789abcdef");
  EXPECT_EQ(fromFile.rewardedAdUnitIos, "");
  EXPECT_EQ(fromFile.testDeviceIds, std::vector<std::string>{kDevice});

  // Upper-case digits are valid in a device id, unlike in an ad unit, and come back unchanged.
  const std::string otherDevice = "FFFFFFFF-0000-1111-2222-333333333333";
  AdMediationSettings merged;
  // The same file is loaded again with variables on top: three replace a value, and the list is
  // split at the comma with the blank after it dropped.
  ASSERT_TRUE(LoadAdMediationSettings(
      dir.Path().string(),
      Environment({{"MO_AD_SDK_KEY", Key('Y')},
                   {"MO_AD_REWARDED_UNIT_ANDROID", ""},  // empty: the file's value stays
                   {"MO_AD_REWARDED_UNIT_IOS", "fedcba9876543210"},
                   {"MO_AD_TEST_DEVICE_IDS", kDevice + ", " + otherDevice}}),
      merged, error))
      << error;
  EXPECT_EQ(merged.sdkKey.Reveal(), Key('Y'));
  EXPECT_EQ(merged.rewardedAdUnitAndroid, "0123456789abcdef");
  EXPECT_EQ(merged.rewardedAdUnitIos, "fedcba9876543210");
  // Two entries, not three: the variable's list takes the place of the file's, which already held
  // the first device, and is not appended to it.
  EXPECT_EQ(merged.testDeviceIds, (std::vector<std::string>{kDevice, otherDevice}));
}

TEST(AdMediationSettings, AProblemNamesTheFileOrVariableTheKeyAndWhatIsWrongButNeverTheValue) {
  // One bad source with the exact message it must give. Either file or variables is filled in, and
  // that choice decides whether the message starts with a path.
  struct Case {
    const char* what;
    std::string file;  // ads.json's text ("" for no file)
    std::map<std::string, std::string> variables;
    std::string error;  // what follows the data folder's path, or the whole text for a variable
  };
  // Too short to be valid, and also the text the leak check below searches for.
  const std::string shortKey = Key().substr(0, 40);
  // Positions in the messages count from 1. In "0123456789ABCDEF" the first wrong digit is
  // character 11, and in the unquoted key case the 11 bytes before the key put the fault at byte
  // 12. The device without dashes is still 36 characters long, so it passes the length check and
  // fails at character 9, where the first dash belongs. The two commas after a device make an
  // empty second entry, which is reported and not skipped.
  const Case cases[] = {
      {"short key",
       R"({"sdkKey":")" + shortKey + R"("})",
       {},
       "/ads.json: key \"sdkKey\": must be 86 letters, digits or underscores, but has 40 "
       "characters"},
      {"key with a dash",
       R"({"sdkKey":")" + Key('-') + R"("})",
       {},
       "/ads.json: key \"sdkKey\": character 86 is not an ASCII letter, a digit or an "
       "underscore"},
      {"upper-case ad unit",
       R"({"rewardedAdUnitAndroid":"0123456789ABCDEF"})",
       {},
       "/ads.json: key \"rewardedAdUnitAndroid\": character 11 is not a lowercase hexadecimal "
       "digit"},
      {"long iOS ad unit",
       R"({"rewardedAdUnitIos":"0123456789abcdef0"})",
       {},
       "/ads.json: key \"rewardedAdUnitIos\": must be 16 lowercase hexadecimal digits, but has 17 "
       "characters"},
      {"ad unit not a string",
       R"({"rewardedAdUnitAndroid":12})",
       {},
       "/ads.json: key \"rewardedAdUnitAndroid\": must be a string"},
      {"devices not a list",
       R"({"testDeviceIds":")" + kDevice + R"("})",
       {},
       "/ads.json: key \"testDeviceIds\": must be a list of strings"},
      {"device without dashes",
       R"({"testDeviceIds":[")" + kDevice + R"(","0a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d0000"]})",
       {},
       "/ads.json: key \"testDeviceIds\": entry 2: character 9 is not a dash"},
      {"misspelt key",
       R"({"sdkkey":"x"})",
       {},
       "/ads.json: unknown key \"sdkkey\" (the keys are sdkKey, rewardedAdUnitAndroid, "
       "rewardedAdUnitIos and testDeviceIds)"},
      {"misspelt key holding terminal commands",
       R"({"\u001b]0;x\u0007":"x"})",
       {},
       "/ads.json: unknown key \"\\x1B]0;x\\x07\" (the keys are sdkKey, rewardedAdUnitAndroid, "
       "rewardedAdUnitIos and testDeviceIds)"},
      // The parser would keep the later value without a word.
      {"a key given twice",
       R"({"rewardedAdUnitAndroid":"0123456789abcdef","rewardedAdUnitAndroid":"fedcba9876543210"})",
       {},
       "/ads.json: key \"rewardedAdUnitAndroid\" is given twice"},
      {"nested too deep",
       std::string(100, '[') + std::string(100, ']'),
       {},
       "/ads.json: nested deeper than 64 levels of objects and arrays"},
      {"a list, not an object",
       R"([")" + Key() + R"("])",
       {},
       "/ads.json: must hold a JSON object"},
      // The parser's own message would quote the unquoted key.
      {"not JSON", "{\"sdkKey\": " + Key() + "}", {}, "/ads.json: not valid JSON (at byte 12)"},
      // Numbers too large for a double are a fault of the parser's other kind.
      {"huge number for the key",
       R"({"sdkKey": 1e999})",
       {},
       "/ads.json: not valid JSON (a number too large to hold)"},
      {"huge number among the devices",
       R"({"testDeviceIds":[1e400]})",
       {},
       "/ads.json: not valid JSON (a number too large to hold)"},
      {"not UTF-8", "{\"sdkKey\": \"\xff\"}", {}, "/ads.json: not valid JSON (at byte 13)"},
      {"empty file", " ", {}, "/ads.json: not valid JSON (at byte 2)"},
      {"bad variable",
       "",
       {{"MO_AD_SDK_KEY", shortKey}},
       "environment variable MO_AD_SDK_KEY (key \"sdkKey\"): must be 86 letters, digits or "
       "underscores, but has 40 characters"},
      {"bad device in a variable",
       "",
       {{"MO_AD_TEST_DEVICE_IDS", kDevice + ",,"}},
       "environment variable MO_AD_TEST_DEVICE_IDS (key \"testDeviceIds\"): entry 2: must be a "
       "UUID of the form 8-4-4-4-12 hexadecimal digits (36 characters), but has 0 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // Empty text means that no file is written, which is why the "empty file" case holds a single
    // space.
    if (!c.file.empty()) WriteFileBytes(dir / "ads.json", c.file);
    AdMediationSettings settings;
    // A marker that must survive the failed load.
    settings.rewardedAdUnitAndroid = "kept";
    std::string error;
    EXPECT_FALSE(
        LoadAdMediationSettings(dir.Path().string(), Environment(c.variables), settings, error));
    // File errors start with the full path, which differs for every temporary folder, so it is
    // added here; variable errors have no path.
    const std::string expected = c.file.empty() ? c.error : dir.Path().string() + c.error;
    EXPECT_EQ(error, expected);
    // Twelve characters are enough to catch a partial quote, and every key made by Key() starts
    // with the same twelve, so the full-length ones are covered too.
    EXPECT_EQ(error.find(shortKey.substr(0, 12)), std::string::npos) << "the key leaked";
    EXPECT_EQ(settings.rewardedAdUnitAndroid, "kept") << "nothing is taken from a bad source";
  }
}

TEST(AdMediationSettings, AnAdsJsonThatIsNoFileIsReportedAsWhatItIs) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*make)(const std::string& path);
    std::string error;  // what follows the data folder's path
  };
  // Reading the device to its end would never finish, so the kind of file must be checked before
  // its contents are read. The check follows the link and judges what it points to.
  const Case cases[] = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "/ads.json: is a folder, not a file"},
      {"a link to a device that never ends",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "/ads.json: is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, because both makers need the name ads.json to be free.
    TempDir dir;
    c.make(dir / "ads.json");
    AdMediationSettings settings;
    std::string error;
    EXPECT_FALSE(LoadAdMediationSettings(dir.Path().string(), Environment({}), settings, error));
    EXPECT_EQ(error, dir.Path().string() + c.error);
  }
}

}  // namespace
