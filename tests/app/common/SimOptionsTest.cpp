#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/SimOptions.h"

using app::ParseSimOptions;

namespace {

TEST(SimOptions, WindowFlagsAreReadAndFramesRememberWhetherTheyWereGiven) {
  std::string error;
  const auto window = ParseSimOptions({"--screenshot", "a.png", "--frames", "5", "--fps"}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_FALSE(window->sim);
  EXPECT_EQ(window->screenshot, "a.png");
  EXPECT_EQ(window->frames, 5);
  EXPECT_TRUE(window->framesGiven);
  EXPECT_TRUE(window->showFps);

  const auto plain = ParseSimOptions({}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(plain->mute);
  EXPECT_FALSE(plain->framesGiven);  // a window then runs until closed
  EXPECT_EQ(plain->frames, 600);
  EXPECT_FALSE(plain->sceneGiven);
  EXPECT_EQ(plain->scene, "Start");

  const auto muted = ParseSimOptions({"--mute"}, error);
  ASSERT_TRUE(muted) << error;
  EXPECT_TRUE(muted->mute);

  const auto chosen = ParseSimOptions({"--scene", "Start"}, error);
  ASSERT_TRUE(chosen) << error;
  EXPECT_TRUE(chosen->sceneGiven);  // even when it names the headless default
}

TEST(SimOptions, WindowFlagsAreRefusedWhereTheyCannotWork) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--sim", "--screenshot", "a.png"}, "--screenshot needs the window"},
      {{"--sim", "--fps"}, "--fps needs the window"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", ""}, "--screenshot: the file name is empty"},
      {{"--frame-times", "t.txt"}, "--frame-times measures the headless run; add --sim"},
      {{"--sim", "--frame-times", ""}, "--frame-times: the file name is empty"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseSimOptions(args, error)) << message;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(SimOptions, AnEmptyPathIsRefusedRatherThanTakenForTheDefault) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--sim", "--data-dir", ""}, "--data-dir: the folder name is empty"},
      {{"--sim", "--input", ""}, "--input: the file name is empty"},
      {{"--sim", "--report", ""}, "--report: the file name is empty"},
      {{"--sim", "--content-dir", ""}, "--content-dir: the folder name is empty"},
      {{"--data-dir", "", "--sim"}, "--data-dir: the folder name is empty"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseSimOptions(args, error)) << message;
    EXPECT_EQ(error, message);
  }
  std::string error;
  const auto given = ParseSimOptions({"--sim", "--data-dir", "saves"}, error);
  ASSERT_TRUE(given) << error;
  EXPECT_EQ(given->dataDir, "saves");
}

TEST(SimOptions, TheAdvertViewerIsOneOfItsThreeModes) {
  std::string error;
  EXPECT_EQ(ParseSimOptions({}, error)->ads, engine::AdViewer::Watch);
  const std::pair<const char*, engine::AdViewer> modes[] = {
      {"watch", engine::AdViewer::Watch},
      {"skip", engine::AdViewer::Skip},
      {"unavailable", engine::AdViewer::Unavailable}};
  for (const auto& [name, viewer] : modes) {
    const auto options = ParseSimOptions({"--sim", "--ads", name}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->ads, viewer) << name;
  }
  EXPECT_FALSE(ParseSimOptions({"--ads", "Watch"}, error));
  EXPECT_EQ(error, "--ads: 'Watch' is not watch, skip or unavailable");
  EXPECT_FALSE(ParseSimOptions({"--ads"}, error));
  EXPECT_EQ(error, "--ads needs a value");
}

TEST(SimOptions, TheRemoteModelIsCapsuleOrPortal) {
  std::string error;
  EXPECT_EQ(ParseSimOptions({}, error)->remoteCapsule, "") << "left to the data folder";
  EXPECT_EQ(ParseSimOptions({"--remote", "capsule"}, error)->remoteCapsule, "Capsule");
  EXPECT_EQ(ParseSimOptions({"--remote", "portal"}, error)->remoteCapsule, "Portal");
  EXPECT_FALSE(ParseSimOptions({"--remote", "Portal"}, error));
  EXPECT_EQ(error, "--remote: 'Portal' is not capsule or portal");
  EXPECT_FALSE(ParseSimOptions({"--remote"}, error));
  EXPECT_EQ(error, "--remote needs a value");
}

TEST(SimOptions, TheFrameCostIsMeasuredOnlyWhenAskedAfterAWholeWarmUp) {
  std::string error;
  EXPECT_EQ(ParseSimOptions({}, error)->frameCostWarmUp, -1);
  EXPECT_EQ(ParseSimOptions({"--frame-cost", "300"}, error)->frameCostWarmUp, 300);
  EXPECT_EQ(ParseSimOptions({"--frame-cost", "0"}, error)->frameCostWarmUp, 0);
  for (const char* bad : {"-1", "ten", "3.5", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseSimOptions({"--frame-cost", bad}, error));
    EXPECT_EQ(error, std::string("--frame-cost: '") + bad + "' is not a whole number of 0 or more");
  }
}

TEST(SimOptions, PausesAndSamplesAreOffUnlessAsked) {
  std::string error;
  const auto defaults = ParseSimOptions({}, error);
  EXPECT_EQ(defaults->pauseEvery, 0);
  EXPECT_EQ(defaults->samplesPath, "");
  const auto asked = ParseSimOptions({"--pause-every", "90", "--samples", "s.jsonl"}, error);
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->pauseEvery, 90);
  EXPECT_EQ(asked->samplesPath, "s.jsonl");
  for (const char* bad : {"-1", "often", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseSimOptions({"--pause-every", bad}, error));
    EXPECT_EQ(error,
              std::string("--pause-every: '") + bad + "' is not a whole number of 0 or more");
  }
  EXPECT_FALSE(ParseSimOptions({"--samples", ""}, error));
  EXPECT_EQ(error, "--samples: the file name is empty");
}

}  // namespace

namespace {

TEST(SimOptions, TheMonkeyHasItsOwnSeedAndAlwaysChecksTheInvariants) {
  std::string error;
  const auto monkey = ParseSimOptions({"--sim", "--monkey", "42", "--seed", "7"}, error);
  ASSERT_TRUE(monkey) << error;
  EXPECT_EQ(monkey->monkeySeed, 42u);
  EXPECT_EQ(monkey->seed, 7u);
  EXPECT_TRUE(monkey->checkInvariants);

  const auto checked = ParseSimOptions({"--sim", "--bot", "--check-invariants"}, error);
  ASSERT_TRUE(checked) << error;
  EXPECT_TRUE(checked->checkInvariants);
  EXPECT_FALSE(checked->monkeySeed);

  const auto plain = ParseSimOptions({"--sim"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(plain->checkInvariants);

  const struct {
    std::vector<std::string> args;
    const char* says;
  } refused[] = {
      {{"--sim", "--monkey", "-1"}, "--monkey: '-1' is not a whole number"},
      {{"--sim", "--monkey"}, "--monkey needs a value"},
      {{"--monkey", "3"}, "--monkey runs headless"},
      {{"--check-invariants"}, "--check-invariants runs headless"},
      {{"--sim", "--monkey", "3", "--bot"}, "drop --bot"},
  };
  for (const auto& r : refused) {
    error.clear();
    EXPECT_FALSE(ParseSimOptions(r.args, error));
    EXPECT_NE(error.find(r.says), std::string::npos) << error;
  }
}

TEST(SimOptions, TheScreenIsAWidthAndAHeightOrLeftToTheFrontEnd) {
  std::string error;
  const auto plain = ParseSimOptions({"--sim"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->screenWidth, 0);
  EXPECT_EQ(plain->screenHeight, 0);
  const auto sized = ParseSimOptions({"--sim", "--screen", "540x960"}, error);
  ASSERT_TRUE(sized) << error;
  EXPECT_EQ(sized->screenWidth, 540);
  EXPECT_EQ(sized->screenHeight, 960);
  for (const char* bad : {"540", "540x", "x960", "0x960", "540x-1", "540x960x2", "9000x960",
                          " 540x960", "540X960", ""}) {
    error.clear();
    EXPECT_FALSE(ParseSimOptions({"--screen", bad}, error)) << bad;
    EXPECT_NE(error.find("--screen: '"), std::string::npos) << error;
  }
  error.clear();
  EXPECT_FALSE(ParseSimOptions({"--screen"}, error));
  EXPECT_NE(error.find("--screen needs a value"), std::string::npos) << error;
}

}  // namespace
