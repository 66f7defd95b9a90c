#pragma once
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class FloatingJoystick;
class RectTransform;
class Transform;
class World;
}  // namespace engine
class CameraMover;
class CameraShaker;
class GameData;

namespace content {

/// How far the main camera looks down, in degrees, in every framing (the rig moves, the camera
/// keeps its angle): world texts that face the camera are tilted by it.
inline constexpr float kMainCameraPitch = 33.f;

/// The camera rig as the scenes build it: the rig that follows and flies, the child that shakes
/// and the main camera below it.
struct CameraRigParts {
  engine::ObjectRef rig;               ///< the rig object ("CameraRig")
  engine::Ref<::CameraMover> mover;    ///< moves the rig
  engine::Ref<::CameraShaker> shaker;  ///< shakes the camera
  engine::Ref<engine::Camera> camera;  ///< the main camera
};

/// The screen interface as the scenes build it.
struct ScreenParts {
  engine::Ref<engine::FloatingJoystick> joystick;   ///< the floating stick over the whole screen
  engine::Transform* safeArea = nullptr;            ///< the panel kept inside the safe area
  engine::Transform* canvas = nullptr;              ///< the full-screen canvas
  engine::Ref<engine::RectTransform> moneyCounter;  ///< the money counter's panel
  engine::Ref<engine::RectTransform> badgeCounter;  ///< the DNA badge counter's panel
};

/// Builds the camera rig at the play framing, looking down at the floor from behind the hero.
/// `player` is the hero the rig follows (empty: it stays where it is).
CameraRigParts BuildCameraRig(engine::World& world, engine::ObjectRef player);

/// Builds the screen: the tagged input event system, a full-screen canvas with the floating
/// joystick, a safe-area panel with the two counter displays and the settings gear, and the
/// settings screen (closed) with its vibration button.
ScreenParts BuildScreen(engine::World& world);

/// Points the rig's mover at the joystick and fills the hub's references to the rig, the
/// shaker, the joystick and the hero; the hub asks the camera for its depth texture.
void WireHub(GameData& hub, const CameraRigParts& rig, const ScreenParts& screen,
             engine::ObjectRef player);

}  // namespace content
