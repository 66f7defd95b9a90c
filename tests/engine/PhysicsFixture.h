/*
 * Gives physics tests a running world and short helpers to fill it. A test builds an object with a
 * shape helper, adds a body or a HookLog if it needs one, and advances time with Frames; hooks
 * fired meanwhile append strings to the journal, which Count searches. The logs hold plain
 * pointers into the fixture, and layer names are borrowed for the fixture's lifetime.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Records the physics hooks its object receives, as "tag:hook:other".
struct HookLog : Component {
  std::vector<std::string>* journal = nullptr;
  std::vector<Contact>* contacts = nullptr;
  std::string tag;
  void Note(const char* hook, const std::string& other) {
    if (journal) journal->push_back(tag + ":" + hook + ":" + other);
  }
  void OnZoneEnter(Collider& other) override { Note("enter", other.Object().Name()); }
  void OnZoneStay(Collider& other) override { Note("stay", other.Object().Name()); }
  void OnZoneExit(Collider& other) override { Note("exit", other.Object().Name()); }
  void OnContact(const Contact& c) override {
    // A contact without a collider comes from the floor plane, so a log tagged "pickup" then notes
    // "pickup:contact:floor".
    Note("contact", c.collider ? c.collider->Object().Name() : std::string("floor"));
    if (contacts) contacts->push_back(c);
  }
};

// A runtime with helpers to lay out colliders and bodies.
class PhysicsFixture : public ::testing::Test {
 protected:
  // Declared before the runtime: its teardown still reports zone exits into them.
  std::vector<std::string> journal;
  std::vector<Contact> contacts;
  Runtime rt;

  static constexpr int kGround = 8;
  static constexpr int kItems = 9;
  static constexpr int kUnits = 10;

  PhysicsFixture() {
    // The layer table is process-wide: take the names over for the test and give them back.
    for (int i = 0; i < 32; ++i) {
      // Saved before it is blanked, so the destructor can restore it. Blanking keeps a name from
      // standing on two layers once it is defined again below.
      _savedLayers[i] = Layers::LayerToName(i);
      if (_savedLayers[i] == "Ground" || _savedLayers[i] == "Items" || _savedLayers[i] == "Units")
        Layers::Define(i, "");
    }
    Layers::Define(kGround, "Ground");
    Layers::Define(kItems, "Items");
    Layers::Define(kUnits, "Units");
  }
  // This body runs before the members are destroyed, so the names are already restored while the
  // runtime shuts down.
  ~PhysicsFixture() override {
    for (int i = 0; i < 32; ++i) Layers::Define(i, _savedLayers[i]);
  }

  World& W() { return rt.GetWorld(); }
  Physics& P() { return rt.GetPhysics(); }

  SceneObject& Sphere(const std::string& name, glm::vec3 pos, float radius, int layer = 0,
                      bool trigger = false) {
    // Held open until the return, so that place, layer and shape are set before the batch closes;
    // Box and Capsule do the same.
    CreationBatch batch(W());
    SceneObject& o = W().CreateObject(name);
    o.GetTransform().SetPosition(pos);
    o.SetLayer(layer);
    auto& c = o.AddComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return o;
  }
  SceneObject& Box(const std::string& name, glm::vec3 pos, glm::vec3 size, int layer = 0,
                   bool trigger = false) {
    CreationBatch batch(W());
    SceneObject& o = W().CreateObject(name);
    o.GetTransform().SetPosition(pos);
    o.SetLayer(layer);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  SceneObject& Capsule(const std::string& name, glm::vec3 pos, float radius, float height,
                       int layer = 0, bool trigger = false) {
    CreationBatch batch(W());
    SceneObject& o = W().CreateObject(name);
    o.GetTransform().SetPosition(pos);
    o.SetLayer(layer);
    auto& c = o.AddComponent<CapsuleCollider>();
    c.radius = radius;
    c.height = height;
    c.isTrigger = trigger;
    return o;
  }
  // A ground slab whose top face is at height `top`.
  SceneObject& GroundBox(float top = 0.f, glm::vec3 size = {40.f, 2.f, 40.f}) {
    // The centre lies half the thickness below the top: top 0 with a height of 2 puts it at -1.
    return Box("ground", {0.f, top - size.y * 0.5f, 0.f}, size, kGround);
  }
  // Call it after a shape helper, so the collider is already there when the body is added.
  RigidBody& Body(SceneObject& o) { return o.AddComponent<RigidBody>(); }
  HookLog& Log(SceneObject& o, const std::string& tag) {
    auto& log = o.AddComponent<HookLog>();
    log.journal = &journal;
    log.contacts = &contacts;
    log.tag = tag;
    return log;
  }
  void Frames(int n) {
    // A frame of 1/60 s runs one fixed physics step, so Frames(60) is one second.
    for (int i = 0; i < n; ++i) rt.Tick(1.0 / 60.0);
  }
  // Matches whole entries only and counts from the start of the test, since the fixture never
  // clears the journal.
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }

 private:
  std::string _savedLayers[32];
};

}  // namespace physics_test
