/*
 * Builds a capsule as a tree of scene objects under one root, along with the spots and signs that
 * sell, upgrade and lock it. BuildCapsule adds the Capsule component first, since the two model
 * builders read a height from it and store the parts they make in its fields. It then builds the
 * upgrade spot and its lock below the root, the purchase spot outside it, and switches the root
 * off last. BuildCapsulesHandler takes the finished builds and lists their purchase spots and
 * signs by capsule order. Both kinds of lock stand on the same sign from BuildLockSign, with a
 * different component added to it.
 */
#include "content/CapsuleBuilder.h"

#include "base/CapsulesHandler.h"
#include "base/LockCapsule.h"
#include "base/LockSpot.h"
#include "base/PlacePurchase.h"
#include "base/PlaceUpgrade.h"
#include "combat/Capsule.h"
#include "content/MaterialSlotMirror.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

const glm::vec4 kMetal{0.62f, 0.66f, 0.72f, 1.f};
const glm::vec4 kDarkMetal{0.32f, 0.35f, 0.4f, 1.f};
// The alpha of 0.32 is what lets the smoke and the back pillar show through the pod.
const glm::vec4 kGlass{0.7f, 0.9f, 1.f, 0.32f};
const glm::vec4 kStone{0.42f, 0.36f, 0.5f, 1.f};
// The glass pod's centre above the glass object: raised to its local height of -0.11 it spans
// the pod from the pedestal's top to the cap; lowered to -1.65 it hides in the pedestal.
constexpr float kGlassCentre = 1.35f;
// Shared by the pedestal's mesh and the spawn point, so a change moves both together. The mesh is
// placed by its centre, hence the half height where the pedestal is built.
constexpr float kPedestalHeight = 0.55f;
// The smoke's pivot: its local height runs from -1.7 to 0.2 during a production, which takes
// it from the floor up to the top of the pod.
constexpr float kSmokePivotHeight = 1.7f;

// `at` is local to the parent. The size goes to the renderer and not to the transform, so anything
// later hung below a part keeps its own scale. The returned renderer lets a caller keep a part
// whose look changes, as the cap does.
engine::MeshRenderer& Part(engine::World& world, engine::SceneObject& parent, const char* name,
                           Mesh mesh, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                           bool shadow = false) {
  engine::SceneObject& o = world.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  auto& look = o.AddComponent<engine::MeshRenderer>();
  look.mesh = mesh;
  look.scale = size;
  look.materials = {engine::Material{name, color}};
  look.castShadow = shadow;
  return look;
}

// The settings are copied into the effect, so a caller can go on changing its own struct for the
// next effect, as PortalModel does to turn the glow into the sparks.
engine::ParticleEffect& Effect(engine::World& world, engine::SceneObject& parent, const char* name,
                               glm::vec3 at, const engine::ParticleEffectSettings& settings) {
  engine::SceneObject& o = world.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  auto& fx = o.AddComponent<engine::ParticleEffect>();
  fx.settings = settings;
  return fx;
}

// The glass capsule; returns its parts through `capsule`.
engine::SceneObject& CapsuleModel(engine::World& world, engine::SceneObject& root,
                                  Capsule& capsule) {
  engine::SceneObject& model = world.CreateObject("CapsuleModel", &root.GetTransform());
  Part(world, model, "Pedestal", Mesh::Cylinder, {0.f, kPedestalHeight / 2.f, 0.f},
       {1.6f, kPedestalHeight, 1.6f}, kDarkMetal, true);
  Part(world, model, "PedestalRim", Mesh::Cylinder, {0.f, kPedestalHeight, 0.f},
       {1.25f, 0.05f, 1.25f}, kMetal);
  Part(world, model, "Pillar", Mesh::Box, {0.f, 1.3f, 0.72f}, {0.3f, 2.3f, 0.22f}, kDarkMetal);
  // This renderer is the one coloured part the capsule keeps a handle to; the other parts of the
  // model are left with the colours given here.
  capsule._capsuleModel = &Part(world, model, "Cap", Mesh::Cylinder, {0.f, 2.28f, 0.f},
                                {1.45f, 0.32f, 1.45f}, {0.3f, 0.6f, 1.f, 1.f});
  Part(world, model, "CapDome", Mesh::Sphere, {0.f, 2.46f, 0.f}, {1.0f, 0.35f, 1.0f}, kMetal);
  Part(world, model, "CapLight", Mesh::Sphere, {0.f, 2.66f, 0.f}, glm::vec3(0.2f),
       {1.f, 0.95f, 0.6f, 1.f});

  // The object that moves and the mesh drawn are kept apart: only the local height changes, while
  // the offset holds the pod in place above it. Raised to -0.11, the pod's centre is at 1.35 -
  // 0.11 = 1.24; lowered to -1.65, it is at -0.30, below the floor.
  engine::SceneObject& glass = world.CreateObject("Glass", &model.GetTransform());
  glass.GetTransform().SetLocalPosition({0.f, capsule._yGlassUpPos, 0.f});
  auto& pod = glass.AddComponent<engine::MeshRenderer>();
  pod.mesh = Mesh::Capsule;
  pod.scale = {1.1f, 0.85f, 1.1f};
  pod.offset = {0.f, kGlassCentre, 0.f};
  pod.materials = {engine::Material{"Glass", kGlass}};
  capsule._capsuleGlass = &glass;

  engine::SceneObject& pivot = world.CreateObject("SmokePivot", &model.GetTransform());
  pivot.GetTransform().SetLocalPosition({0.f, kSmokePivotHeight, 0.f});
  engine::ParticleEffectSettings smoke;
  smoke.looping = true;
  // About 30 x 1.1 = 33 puffs are alive at a time, well under the cap of 60. A higher rate or a
  // longer lifetime has to keep that product below maxParticles.
  smoke.emissionRate = 30.f;
  // Soft puffs that swell as they rise inside the glass.
  smoke.lifetime = 1.1f;
  smoke.shape = engine::EmitShape::Dome;
  smoke.startSpeed = 0.3f;
  smoke.startSize = 0.26f;
  smoke.sizeJitter = 0.4f;
  smoke.endSize = 1.6f;
  smoke.gravity = -0.5f;  // it rises
  smoke.color = {1.f, 1.f, 1.f, 1.f};
  smoke.endColor = {0.8f, 0.85f, 0.95f, 1.f};
  smoke.maxParticles = 60;
  // The start at -1.7 cancels the pivot's height of 1.7, so the smoke begins at floor level. It is
  // left switched off until a production needs it.
  engine::ParticleEffect& smokeFx = Effect(world, pivot, "Smoke", {0.f, -1.7f, 0.f}, smoke);
  smokeFx.Object().SetActive(false);
  capsule._smokeFX = &smokeFx;
  return model;
}

// The portal; returns its parts through `capsule`.
engine::SceneObject& PortalModel(engine::World& world, engine::SceneObject& root,
                                 Capsule& capsule) {
  engine::SceneObject& model = world.CreateObject("PortalModel", &root.GetTransform());
  Part(world, model, "Slab", Mesh::Cylinder, {0.f, 0.08f, 0.f}, {2.0f, 0.16f, 1.2f}, kStone, true);
  // The ring stands upright, facing the camera's side; the swirl pokes out of both faces.
  engine::SceneObject& ring = world.CreateObject("PortalRing", &model.GetTransform());
  // Turning the ring by 90 degrees lays the cylinder's axis along z, so the y of each scale below
  // becomes a depth. The swirl inherits the turn as a child: 0.22 deep against the rim's 0.18, it
  // stands out by 0.02 on either face, and its width of 1.6 leaves the 2.1 wide rim visible around
  // it.
  ring.GetTransform().SetLocalPosition({0.f, 1.25f, 0.f});
  ring.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  auto& rim = ring.AddComponent<engine::MeshRenderer>();
  rim.mesh = Mesh::Cylinder;
  rim.scale = {2.1f, 0.18f, 2.1f};
  rim.materials = PortalMaterials();
  capsule._portalRenderer = &rim;
  engine::SceneObject& swirlObject = world.CreateObject("PortalSwirl", &ring.GetTransform());
  auto& swirl = swirlObject.AddComponent<engine::MeshRenderer>();
  swirl.mesh = Mesh::Cylinder;
  swirl.scale = {1.6f, 0.22f, 1.6f};
  // Slot 1 is the swirl's entry in PortalMaterials, so this disc starts with the same material as
  // the rim's second slot. The mirror takes the rim as its source and this disc as its target,
  // because the capsule itself only gets the rim's renderer.
  swirl.materials = {rim.materials[1]};
  auto& mirror = swirlObject.AddComponent<MaterialSlotMirror>();
  mirror.source = &rim;
  mirror.target = &swirl;
  Part(world, model, "Keystone", Mesh::Box, {0.f, 2.35f, 0.f}, {0.4f, 0.3f, 0.3f}, kStone);

  engine::ParticleEffectSettings glow;
  glow.looping = true;
  glow.emissionRate = 40.f;
  glow.lifetime = 0.6f;
  glow.startSpeed = 1.1f;
  glow.startSize = 0.14f;
  glow.mesh = engine::MeshRenderer::Mesh::Box;
  glow.spin = 1.5f;
  glow.endSize = 0.f;
  glow.palette = {glm::vec4{0.95f, 0.8f, 1.f, 1.f}, glm::vec4{0.7f, 0.45f, 1.f, 1.f},
                  glm::vec4{1.f, 1.f, 1.f, 1.f}, glm::vec4{1.f, 0.6f, 0.9f, 1.f}};
  // Has to match the number of colours in the palette above.
  glow.paletteSize = 4;
  glow.maxParticles = 40;
  engine::ParticleEffect& fx = Effect(world, model, "PortalFX", {0.f, 1.25f, -0.2f}, glow);
  engine::ParticleEffectSettings sparks = glow;
  sparks.emissionRate = 18.f;
  sparks.lifetime = 1.f;
  sparks.startSpeed = 0.5f;
  sparks.gravity = -0.8f;
  // The sparks start as a copy of the glow, so the four palette colours come along; a size of 0
  // leaves them out in favour of the colour pair below.
  sparks.paletteSize = 0;
  sparks.color = {1.f, 1.f, 0.7f, 1.f};
  sparks.endColor = {1.f, 0.7f, 0.95f, 1.f};
  sparks.playOnAwake = true;
  // Hanging the sparks below the glow's object means that one switch, the SetActive just after,
  // turns both effects on and off. Their height is 1.25 - 0.9 = 0.35 above the slab's floor.
  Effect(world, fx.Object(), "PortalSparks", {0.f, -0.9f, 0.f}, sparks);
  fx.Object().SetActive(false);
  capsule._portalFX = &fx;
  // The capsule model is left active and the portal is not, so a new capsule shows just one of its
  // two looks.
  model.SetActive(false);
  return model;
}

}  // namespace

// The order matters: slot 0 is the rim and slot 1 the swirl, and PortalModel reads the swirl by
// that index.
std::vector<engine::Material> PortalMaterials() {
  return {engine::Material{"PortalRim", kStone},
          engine::Material{"PortalSwirl", {0.6f, 0.3f, 0.95f, 1.f}}};
}

// `at` is a world position even when a parent is given, because SetPosition is called after the
// parenting. BuildCapsule relies on this to put the upgrade's sign on its spot although the root
// is moved and turned.
LockSign BuildLockSign(engine::World& world, const std::string& name, glm::vec3 at,
                       engine::Transform* parent) {
  engine::SceneObject& o = world.CreateObject(name, parent);
  o.GetTransform().SetPosition(at);
  Part(world, o, "LockPatch", Mesh::Box, {0.f, 0.01f, 0.f}, {1.6f, 0.02f, 1.6f},
       {0.25f, 0.25f, 0.28f, 1.f});
  Part(world, o, "LockBody", Mesh::Box, {0.f, 0.5f, 0.f}, {0.6f, 0.5f, 0.22f},
       {0.9f, 0.68f, 0.2f, 1.f}, true);
  Part(world, o, "LockShackle", Mesh::Capsule, {0.f, 0.85f, 0.f}, {0.4f, 0.22f, 0.1f},
       {0.7f, 0.72f, 0.76f, 1.f});
  // The body is 0.22 deep, so its front face lies at z = -0.11; the keyhole spans -0.13 to -0.11
  // and sits just in front of it, on the camera's side.
  Part(world, o, "LockKeyhole", Mesh::Box, {0.f, 0.47f, -0.12f}, {0.08f, 0.18f, 0.02f},
       {0.15f, 0.1f, 0.05f, 1.f});
  engine::SceneObject& hintObject = world.CreateObject("LockHint", &o.GetTransform());
  hintObject.GetTransform().SetLocalPosition({0.f, 1.4f, 0.f});
  LockSign sign;
  sign.object = &o;
  // The hint is styled here but gets no words; it is handed on so that the lock component can
  // write them.
  sign.hint = &hintObject.AddComponent<engine::Text>();
  sign.hint->fontSize = 40.f;
  sign.hint->bold = true;
  sign.hint->color = {1.f, 0.97f, 0.85f, 1.f};
  return sign;
}

CapsuleBuild BuildCapsule(engine::World& world, const CapsuleSetup& setup) {
  CapsuleBuild build;
  engine::SceneObject& root = world.CreateObject(setup.name);
  root.GetTransform().SetPosition(setup.at);
  root.GetTransform().SetLocalEulerAngles({0.f, setup.turnDegrees, 0.f});
  build.root = &root;
  // Has to come before the models: CapsuleModel reads the glass height from this component, and
  // both model builders store their parts in it.
  Capsule& capsule = root.AddComponent<Capsule>();
  build.capsule = &capsule;
  capsule._capsuleName = setup.name;
  capsule._monsterType = setup.monsterType;
  capsule._delay = setup.delay;
  capsule._capsule = &CapsuleModel(world, root, capsule);
  capsule._portal = &PortalModel(world, root, capsule);
  engine::SceneObject& spawn = world.CreateObject("SpawnPos", &root.GetTransform());
  // Local to the root, at the pedestal's top, so the spawn point follows the capsule's place and
  // turn.
  spawn.GetTransform().SetLocalPosition({0.f, kPedestalHeight, 0.f});
  capsule._spawnPos = &spawn;

  // The upgrade spot and its lock belong to the capsule: they appear when it is bought.
  // Refused costs (logged) leave the capsule at its level, without an upgrade spot.
  PlaceUpgrade* upgrade =
      BuildUpgradeSpot(world, setup.upgrade, setup.upgradeCosts, setup.upgradeNameDisplay);
  // Below the root, the spot is hidden and shown together with the capsule. Without a spot the
  // pointer stays null here, in the build and in the capsule, so users of any of them have to
  // check it.
  if (upgrade) upgrade->GetTransform().SetParent(&root.GetTransform(), true);
  build.upgradeSpot = upgrade;
  capsule._placeUpgrade = upgrade;
  LockSign upgradeSign =
      BuildLockSign(world, setup.name + "UpgradeLock", setup.upgrade.at, &root.GetTransform());
  auto& upgradeLock = upgradeSign.object->AddComponent<LockCapsule>();
  upgradeLock._capsuleUpgrade = true;
  upgradeLock._capsuleIndex = setup.capsuleIndex;
  if (upgrade) upgradeLock._capsuleUpgradePlace = &upgrade->Object();
  upgradeLock._hintDisplay = upgradeSign.hint;
  upgradeSign.object->SetActive(false);  // the capsule shows it when the base level is too low
  build.upgradeLock = &upgradeLock;
  capsule._lock = &upgradeLock;

  // A copy, because the place and the object sold are filled in here while the setup stays const.
  SpotSetup purchase = setup.purchase;
  // The place has to be settled before the lock sign is built below, which uses the same point. An
  // exact origin cannot be asked for unless the capsule itself stands there.
  if (purchase.at == glm::vec3(0.f)) purchase.at = setup.at;
  purchase.sold = &root;
  PlacePurchase& spot = BuildPurchaseSpot(world, purchase);
  build.purchaseSpot = &spot;
  if (setup.lockedPurchase) {
    LockSign sign = BuildLockSign(world, setup.name + "Locked", purchase.at);
    // Indices 1 to 3 become 0 to 2. Index 0 would give -1, so the first capsule must not be set up
    // with `lockedPurchase`.
    auto& lock = sign.object->AddComponent<LockCapsule>();
    // Locks on purchase spots count the lockable capsules, the second capsule being 0.
    lock._capsuleIndex = setup.capsuleIndex - 1;
    lock._hintDisplay = sign.hint;
    build.lockedSign = sign.object;
    // The spot and the sign share one place, so only one of them may show at a time.
    spot.Object().SetActive(false);
  }
  // Done last, once the whole tree exists. The purchase spot was not put below the root, so it
  // stays visible and can sell the hidden capsule.
  root.SetActive(false);
  return build;
}

// Adds one entry per capsule to both lists, null where there is nothing, so that an index means
// the same capsule in each. An unlocked first capsule therefore still takes index 0 of the locked
// signs; skipping it would shift the others by one.
CapsulesHandler& BuildCapsulesHandler(engine::World& world,
                                      const std::vector<CapsuleBuild>& capsules,
                                      PlaceUpgrade& base) {
  auto& handler = world.CreateObject("CapsulesHandler").AddComponent<CapsulesHandler>();
  handler._monstersBaseUpgrade = &base;
  for (const CapsuleBuild& c : capsules) {
    handler._capsulesPurchaseSpot.emplace_back(c.purchaseSpot ? &c.purchaseSpot->Object()
                                                              : nullptr);
    handler._capsulesLockedSpot.emplace_back(c.lockedSign);
  }
  return handler;
}

// Only wires the sign to the object; it does not switch `spotLocked` off itself.
// BuildCapsulePlayer, for one, deactivates its root before calling this.
LockSpot& BuildLockSpot(engine::World& world, const std::string& name, glm::vec3 at,
                        engine::ObjectRef spotLocked, int requiredBaseLevel) {
  LockSign sign = BuildLockSign(world, name, at);
  auto& lock = sign.object->AddComponent<LockSpot>();
  lock._spotLocked = spotLocked;
  lock._requiredBaseLevel = requiredBaseLevel;
  lock._hintDisplay = sign.hint;
  return lock;
}

}  // namespace content
