/*
 * Exercises the loading of remote values from a remote.json in a data folder, and their later
 * hand-over to game code. The first tests call LoadLocalRemoteSettings directly: file text and a
 * fake environment go in, and a value map plus an error text come out. The fixture tests then give
 * such settings to a LocalPrimaryAnalytics and drive it with Update, since the values are held
 * back until the answer delay has run out. The settings event is shared by the whole process, so
 * the fixture must subscribe and unsubscribe around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/services/local/JsonLinesFile.h"
#include "engine/services/local/LocalPrimaryAnalytics.h"
#include "engine/services/local/LocalRemoteSettings.h"
#include "tests/engine/TempDir.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// Stands in for the process environment. The map moves into the returned function, so a pointer it
// hands out stays valid as long as that function object lives. An unset name gives null, which
// differs from a name set to an empty text.
EnvironmentLookup Variables(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> const char* {
    const auto it = vars.find(name);
    return it != vars.end() ? it->second.c_str() : nullptr;
  };
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// loaded straight away. Opening it replaces earlier text, and binary mode keeps byte positions the
// same on every platform.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(LocalRemoteSettings, TheFileGivesTheValuesAndTheVariableReplacesCapsule) {
  TempDir dir;
  // Starts non-empty so that the check below proves a successful load clears an old error.
  std::string error = "stale";
  EXPECT_TRUE(LoadLocalRemoteSettings(dir.Path().string(), Variables({}), error).values.empty())
      << "no file, no variable: no values";
  EXPECT_EQ(error, "");

  Write(dir / "remote.json", R"({"Capsule": "Portal", "Other": "x"})");
  LocalRemoteSettings settings = LoadLocalRemoteSettings(dir.Path().string(), Variables({}), error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(settings.values,
            (std::map<std::string, std::string>{{"Capsule", "Portal"}, {"Other", "x"}}));
  EXPECT_FLOAT_EQ(settings.answerDelay, LocalRemoteSettings::kDefaultAnswerDelay);

  // The variable wins, and its text goes on as given; an empty one counts as unset.
  settings = LoadLocalRemoteSettings(dir.Path().string(),
                                     Variables({{"MO_REMOTE_CAPSULE", "portal"}}), error);
  EXPECT_EQ(settings.values.at("Capsule"), "portal");
  EXPECT_EQ(settings.values.at("Other"), "x");
  settings =
      LoadLocalRemoteSettings(dir.Path().string(), Variables({{"MO_REMOTE_CAPSULE", ""}}), error);
  EXPECT_EQ(settings.values.at("Capsule"), "Portal");
}

TEST(LocalRemoteSettings, ABadFileIsNamedWithItsKeyAndProblemAndSetAsideWhole) {
  TempDir dir;
  const std::string path = dir / "remote.json";
  struct Case {
    const char* name;
    const char* text;  // null: a folder stands where the file should be
    const char* expected;
  };
  // Byte positions count from 1: in the first text the quoted key ends at byte 10, the colon and
  // space are 11 and 12, and the bare P is 13.
  const Case cases[] = {
      {"not JSON", "{\"Capsule\": Portal}", ": not valid JSON (at byte 13)"},
      {"a list", "[\"Portal\"]", ": must hold a JSON object of remote values"},
      {"a bare text", "\"Portal\"", ": must hold a JSON object of remote values"},
      {"a number", R"({"Capsule": 1})", ": key \"Capsule\": must be a string, not number"},
      {"null", R"({"Capsule": null})", ": key \"Capsule\": must be a string, not null"},
      {"an object", R"({"Capsule": {"v": "Portal"}})",
       ": key \"Capsule\": must be a string, not object"},
      {"another key", R"({"Capsule": "Portal", "Speed": 2})",
       ": key \"Speed\": must be a string, not number"},
      {"a key given twice", R"({"Capsule": "Portal", "Capsule": "Capsule"})",
       ": key \"Capsule\" is given twice"},
      {"nested too deep",
       "{\"Capsule\": "
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]"
       "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
       ": nested deeper than 64 levels of objects and arrays"},
      {"a folder", nullptr, ": is a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before leaves a file here, which would block create_directory, so the path is
    // emptied first whatever stands there.
    std::filesystem::remove_all(path);
    if (c.text)
      Write(path, c.text);
    else
      std::filesystem::create_directory(path);
    std::string error;
    LocalRemoteSettings settings =
        LoadLocalRemoteSettings(dir.Path().string(), Variables({}), error);
    // A search limited to position 0 is a prefix test: the message must begin with the path.
    EXPECT_EQ(error.rfind(path, 0), 0u) << error << " names the file first";
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_TRUE(settings.values.empty()) << "a good value beside a bad one is not used either";
    // The variable still applies over a file that was set aside.
    settings = LoadLocalRemoteSettings(dir.Path().string(),
                                       Variables({{"MO_REMOTE_CAPSULE", "Portal"}}), error);
    // Comparing the whole map shows that the variable brings in its own value and nothing from the
    // rejected file.
    EXPECT_EQ(settings.values, (std::map<std::string, std::string>{{"Capsule", "Portal"}}));
    EXPECT_FALSE(error.empty());
  }
}

// Counts the settings events. The address of the counter serves as the subscriber key, and the
// callback writes through this, so the destructor must unsubscribe or a later event would reach a
// dead fixture.
class LocalPrimaryRemoteTest : public testing::Test {
 protected:
  TempDir dir;
  int updates = 0;
  LocalPrimaryRemoteTest() {
    RemoteSettingsEvents::Updated().Subscribe(&updates, [this] { ++updates; });
  }
  ~LocalPrimaryRemoteTest() override { RemoteSettingsEvents::Updated().UnsubscribeAll(&updates); }
  std::unique_ptr<LocalPrimaryAnalytics> Service(LocalRemoteSettings remote) {
    return std::make_unique<LocalPrimaryAnalytics>(
        std::make_shared<JsonLinesFile>(dir / "analytics.jsonl"), std::move(remote));
  }
};

TEST_F(LocalPrimaryRemoteTest, TheSettingsAnswerAfterTheirDelayOfRealTimeOnceAndOnlyFromUpdate) {
  LocalRemoteSettings remote;
  remote.values["Capsule"] = "Portal";
  remote.answerDelay = 0.3f;
  auto service = Service(remote);
  EXPECT_FALSE(service->IsRemoteConfigReady());
  EXPECT_EQ(service->GetRemoteConfigValue("Capsule", "Capsule"), "Capsule")
      << "before the answer every read gives its default";
  for (int i = 0; i < 7; ++i) service->Update(0.04f);  // 0.28 s
  EXPECT_FALSE(service->IsRemoteConfigReady());
  EXPECT_EQ(updates, 0);
  // The eighth step brings the total to 0.32 s, past the 0.3 s delay, so the answer arrives inside
  // this call.
  service->Update(0.04f);
  EXPECT_TRUE(service->IsRemoteConfigReady());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(service->GetRemoteConfigValue("Capsule", "Capsule"), "Portal");
  EXPECT_EQ(service->GetRemoteConfigValue("Missing", "fallback"), "fallback");
  // Five more seconds, many times the delay, must not start a second answer.
  for (int i = 0; i < 10; ++i) service->Update(0.5f);
  EXPECT_EQ(updates, 1) << "one answer per run";
}

TEST_F(LocalPrimaryRemoteTest, WithoutADelayTheSettingsAreReadyFromTheStartAndStillAnnounced) {
  LocalRemoteSettings remote;
  remote.answerDelay = 0.f;
  auto service = Service(remote);
  EXPECT_TRUE(service->IsRemoteConfigReady());
  // Ready but holding no values, so the read still falls back to the default passed in.
  EXPECT_EQ(service->GetRemoteConfigValue("Capsule", "Capsule"), "Capsule");
  EXPECT_EQ(updates, 0) << "never from inside a call";
  // A step of zero seconds is enough: the announcement waits for an Update call, not for time to
  // pass.
  service->Update(0.f);
  EXPECT_EQ(updates, 1);
}

}  // namespace
