#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/AudioSetup.h"
#include "app/common/GameRunSetup.h"
#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "services/SoundHandler.h"
#include "tests/engine/TempDir.h"
#include "tests/support/RecordingAudio.h"

namespace {

app::SimOptions Parse(const std::vector<std::string>& args) {
  std::string error;
  auto options = app::ParseSimOptions(args, error);
  EXPECT_TRUE(options) << error;
  return options ? *options : app::SimOptions{};
}

// Counts the times the platform's device was asked for, and hands out a recording one, or
// nothing with a reason.
struct Opener {
  test::AudioJournal journal;
  int opened = 0;
  bool available = true;
  app::AudioOpener Get() {
    return [this](std::string& error) -> std::unique_ptr<engine::AudioDevice> {
      ++opened;
      if (!available) {
        error = "no sound card";
        return nullptr;
      }
      return std::make_unique<test::RecordingAudio>(journal);
    };
  }
};

}  // namespace

// Headless runs, screenshots and --mute never reach for an audio device; the window does.
TEST(AudioSetup, OnlyAWindowWithSoundOpensTheAudioDevice) {
  const struct {
    std::vector<std::string> args;
    bool opens;
  } cases[] = {
      {{"--sim"}, false},           {{"--sim", "--bot"}, false},
      {{"--mute"}, false},          {{"--screenshot", "a.png"}, false},
      {{"--sim", "--mute"}, false}, {{}, true},
      {{"--bot", "--fps"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Opener opener;
    const auto device = app::ChooseAudioDevice(Parse(c.args), opener.Get());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(opener.opened, c.opens ? 1 : 0);
    EXPECT_STREQ(device->BackendName(), c.opens ? "recording" : "null");
  }
}

TEST(AudioSetup, WithoutADeviceTheWindowPlaysSilentSayingSoOnce) {
  engine::LogCapture log;
  Opener opener;
  opener.available = false;
  const auto device = app::ChooseAudioDevice(Parse({}), opener.Get());
  ASSERT_NE(device, nullptr);
  EXPECT_STREQ(device->BackendName(), "null");
  EXPECT_FALSE(device->Audible());
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(
      log.Count(engine::LogLevel::Info, "[Audio]: no sound card; the game plays without sound"), 1);
}

// The headless runner sets the game up without a platform: its sound handler sits on the null
// device, so a whole run makes no samples and opens nothing.
TEST(AudioSetup, AHeadlessRunOfTheGamePlaysOnTheNullDevice) {
  testing_support::TempDir dir;
  app::SimOptions options =
      Parse({"--sim", "--data-dir", (dir.Path() / "data").string(), "--scene", "Game"});
  int code = -1;
  auto runtime = app::OpenGameRun(options, code);
  ASSERT_NE(runtime, nullptr);
  EXPECT_STREQ(runtime->GetServices().audio->BackendName(), "null");
  for (int i = 0; i < 30; ++i) runtime->Tick(1.0 / 60);
  ASSERT_NE(SoundHandler::Instance, nullptr);
  EXPECT_EQ(SoundHandler::Instance->MusicEnvironment(), 0) << "the first level, in the forest";
  EXPECT_FALSE(SoundHandler::Instance->MusicPending()) << "no samples are made for it";
}

// The window opens its device after the first frame: the game's sound then moves onto it, with
// the switch's mute and the level's music.
TEST(AudioSetup, ADeviceInstalledAfterTheStartTakesTheSwitchAndTheMusic) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    testing_support::TempDir dir;
    app::SimOptions options =
        Parse({"--data-dir", (dir.Path() / "data").string(), "--scene", "Game"});
    Opener opener;  // before the run: its device records into it until the run goes
    int code = -1;
    auto runtime = app::OpenGameRun(options, code, {540, 960});
    ASSERT_NE(runtime, nullptr);
    if (!soundOn) SoundHandler::Instance->SwitchSound();
    runtime->Tick(1.0 / 60);
    app::InstallAudioDevice(*runtime, app::ChooseAudioDevice(options, opener.Get()));
    EXPECT_STREQ(runtime->GetServices().audio->BackendName(), "recording");
    EXPECT_EQ(opener.journal.muted, !soundOn);
    for (int i = 0; i < 60; ++i) runtime->Tick(1.0 / 60);
    EXPECT_EQ(opener.journal.music, "Music/Forest") << "made on the new device and started";
    app::InstallAudioDevice(*runtime, nullptr);  // nothing to install: the device stays
    EXPECT_STREQ(runtime->GetServices().audio->BackendName(), "recording");
  }
}
