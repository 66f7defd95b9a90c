#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Runtime.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/GameSettingsUI.h"
#include "services/VibrationHandler.h"

using namespace engine;

namespace {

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

// The settings screen: the vibration button with its icon, and the component that drives them.
struct SettingsScreen {
  Image* icon = nullptr;
  Button* button = nullptr;
  GameSettingsUI* settings = nullptr;

  explicit SettingsScreen(World& world) {
    CreationBatch batch(world);
    SceneObject& panel = world.CreateObject("settings");
    SceneObject& vibro = world.CreateObject("vibro button", &panel.GetTransform());
    icon = &vibro.AddComponent<Image>();
    button = &vibro.AddComponent<Button>();
    settings = &panel.AddComponent<GameSettingsUI>();
    settings->_vibroButtonIcon = icon;
    settings->_vibroButton = button;
    settings->_vibroOn = "vibro_on";
    settings->_vibroOff = "vibro_off";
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

  screen.settings->SetEnabled(false);
  screen.button->Click();
  EXPECT_TRUE(handler.UseHaptic());
  EXPECT_EQ(screen.button->Clicked.SubscriberCount(), 0);

  screen.settings->SetEnabled(true);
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
  screen.icon->sprite = "placeholder";
  rt.Tick(1.0 / 60.0);
  screen.button->Click();
  EXPECT_EQ(screen.icon->sprite, "placeholder");
  EXPECT_EQ(rt.Prefs().GetInt("Vibrations", -1), 0);
}
