/*
 * Drives the settings screen's vibration and sound buttons through a real runtime and checks the
 * icons, the handlers and the saved preferences together. The tests put a handler in the world,
 * build a `SettingsScreen` and run one frame, after which the icons show the stored state. A click
 * then flips the handler's state, the icon and the stored value before the call returns. One test
 * leaves the handler out on purpose, and the last one reopens a store on disk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Runtime.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/GameSettingsUI.h"
#include "services/SoundHandler.h"
#include "services/VibrationHandler.h"
#include "tests/engine/TempDir.h"
#include "tests/support/RecordingAudio.h"

using namespace engine;

namespace {

// An empty `stored` leaves the key out altogether, which is how a fresh install looks; a given
// value is saved before the runtime takes over the store.
RuntimeOptions WithSwitch(std::optional<int> stored) {
  auto prefs = std::make_unique<MemoryPrefsStore>();
  if (stored) {
    prefs->SetInt("Vibrations", *stored);
    prefs->Save();
  }
  RuntimeOptions options;
  options.prefs = std::move(prefs);
  return options;
}

// The settings screen: the vibration and sound buttons with their icons, and the component
// that drives them.
struct SettingsScreen {
  // The world owns these components, so the pointers hold only as long as the runtime does; the
  // tests declare it before the screen.
  Image* icon = nullptr;
  Button* button = nullptr;
  Image* soundIcon = nullptr;
  Button* soundButton = nullptr;
  GameSettingsUI* settings = nullptr;

  explicit SettingsScreen(World& world) {
    // The batch stays open to the end of the constructor, so it covers both adding
    // `GameSettingsUI` and filling in its fields afterwards.
    CreationBatch batch(world);
    SceneObject& panel = world.CreateObject("settings");
    SceneObject& vibro = world.CreateObject("vibro button", &panel.GetTransform());
    icon = &vibro.AddComponent<Image>();
    button = &vibro.AddComponent<Button>();
    SceneObject& sound = world.CreateObject("sound button", &panel.GetTransform());
    soundIcon = &sound.AddComponent<Image>();
    soundButton = &sound.AddComponent<Button>();
    settings = &panel.AddComponent<GameSettingsUI>();
    settings->_vibroButtonIcon = icon;
    settings->_vibroButton = button;
    settings->_vibroOn = "vibro_on";
    settings->_vibroOff = "vibro_off";
    settings->_soundButtonIcon = soundIcon;
    settings->_soundButton = soundButton;
    settings->_soundOn = "sound_on";
    settings->_soundOff = "sound_off";
  }
};

}  // namespace

TEST(GameSettingsUI, ShowsTheSavedSwitchWhenItStarts) {
  const struct {
    std::optional<int> stored;
    const char* picture;
  } cases[] = {{std::nullopt, "vibro_on"}, {1, "vibro_on"}, {0, "vibro_off"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "fresh install");
    Runtime rt(WithSwitch(c.stored));
    rt.GetWorld().CreateObject("vibration").AddComponent<VibrationHandler>();
    SettingsScreen screen(rt.GetWorld());
    rt.Tick(1.0 / 60.0);
    EXPECT_EQ(screen.icon->sprite, c.picture);
  }
}

TEST(GameSettingsUI, EachPressSwitchesShowsAndStoresAtOnce) {
  Runtime rt(WithSwitch(std::nullopt));
  VibrationHandler& handler =
      rt.GetWorld().CreateObject("vibration").AddComponent<VibrationHandler>();
  SettingsScreen screen(rt.GetWorld());
  rt.Tick(1.0 / 60.0);

  screen.button->Click();
  EXPECT_FALSE(handler.UseHaptic());
  EXPECT_EQ(screen.icon->sprite, "vibro_off");
  // The fallback of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(rt.Prefs().GetInt("Vibrations", -1), 0);
  EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());

  screen.button->Click();
  EXPECT_TRUE(handler.UseHaptic());
  EXPECT_EQ(screen.icon->sprite, "vibro_on");
  EXPECT_EQ(rt.Prefs().GetInt("Vibrations", -1), 1);
  EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());
}

TEST(GameSettingsUI, ListensToItsButtonOnlyWhileActiveAndOnlyOnce) {
  Runtime rt(WithSwitch(std::nullopt));
  VibrationHandler& handler =
      rt.GetWorld().CreateObject("vibration").AddComponent<VibrationHandler>();
  SettingsScreen screen(rt.GetWorld());
  rt.Tick(1.0 / 60.0);

  // Disabling the component drops its subscription, so the click reaches nobody and the haptics
  // stay on.
  screen.settings->SetEnabled(false);
  screen.button->Click();
  EXPECT_TRUE(handler.UseHaptic());
  EXPECT_EQ(screen.button->Clicked.SubscriberCount(), 0);

  screen.settings->SetEnabled(true);
  // The component comes on twice here, once by itself and once with its object. A subscription not
  // removed in between would leave two listeners, and one click would switch the setting off and
  // on again.
  screen.settings->Object().SetActive(false);
  screen.settings->Object().SetActive(true);
  EXPECT_EQ(screen.button->Clicked.SubscriberCount(), 1);
  screen.button->Click();
  EXPECT_FALSE(handler.UseHaptic());  // switched once, not back again by a second listener
  EXPECT_EQ(screen.icon->sprite, "vibro_off");
}

TEST(GameSettingsUI, WithoutTheHapticsHandlerThePictureStaysAsItIs) {
  Runtime rt(WithSwitch(0));
  SettingsScreen screen(rt.GetWorld());
  // Set before the first frame so that both the start and the click are covered: with a handler,
  // the stored 0 would show as "vibro_off".
  screen.icon->sprite = "placeholder";
  rt.Tick(1.0 / 60.0);
  screen.button->Click();
  EXPECT_EQ(screen.icon->sprite, "placeholder");
  EXPECT_EQ(rt.Prefs().GetInt("Vibrations", -1), 0);
}

// The sound button beside it: the saved "Sound" shows when the screen starts, each press
// switches the device's mute and is saved at once, and the other switch is left alone.
TEST(GameSettingsUI, TheSoundButtonShowsSwitchesAndStoresItsOwnKey) {
  const struct {
    std::optional<int> stored;
    const char* picture;
  } cases[] = {{std::nullopt, "sound_on"}, {1, "sound_on"}, {0, "sound_off"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "fresh install");
    test::AudioJournal journal;
    RuntimeOptions options;
    auto prefs = std::make_unique<MemoryPrefsStore>();
    if (c.stored) prefs->SetInt("Sound", *c.stored);
    options.prefs = std::move(prefs);
    options.services.audio = std::make_unique<test::RecordingAudio>(journal);
    Runtime rt(std::move(options));
    // Present so that the last two checks mean something: a sound press must leave a live
    // vibration switch and its missing key alone.
    rt.GetWorld().CreateObject("vibration").AddComponent<VibrationHandler>();
    SoundHandler& sound = rt.GetWorld().CreateObject("sound").AddComponent<SoundHandler>();
    SettingsScreen screen(rt.GetWorld());
    rt.Tick(1.0 / 60.0);
    EXPECT_EQ(screen.soundIcon->sprite, c.picture);

    const bool was = sound.UseSound();
    screen.soundButton->Click();
    EXPECT_EQ(sound.UseSound(), !was);
    // Muting is the opposite of using sound: when sound was on, the press must mute the device.
    EXPECT_EQ(journal.muted, was);
    EXPECT_EQ(screen.soundIcon->sprite, was ? "sound_off" : "sound_on");
    EXPECT_EQ(rt.Prefs().GetInt("Sound", -1), was ? 0 : 1);
    EXPECT_FALSE(rt.Prefs().HasUnsavedChanges());
    EXPECT_TRUE(VibrationHandler::Instance->UseHaptic()) << "vibration untouched";
    EXPECT_FALSE(rt.Prefs().HasKey("Vibrations"));
  }
}

// On the disk store, as the window keeps it: switched off, the game closed and started again
// shows sound off.
TEST(GameSettingsUI, TheSoundSwitchSurvivesTheStoreBeingOpenedAgain) {
  // Declared outside the loop so that the directory outlasts each run, whose runtime is destroyed
  // at the end of the loop body before the next one opens the same store.
  testing_support::TempDir dir;
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(testing::Message() << "start " << start);
    RuntimeOptions options;
    options.prefs = OpenPrefsStore(dir.Path().string());
    Runtime rt(std::move(options));
    rt.GetWorld().CreateObject("sound").AddComponent<SoundHandler>();
    SettingsScreen screen(rt.GetWorld());
    rt.Tick(1.0 / 60.0);
    // Starts 0 and 2 find it on (fresh, switched back on), start 1 finds it off.
    EXPECT_EQ(screen.soundIcon->sprite, start == 1 ? "sound_off" : "sound_on");
    // Start 0 stores off, start 1 stores on, and start 2 only looks, so both directions are
    // carried across a reopening.
    if (start < 2) screen.soundButton->Click();
  }
}
