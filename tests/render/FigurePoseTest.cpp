#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorEventReceiver.h"
#include "engine/render/MeshRenderer.h"
#include "render/FigurePose.h"
#include "render/SceneReader.h"
#include "tests/render/FontFixture.h"

using engine::MeshRenderer;
using render::FigurePose;

namespace {

constexpr size_t kCapsule = size_t(MeshRenderer::Mesh::Capsule);
constexpr size_t kSphere = size_t(MeshRenderer::Mesh::Sphere);
constexpr size_t kBox = size_t(MeshRenderer::Mesh::Box);

// Notes where the figure's head is drawn at each footfall, as the renderer would draw it
// right after the frame that raised it.
class StepRecorder : public engine::Component, public engine::AnimatorEventReceiver {
 public:
  void OnAnimationEvent(std::string_view name) override { steps.emplace_back(name); }
  std::vector<std::string> steps;
};

// A figure facing world +x (turned a quarter to the right) at (2, 0, 3): an animator on the
// root, a capsule body standing on the ground and a head on top; a crate beside it that no
// animator moves.
class FigurePoseTest : public render_test::FontFixture {
 protected:
  FigurePoseTest() {
    rt.GetScreen().SetSize(540, 960);
    engine::World& world = rt.GetWorld();
    figure = &world.CreateObject("Figure");
    figure->GetTransform().SetPosition({2.f, 0.f, 3.f});
    figure->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
    animator = &figure->AddComponent<engine::Animator>();
    animator->stepPeriod = 1.f;
    steps = &figure->AddComponent<StepRecorder>();
    engine::SceneObject& body = world.CreateObject("Body", &figure->GetTransform());
    body.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    auto& bodyMesh = body.AddComponent<MeshRenderer>();
    bodyMesh.mesh = MeshRenderer::Mesh::Capsule;
    bodyMesh.castShadow = true;
    engine::SceneObject& head = world.CreateObject("Head", &body.GetTransform());
    head.GetTransform().SetLocalPosition({0.f, 1.4f, 0.f});
    head.AddComponent<MeshRenderer>().mesh = MeshRenderer::Mesh::Sphere;
    engine::SceneObject& crate = world.CreateObject("Crate");
    crate.GetTransform().SetPosition({-2.f, 0.5f, 0.f});
    crate.AddComponent<MeshRenderer>();
    rt.Tick(0.0);  // starts everything at the state's first moment
  }

  const render::DrawList& Read() {
    reader.Read(rt.GetWorld(), rt.GetScreen(), list);
    return list;
  }
  glm::vec3 Head() { return glm::vec3(Read().opaque[kSphere].at(0).model[3]); }
  glm::mat4 Body() { return Read().opaque[kCapsule].at(0).model; }
  // The lowest point of the drawn body: the centre less the half extents its axes reach down.
  float BodyBottom() {
    const glm::mat4 m = Body();
    const glm::vec3 half = MeshRenderer::HalfExtents(MeshRenderer::Mesh::Capsule);
    float reach = 0.f;
    for (int axis = 0; axis < 3; ++axis) reach += std::abs(m[axis].y) * half[axis];
    return m[3].y - reach;
  }
  static MeshRenderer& Shape(engine::World& world, const char* name, glm::vec3 at) {
    engine::SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& mesh = o.AddComponent<MeshRenderer>();
    mesh.scale = glm::vec3(0.1f);
    return mesh;
  }
  void Run(float seconds, float step = 0.05f) {
    for (float t = 0.f; t < seconds - 1e-4f; t += step) rt.Tick(step);
  }

  engine::Runtime rt;
  render::RenderSettings settings;
  render::SceneReader reader{*atlas, settings};
  render::DrawList list;
  engine::SceneObject* figure = nullptr;
  engine::Animator* animator = nullptr;
  StepRecorder* steps = nullptr;
};

TEST_F(FigurePoseTest, StandingStillTheFigureBreathesOnItsFeetAndNothingElseMoves) {
  // A quarter of a breath in, then half a breath on: fully in, then fully out.
  Run(FigurePose::kBreathPeriod / 4, FigurePose::kBreathPeriod / 8);
  const glm::mat4 in = Body();
  const glm::vec3 headIn = Head();
  Run(FigurePose::kBreathPeriod / 2, FigurePose::kBreathPeriod / 8);
  const glm::mat4 out = Body();
  const glm::vec3 headOut = Head();

  EXPECT_GT(headIn.y, headOut.y + 0.05f);              // taller breathing in
  EXPECT_GT(glm::length(out[0]), glm::length(in[0]));  // and narrower
  EXPECT_NEAR(BodyBottom(), 0.f, 1e-4f);               // feet stay on the ground
  EXPECT_NEAR(headIn.x, 2.f, 1e-4f);                   // straight up, no sway
  EXPECT_NEAR(headIn.z, 3.f, 1e-4f);

  // The crate has no animator above it, and the scene itself is untouched.
  EXPECT_EQ(glm::vec3(Read().opaque[kBox].at(0).model[3]), glm::vec3(-2.f, 0.5f, 0.f));
  EXPECT_EQ(figure->GetTransform().Position(), glm::vec3(2.f, 0.f, 3.f));
  EXPECT_EQ(figure->GetTransform().LocalScale(), glm::vec3(1.f));
}

TEST_F(FigurePoseTest, WalkingBobsDownOnEachFootfallAndSwaysOverTheFootThatIsDown) {
  struct Case {
    const char* name;
    void (*start)(engine::Animator&);
  };
  const Case cases[] = {
      {"moving", [](engine::Animator& a) { a.SetBool("moving", true); }},
      {"Run state", [](engine::Animator& a) { a.Play("Run"); }},
      {"Walk state", [](engine::Animator& a) { a.Play("Walk"); }},
  };
  // The figure faces +x, so its right is world -z.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    animator->SetBool("moving", false);
    animator->Play("Idle");
    rt.Tick(0.0);
    c.start(*animator);
    steps->steps.clear();
    float heights[4], sides[4];
    for (int quarter = 0; quarter < 4; ++quarter) {
      rt.Tick(0.25);                         // a quarter of the one-second walking cycle
      heights[quarter] = Body()[3].y - 1.f;  // the body's centre over where it stands
      sides[quarter] = Head().z - 3.f;
    }
    if (animator->GetBool("moving")) {
      EXPECT_EQ(steps->steps, (std::vector<std::string>{"RightStep", "LeftStep"}));
    }
    // On the ground at the right (a quarter) and the left (three quarters) footfall, up between.
    EXPECT_NEAR(heights[0], 0.f, 0.02f);  // the lean and the sway lower it a little
    EXPECT_NEAR(heights[2], 0.f, 0.02f);
    EXPECT_GT(heights[1], FigurePose::kBobHeight * 0.9f);
    EXPECT_GT(heights[3], FigurePose::kBobHeight * 0.9f);
    EXPECT_LT(sides[0], -0.05f) << "over the right foot at the right footfall";
    EXPECT_GT(sides[2], 0.05f) << "over the left foot at the left footfall";
    EXPECT_GT(Head().x, 2.1f) << "leaning forward";
  }
}

TEST_F(FigurePoseTest, AttacksLungeForwardOverTheirFirstPartThenStandBack) {
  const glm::vec3 rest = Head();
  const float restHeight = glm::length(glm::vec3(Body()[1]));
  for (const char* attack : {"Attack", "Attack2", "Attack3", "Attack4"}) {
    SCOPED_TRACE(attack);
    animator->SetTrigger(attack);
    rt.Tick(0.0);
    // The lunge peaks at 30% of its part of the state's one-second loop.
    rt.Tick(FigurePose::kAttackPart * 0.3f);
    const glm::vec3 lunge = Head();
    EXPECT_GT(lunge.x, rest.x + 0.6f) << "the head leans and steps the way the figure faces";
    EXPECT_NEAR(lunge.z, rest.z, 1e-3f);
    EXPECT_LT(lunge.y, rest.y);
    EXPECT_LT(glm::length(glm::vec3(Body()[1])), restHeight * 0.95f) << "squashed by the blow";
    rt.Tick(FigurePose::kAttackPart);
    EXPECT_NEAR(Head().x, rest.x, 1e-3f) << "back once the part is over";
  }
  for (const char* other : {"Attacker", "Attack5", "Attack1"}) {
    animator->SetTrigger(other);
    rt.Tick(0.0);
    rt.Tick(FigurePose::kAttackPart * 0.3f);
    EXPECT_NEAR(Head().x, rest.x, 1e-3f) << other << " is no attack";
  }
}

TEST_F(FigurePoseTest, DyingFallsOntoTheRightSideAndStaysDown) {
  animator->SetBool("moving", true);  // the fall wins over a walk still set
  animator->SetTrigger("Die");
  rt.Tick(0.0);
  rt.Tick(FigurePose::kFallPart * 0.5f);
  const float halfway = Head().y;
  rt.Tick(FigurePose::kFallPart * 0.5f);
  const auto down = [this] {
    const glm::mat4 body = Body();
    // The body's long axis lies flat, the head to the figure's right (world -z), on the ground.
    EXPECT_NEAR(glm::normalize(glm::vec3(body[1])).y, 0.f, 1e-3f);
    EXPECT_LT(Head().z, 3.f - 2.f);
    EXPECT_NEAR(BodyBottom(), 0.f, 1e-3f);
  };
  down();
  EXPECT_GT(halfway, Head().y + 0.5f);  // on its way down, not dropped at once
  // The blob shadow lies under the fallen body: long across the figure, short along it.
  const std::vector<render::SpriteVertex>& shadow = Read().shadows;
  ASSERT_EQ(shadow.size(), 4u);
  EXPECT_GT(shadow[2].position.z - shadow[0].position.z,
            shadow[2].position.x - shadow[0].position.x);
  Run(3.f, 0.25f);
  down();
}

TEST_F(FigurePoseTest, AFigureAndWhatItCarriesCastOneShadow) {
  // A pile of pickups on the figure's back, each of which casts a shadow on the floor.
  engine::SceneObject& holder = rt.GetWorld().CreateObject("Holder", &figure->GetTransform());
  holder.GetTransform().SetLocalPosition({0.f, 0.5f, -0.8f});
  for (int i = 0; i < 6; ++i) {
    engine::SceneObject& item = rt.GetWorld().CreateObject("Item", &holder.GetTransform());
    item.GetTransform().SetLocalPosition({0.f, 0.1f * float(i), 0.f});
    auto& mesh = item.AddComponent<MeshRenderer>();
    mesh.scale = {0.3f, 0.1f, 0.2f};
    mesh.castShadow = true;
  }
  Shape(rt.GetWorld(), "Loose", {-3.f, 0.05f, 0.f}).castShadow = true;
  const std::vector<render::SpriteVertex>& shadows = Read().shadows;
  ASSERT_EQ(shadows.size(), 2u * 4u) << "one for the figure and its pile, one for the loose one";
  // The figure's comes last, as strong as one shadow, and reaches behind it over the pile
  // (its back is world -x).
  const render::SpriteVertex& corner = shadows[4];
  EXPECT_FLOAT_EQ(corner.color.a, settings.shadowColor.a);
  EXPECT_LT(corner.position.x, 2.f - 0.8f);
}

TEST_F(FigurePoseTest, AnInnerFigureMovesWithTheOuterOnesPose) {
  // A figure riding on the head: its own breath, and the outer figure's fall.
  engine::SceneObject& head = rt.GetWorld().CreateObject("Rider", &figure->GetTransform());
  head.GetTransform().SetLocalPosition({0.f, 4.f, 0.f});
  head.AddComponent<engine::Animator>();
  head.AddComponent<MeshRenderer>().mesh = MeshRenderer::Mesh::Box;
  animator->SetTrigger("Die");
  rt.Tick(0.0);
  rt.Tick(1.f);
  const glm::vec3 rider = glm::vec3(Read().opaque[kBox].at(1).model[3]);
  EXPECT_LT(rider.y, 1.f) << "fallen with the outer figure";
  EXPECT_LT(rider.z, 3.f - 3.f);
}

}  // namespace
