/*
 * Steps the aiming marker and the shot counter frame by frame and checks their spin and pulses at
 * chosen moments, and that switching the marker off freezes it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/scene/World.h"
#include "modes/CannonBallCountUI.h"
#include "modes/Crosshair.h"

namespace {

// The forward direction's angle about the vertical, in degrees 0..360.
float Yaw(const engine::Transform& t) {
  // 0 points along +z and 90 along +x. atan2 gives -180..180, so negative angles are moved up by a
  // turn.
  const glm::vec3 f = t.Forward();
  const float deg = std::atan2(f.x, f.z) * 180.f / 3.1415927f;
  return deg < 0.f ? deg + 360.f : deg;
}

TEST(Crosshair, SpinsOneTurnEveryThreeSecondsAndPulsesUntilDisabled) {
  engine::Runtime rt;
  engine::SceneObject& marker = rt.GetWorld().CreateObject("Marker");
  marker.AddComponent<Crosshair>();
  for (int i = 0; i < 45; ++i) rt.Tick(1.0 / 60);  // 0.75 s: a quarter turn
  EXPECT_NEAR(Yaw(marker.GetTransform()), 90.f, 3.f);
  for (int i = 0; i < 15; ++i) rt.Tick(1.0 / 60);  // 1 s: the pulse at its smallest
  EXPECT_NEAR(marker.GetTransform().LocalScale().x, 0.8f, 0.01f);
  for (int i = 0; i < 120; ++i) rt.Tick(1.0 / 60);  // 3 s: a full turn, and on
  // After a full turn the yaw may be 359 or 1. Shifted by half a turn these become 179 and 181,
  // both near 180, so the wrap at 360 does no harm.
  EXPECT_NEAR(std::fmod(Yaw(marker.GetTransform()) + 180.f, 360.f), 180.f, 3.f);
  marker.SetActive(false);
  const glm::vec3 scale = marker.GetTransform().LocalScale();
  const glm::quat turn = marker.GetTransform().LocalRotation();
  // Switching on must not reset the pose, and switching off again must also stop the newly started
  // motion.
  marker.SetActive(true);  // spins again from where it stopped
  marker.SetActive(false);
  for (int i = 0; i < 30; ++i) rt.Tick(1.0 / 60);
  EXPECT_EQ(marker.GetTransform().LocalScale(), scale) << "stopped where it was";
  EXPECT_EQ(marker.GetTransform().LocalRotation(), turn);
}

TEST(CannonBallCount, ShowsTheShotsLeftOfAFullTurnAndPulsesAtEachChange) {
  engine::Runtime rt;
  engine::SceneObject& o = rt.GetWorld().CreateObject("Counter");
  auto& counter = o.AddComponent<CannonBallCountUI>();
  o.SetActive(false);
  counter.Show(3);
  EXPECT_TRUE(o.ActiveSelf());
  EXPECT_TRUE(counter.IsScaling());
  counter.UpdateUI(2);
  for (int i = 0; i < 9; ++i) rt.Tick(1.0 / 60);  // 0.15 s: past the top of the pulse
  EXPECT_GT(o.GetTransform().LocalScale().x, 1.f);
  // 21 frames, 0.35 s, after the change the pulse is over and the scale is back at exactly 1.
  for (int i = 0; i < 12; ++i) rt.Tick(1.0 / 60);
  EXPECT_FALSE(counter.IsScaling());
  EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(1.f));
  counter.Hide();
  EXPECT_FALSE(o.ActiveSelf());
}

}  // namespace
