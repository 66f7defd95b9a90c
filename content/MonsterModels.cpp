/*
 * Builds monster figures from simple meshes placed by hand. BuildMonsterModel prepares a Shaper
 * with the skin and a SkinFollower, picks the figure's function by type, crowns a boss and returns
 * the body with the figure's measures. The figure functions work through the Shaper: Body makes
 * the part that wears the skin, Skinned and Pair make parts whose shade derives from it and list
 * them in the follower, and Fixed and FixedPair make parts with a colour of their own. Figures
 * face +z, stand around x = 0 and measure up from y = 0.
 */
#include "content/MonsterModels.h"

#include <cmath>
#include <string>

#include "content/ShapePart.h"
#include "content/SkinFollower.h"
#include "engine/math/Trig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;
using Shade = SkinFollower::Shade;

constexpr glm::vec4 kEyeWhite{0.98f, 0.98f, 0.95f, 1.f};
constexpr glm::vec4 kPupil{0.05f, 0.05f, 0.08f, 1.f};
constexpr glm::vec4 kBone{0.9f, 0.87f, 0.78f, 1.f};
constexpr glm::vec4 kGlow{1.f, 0.88f, 0.3f, 1.f};
constexpr glm::vec4 kRedEye{1.f, 0.22f, 0.15f, 1.f};
constexpr glm::vec4 kGold{1.f, 0.8f, 0.2f, 1.f};
// Has to reach the follower before the first part is made, because Skinned works out its colours
// with the tint while building.
constexpr glm::vec4 kBossTint{0.8f, 0.08f, 0.12f, 0.45f};
constexpr float kPi = 3.14159265f;

// A model under construction: every part is a child of `model`; skinned parts are listed in the
// follower, fixed ones keep their colour.
struct Shaper {
  // Borrowed for the length of one BuildMonsterModel call; the Shaper owns none of these three.
  engine::World& world;
  engine::SceneObject& model;
  SkinFollower& follower;
  // Never empty: BuildMonsterModel puts in a grey material if the setup has none, and Body relies
  // on that when it reads skin[0].
  std::vector<engine::Material> skin;
  bool boss = false;
  // Filled in two steps: Body sets the body and the width, and the figure's function sets the
  // height at its end. A new figure must do both, since the crown and the caller use them.
  MonsterModel result;
  // Any negative value means not set, so a real height here must be zero or more.
  float crownAt = -1.f;  // where a boss's crown sits; the figure's top when not set

  engine::MeshRenderer& Fixed(const std::string& name, Mesh mesh, glm::vec3 at, glm::vec3 size,
                              glm::vec4 colour, glm::vec3 degrees = glm::vec3(0.f)) {
    engine::MeshRenderer& part = Part(world, model, name, mesh, at, size, colour);
    if (degrees != glm::vec3(0.f)) part.GetTransform().SetLocalEulerAngles(degrees);
    return part;
  }
  // Colours the part from the current skin at once, then lists it with its shade in the follower.
  // A part made with Fixed instead is not listed and so keeps its first colour.
  engine::MeshRenderer& Skinned(const std::string& name, Mesh mesh, glm::vec3 at, glm::vec3 size,
                                Shade shade, glm::vec3 degrees = glm::vec3(0.f)) {
    engine::MeshRenderer& part =
        Fixed(name, mesh, at, size, SkinFollower::ShadeOf(skin, shade, follower.tint), degrees);
    follower.parts.push_back({&part, shade});
    return part;
  }
  // The same part on both sides: `at` and `degrees` describe the right one (x > 0); the left
  // one is its mirror image.
  void Pair(const std::string& name, Mesh mesh, glm::vec3 at, glm::vec3 size, Shade shade,
            glm::vec3 degrees = glm::vec3(0.f)) {
    // Mirroring across x = 0 reverses turns about y and z but not about x. An arm at x = 0.33 with
    // a roll of 22 degrees is therefore matched by one at -0.33 with -22, while a forward tilt is
    // the same on both sides.
    Skinned(name + "Right", mesh, at, size, shade, degrees);
    Skinned(name + "Left", mesh, {-at.x, at.y, at.z}, size, shade,
            {degrees.x, -degrees.y, -degrees.z});
  }
  void FixedPair(const std::string& name, Mesh mesh, glm::vec3 at, glm::vec3 size, glm::vec4 colour,
                 glm::vec3 degrees = glm::vec3(0.f)) {
    Fixed(name + "Right", mesh, at, size, colour, degrees);
    Fixed(name + "Left", mesh, {-at.x, at.y, at.z}, size, colour,
          {degrees.x, -degrees.y, -degrees.z});
  }
  // The part wearing the skin itself; it casts the figure's shadow.
  engine::MeshRenderer& Body(Mesh mesh, glm::vec3 at, glm::vec3 size, float width,
                             glm::vec3 degrees = glm::vec3(0.f)) {
    // The first material's colour serves to create the part; the whole list then replaces it, so a
    // skin with several materials keeps them all. The body isn't in the follower's parts, which
    // hold shades, but is handed over separately as follower.body. The width is stated by the
    // figure and need not equal the mesh's: the pumpkin is 0.95 wide and reports 0.9.
    engine::MeshRenderer& part = Fixed("Body", mesh, at, size, skin[0].color, degrees);
    part.materials = skin;
    part.castShadow = true;
    result.body = &part;
    result.width = width;
    return part;
  }
  // Round eyes facing +z with pupils in front; a boss's glow red.
  void Eyes(glm::vec3 right, float size, float pupil) {
    FixedPair("Eye", Mesh::Sphere, right, glm::vec3(size), boss ? kRedEye : kEyeWhite);
    // Moved forward by 0.4 of the eye's size, the pupil breaks through the eye's surface. For an
    // eye of 0.17 and a pupil of 0.08 its front is at 0.068 + 0.04 = 0.108, past the eye's radius
    // of 0.085.
    FixedPair("Pupil", Mesh::Sphere, right + glm::vec3(0.f, 0.f, size * 0.4f), glm::vec3(pupil),
              kPupil);
  }
  // For figures whose eyes aren't round and so can't use Eyes: a boss gets the same red in place
  // of the figure's own colour.
  glm::vec4 EyeColour(glm::vec4 normal) const { return boss ? kRedEye : normal; }
};

void Alien(Shaper& s) {
  s.Body(Mesh::Capsule, {0.f, 0.5f, 0.f}, {0.55f, 0.38f, 0.5f}, 0.55f);
  s.Skinned("Head", Mesh::Sphere, {0.f, 1.2f, 0.f}, {0.8f, 0.66f, 0.68f}, Shade::Main);
  s.FixedPair("Eye", Mesh::Sphere, {0.16f, 1.22f, 0.28f}, {0.24f, 0.13f, 0.08f},
              s.EyeColour({0.04f, 0.05f, 0.1f, 1.f}), {0.f, 0.f, 25.f});
  s.Pair("Antenna", Mesh::Cylinder, {0.15f, 1.62f, 0.f}, {0.035f, 0.34f, 0.035f}, Shade::Mark,
         {0.f, 0.f, -18.f});
  // Placed at the upper end of the antenna: from its middle, half the length of 0.34 at 18 degrees
  // leads to about x = 0.2, y = 1.78. Changing the antenna means moving the tip as well.
  s.FixedPair("AntennaTip", Mesh::Sphere, {0.2f, 1.79f, 0.f}, glm::vec3(0.12f),
              {0.85f, 1.f, 0.4f, 1.f});
  s.Pair("Arm", Mesh::Capsule, {0.33f, 0.55f, 0.f}, {0.1f, 0.2f, 0.1f}, Shade::Mark,
         {0.f, 0.f, 22.f});
  s.Pair("Leg", Mesh::Capsule, {0.13f, 0.1f, 0.f}, {0.14f, 0.09f, 0.14f}, Shade::Mark);
  s.result.height = 1.85f;
  // The height counts the antennas, which end at 1.85. The head itself ends at 1.53, so the crown
  // is set there; at the full height it would hover between the tips.
  s.crownAt = 1.5f;
}

void Pumpkin(Shaper& s) {
  s.Body(Mesh::Sphere, {0.f, 0.72f, 0.f}, {0.95f, 0.8f, 0.9f}, 0.9f);
  // Together with the body these make the lobes: each reaches out to 0.24 + 0.3 = 0.54, beyond the
  // body's 0.475, and overlaps it in the middle.
  s.Pair("Rib", Mesh::Sphere, {0.24f, 0.72f, 0.f}, {0.6f, 0.74f, 0.82f}, Shade::Main);
  s.Fixed("Stem", Mesh::Cylinder, {0.f, 1.17f, 0.f}, {0.1f, 0.24f, 0.1f}, {0.32f, 0.45f, 0.15f, 1},
          {0.f, 0.f, -12.f});
  s.Fixed("Leaf", Mesh::Sphere, {0.14f, 1.14f, 0.f}, {0.26f, 0.05f, 0.15f}, {0.3f, 0.62f, 0.2f, 1},
          {0.f, 0.f, -20.f});
  s.FixedPair("Eye", Mesh::Cone, {0.17f, 0.86f, 0.43f}, {0.17f, 0.15f, 0.05f}, s.EyeColour(kGlow));
  s.Fixed("Mouth", Mesh::Box, {0.f, 0.6f, 0.44f}, {0.42f, 0.09f, 0.05f}, s.EyeColour(kGlow));
  s.Pair("Arm", Mesh::Cylinder, {0.5f, 0.62f, 0.f}, {0.05f, 0.36f, 0.05f}, Shade::Dark,
         {0.f, 0.f, 45.f});
  s.Pair("Foot", Mesh::Box, {0.18f, 0.06f, 0.05f}, {0.2f, 0.12f, 0.28f}, Shade::Dark);
  s.result.height = 1.3f;
}

void Siren(Shaper& s) {
  s.Body(Mesh::Capsule, {0.f, 0.8f, 0.f}, {0.44f, 0.36f, 0.36f}, 0.45f);
  // At 200 degrees the cone is upside down and a little further round, so its tip points to the
  // floor and slightly backwards, where the fins are.
  s.Skinned("Tail", Mesh::Cone, {0.f, 0.35f, -0.08f}, {0.42f, 0.6f, 0.34f}, Shade::Main,
            {200.f, 0.f, 0.f});
  s.Pair("TailFin", Mesh::Cone, {0.14f, 0.19f, -0.28f}, {0.22f, 0.34f, 0.05f}, Shade::Mark,
         {0.f, 25.f, -65.f});
  s.Skinned("Head", Mesh::Sphere, {0.f, 1.36f, 0.f}, glm::vec3(0.46f), Shade::Mark);
  // Larger than the head and set back by 0.12, so it wraps the back of the head and leaves the
  // face free.
  s.Skinned("Hair", Mesh::Sphere, {0.f, 1.26f, -0.12f}, {0.54f, 0.78f, 0.42f}, Shade::Dark);
  s.Pair("EarFin", Mesh::Cone, {0.26f, 1.42f, 0.f}, {0.22f, 0.32f, 0.04f}, Shade::Mark,
         {0.f, 0.f, -50.f});
  s.Eyes({0.1f, 1.39f, 0.19f}, 0.12f, 0.06f);
  s.Pair("Arm", Mesh::Capsule, {0.28f, 0.82f, 0.f}, {0.09f, 0.22f, 0.09f}, Shade::Mark,
         {0.f, 0.f, 15.f});
  s.result.height = 1.62f;
}

// Also the figure that BuildMonsterModel falls back to for a type without a case of its own.
void Poppy(Shaper& s) {
  s.Body(Mesh::Capsule, {0.f, 0.68f, 0.f}, {0.55f, 0.45f, 0.48f}, 0.55f);
  s.Skinned("Belly", Mesh::Sphere, {0.f, 0.66f, 0.18f}, {0.36f, 0.46f, 0.2f}, Shade::Mark);
  s.Skinned("Head", Mesh::Sphere, {0.f, 1.3f, 0.f}, {0.6f, 0.56f, 0.54f}, Shade::Main);
  s.Pair("Ear", Mesh::Cone, {0.19f, 1.6f, 0.f}, {0.15f, 0.22f, 0.12f}, Shade::Mark,
         {0.f, 0.f, -22.f});
  s.Eyes({0.12f, 1.37f, 0.22f}, 0.17f, 0.08f);
  s.Fixed("Mouth", Mesh::Sphere, {0.f, 1.17f, 0.24f}, {0.3f, 0.08f, 0.1f},
          {0.2f, 0.04f, 0.06f, 1.f});
  s.Pair("Arm", Mesh::Capsule, {0.36f, 0.72f, 0.f}, {0.12f, 0.3f, 0.12f}, Shade::Main,
         {0.f, 0.f, 8.f});
  // Near the lower end of the arm, which leans outwards by 8 degrees; that is why the hand's x is
  // greater than the arm's.
  s.Pair("Hand", Mesh::Sphere, {0.41f, 0.36f, 0.03f}, glm::vec3(0.18f), Shade::Mark);
  s.result.height = 1.78f;
}

void Slender(Shaper& s) {
  s.Body(Mesh::Capsule, {0.f, 1.08f, 0.f}, {0.36f, 0.5f, 0.26f}, 0.36f);
  s.Pair("Leg", Mesh::Cylinder, {0.09f, 0.32f, 0.f}, {0.1f, 0.64f, 0.1f}, Shade::Dark);
  // The face stays pale whatever the skin is, since a fixed part doesn't follow it; a boss's is
  // tinged with red.
  s.Fixed("Head", Mesh::Sphere, {0.f, 1.84f, 0.f}, {0.34f, 0.46f, 0.36f},
          s.boss ? glm::vec4(1.f, 0.75f, 0.75f, 1.f) : glm::vec4(0.96f, 0.95f, 0.92f, 1.f));
  s.Pair("Arm", Mesh::Capsule, {0.25f, 0.98f, 0.f}, {0.07f, 0.42f, 0.07f}, Shade::Dark,
         {0.f, 0.f, 6.f});
  for (int i = 0; i < 3; ++i) {
    // Gives -1, 0 and 1. The outer two sit at x = -0.22 and 0.22, 0.1 lower than the middle one,
    // and roll 35 degrees away from it, while the tilt of -55 sends all three out behind the back.
    const float spread = (static_cast<float>(i) - 1.f);
    s.Skinned("Tentacle" + std::to_string(i), Mesh::Cylinder,
              {spread * 0.22f, 1.5f - std::abs(spread) * 0.1f, -0.32f}, {0.04f, 0.75f, 0.04f},
              Shade::Dark, {-55.f, 0.f, -spread * 35.f});
  }
  // Turned by 180 degrees so that the cone's point hangs down.
  s.Fixed("Tie", Mesh::Cone, {0.f, 1.35f, 0.13f}, {0.1f, 0.32f, 0.04f}, {0.8f, 0.1f, 0.12f, 1.f},
          {0.f, 0.f, 180.f});
  s.result.height = 2.07f;
}

void Cat(Shaper& s) {
  s.Body(Mesh::Capsule, {0.f, 0.42f, 0.f}, {0.5f, 0.3f, 0.5f}, 0.5f);
  s.Skinned("Belly", Mesh::Sphere, {0.f, 0.42f, 0.19f}, {0.3f, 0.4f, 0.18f}, Shade::Mark);
  s.Skinned("Head", Mesh::Sphere, {0.f, 0.98f, 0.02f}, {0.6f, 0.5f, 0.5f}, Shade::Main);
  s.Pair("Ear", Mesh::Cone, {0.18f, 1.26f, 0.f}, {0.2f, 0.26f, 0.08f}, Shade::Main,
         {0.f, 0.f, -14.f});
  s.FixedPair("Eye", Mesh::Sphere, {0.13f, 1.02f, 0.22f}, {0.15f, 0.15f, 0.07f},
              s.EyeColour({0.75f, 0.95f, 0.3f, 1.f}));
  // A narrow upright box makes a slit. The eye's surface ends at z = 0.255 and the slit spans 0.25
  // to 0.27, so it just shows in front.
  s.FixedPair("Pupil", Mesh::Box, {0.13f, 1.02f, 0.26f}, {0.03f, 0.12f, 0.02f}, kPupil);
  s.Fixed("Nose", Mesh::Sphere, {0.f, 0.93f, 0.26f}, glm::vec3(0.07f), {1.f, 0.5f, 0.6f, 1.f});
  s.Skinned("Tail", Mesh::Capsule, {0.f, 0.6f, -0.36f}, {0.09f, 0.3f, 0.09f}, Shade::Main,
            {-35.f, 0.f, 0.f});
  s.Skinned("TailTip", Mesh::Sphere, {0.f, 0.9f, -0.52f}, glm::vec3(0.13f), Shade::Mark);
  s.Pair("Paw", Mesh::Sphere, {0.14f, 0.07f, 0.1f}, {0.17f, 0.13f, 0.2f}, Shade::Mark);
  s.result.height = 1.39f;
}

void Lizard(Shaper& s) {
  // The body leans forward by 15 degrees, which moves its back; the spikes below are placed to
  // suit this lean.
  s.Body(Mesh::Capsule, {0.f, 0.55f, 0.f}, {0.55f, 0.38f, 0.55f}, 0.55f, {15.f, 0.f, 0.f});
  s.Skinned("Head", Mesh::Sphere, {0.f, 1.12f, 0.12f}, {0.46f, 0.4f, 0.48f}, Shade::Main);
  s.Skinned("Snout", Mesh::Sphere, {0.f, 1.04f, 0.34f}, {0.34f, 0.22f, 0.4f}, Shade::Mark);
  s.FixedPair("Eye", Mesh::Sphere, {0.15f, 1.25f, 0.2f}, glm::vec3(0.14f),
              s.EyeColour({1.f, 0.85f, 0.2f, 1.f}));
  for (int i = 0; i < 3; ++i) {
    const float k = static_cast<float>(i);
    // Runs down the back from y = 1 over 0.75 to 0.5, each spike 0.05 further back than the one
    // above, as the leaning body requires.
    s.Skinned("Spike" + std::to_string(i), Mesh::Cone, {0.f, 1.f - 0.25f * k, -0.22f - 0.05f * k},
              {0.12f, 0.22f, 0.12f}, Shade::Dark, {-55.f, 0.f, 0.f});
  }
  // At -80 degrees the cone lies almost flat with its tip straight behind, raised only slightly.
  s.Skinned("Tail", Mesh::Cone, {0.f, 0.28f, -0.6f}, {0.3f, 0.8f, 0.26f}, Shade::Main,
            {-80.f, 0.f, 0.f});
  s.Pair("Leg", Mesh::Capsule, {0.2f, 0.12f, 0.06f}, {0.18f, 0.12f, 0.2f}, Shade::Dark);
  s.result.height = 1.35f;
}

void Vendigo(Shaper& s) {
  s.Body(Mesh::Capsule, {0.f, 0.88f, 0.f}, {0.6f, 0.5f, 0.45f}, 0.6f);
  s.Pair("Leg", Mesh::Cylinder, {0.15f, 0.22f, 0.f}, {0.14f, 0.44f, 0.14f}, Shade::Dark);
  s.Fixed("Skull", Mesh::Sphere, {0.f, 1.5f, 0.f}, {0.42f, 0.48f, 0.44f}, kBone);
  s.Fixed("Jaw", Mesh::Box, {0.f, 1.38f, 0.2f}, {0.22f, 0.16f, 0.2f}, kBone);
  s.FixedPair("Socket", Mesh::Sphere, {0.1f, 1.54f, 0.18f}, glm::vec3(0.12f),
              {0.06f, 0.03f, 0.03f, 1.f});
  // Set 0.05 in front of the dark sockets so that it isn't buried in them. It is red for plain
  // figures too, so a boss is told by its tint and crown.
  s.FixedPair("Glint", Mesh::Sphere, {0.1f, 1.54f, 0.23f}, glm::vec3(0.05f), kRedEye);
  s.FixedPair("Antler", Mesh::Cylinder, {0.22f, 1.9f, 0.f}, {0.05f, 0.52f, 0.05f}, kBone,
              {0.f, 0.f, -35.f});
  s.FixedPair("Tine", Mesh::Cylinder, {0.36f, 2.02f, 0.f}, {0.04f, 0.3f, 0.04f}, kBone,
              {0.f, 0.f, 12.f});
  s.Pair("Arm", Mesh::Capsule, {0.38f, 0.82f, 0.f}, {0.11f, 0.45f, 0.11f}, Shade::Main,
         {0.f, 0.f, 8.f});
  s.result.height = 2.15f;
  // Just under the top of the skull, 1.5 + 0.24 = 1.74, so the crown sits between the antlers and
  // not above them.
  s.crownAt = 1.72f;
}

void Spider(Shaper& s) {
  // This is the rear part of the animal, set back to z = -0.25 so that the head has room in front.
  s.Body(Mesh::Sphere, {0.f, 0.58f, -0.25f}, {0.78f, 0.64f, 0.88f}, 0.8f);
  s.Skinned("Head", Mesh::Sphere, {0.f, 0.46f, 0.3f}, {0.46f, 0.4f, 0.46f}, Shade::Dark);
  s.Skinned("Mark", Mesh::Sphere, {0.f, 0.88f, -0.25f}, {0.3f, 0.1f, 0.34f}, Shade::Mark);
  s.FixedPair("Eye", Mesh::Sphere, {0.08f, 0.58f, 0.5f}, glm::vec3(0.1f), kRedEye);
  s.FixedPair("EyeSmall", Mesh::Sphere, {0.17f, 0.52f, 0.46f}, glm::vec3(0.07f), kRedEye);
  for (int i = 0; i < 4; ++i) {
    const float k = static_cast<float>(i);
    // Four pairs make eight legs, from z = 0.38 at the front to -0.34 at the back. The yaw goes
    // -40, -14, 12, 38 and spreads them like a fan; the roll of 48 brings the upper ends in to the
    // body and the feet out.
    s.Pair("Leg" + std::to_string(i), Mesh::Cylinder, {0.47f, 0.25f, 0.38f - 0.24f * k},
           {0.05f, 0.62f, 0.05f}, Shade::Dark, {0.f, -40.f + 26.f * k, 48.f});
  }
  s.result.height = 0.9f;
}

void Demogorgon(Shaper& s) {
  s.Body(Mesh::Capsule, {0.f, 0.95f, 0.f}, {0.55f, 0.5f, 0.42f}, 0.55f);
  s.Pair("Leg", Mesh::Cylinder, {0.13f, 0.23f, 0.f}, {0.13f, 0.46f, 0.13f}, Shade::Dark);
  s.Skinned("Head", Mesh::Sphere, {0.f, 1.55f, 0.f}, glm::vec3(0.32f), Shade::Main);
  s.Fixed("Maw", Mesh::Sphere, {0.f, 1.62f, 0.12f}, {0.24f, 0.24f, 0.1f},
          s.boss ? kRedEye : glm::vec4(0.5f, 0.05f, 0.08f, 1.f));
  for (int i = 0; i < 5; ++i) {
    // Spreads five petals evenly, 72 degrees apart, starting straight up at 90. The next one is at
    // 162 degrees, up and to the -x side.
    const float a = 2.f * kPi * static_cast<float>(i) / 5.f + kPi / 2.f;
    // A cone points up when unturned, so its roll is the petal's angle less 90 degrees: 0 for the
    // first, 72 for the second. The tips then all point away from the maw. Trigonometry here takes
    // radians, the part's turn takes degrees, hence the factor 180 / kPi.
    s.Skinned("Petal" + std::to_string(i), Mesh::Cone,
              {engine::Cos(a) * 0.2f, 1.62f + engine::Sin(a) * 0.2f, 0.1f}, {0.22f, 0.34f, 0.06f},
              Shade::Mark, {0.f, 0.f, (a - kPi / 2.f) * 180.f / kPi});
  }
  s.Pair("Arm", Mesh::Capsule, {0.36f, 0.88f, 0.f}, {0.1f, 0.5f, 0.1f}, Shade::Main,
         {0.f, 0.f, 6.f});
  s.result.height = 1.95f;
  // Below the height of 1.95, which counts the petals, so that the crown rests close to the head.
  s.crownAt = 1.84f;
}

void Bat(Shaper& s) {
  // Nothing of this figure touches the floor: its lowest parts, the feet, end at 0.46 - 0.06 =
  // 0.4, so it appears to hover.
  s.Body(Mesh::Sphere, {0.f, 0.78f, 0.f}, {0.5f, 0.56f, 0.45f}, 0.5f);
  s.Skinned("Head", Mesh::Sphere, {0.f, 1.16f, 0.02f}, glm::vec3(0.42f), Shade::Main);
  s.Pair("Ear", Mesh::Cone, {0.15f, 1.42f, 0.f}, {0.17f, 0.32f, 0.08f}, Shade::Main,
         {0.f, 0.f, -15.f});
  s.FixedPair("Eye", Mesh::Sphere, {0.09f, 1.2f, 0.18f}, glm::vec3(0.1f), kRedEye);
  // Turned over so that the points face down.
  s.FixedPair("Fang", Mesh::Cone, {0.05f, 1.03f, 0.19f}, {0.04f, 0.09f, 0.04f}, kEyeWhite,
              {0.f, 0.f, 180.f});
  // A flat cone serves as a wing. The roll of -72 points it outwards and a little up; the lower
  // one's -118 goes past level and points it down, which gives the wing two tips.
  s.Pair("Wing", Mesh::Cone, {0.52f, 0.92f, -0.06f}, {0.5f, 0.75f, 0.04f}, Shade::Dark,
         {0.f, 0.f, -72.f});
  s.Pair("WingLow", Mesh::Cone, {0.44f, 0.7f, -0.07f}, {0.36f, 0.55f, 0.04f}, Shade::Dark,
         {0.f, 0.f, -118.f});
  s.Pair("Foot", Mesh::Sphere, {0.1f, 0.46f, 0.f}, {0.1f, 0.12f, 0.12f}, Shade::Dark);
  s.result.height = 1.58f;
}

void Venom(Shaper& s) {
  s.Body(Mesh::Capsule, {0.f, 0.75f, 0.f}, {0.8f, 0.52f, 0.65f}, 0.8f);
  s.Skinned("Head", Mesh::Sphere, {0.f, 1.46f, 0.03f}, {0.7f, 0.62f, 0.62f}, Shade::Main);
  s.FixedPair("Eye", Mesh::Sphere, {0.16f, 1.55f, 0.27f}, {0.26f, 0.12f, 0.07f},
              s.EyeColour(kEyeWhite), {0.f, 0.f, 28.f});
  s.Fixed("Mouth", Mesh::Sphere, {0.f, 1.32f, 0.26f}, {0.48f, 0.15f, 0.1f},
          {0.12f, 0.02f, 0.04f, 1.f});
  // Lies further forward than the mouth, whose front is at z = 0.31, so half of the strip stands
  // out from the dark.
  s.Fixed("Teeth", Mesh::Box, {0.f, 1.35f, 0.31f}, {0.4f, 0.05f, 0.03f}, kEyeWhite);
  s.Fixed("Tongue", Mesh::Capsule, {0.05f, 1.2f, 0.33f}, {0.09f, 0.12f, 0.05f},
          {0.9f, 0.25f, 0.45f, 1.f}, {25.f, 0.f, 10.f});
  s.Pair("Arm", Mesh::Capsule, {0.5f, 0.78f, 0.f}, {0.22f, 0.3f, 0.22f}, Shade::Main,
         {0.f, 0.f, 14.f});
  // The tilt of -40 leans the points backwards, and the roll of -15 spreads them to the sides.
  s.Pair("Spine", Mesh::Cone, {0.22f, 1.08f, -0.3f}, {0.1f, 0.32f, 0.1f}, Shade::Mark,
         {-40.f, 0.f, -15.f});
  s.result.height = 1.8f;
}

void Rainbow(Shaper& s) {
  s.Body(Mesh::Capsule, {0.f, 0.52f, 0.f}, {0.65f, 0.4f, 0.6f}, 0.65f);
  s.Skinned("Head", Mesh::Sphere, {0.f, 1.14f, 0.f}, glm::vec3(0.6f), Shade::Main);
  s.Eyes({0.13f, 1.2f, 0.23f}, 0.17f, 0.08f);
  s.Fixed("Smile", Mesh::Sphere, {0.f, 1.0f, 0.26f}, {0.26f, 0.07f, 0.08f},
          {0.2f, 0.04f, 0.06f, 1.f});
  // Fixed colours, so the arc looks the same in every skin. The loop's count of 5 and its divisor
  // of 4 depend on this list's length.
  constexpr glm::vec4 kBands[] = {{0.95f, 0.2f, 0.2f, 1},
                                  {1.f, 0.6f, 0.1f, 1},
                                  {1.f, 0.9f, 0.2f, 1},
                                  {0.3f, 0.8f, 0.3f, 1},
                                  {0.25f, 0.5f, 1.f, 1}};
  for (int i = 0; i < 5; ++i) {
    // Covers 18 to 162 degrees in steps of 36, so the arc runs from low on the +x side over the
    // head to low on the other, without reaching down to the shoulders. The third ball is at 90
    // degrees, right at the top.
    const float a = kPi * (0.1f + 0.8f * static_cast<float>(i) / 4.f);
    s.Fixed("Band" + std::to_string(i), Mesh::Sphere,
            {engine::Cos(a) * 0.5f, 1.1f + engine::Sin(a) * 0.55f, -0.18f}, glm::vec3(0.22f),
            kBands[i]);
  }
  s.Pair("Arm", Mesh::Capsule, {0.38f, 0.52f, 0.f}, {0.13f, 0.2f, 0.13f}, Shade::Mark,
         {0.f, 0.f, 25.f});
  s.result.height = 1.7f;
}

// A golden crown of four points on the head of a boss.
void Crown(Shaper& s, float top) {
  // Spans top - 0.01 to top + 0.09: the slight overlap keeps the band from floating above what it
  // rests on.
  s.Fixed("CrownBand", Mesh::Cylinder, {0.f, top + 0.04f, 0.f}, {0.36f, 0.1f, 0.36f}, kGold);
  for (int i = 0; i < 4; ++i) {
    // The points stand at 45, 135, 225 and 315 degrees, so two of them face forward. At a distance
    // of 0.13 they stay inside the band's radius of 0.18.
    const float a = kPi * 0.5f * static_cast<float>(i) + kPi * 0.25f;
    s.Fixed("CrownPoint" + std::to_string(i), Mesh::Cone,
            {engine::Cos(a) * 0.13f, top + 0.17f, engine::Sin(a) * 0.13f}, {0.1f, 0.18f, 0.1f},
            kGold);
  }
}

}  // namespace

// Adds the parts and a follower to the object given, whose own position, turn and scale are left
// to the caller; the measures returned therefore don't include a boss's larger scale.
MonsterModel BuildMonsterModel(engine::World& world, engine::SceneObject& model,
                               const MonsterModelSetup& setup) {
  auto& follower = model.AddComponent<SkinFollower>();
  if (setup.boss) follower.tint = kBossTint;
  std::vector<engine::Material> skin = setup.skin;
  // Guarantees the one material that Body needs. The copy above leaves the caller's setup
  // untouched.
  if (skin.empty()) skin = {engine::Material{"Grey", {0.6f, 0.6f, 0.6f, 1.f}}};
  Shaper s{world, model, follower, std::move(skin), setup.boss, {}};
  switch (setup.type) {
    case ::MonsterType::Alien:
      Alien(s);
      break;
    case ::MonsterType::Pumpkin:
      Pumpkin(s);
      break;
    case ::MonsterType::Siren:
      Siren(s);
      break;
    case ::MonsterType::Slender:
      Slender(s);
      break;
    case ::MonsterType::Cat:
      Cat(s);
      break;
    case ::MonsterType::Lizard:
      Lizard(s);
      break;
    case ::MonsterType::Vendigo:
      Vendigo(s);
      break;
    case ::MonsterType::Spider:
      Spider(s);
      break;
    case ::MonsterType::Demogorgon:
      Demogorgon(s);
      break;
    case ::MonsterType::Bat:
      Bat(s);
      break;
    case ::MonsterType::Venom:
      Venom(s);
      break;
    case ::MonsterType::Rainbow:
      Rainbow(s);
      break;
    // Poppy has no case of its own and arrives here along with types that have no figure, so the
    // result always has a body.
    default:
      Poppy(s);
      break;
  }
  // Must follow the figure's function, which sets both values. A pumpkin boss wears its crown at
  // its height of 1.3, an alien boss at its crownAt of 1.5.
  if (setup.boss) Crown(s, s.crownAt < 0.f ? s.result.height : s.crownAt);
  // Known only once the figure has called Body, so it can't be set where the follower is created.
  follower.body = s.result.body;
  return s.result;
}

}  // namespace content
