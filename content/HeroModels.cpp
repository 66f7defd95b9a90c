/*
 * Sculpts the monster models out of primitive shapes and fills in the `PlayerSkin` that drives
 * each one. `BuildHeroModel` picks the colours, lets one of three sculpting functions place the
 * parts through a `Sculptor`, and uses the `Anchors` they return to attach the feet, the stack
 * holder and the weapons. Parts come in two kinds: fixed ones keep their colour, skinned ones copy
 * a material slot from the body. The body therefore has to be made first in each sculpting
 * function.
 */
#include "content/HeroModels.h"

#include <string>

#include "content/MaterialSlotMirror.h"
#include "content/PileLook.h"
#include "content/ShapePart.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "units/PlayerAnimationEvents.h"
#include "units/PlayerSkin.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

// The skin's slots: the body (and head and limbs), the marks, the details.
constexpr int kBodySlot = 0;
// In the plain figure this slot also colours the head and arms, not just the marks.
constexpr int kMarkSlot = 1;
constexpr int kDetailSlot = 2;

// Colours the teeth as well as the eyes.
constexpr glm::vec4 kEyeWhite{0.98f, 0.98f, 0.95f, 1.f};
constexpr glm::vec4 kPupil{0.05f, 0.05f, 0.08f, 1.f};

// The first skin's materials of `type` in the table, or a plain grey.
std::vector<engine::Material> FirstSkin(const std::vector<MonsterData>* monsters,
                                        ::MonsterType type) {
  // The result holds at least one material, and `Sculptor` relies on that when it computes
  // `skin.size() - 1`. A record of the right type without a skin, or whose first skin has no
  // materials, is passed over and the search goes on. A null table, or no usable record, gives the
  // grey.
  if (monsters) {
    for (const MonsterData& record : *monsters) {
      if (record.MonsterType == type && !record.MonsterSkinDatas.empty() &&
          !record.MonsterSkinDatas.front().Materials.empty())
        return record.MonsterSkinDatas.front().Materials;
    }
  }
  return {engine::Material{"Grey", {0.6f, 0.6f, 0.6f, 1.f}}};
}

// A model under construction: its object, its body renderer and the first skin's colours.
struct Sculptor {
  engine::World& world;
  engine::SceneObject& model;
  std::vector<engine::Material> skin;
  // Null until `Body` runs. `Skinned` copies this pointer into each mirror, so a part made before
  // the body would have no source to follow.
  engine::MeshRenderer* body = nullptr;

  glm::vec4 Colour(int slot) const {
    // A slot past the end falls back to the last material. With two materials, slot 2 gives index
    // 1; with the single grey, each slot gives index 0.
    const size_t i =
        static_cast<size_t>(slot) < skin.size() ? static_cast<size_t>(slot) : skin.size() - 1;
    return skin[i].color;
  }

  // A part in a fixed colour.
  engine::MeshRenderer& Fixed(const std::string& name, Mesh mesh, glm::vec3 at, glm::vec3 size,
                              glm::vec4 colour) {
    return Part(world, model, name, mesh, at, size, colour);
  }

  // A part in a slot of the skin, following the body's materials when the skin changes.
  engine::MeshRenderer& Skinned(const std::string& name, Mesh mesh, glm::vec3 at, glm::vec3 size,
                                int slot) {
    // The part starts in the slot's present colour, and the mirror keeps it in step later. The
    // mirror's slot is clamped in the same way as in `Colour`, so both point to the same material.
    engine::MeshRenderer& part = Part(world, model, name, mesh, at, size, Colour(slot));
    auto& mirror = part.Object().AddComponent<MaterialSlotMirror>();
    mirror.source = body;
    mirror.slot =
        static_cast<size_t>(slot) < skin.size() ? slot : static_cast<int>(skin.size()) - 1;
    mirror.target = &part;
    return part;
  }

  void Turn(engine::MeshRenderer& part, glm::vec3 degrees) {
    part.GetTransform().SetLocalEulerAngles(degrees);
  }

  // The body capsule of `width` by `height` floating `lift` above the floor, `depth` deep.
  void Body(float width, float height, float depth, float lift, bool shadow) {
    // The capsule mesh is two units tall, hence the halved height in the size. Poppy's 0.95 with a
    // lift of 0.25 gives a centre at 0.725 and a scale of 0.475, so the body reaches from 0.25 to
    // 1.2.
    body = &Part(world, model, "Body", Mesh::Capsule, {0.f, lift + height / 2.f, 0.f},
                 {width, height / 2.f, depth}, Colour(kBodySlot));
    // The body holds the whole skin and not just its own colour, because the mirrors read the mark
    // and detail slots from it.
    body->materials = skin;
    body->castShadow = shadow;
  }
};

// Where the parts the hero needs sit on a model.
struct Anchors {
  // Each sculpting function has to set both feet, as `BuildHeroModel` dereferences them without a
  // fallback. The holder and hand positions are in the model's own space.
  engine::MeshRenderer* rightFoot = nullptr;
  engine::MeshRenderer* leftFoot = nullptr;
  glm::vec3 holder{0.f};
  glm::vec3 hand{0.f};
};

// The model faces +z, so the face and belly have positive z and the stack holder a negative one.
// Left is -x and right is +x, and the loop mirrors paired parts by multiplying x by `side`.
Anchors SculptPoppy(Sculptor& s, bool shadow) {
  // Slim and furry: a long body on short legs, long arms hanging to the knees with big hands.
  s.Body(0.6f, 0.95f, 0.52f, 0.25f, shadow);
  s.Skinned("Belly", Mesh::Sphere, {0.f, 0.68f, 0.19f}, {0.4f, 0.5f, 0.2f}, kMarkSlot);
  s.Skinned("Head", Mesh::Sphere, {0.f, 1.38f, 0.f}, {0.64f, 0.6f, 0.58f}, kBodySlot);
  for (float side : {-1.f, 1.f}) {
    const std::string half = side < 0.f ? "Left" : "Right";
    engine::MeshRenderer& ear = s.Skinned("Ear" + half, Mesh::Cone, {side * 0.2f, 1.7f, 0.f},
                                          {0.15f, 0.22f, 0.12f}, kMarkSlot);
    // The sign is opposite to the arms' below: the ears' tips lean outwards, while the arms lean
    // in at the shoulder and out at the hand.
    s.Turn(ear, {0.f, 0.f, -side * 22.f});
    s.Fixed("Eye" + half, Mesh::Sphere, {side * 0.13f, 1.45f, 0.24f}, glm::vec3(0.18f), kEyeWhite);
    // Set 0.08 further forward than the eye, so that it shows in front of the white.
    s.Fixed("Pupil" + half, Mesh::Sphere, {side * 0.13f, 1.45f, 0.32f}, glm::vec3(0.08f), kPupil);
    engine::MeshRenderer& arm = s.Skinned("Arm" + half, Mesh::Capsule, {side * 0.38f, 0.78f, 0.f},
                                          {0.13f, 0.3f, 0.13f}, kBodySlot);
    // The tilt carries the arm's lower end out to the hand. On the right, an arm centred at (0.38,
    // 0.78) and reaching 0.3 down ends near (0.42, 0.48), just above the hand at (0.43, 0.42).
    s.Turn(arm, {0.f, 0.f, side * 8.f});
    s.Skinned("Hand" + half, Mesh::Sphere, {side * 0.43f, 0.42f, 0.03f}, glm::vec3(0.19f),
              kDetailSlot);
    s.Skinned("Leg" + half, Mesh::Capsule, {side * 0.14f, 0.18f, 0.f}, {0.15f, 0.1f, 0.15f},
              kBodySlot);
  }
  // The wide smile across the lower face.
  s.Skinned("Mouth", Mesh::Sphere, {0.f, 1.25f, 0.26f}, {0.32f, 0.08f, 0.1f}, kDetailSlot);
  Anchors a;
  a.rightFoot =
      &s.Skinned("RightFoot", Mesh::Box, {0.14f, 0.05f, 0.05f}, {0.18f, 0.1f, 0.28f}, kMarkSlot);
  a.leftFoot =
      &s.Skinned("LeftFoot", Mesh::Box, {-0.14f, 0.05f, 0.05f}, {0.18f, 0.1f, 0.28f}, kMarkSlot);
  // Behind the back: the body is 0.52 deep, so its rear is at about -0.26, and the plate's centre
  // lies 0.12 beyond that.
  a.holder = {0.f, 0.72f, -0.38f};
  a.hand = {0.45f, 0.45f, 0.12f};
  return a;
}

Anchors SculptVenom(Sculptor& s, bool shadow) {
  // Bulky: broad shoulders, a big head with slanted eyes and a grin of teeth, a tongue hanging
  // out, a mark on the chest and spines on the back.
  s.Body(0.86f, 1.05f, 0.7f, 0.22f, shadow);
  s.Skinned("ChestMark", Mesh::Sphere, {0.f, 0.95f, 0.31f}, {0.52f, 0.3f, 0.1f}, kMarkSlot);
  s.Skinned("Head", Mesh::Sphere, {0.f, 1.52f, 0.04f}, {0.74f, 0.66f, 0.66f}, kBodySlot);
  for (float side : {-1.f, 1.f}) {
    const std::string half = side < 0.f ? "Left" : "Right";
    engine::MeshRenderer& eye = s.Fixed("Eye" + half, Mesh::Sphere, {side * 0.17f, 1.61f, 0.3f},
                                        {0.27f, 0.12f, 0.07f}, kEyeWhite);
    // Raises the outer corner of each eye and lowers the inner one, which gives the slant.
    s.Turn(eye, {0.f, 0.f, side * 28.f});
    engine::MeshRenderer& arm = s.Skinned("Arm" + half, Mesh::Capsule, {side * 0.52f, 0.82f, 0.f},
                                          {0.23f, 0.3f, 0.23f}, kBodySlot);
    s.Turn(arm, {0.f, 0.f, side * 14.f});
    s.Skinned("Hand" + half, Mesh::Sphere, {side * 0.6f, 0.5f, 0.04f}, glm::vec3(0.24f), kMarkSlot);
    engine::MeshRenderer& spine = s.Skinned(
        "Spine" + half, Mesh::Cone, {side * 0.24f, 1.12f, -0.33f}, {0.1f, 0.32f, 0.1f}, kMarkSlot);
    // The negative turn about x leans the spines backwards, away from the body.
    s.Turn(spine, {-40.f, 0.f, side * 15.f});
    s.Skinned("Leg" + half, Mesh::Capsule, {side * 0.2f, 0.16f, 0.f}, {0.2f, 0.1f, 0.2f},
              kBodySlot);
  }
  s.Fixed("Mouth", Mesh::Sphere, {0.f, 1.37f, 0.28f}, {0.5f, 0.15f, 0.1f},
          {0.12f, 0.02f, 0.04f, 1.f});
  for (int i = 0; i < 5; ++i) {
    // Five teeth centred on the face, at -0.17, -0.085, 0, 0.085 and 0.17.
    const float x = (static_cast<float>(i) - 2.f) * 0.085f;
    engine::MeshRenderer& upper = s.Fixed("ToothUpper" + std::to_string(i), Mesh::Cone,
                                          {x, 1.41f, 0.33f}, {0.05f, 0.07f, 0.04f}, kEyeWhite);
    // Turned over so that the upper teeth point down. The lower ones stand upright and are shifted
    // by 0.04, about half the spacing, so that the two rows interlock.
    s.Turn(upper, {180.f, 0.f, 0.f});
    s.Fixed("ToothLower" + std::to_string(i), Mesh::Cone, {x + 0.04f, 1.33f, 0.33f},
            {0.045f, 0.06f, 0.04f}, kEyeWhite);
  }
  engine::MeshRenderer& tongue =
      s.Skinned("Tongue", Mesh::Capsule, {0.06f, 1.24f, 0.36f}, {0.09f, 0.12f, 0.05f}, kDetailSlot);
  s.Turn(tongue, {25.f, 0.f, 10.f});
  Anchors a;
  a.rightFoot =
      &s.Skinned("RightFoot", Mesh::Box, {0.2f, 0.05f, 0.06f}, {0.24f, 0.1f, 0.32f}, kMarkSlot);
  a.leftFoot =
      &s.Skinned("LeftFoot", Mesh::Box, {-0.2f, 0.05f, 0.06f}, {0.24f, 0.1f, 0.32f}, kMarkSlot);
  a.holder = {0.f, 0.78f, -0.5f};
  a.hand = {0.62f, 0.55f, 0.12f};
  return a;
}

Anchors SculptPlain(Sculptor& s, bool shadow) {
  // Most parts of this figure are derived from these sizes, so changing one moves head, arms,
  // holder and hand together. The feet are placed by fixed numbers and do not follow.
  constexpr float w = 0.8f, h = 1.05f, head = 0.62f, lift = 0.1f;
  s.Body(w, h, w * 0.85f, lift, shadow);
  // The body's top is at 1.05 + 0.1 = 1.15 and the head's centre 0.217 above it, at about 1.37.
  // That is less than the head's radius of 0.31, so the head sinks a little into the body and no
  // neck is needed.
  const float headY = h + lift + head * 0.35f;
  s.Skinned("Head", Mesh::Sphere, {0.f, headY, 0.f}, glm::vec3(head), kMarkSlot);
  for (float side : {-1.f, 1.f}) {
    const std::string half = side < 0.f ? "Left" : "Right";
    s.Fixed("Eye" + half, Mesh::Sphere, {side * head * 0.2f, headY + 0.05f, head * 0.42f},
            glm::vec3(0.1f), kEyeWhite);
    s.Skinned("Arm" + half, Mesh::Capsule, {side * (w / 2.f + 0.1f), h * 0.6f, 0.f},
              {0.16f, h * 0.28f, 0.16f}, kMarkSlot);
  }
  Anchors a;
  a.rightFoot =
      &s.Skinned("RightFoot", Mesh::Box, {0.16f, 0.05f, 0.05f}, {0.18f, 0.1f, 0.3f}, kMarkSlot);
  a.leftFoot =
      &s.Skinned("LeftFoot", Mesh::Box, {-0.16f, 0.05f, 0.05f}, {0.18f, 0.1f, 0.3f}, kMarkSlot);
  // Half the body's depth of 0.68 plus 0.12 puts the holder at z = -0.46, behind the back.
  a.holder = {0.f, h * 0.45f, -(w * 0.85f) / 2.f - 0.12f};
  a.hand = {w / 2.f + 0.12f, h * 0.45f, 0.12f};
  return a;
}

// Five weapons in the right hand, one shown per base level band (the shield beside the hammer,
// on the other arm).
void AddWeapons(Sculptor& s, PlayerSkin& skin, glm::vec3 hand) {
  struct Weapon {
    const char* name;
    Mesh mesh;
    glm::vec3 offset;
    glm::vec3 size;
    glm::vec4 color;
  };
  // Offsets count from the right hand. The shield's crosses to the other arm: for Poppy's hand at
  // x = 0.45 it is -1.0, which gives -0.55, the mirrored hand plus 0.1 outwards. The order here
  // becomes the order of `Weapons`, so inserting an entry shifts the index of those after it.
  const Weapon weapons[] = {
      {"WeaponClub",
       Mesh::Cylinder,
       {0.f, 0.2f, 0.f},
       {0.09f, 0.55f, 0.09f},
       {0.55f, 0.35f, 0.2f, 1}},
      {"WeaponAxe", Mesh::Box, {0.f, 0.35f, 0.08f}, {0.04f, 0.22f, 0.24f}, {0.7f, 0.72f, 0.75f, 1}},
      {"WeaponSword", Mesh::Box, {0.f, 0.4f, 0.f}, {0.05f, 0.8f, 0.1f}, {0.85f, 0.87f, 0.9f, 1}},
      {"WeaponHammer", Mesh::Box, {0.f, 0.45f, 0.f}, {0.32f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.34f, 1}},
      {"WeaponShield",
       Mesh::Cylinder,
       {-(2.f * hand.x + 0.1f), 0.f, 0.f},
       {0.5f, 0.06f, 0.5f},
       {0.8f, 0.65f, 0.2f, 1}},
  };
  for (const Weapon& weapon : weapons) {
    engine::MeshRenderer& part =
        s.Fixed(weapon.name, weapon.mesh, hand + weapon.offset, weapon.size, weapon.color);
    // Flatness tells the shield from the club, the other cylinder: its height is 0.06 against
    // 0.55. Another cylinder thinner than 0.1 would be turned as well.
    if (weapon.mesh == Mesh::Cylinder && weapon.size.y < 0.1f)
      s.Turn(part, {0.f, 0.f, 90.f});  // the shield faces sideways
    // Every weapon starts hidden, so a new model is bare-handed until one is switched on.
    part.Object().SetActive(false);
    skin.Weapons.emplace_back(&part.Object());
  }
}

}  // namespace

PlayerSkin& BuildHeroModel(engine::World& world, engine::SceneObject& parent,
                           const HeroModelSetup& setup) {
  engine::SceneObject& model = world.CreateObject(
      "Model" + std::string(MonsterTypeName(setup.type)), &parent.GetTransform());
  // Switched off before any part is added, so the model does not show while it is being built. It
  // is returned switched off, and showing it is left to the caller's side.
  model.SetActive(false);
  auto& skin = model.AddComponent<PlayerSkin>();
  skin.MonsterType = setup.type;
  auto& animator = model.AddComponent<engine::Animator>();
  // The step period and the events component go together: without footsteps the period is 0 and no
  // `PlayerAnimationEvents` is added.
  animator.stepPeriod = setup.footsteps ? 0.6f : 0.f;
  if (setup.footsteps) model.AddComponent<PlayerAnimationEvents>();
  skin._animator = &animator;

  Sculptor s{world, model, FirstSkin(setup.monsters, setup.type)};
  Anchors anchors;
  // Types other than Poppy and Venom, Rainbow among them, get the plain figure, so a new monster
  // type has a model without a case here.
  switch (setup.type) {
    case ::MonsterType::Poppy:
      anchors = SculptPoppy(s, setup.shadow);
      break;
    case ::MonsterType::Venom:
      anchors = SculptVenom(s, setup.shadow);
      break;
    default:
      anchors = SculptPlain(s, setup.shadow);
      break;
  }
  // Read only after sculpting, since `s.body` and the feet are null before it.
  skin._skinnedMeshRenderer = s.body;
  skin._rightFoot = &anchors.rightFoot->Object();
  skin._leftFoot = &anchors.leftFoot->Object();

  // The holder is a flat plate on the back; the pile grows upwards from it, its steps stretched
  // (the plate keeps its own thickness).
  engine::MeshRenderer& holder =
      s.Fixed("StackHolder", Mesh::Box, anchors.holder, {0.36f, 0.03f / kPileStretch, 0.22f},
              {0.35f, 0.25f, 0.15f, 1.f});
  // Size and offset are divided by the stretch because the scale set next multiplies them again.
  // With a stretch of 2, a thickness of 0.015 comes out as 0.03. The offset lowers the plate, so
  // that the holder's origin, where the pile starts, is not inside it.
  holder.offset = {0.f, -0.03f / kPileStretch, 0.f};
  holder.GetTransform().SetLocalScale({1.f, kPileStretch, 1.f});
  skin._stackHolder = &holder.Object();
  // The hand position differs from figure to figure, so the weapons can be added only once the
  // anchors are known.
  AddWeapons(s, skin, anchors.hand);
  return skin;
}

}  // namespace content
