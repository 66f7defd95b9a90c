#include "content/SceneParts.h"

#include <string>

#include "content/ScreenLayout.h"
#include "core/ConsumableUI.h"
#include "core/GameData.h"
#include "core/ItemType.h"
#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/CameraMover.h"
#include "modes/CameraShaker.h"
#include "services/GameSettingsUI.h"
#include "ui/EventSystemDestroyer.h"
#include "ui/PanelToggle.h"
#include "ui/SafeAreaFitter.h"

namespace content {
namespace {

// Where the rig sits relative to the hero, and how the camera looks down at it: a three-quarter
// view from behind and above, for an upright phone screen (540 x 960). The hero stands a little
// below the middle, near enough that it and the pile on its back read at a glance; the floor
// ahead runs up the screen to the far end of the battlefield, and the level's sky shows over
// the land's far edge. The lowest rows of the picture still reach the capsules behind the hero.
constexpr glm::vec3 kRigPosition{0.f, 8.5f, -10.f};
constexpr float kFieldOfView = 55.f;

// Screen sizes in pixels of the reference portrait screen (540 x 960).
constexpr float kCounterWidth = 220.f;
constexpr float kCounterHeight = 56.f;
constexpr float kMargin = 16.f;
constexpr float kGearSize = 72.f;

engine::RectTransform& BuildCounter(engine::World& world, engine::SceneObject& panel,
                                    const char* name, ItemType type, glm::vec4 color, float row) {
  engine::SceneObject& counter = Child(world, name, panel);
  auto& rect = Pin(counter, {0.f, 1.f}, {kCounterWidth, kCounterHeight},
                   {kMargin, -kMargin - row * (kCounterHeight + kMargin / 2)});
  counter.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.35f};
  engine::SceneObject& icon = Child(world, std::string(name) + "Icon", counter);
  Pin(icon, {0.f, 0.5f}, {kCounterHeight - 12.f, kCounterHeight - 12.f}, {6.f, 0.f});
  auto& picture = icon.AddComponent<engine::Image>();
  picture.color = color;
  picture.sprite = type == ItemType::Money ? "MoneyIcon" : "BadgeDNAIcon";
  engine::SceneObject& label = Child(world, std::string(name) + "Text", counter);
  auto& labelRect = Stretch(label.AddComponent<engine::RectTransform>());
  labelRect.anchoredPosition = {kCounterHeight / 2, 0.f};
  labelRect.sizeDelta = {-kCounterHeight, 0.f};
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = 34.f;
  text.alignment = engine::TextAlignment::MiddleLeft;
  auto& display = counter.AddComponent<ConsumableUI>();
  display._itemType = type;
  display._countText = &text;
  return rect;
}

// The settings screen: a dimmed full-screen panel with the vibration and sound switches and a
// close button, opened by the gear of the safe-area panel.
void BuildSettings(engine::World& world, engine::SceneObject& canvas,
                   engine::SceneObject& safeArea) {
  engine::SceneObject& screen = Child(world, "SettingsScreen", canvas);
  Stretch(screen.AddComponent<engine::RectTransform>());
  screen.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.55f};

  engine::SceneObject& vibro = Child(world, "VibrationButton", screen);
  Pin(vibro, {0.5f, 0.5f}, {280.f, 90.f}, {0.f, 60.f});
  engine::Button& vibroButton = BuildButton(world, vibro, {0.30f, 0.75f, 0.95f, 1.f}, "Vibration");
  auto& settings = screen.AddComponent<GameSettingsUI>();
  settings._vibroButton = &vibroButton;
  settings._vibroButtonIcon = vibro.GetComponent<engine::Image>();
  settings._vibroOn = "VibrationOn";
  settings._vibroOff = "VibrationOff";

  engine::SceneObject& sound = Child(world, "SoundButton", screen);
  Pin(sound, {0.5f, 0.5f}, {280.f, 90.f}, {0.f, -50.f});
  settings._soundButton = &BuildButton(world, sound, {0.40f, 0.85f, 0.50f, 1.f}, "Sound");
  settings._soundButtonIcon = sound.GetComponent<engine::Image>();
  settings._soundOn = "SoundOn";
  settings._soundOff = "SoundOff";

  engine::SceneObject& close = Child(world, "SettingsClose", screen);
  Pin(close, {0.5f, 0.5f}, {200.f, 80.f}, {0.f, -160.f});
  auto& closeToggle = close.AddComponent<PanelToggle>();
  closeToggle._button = &BuildButton(world, close, {0.95f, 0.45f, 0.35f, 1.f}, "Close");
  closeToggle._panel = &screen;
  closeToggle._show = false;

  engine::SceneObject& gear = Child(world, "SettingsButton", safeArea);
  Pin(gear, {1.f, 1.f}, {kGearSize, kGearSize}, {-kMargin, -kMargin});
  auto& gearToggle = gear.AddComponent<PanelToggle>();
  gearToggle._button = &BuildButton(world, gear, {1.f, 1.f, 1.f, 0.85f}, "=");
  gearToggle._panel = &screen;

  screen.SetActive(false);
}

}  // namespace

CameraRigParts BuildCameraRig(engine::World& world, engine::ObjectRef player) {
  CameraRigParts parts;
  engine::SceneObject& rig = world.CreateObject("CameraRig");
  glm::vec3 heroPosition{0.f};
  if (engine::SceneObject* hero = player.Get()) heroPosition = hero->GetTransform().Position();
  // The mover measures its follow offset from where the rig stands when it is created.
  rig.GetTransform().SetPosition(heroPosition + kRigPosition);
  auto& mover = rig.AddComponent<CameraMover>();
  mover._player = player;
  engine::SceneObject& shaken = world.CreateObject("CameraShake", &rig.GetTransform());
  auto& shaker = shaken.AddComponent<CameraShaker>();
  engine::SceneObject& camera = world.CreateObject("MainCamera", &shaken.GetTransform());
  camera.SetTag("MainCamera");
  camera.GetTransform().SetLocalEulerAngles({kMainCameraPitch, 0.f, 0.f});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.fieldOfView = kFieldOfView;
  parts.rig = &rig;
  parts.mover = &mover;
  parts.shaker = &shaker;
  parts.camera = &lens;
  return parts;
}

ScreenParts BuildScreen(engine::World& world) {
  ScreenParts parts;
  engine::SceneObject& events = world.CreateObject("EventSystem");
  events.SetTag("EventSystem");
  events.AddComponent<engine::EventSystem>();
  events.AddComponent<EventSystemDestroyer>();

  engine::SceneObject& canvas = world.CreateObject("Canvas");
  Stretch(canvas.AddComponent<engine::RectTransform>());
  // The stick comes first, so every element created after it lies on top and takes its taps.
  engine::SceneObject& stick = Child(world, "Joystick", canvas);
  Stretch(stick.AddComponent<engine::RectTransform>());
  parts.joystick = &stick.AddComponent<engine::FloatingJoystick>();

  engine::SceneObject& safeArea = Child(world, "SafeArea", canvas);
  Stretch(safeArea.AddComponent<engine::RectTransform>());
  safeArea.AddComponent<SafeAreaFitter>();
  parts.safeArea = &safeArea.GetTransform();
  parts.canvas = &canvas.GetTransform();
  parts.moneyCounter = &BuildCounter(world, safeArea, "MoneyCounter", ItemType::Money,
                                     {0.35f, 0.80f, 0.30f, 1.f}, 0);
  parts.badgeCounter = &BuildCounter(world, safeArea, "BadgeDNACounter", ItemType::BadgeDNA,
                                     {0.45f, 0.45f, 0.95f, 1.f}, 1);
  BuildSettings(world, canvas, safeArea);
  return parts;
}

void WireHub(GameData& hub, const CameraRigParts& rig, const ScreenParts& screen,
             engine::ObjectRef player) {
  if (CameraMover* mover = rig.mover.Get()) mover->_joystick = screen.joystick;
  hub.CameraMover = rig.mover;
  hub.CameraShaker = rig.shaker;
  hub.Joystick = screen.joystick;
  hub.PlayerObject = player;
  hub.RequestDepthTexture = [camera = rig.camera] {
    if (engine::Camera* lens = camera.Get()) lens->RequestDepthTexture();
  };
}

}  // namespace content
