/*
 * Checks the lists of mesh instances and quads that SceneReader makes of a world, without drawing
 * anything. A test builds objects, reads the world into one shared DrawList and looks at counts,
 * positions and colours; a quad takes four vertices, so many sizes are multiples of four. The
 * reader lives as long as its test, so later reads also exercise what it kept from earlier ones.
 * Where fixed numbers would not do, the expected value comes from the engine's own rectangle or
 * from a fresh reader given the same scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/fx/LightningLine.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/SceneReader.h"
#include "render/SpriteShape.h"
#include "tests/render/FontFixture.h"

using engine::MeshRenderer;
using render::DrawList;
using render::SceneReader;

namespace {

constexpr size_t kBox = size_t(MeshRenderer::Mesh::Box);
constexpr size_t kSphere = size_t(MeshRenderer::Mesh::Sphere);

// Each test gets its own runtime, reader and list, since googletest makes a new fixture object per
// test. Within a test they are shared, so changes to the world or to settings between two reads
// reach the same reader.
class SceneReaderTest : public render_test::FontFixture {
 protected:
  SceneReaderTest() { rt.GetScreen().SetSize(540, 960); }

  // The position is set after parenting and in world space, so a child given {0, 1, 3} under a
  // figure at {0, 0, 3} ends up 1 above the figure. Tests go on to edit materials[0], which relies
  // on a new renderer having a material from the start.
  MeshRenderer& Shape(const char* name, MeshRenderer::Mesh mesh, glm::vec3 at,
                      engine::Transform* parent = nullptr) {
    engine::SceneObject& o = rt.GetWorld().CreateObject(name, parent);
    o.GetTransform().SetPosition(at);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    return r;
  }
  // With both anchors and the pivot at the bottom-left corner, the anchored position is the lower
  // corner and the size delta the whole size: min {10, 10} and max {110, 30} give a 100 x 20
  // rectangle. Both corners count from the corner of the parent element, or of the screen for a
  // root.
  engine::SceneObject& Element(const char* name, glm::vec2 min, glm::vec2 max,
                               engine::Transform* parent = nullptr) {
    engine::SceneObject& o = rt.GetWorld().CreateObject(name, parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = min;
    rect.sizeDelta = max - min;
    return o;
  }
  // Hands out the one shared list, so a reference from an earlier call shows the new contents
  // after the next. Check or copy what is needed before reading again.
  const DrawList& Read() {
    reader.Read(rt.GetWorld(), rt.GetScreen(), list);
    return list;
  }

  engine::Runtime rt;
  render::RenderSettings settings;
  // Declared after settings because members are made in that order and the reader is given them
  // here. Tests alter settings later and expect the next read to follow.
  SceneReader reader{*atlas, settings};
  DrawList list;
};

// Eight shapes are made and four are read: a, b and red as boxes, ball as a sphere. Each of the
// others is left out for a different reason, so one lost check shows up as a wrong count.
TEST_F(SceneReaderTest, MeshesAreBatchedByKindAndOnlyWhatShowsIsRead) {
  Shape("a", MeshRenderer::Mesh::Box, {0, 0, 0});
  Shape("b", MeshRenderer::Mesh::Box, {1, 0, 0});
  Shape("ball", MeshRenderer::Mesh::Sphere, {2, 0, 0});
  Shape("hidden", MeshRenderer::Mesh::Box, {3, 0, 0}).visible = false;
  Shape("disabled", MeshRenderer::Mesh::Box, {4, 0, 0}).SetEnabled(false);
  engine::SceneObject& off = rt.GetWorld().CreateObject("off");
  Shape("under an inactive parent", MeshRenderer::Mesh::Sphere, {5, 0, 0}, &off.GetTransform());
  off.SetActive(false);
  // Alpha 0 keeps the box out of both lists; it does not count as a see-through mesh, which the
  // empty transparent list below confirms.
  Shape("clear", MeshRenderer::Mesh::Box, {6, 0, 0}).materials[0].color.a = 0.f;
  MeshRenderer& red = Shape("red", MeshRenderer::Mesh::Box, {7, 0, 0});
  red.materials = {engine::Material{"red", {1, 0, 0, 1}}, engine::Material{"second", {0, 1, 0, 1}}};

  const DrawList& d = Read();
  ASSERT_EQ(d.opaque[kBox].size(), 3u);
  EXPECT_EQ(d.opaque[kSphere].size(), 1u);
  EXPECT_TRUE(d.transparent.empty());
  EXPECT_EQ(d.opaque[kBox][2].color, glm::vec4(1, 0, 0, 1));  // the main material's colour
  EXPECT_EQ(glm::vec3(d.opaque[kBox][1].model[3]), glm::vec3(1, 0, 0));
}

TEST_F(SceneReaderTest, SeeThroughMeshesAreSortedFarToNear) {
  engine::SceneObject& cam = rt.GetWorld().CreateObject("cam");
  cam.SetTag("MainCamera");
  cam.AddComponent<engine::Camera>();
  // Made at 5, 20 and 10 so that neither the order of making nor its reverse is the sorted one; a
  // reader that skipped the sort could not pass by luck.
  for (float z : {5.f, 20.f, 10.f})
    Shape("glass", MeshRenderer::Mesh::Sphere, {0, 0, z}).materials[0].color.a = 0.5f;
  const DrawList& d = Read();
  ASSERT_EQ(d.transparent.size(), 3u);
  EXPECT_EQ(d.transparent[0].instance.model[3].z, 20.f);
  EXPECT_EQ(d.transparent[1].instance.model[3].z, 10.f);
  EXPECT_EQ(d.transparent[2].instance.model[3].z, 5.f);
  EXPECT_TRUE(d.opaque[kSphere].empty());
}

// Of four boxes two leave a shadow: unflagged did not ask for one, and far up, at height 50, is
// past the height where shadows have faded out. The low box touches the ground and the high one is
// raised 2 more, which gives a full and a fainter shadow to compare.
TEST_F(SceneReaderTest, FlaggedMeshesCastABlobShadowThatFadesWithHeight) {
  MeshRenderer& low = Shape("low", MeshRenderer::Mesh::Box, {2, 0.5f, 3});
  low.scale = {2, 1, 1};
  low.castShadow = true;
  Shape("unflagged", MeshRenderer::Mesh::Box, {0, 0.5f, 0});
  MeshRenderer& high = Shape("high", MeshRenderer::Mesh::Box, {-2, 2.5f, 0});
  high.castShadow = true;
  Shape("far up", MeshRenderer::Mesh::Box, {0, 50, 0}).castShadow = true;

  const DrawList& d = Read();
  ASSERT_EQ(d.shadows.size(), 8u);  // two quads
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 4; ++i) {
    lo = glm::min(lo, d.shadows[size_t(i)].position);
    hi = glm::max(hi, d.shadows[size_t(i)].position);
  }
  EXPECT_NEAR((lo.x + hi.x) / 2, 2.f, 1e-5f);  // right under it, on the ground
  EXPECT_NEAR((lo.z + hi.z) / 2, 3.f, 1e-5f);
  EXPECT_NEAR(lo.y, 0.01f, 1e-5f);
  EXPECT_GT(hi.x - lo.x, 2.f);  // wider than the footprint, following its shape
  EXPECT_GT(hi.z - lo.z, 1.f);
  EXPECT_LT(hi.z - lo.z, hi.x - lo.x);
  EXPECT_FLOAT_EQ(d.shadows[0].color.a, settings.shadowColor.a);
  EXPECT_LT(d.shadows[4].color.a, d.shadows[0].color.a);  // two units up: fainter
  EXPECT_GT(d.shadows[4].color.a, 0.f);
}

TEST_F(SceneReaderTest, TrailsRunFromTheFadedTailToTheFullWidthHead) {
  engine::SceneObject& o = rt.GetWorld().CreateObject("comet");
  auto& trail = o.AddComponent<engine::TrailRenderer>();
  // Longer than the 0.4 seconds ticked below, so none of the samples runs out before the count is
  // checked.
  trail.time = 1.f;
  trail.width = 0.4f;
  trail.color = {1, 0.5f, 0, 0.8f};
  for (int i = 0; i < 4; ++i) {
    o.GetTransform().SetPosition({float(i), 0, 0});
    rt.Tick(0.1);
  }
  o.GetTransform().SetPosition({3.5f, 0, 0});  // the head runs ahead of the last sample
  const DrawList& d = Read();
  ASSERT_EQ(trail.PointCount(), 4);
  ASSERT_EQ(d.trails.size(), 4u * 4u);  // four segments: three between samples, one to the head
  // In a ribbon quad corners 0 and 3 are the two sides of its start and corners 1 and 2 those of
  // its end. Of 16 vertices the last quad begins at 12, so 14 and 13 are the head's sides, one
  // width apart.
  const render::SpriteVertex& headSide = d.trails[d.trails.size() - 2];
  EXPECT_NEAR(headSide.position.x, 3.5f, 1e-4f);
  EXPECT_NEAR(headSide.color.a, 0.8f, 1e-5f);
  EXPECT_NEAR(
      glm::distance(d.trails[d.trails.size() - 2].position, d.trails[d.trails.size() - 3].position),
      0.4f, 1e-4f);
  EXPECT_LT(d.trails[0].color.a, headSide.color.a);  // the oldest sample has faded
}

TEST_F(SceneReaderTest, LinesAreDrawnAsDashesThatTheTextureOffsetShifts) {
  engine::SceneObject& o = rt.GetWorld().CreateObject("arc");
  auto& line = o.AddComponent<engine::LineRenderer>();
  line.width = 0.2f;
  line.dashLength = 1.f;
  const glm::vec3 points[] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
  line.SetPositions(points, 3);
  // A dash over the first half of each unit: [0, 0.5), [1, 1.5), [2, 2.5), [3, 3.5).
  const auto dashStarts = [&] {
    // Reads the scene anew on each call, checks that each dash is as wide as the line, and
    // collects where the dashes begin: the mean of corners 0 and 3 lies on the line itself.
    std::vector<float> starts;
    const DrawList& d = Read();
    for (size_t q = 0; q < d.trails.size(); q += 4) {
      EXPECT_NEAR(glm::distance(d.trails[q].position, d.trails[q + 3].position), 0.2f, 1e-4f);
      starts.push_back((d.trails[q].position.x + d.trails[q + 3].position.x) * 0.5f);
    }
    return starts;
  };
  std::vector<float> starts = dashStarts();
  ASSERT_EQ(starts.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(starts[i], float(i), 1e-4f);
  // The offset moves the dashes: a quarter unit towards the end for an offset of -0.25.
  line.material.textureOffset.x = -0.25f;
  starts = dashStarts();
  ASSERT_GE(starts.size(), 4u);
  EXPECT_NEAR(starts[0], 0.25f, 1e-4f);
  EXPECT_NEAR(starts[1], 1.25f, 1e-4f);
  // Points that are not numbers end the line there; a transparent line draws nothing.
  line.SetPosition(2, {std::nanf(""), 0, 0});
  // Back at no shift, the part left runs from 0 to 2 and holds the dashes at 0 and 1, hence two
  // quads.
  line.material.textureOffset.x = 0.f;
  EXPECT_EQ(dashStarts().size(), 2u);
  line.material.color.a = 0.f;
  EXPECT_TRUE(Read().trails.empty());
}

TEST_F(SceneReaderTest, BoltsZigzagBetweenTheirEndsWithinTheirJitterOnlyWhileEnabled) {
  engine::SceneObject& end = rt.GetWorld().CreateObject("victim");
  // The victim stands 4 along x from the monster at the origin, so four segments put the bends at
  // x = 1, 2 and 3, and sideways jitter shows up in y and z alone.
  end.GetTransform().SetPosition({4, 0, 0});
  engine::SceneObject& o = rt.GetWorld().CreateObject("monster");
  auto& bolt = o.AddComponent<engine::LightningLine>();
  bolt.end = &end;
  bolt.segments = 4;
  bolt.jitter = 0.3f;
  bolt.width = 0.1f;
  bolt.color = {0.7f, 0.8f, 1.f, 1.f};

  const DrawList& d = Read();
  ASSERT_EQ(d.trails.size(), 4u * 4u);
  // The ribbon starts at the monster and ends at the victim, half its width to each side.
  EXPECT_NEAR(glm::distance((d.trails[0].position + d.trails[3].position) * 0.5f, glm::vec3(0.f)),
              0.f, 1e-4f);
  EXPECT_NEAR(
      glm::distance((d.trails[13].position + d.trails[14].position) * 0.5f, glm::vec3(4, 0, 0)),
      0.f, 1e-4f);
  float largestBend = 0.f;
  // Each quad after the first starts at a bend, so k = 1 to 3 visits the three inner points and
  // leaves out the ends, which do not stray.
  for (size_t k = 1; k < 4; ++k) {
    const glm::vec3 bend = (d.trails[4 * k].position + d.trails[4 * k + 3].position) * 0.5f;
    EXPECT_NEAR(bend.x, float(k), 1e-4f);  // the bends stay on their stations along the line
    const float off = glm::length(glm::vec2(bend.y, bend.z));
    // The limit lets a bend be off by the jitter in two directions at once: 0.3 in y and 0.3 in z
    // make 0.3 * sqrt(2), about 0.424.
    EXPECT_LE(off, 0.3f * std::sqrt(2.f) + 1e-4f);
    largestBend = std::max(largestBend, off);
  }
  EXPECT_GT(largestBend, 0.f);  // jagged, not a straight line
  EXPECT_EQ(d.trails[0].color, bolt.color);

  bolt.SetEnabled(false);
  EXPECT_TRUE(Read().trails.empty());
  // Switched on again first, so the empty list after Destroy comes from the missing victim and not
  // from the disabled bolt.
  bolt.SetEnabled(true);
  rt.GetWorld().Destroy(end);
  EXPECT_TRUE(Read().trails.empty());  // no victim, no bolt
}

// Vertices 0 to 3 are the panel, 4 to 7 the bar and 8 to 11 the later root. A group's alpha
// multiplies its own object's image as well as what lies below: the panel gets 1 * 0.5, the bar
// 0.8 * 0.5 = 0.4.
TEST_F(SceneReaderTest, ScreenElementsDrawInTreeOrderWithGroupAlphaAndFill) {
  engine::SceneObject& panel = Element("panel", {0, 0}, {200, 100});
  panel.AddComponent<engine::Image>().color = {1, 0, 0, 1};
  panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  engine::SceneObject& bar = Element("bar", {10, 10}, {110, 30}, &panel.GetTransform());
  auto& fill = bar.AddComponent<engine::Image>();
  fill.color = {0, 1, 0, 0.8f};
  fill.SetFillAmount(0.25f);
  engine::SceneObject& hidden = Element("hidden", {0, 0}, {50, 50});
  hidden.AddComponent<engine::CanvasGroup>().alpha = 0.f;
  Element("child", {0, 0}, {50, 50}, &hidden.GetTransform()).AddComponent<engine::Image>();
  Element("later root", {300, 300}, {350, 350}).AddComponent<engine::Image>().color = {0, 0, 1, 1};

  const DrawList& d = Read();
  ASSERT_EQ(d.screen.size(), 12u);  // panel, its bar, the later root; nothing of the hidden one
  EXPECT_EQ(d.screen[0].color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_NEAR(d.screen[4].color.a, 0.4f, 1e-6f);
  EXPECT_EQ(d.screen[8].color, glm::vec4(0, 0, 1, 1));
  // The bar shows a quarter from the left, keeping the shape of the whole bar.
  EXPECT_FLOAT_EQ(d.screen[4].position.x, 10.f);
  // The bar is 100 wide from x = 10, so a quarter ends at 35. The shape still holds half the full
  // width, 50 and not 12.5, so the fill is a cut of the whole bar and not a small bar of its own.
  EXPECT_FLOAT_EQ(d.screen[5].position.x, 35.f);
  EXPECT_FLOAT_EQ(d.screen[4].shape.x, 50.f);
}

// The same Text component goes to either list by what its object carries: with a RectTransform it
// is screen text, with a plain transform it is world text. Each glyph is one quad, so "Fight"
// gives 5 and "+5" gives 2.
TEST_F(SceneReaderTest, TextOnAScreenElementIsScreenTextElseWorldText) {
  engine::SceneObject& label = Element("label", {0, 0}, {300, 80});
  label.AddComponent<engine::Text>().text = "Fight";
  engine::SceneObject& sign = rt.GetWorld().CreateObject("sign");
  sign.GetTransform().SetPosition({0, 2, 0});
  auto& world = sign.AddComponent<engine::Text>();
  world.text = "+5";
  world.fontSize = 100.f;  // one world unit high
  const DrawList& d = Read();
  EXPECT_EQ(d.screen.size(), 5u * 4u);
  ASSERT_EQ(d.worldText.size(), 2u * 4u);
  float lo = 1e9f, hi = -1e9f;
  for (const auto& v : d.worldText) {
    lo = std::min(lo, v.position.y);
    hi = std::max(hi, v.position.y);
    EXPECT_FLOAT_EQ(v.position.z, 0.f);  // in the object's plane
  }
  EXPECT_GT(hi - lo, 0.5f);
  EXPECT_LT(hi - lo, 1.1f);
  EXPECT_NEAR((lo + hi) / 2, 2.f, 0.2f);  // centred on the object
}

// Elements below objects that are no elements (a fighter's health bar under its body, a panel
// under a plain holder) are placed in the nearest element above them, as the engine places
// them, and the reader keeps up with elements that come, go and move between reads.
TEST_F(SceneReaderTest, ElementsBelowPlainObjectsArePlacedAsTheEngineFindsThemFromReadToRead) {
  engine::SceneObject& panel = Element("panel", {100, 200}, {300, 400});
  panel.GetTransform().SetLocalScale({2.f, 2.f, 1.f});
  engine::SceneObject& holder = rt.GetWorld().CreateObject("holder", &panel.GetTransform());
  engine::SceneObject& bar = Element("bar", {10, 20}, {60, 30}, &holder.GetTransform());
  auto& barRect = *bar.GetComponent<engine::RectTransform>();
  // Replaces the corner anchors from Element, so the bar's size now depends on the panel found
  // above the holder. From the panel's 200 x 200 it takes half each way and adds its size delta of
  // 50 x 10: 150 x 110 before scaling.
  barRect.SetAnchors({0.5f, 0.5f}, {1.f, 1.f});
  bar.AddComponent<engine::Image>();
  engine::SceneObject& body = Shape("body", MeshRenderer::Mesh::Capsule, {0, 1, 0}).Object();
  engine::SceneObject& tag = Element("tag", {5, 5}, {25, 15}, &body.GetTransform());
  tag.AddComponent<engine::Image>();

  // Corner 0 of a quad is the lower left and corner 2 the one opposite. The rectangle comes from
  // the engine, so the test asks for agreement with it and not for fixed numbers.
  const auto expectRect = [](const render::SpriteVertex* corner, const engine::ScreenRect& r) {
    EXPECT_FLOAT_EQ(corner[0].position.x, r.x);
    EXPECT_FLOAT_EQ(corner[0].position.y, r.y);
    EXPECT_FLOAT_EQ(corner[2].position.x, r.x + r.width);
    EXPECT_FLOAT_EQ(corner[2].position.y, r.y + r.height);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool barShown, tagShown;
  };
  engine::SceneObject* late = nullptr;
  const Step steps[] = {
      {"as built", [] {}, true, true},
      {"the bar moved",
       [&] {
         barRect.anchoredPosition = {-40, 15};
       },
       true, true},
      {"the holder off", [&] { holder.SetActive(false); }, false, true},
      {"the holder on again", [&] { holder.SetActive(true); }, true, true},
      {"the body off", [&] { body.SetActive(false); }, true, false},
      {"an element made between reads",
       [&] {
         late = &Element("late", {0, 0}, {10, 10}, &holder.GetTransform());
         late->AddComponent<engine::Image>();
       },
       true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const DrawList& d = Read();
    // Steps pile up. In the last one the bar and the late element show and the tag does not, as
    // the body is still off: 1 + 0 + 1 = 2 quads, 8 vertices.
    const size_t quads = size_t(step.barShown) + size_t(step.tagShown) + (late ? 1u : 0u);
    ASSERT_EQ(d.screen.size(), quads * 4u);
    // Walks the list in drawing order. The late element comes after the bar, its older sibling
    // under the holder, and before the tag, which hangs under a later root.
    size_t at = 0;
    if (step.barShown) {
      expectRect(&d.screen[at], barRect.ScreenRectangle(rt.GetScreen()));
      at += 4;
    }
    if (late) {
      expectRect(&d.screen[at],
                 late->GetComponent<engine::RectTransform>()->ScreenRectangle(rt.GetScreen()));
      at += 4;
    }
    if (step.tagShown)
      expectRect(&d.screen[at],
                 tag.GetComponent<engine::RectTransform>()->ScreenRectangle(rt.GetScreen()));
  }
}

// The game's own kinds of the drawn components are drawn as what they derive from, on the
// first read and on every read after it, beside components the reader does not draw.
struct Crate : MeshRenderer {};
struct Sign : engine::Text {};
struct Note : engine::Component {};

TEST_F(SceneReaderTest, ComponentsDerivedFromDrawnKindsAreDrawnOnEveryRead) {
  engine::SceneObject& crate = rt.GetWorld().CreateObject("crate");
  // Put on before the mesh, so the reader has to look past the first component it finds on the
  // object.
  crate.AddComponent<Note>();
  crate.AddComponent<Crate>().mesh = MeshRenderer::Mesh::Box;
  engine::SceneObject& sign = rt.GetWorld().CreateObject("sign");
  sign.GetTransform().SetPosition({0, 2, 0});
  sign.AddComponent<Note>();
  sign.AddComponent<Sign>().text = "+5";
  engine::SceneObject& label = Element("label", {0, 0}, {300, 80});
  label.AddComponent<Sign>().text = "Go";
  for (int read = 0; read < 2; ++read) {
    SCOPED_TRACE(read);
    const DrawList& d = Read();
    EXPECT_EQ(d.opaque[kBox].size(), 1u);
    EXPECT_EQ(d.worldText.size(), 2u * 4u);
    EXPECT_EQ(d.screen.size(), 2u * 4u);
  }
}

// Two lists alike to the byte, list by list.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // memcmp must not be given a null pointer even for no bytes, and data() of an empty vector may
  // be null, hence the test for empty. Comparing bytes is stricter than comparing floats: 0.0 and
  // -0.0 differ here. It also takes in any padding, so it suits plain types that have none.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
bool SameLists(const DrawList& a, const DrawList& b) {
  for (size_t k = 0; k < a.opaque.size(); ++k)
    if (!SameBytes(a.opaque[k], b.opaque[k])) return false;
  return SameBytes(a.transparent, b.transparent) && SameBytes(a.shadows, b.shadows) &&
         SameBytes(a.trails, b.trails) && SameBytes(a.worldText, b.worldText) &&
         SameBytes(a.screen, b.screen);
}

// A reader keeps what it made of things that did not move from one read to the next; after
// each kind of change it draws what a reader meeting the scene for the first time draws.
TEST_F(SceneReaderTest, WhatAReaderKeepsFollowsEveryChangeOfTheScene) {
  MeshRenderer& box = Shape("box", MeshRenderer::Mesh::Box, {2, 0.5f, 0});
  box.castShadow = true;
  MeshRenderer& glass = Shape("glass", MeshRenderer::Mesh::Sphere, {-2, 1, 0});
  glass.materials[0].color.a = 0.5f;
  engine::SceneObject& figure = rt.GetWorld().CreateObject("figure");
  figure.GetTransform().SetPosition({0, 0, 3});
  // Makes the figure a posed one: the shapes below it are drawn by a pose that changes with time,
  // so the last change, a mere tick, is enough to alter the list.
  engine::Animator& animator = figure.AddComponent<engine::Animator>();
  engine::Transform& root = figure.GetTransform();
  MeshRenderer& body = Shape("body", MeshRenderer::Mesh::Capsule, {0, 1, 3}, &root);
  body.castShadow = true;
  MeshRenderer& head = Shape("head", MeshRenderer::Mesh::Sphere, {0, 2.2f, 3}, &root);
  engine::SceneObject& rider = rt.GetWorld().CreateObject("rider", &head.GetTransform());
  // A second posed figure on the first one's head, so the hat depends on two poses and on the
  // transforms between them.
  rider.AddComponent<engine::Animator>();
  MeshRenderer& hat = Shape("hat", MeshRenderer::Mesh::Cone, {0, 3, 3}, &rider.GetTransform());
  // A hand on an arm that holds nothing drawn itself.
  engine::SceneObject& arm = rt.GetWorld().CreateObject("arm", &root);
  arm.GetTransform().SetLocalPosition({0.5f, 1.5f, 0});
  Shape("hand", MeshRenderer::Mesh::Box, {0.8f, 1.2f, 3}, &arm.GetTransform());
  MeshRenderer* second = nullptr;  // a second mesh on the head, once added
  engine::SceneObject& plain = rt.GetWorld().CreateObject("plain");  // holds nothing drawn
  plain.GetTransform().SetPosition({-3, 0.5f, 2});

  struct Change {
    std::string name;
    std::function<void()> apply;
  };
  // Changes run in this order and pile up, so many lean on those before: the box can show again
  // because it was hidden, and be put down because it was picked up. An entry must alter the drawn
  // lists, otherwise the check that the change shows fails.
  const std::vector<Change> changes = {
      {"the box moves",
       [&] {
         box.GetTransform().SetPosition({3, 0.5f, 0});
       }},
      {"the box's offset",
       [&] {
         box.offset = {0, 0.5f, 0};
       }},
      {"the box's scale",
       [&] {
         box.scale = {2, 1, 1};
       }},
      {"the box's kind", [&] { box.mesh = MeshRenderer::Mesh::Cylinder; }},
      {"the box's colour",
       [&] {
         // Still opaque; when a later step sets its alpha to 0.6 the box has to leave the opaque
         // list for the transparent one while its shadow stays where it was.
         box.materials[0].color = {1, 0, 0, 1};
       }},
      {"the box is hidden", [&] { box.visible = false; }},
      {"the box shows again", [&] { box.visible = true; }},
      // A shadow that did not move is kept, as drawn for the settings and the mesh's alpha.
      {"the box fades", [&] { box.materials[0].color.a = 0.6f; }},
      {"the ground is raised", [&] { settings.groundHeight = 0.1f; }},
      {"the shadows darken", [&] { settings.shadowColor.a = 0.8f; }},
      {"shadows fade out lower", [&] { settings.shadowFadeHeight = 0.5f; }},
      {"the glass fades", [&] { glass.materials[0].color.a = 0.25f; }},
      {"the glass turns",
       [&] {
         glass.GetTransform().SetEulerAngles({0, 0, 45});
       }},
      {"the figure walks",
       [&] {
         root.SetPosition({1, 0, 3});
       }},
      {"the figure turns",
       [&] {
         root.SetEulerAngles({0, 90, 0});
       }},
      {"the head moves on the figure",
       [&] {
         head.GetTransform().SetLocalPosition({0, 2.5f, 0});
       }},
      {"the arm swings on the figure",
       [&] {
         // The arm has no mesh, so a reader that watched drawn objects alone would leave the hand
         // where it was.
         arm.GetTransform().SetLocalEulerAngles({30, 0, 0});
       }},
      {"the arm is stretched on the figure",
       [&] {
         arm.GetTransform().SetLocalScale({1, 1.5f, 1});
       }},
      {"the rider moves on the head",
       [&] {
         rider.GetTransform().SetLocalPosition({0.5f, 0, 0});
       }},
      {"the box is picked up", [&] { box.GetTransform().SetParent(&root); }},
      {"the figure stops posing", [&] { animator.SetEnabled(false); }},
      {"the figure poses again", [&] { animator.SetEnabled(true); }},
      {"the figure is scaled to nothing", [&] { root.SetLocalScale(glm::vec3(0.f)); }},
      {"the figure grows back", [&] { root.SetLocalScale(glm::vec3(1.f)); }},
      {"the box is put down", [&] { box.GetTransform().SetParent(nullptr); }},
      {"the head gets a second mesh",
       [&] {
         // Kept for the step that moves it. Both renderers share one object and one transform, so
         // the reader must keep their results apart; hiding the first must leave the second drawn.
         second = &head.Object().AddComponent<MeshRenderer>();
         second->mesh = MeshRenderer::Mesh::Box;
       }},
      {"the head's first mesh is hidden", [&] { head.visible = false; }},
      {"the second mesh moves off",
       [&] {
         second->offset = {0, 1, 0};
       }},
      {"the box goes and another comes in its place",
       [&] {
         // From here box refers to a destroyed component, so no later change may touch it. The
         // newcomer appears before the next read, so the reader meets the loss and the arrival at
         // once.
         rt.GetWorld().Destroy(box.Object());
         Shape("crate", MeshRenderer::Mesh::Box, {2, 0.5f, 0}).castShadow = true;
       }},
      {"the glass is switched off", [&] { glass.Object().SetActive(false); }},
      {"the glass is switched on", [&] { glass.Object().SetActive(true); }},
      {"the figure is switched off", [&] { figure.SetActive(false); }},
      {"the figure is switched on", [&] { figure.SetActive(true); }},
      {"a plain object gets a mesh",
       [&] { plain.AddComponent<MeshRenderer>().mesh = MeshRenderer::Mesh::Cone; }},
      {"a mesh is made on the rider",
       [&] {
         Shape("feather", MeshRenderer::Mesh::Box, {0.3f, 3.4f, 3}, &rider.GetTransform());
       }},
      {"the hat falls off the rider", [&] { hat.GetTransform().SetParent(nullptr); }},
      {"the hat goes onto the glass",
       [&] { hat.GetTransform().SetParent(&glass.GetTransform(), false); }},
      {"the glass breaks", [&] { rt.GetWorld().Destroy(glass.Object()); }},
      {"a label is made on the figure",
       [&] {
         engine::SceneObject& label = rt.GetWorld().CreateObject("label", &root);
         label.AddComponent<engine::Text>().text = "7";
       }},
      {"time passes", [&] { rt.Tick(0.5); }},
  };
  Read();
  // A copy, since the fixture's reads all write into the same list.
  DrawList before = list;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply();
    Read();
    // Guards the comparison below: a change with no visible effect would let a reader that ignored
    // it pass.
    EXPECT_FALSE(SameLists(list, before)) << "the change shows";
    // Has nothing kept, so what it draws is the measure. No time passes between the two reads,
    // which keeps the poses of the figures the same for both.
    SceneReader fresh(*atlas, settings);
    DrawList first;
    fresh.Read(rt.GetWorld(), rt.GetScreen(), first);
    EXPECT_TRUE(SameLists(list, first));
    Read();  // nothing changed in between
    EXPECT_TRUE(SameLists(list, first)) << "read again";
    before = list;
  }
}

// A posed part's normal matrix is made from its figure's and its own: it is the inverse
// transpose of the part's drawn matrix to within float rounding, whether the figure turns as it
// walks, breathes or carries another figure, and the parts are turned and scaled unevenly.
TEST_F(SceneReaderTest, PosedPartsHaveTheNormalMatricesOfTheirDrawnMatrices) {
  engine::SceneObject& figure = rt.GetWorld().CreateObject("figure");
  figure.GetTransform().SetPosition({1, 0, 2});
  figure.GetTransform().SetEulerAngles({0, 30, 0});
  figure.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
  engine::Animator& animator = figure.AddComponent<engine::Animator>();
  engine::Transform& root = figure.GetTransform();
  MeshRenderer& body = Shape("body", MeshRenderer::Mesh::Capsule, {1, 1, 2}, &root);
  // Stretched unevenly and turned, the case in which a normal cannot simply be carried by the
  // drawn matrix; a plain turn would not tell the two apart.
  body.scale = {1, 0.5f, 2};
  body.GetTransform().SetEulerAngles({20, 45, 10});
  MeshRenderer& arm = Shape("arm", MeshRenderer::Mesh::Box, {1.5f, 1.5f, 2}, &root);
  arm.GetTransform().SetLocalScale({0.2f, 1, 0.3f});
  arm.GetTransform().SetLocalEulerAngles({0, 0, 60});
  engine::SceneObject& rider = rt.GetWorld().CreateObject("rider", &arm.GetTransform());
  rider.AddComponent<engine::Animator>();
  Shape("hat", MeshRenderer::Mesh::Cone, {1.5f, 2.5f, 2}, &rider.GetTransform()).scale = {2, 1, 1};
  const auto expectNormals = [&](const char* what) {
    SCOPED_TRACE(what);
    const DrawList& d = Read();
    size_t seen = 0;
    for (const auto& kind : d.opaque)
      for (const render::MeshInstance& m : kind) {
        const glm::mat3 want = glm::inverseTranspose(glm::mat3(m.model));
        const glm::vec3 got[3] = {m.normal0, m.normal1, m.normal2};
        // The tolerance grows with the matrix. The arm is 0.2 * 1.5 = 0.3 wide under the figure's
        // scale, so before any pose its inverse holds a column about 1 / 0.3 = 3.33 long, where
        // rounding is larger than near 1.
        float largest = 0.f;
        for (int c = 0; c < 3; ++c)
          for (int r = 0; r < 3; ++r) largest = std::max(largest, std::abs(want[c][r]));
        for (int c = 0; c < 3; ++c)
          for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(got[c][r], want[c][r], 1e-5f * largest) << "column " << c << " row " << r;
        ++seen;
      }
    // Body, arm and hat; without the count, empty lists would pass the loop unnoticed.
    EXPECT_EQ(seen, 3u);
  };
  rt.Tick(0.7);
  expectNormals("breathing");
  animator.SetBool("moving", true);
  rt.Tick(0.3);
  expectNormals("walking");
  expectNormals("read again, from what was kept");
  // No tick follows, so the pose stands still and the part's own turn is the one thing the reader
  // has to notice.
  body.GetTransform().SetLocalEulerAngles({-40, 10, 0});
  expectNormals("a part turned");
}

// One reader may read several worlds, whose objects have the same ids and hold other things.
TEST_F(SceneReaderTest, AReaderOfTwoWorldsDrawsEachAsItIs) {
  engine::Clock clock;
  engine::World other(clock);
  engine::SceneObject& box = rt.GetWorld().CreateObject("box");
  box.AddComponent<MeshRenderer>().mesh = MeshRenderer::Mesh::Box;
  engine::SceneObject& sign = other.CreateObject("sign");
  sign.AddComponent<engine::Text>().text = "+5";
  // The test rests on this: were the ids different, a reader that looked up its kept results by id
  // alone would pass too.
  ASSERT_EQ(box.Id(), sign.Id());
  // Visits each world twice. Before the other world's turn the reader comes straight from the
  // runtime's, and the next round's Read() takes it back, so both directions are crossed.
  for (engine::World* world : {&rt.GetWorld(), &other, &rt.GetWorld(), &other}) {
    Read();  // the reader's last world is the runtime's
    reader.Read(*world, rt.GetScreen(), list);
    SceneReader fresh(*atlas, settings);
    DrawList first;
    fresh.Read(*world, rt.GetScreen(), first);
    EXPECT_TRUE(SameLists(list, first));
    const bool boxes = world == &rt.GetWorld();
    EXPECT_EQ(list.opaque[kBox].size(), boxes ? 1u : 0u);
    EXPECT_EQ(list.worldText.empty(), boxes);
  }
}

TEST_F(SceneReaderTest, ADraggedJoystickShowsItsBaseAndHandleOnTop) {
  engine::SceneObject& stick = rt.GetWorld().CreateObject("stick");
  auto& joystick = stick.AddComponent<engine::FloatingJoystick>();
  Element("over", {0, 0}, {540, 960}).AddComponent<engine::Image>();
  EXPECT_EQ(Read().screen.size(), 4u);
  rt.GetInput().QueuePointerDown(200, 300);
  rt.Tick(1.0 / 60);
  rt.GetInput().QueuePointerMove(260, 300);
  rt.Tick(1.0 / 60);
  ASSERT_TRUE(joystick.Dragging());
  const DrawList& d = Read();
  // Image first, then base, then handle, four vertices each, although the stick was created before
  // the image; that is what puts it on top.
  ASSERT_EQ(d.screen.size(), 12u);
  EXPECT_FLOAT_EQ(d.screen[4].shape.x, joystick.handleRange);  // the base, after the image
  EXPECT_FLOAT_EQ(d.screen[8].position.x + d.screen[8].shape.x, 260.f);  // the handle's centre
}

TEST_F(SceneReaderTest, TurnedElementsTurnAboutTheirPivotsWithWhatLiesBelowThem) {
  // A 100 x 40 bar centred on (270, 480), turned a quarter counter-clockwise, and a 20 x 20
  // dot centred 100 px to its right, turned with it; the dot's own half turn moves nothing.
  engine::SceneObject& bar = Element("bar", {220, 460}, {320, 500});
  bar.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  // The anchored position names the pivot's place, so with the pivot moved to the middle it
  // becomes the centre: 220 + 50 and 460 + 20.
  bar.GetComponent<engine::RectTransform>()->anchoredPosition = {270, 480};
  bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
  bar.AddComponent<engine::Image>();
  engine::SceneObject& dot = Element("dot", {0, 0}, {20, 20}, &bar.GetTransform());
  auto& dotRect = *dot.GetComponent<engine::RectTransform>();
  dotRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  dotRect.pivot = {0.5f, 0.5f};
  // Counted from the bar's centre along the bar's own x, which the quarter turn points upwards; so
  // the dot lands at (270, 580).
  dotRect.anchoredPosition = {100, 0};
  dot.GetTransform().SetLocalEulerAngles({0, 0, 180});
  dot.AddComponent<engine::Image>().sprite = "Circle";
  engine::SceneObject& label = Element("label", {0, 0}, {100, 40}, &bar.GetTransform());
  label.AddComponent<engine::Text>().text = "I";

  const DrawList& d = Read();
  ASSERT_EQ(d.screen.size(), 12u);
  // The bar's bottom-left corner (-50, -20 from the pivot) turns to (+20, -50).
  EXPECT_NEAR(d.screen[0].position.x, 290.f, 1e-3f);
  EXPECT_NEAR(d.screen[0].position.y, 430.f, 1e-3f);
  EXPECT_EQ(d.screen[0].uv, glm::vec2(-50, -20));  // the shape is the unturned one
  glm::vec2 centre{0.f};
  for (int i = 4; i < 8; ++i) centre += glm::vec2(d.screen[size_t(i)].position) / 4.f;
  EXPECT_NEAR(centre.x, 270.f, 1e-3f);
  EXPECT_NEAR(centre.y, 580.f, 1e-3f);
  EXPECT_FLOAT_EQ(d.screen[4].shape.z, 10.f);  // "Circle": as round as it is wide
  // The text below the bar reads upwards, turned with it.
  const glm::vec3 along = d.screen[9].position - d.screen[8].position;
  EXPECT_NEAR(along.x, 0.f, 1e-3f);
  EXPECT_GT(along.y, 0.f);
}

TEST_F(SceneReaderTest, SpriteNamesPickTheShapeOfAnImage) {
  struct Case {
    const char* sprite;
    render::SpriteShape shape;
  };
  // The words may stand at the start or later in the name, in upper or lower case. Two names hold
  // two words each: ArrowCircle must stay an arrow and RoundMoney round. A name with none of the
  // words falls back to the plain panel.
  const Case cases[] = {
      {"", render::SpriteShape::Panel},
      {"VibrationOn", render::SpriteShape::Panel},
      {"Arrow", render::SpriteShape::Arrow},
      {"pointer_arrow", render::SpriteShape::Arrow},
      {"Circle", render::SpriteShape::Round},
      {"roundButton", render::SpriteShape::Round},
      {"ArrowCircle", render::SpriteShape::Arrow},
      {"MoneyIcon", render::SpriteShape::Money},
      {"BadgeDNAIcon", render::SpriteShape::Badge},
      {"badge", render::SpriteShape::Badge},
      {"RoundMoney", render::SpriteShape::Round},
  };
  for (const Case& c : cases) EXPECT_EQ(render::ShapeOfSprite(c.sprite), c.shape) << c.sprite;

  Element("pointer", {10, 10}, {50, 70}).AddComponent<engine::Image>().sprite = "Arrow";
  const DrawList& d = Read();
  ASSERT_EQ(d.screen.size(), 4u);
  // Half width and half height of the 40 x 60 rectangle, a corner radius of 0, and the kind passed
  // as a number in w.
  EXPECT_EQ(d.screen[0].shape, glm::vec4(20, 30, 0, float(int(render::SpriteKind::Arrow))));
}

TEST_F(SceneReaderTest, CounterIconsAreDrawnInShadesOfTheirColourWithinTheirRectangle) {
  for (const char* sprite : {"MoneyIcon", "BadgeDNAIcon"}) {
    SCOPED_TRACE(sprite);
    engine::SceneObject& icon = Element(sprite, {100, 200}, {144, 244});
    auto& image = icon.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = {0.3f, 0.8f, 0.4f, 1.f};
    const DrawList& d = Read();
    ASSERT_GE(d.screen.size(), 5u * 4u) << "a picture, not a plain square";
    ASSERT_EQ(d.screen.size() % 4, 0u);
    // Collects each colour once. The image has a single tint, so different shades must come from
    // the picture the reader makes of it.
    std::vector<glm::vec4> colours;
    for (const render::SpriteVertex& v : d.screen) {
      EXPECT_GE(v.position.x, 100.f - 1e-3f);
      EXPECT_LE(v.position.x, 144.f + 1e-3f);
      EXPECT_GE(v.position.y, 200.f - 1e-3f);
      EXPECT_LE(v.position.y, 244.f + 1e-3f);
      EXPECT_EQ(v.shape.w, float(int(render::SpriteKind::RoundedRect)));
      if (std::find(colours.begin(), colours.end(), v.color) == colours.end())
        colours.push_back(v.color);
    }
    EXPECT_GE(colours.size(), 3u) << "a dark rim, the face and light marks";
    // Clears the icon away and lets a frame pass before the next is made, so that each round
    // counts the quads of one icon.
    rt.GetWorld().Destroy(icon);
    rt.Tick(1.0 / 60);
  }
}

TEST_F(SceneReaderTest, ParticlesTakeTheirEffectsShapeAndBlendToTheEndColour) {
  engine::SceneObject& o = rt.GetWorld().CreateObject("sparks");
  auto& fx = o.AddComponent<engine::ParticleEffect>();
  // A burst of 3 with no further emission fixes the count, and no starting speed keeps the
  // particles in place.
  fx.settings.burstCount = 3;
  fx.settings.emissionRate = 0.f;
  fx.settings.lifetime = 1.f;
  fx.settings.startSpeed = 0.f;
  fx.settings.mesh = engine::MeshRenderer::Mesh::Box;
  fx.settings.spin = 1.f;
  fx.settings.endSize = 0.f;
  fx.settings.color = {1.f, 1.f, 1.f, 1.f};
  fx.settings.endColor = {0.f, 0.f, 0.f, 1.f};
  fx.Play();
  const int box = int(engine::MeshRenderer::Mesh::Box);
  const DrawList& born = Read();
  ASSERT_EQ(born.opaque[size_t(box)].size(), 3u);
  EXPECT_TRUE(born.opaque[int(engine::MeshRenderer::Mesh::Sphere)].empty());
  EXPECT_NEAR(born.opaque[size_t(box)][0].color.r, 1.f, 1e-4f);
  for (int i = 0; i < 30; ++i) rt.Tick(1.0 / 60);  // half their life
  // Refers to the same list as born, so the checks on the newborn particles had to come first.
  const DrawList& half = Read();
  ASSERT_EQ(half.opaque[size_t(box)].size(), 3u);
  const render::MeshInstance& m = half.opaque[size_t(box)][0];
  EXPECT_GT(m.color.r, 0.2f);
  EXPECT_LT(m.color.r, 0.8f);  // on the way from white to black, in linear light
  // The length of the first column is the size along x however far the spin has turned it, so no
  // single entry would do.
  EXPECT_NEAR(glm::length(glm::vec3(m.model[0])), 0.05f, 1e-3f) << "half way to nothing";
}

// Goes through the three sources in rising order of rank: an empty world, a tagged object without
// a Camera, then a Camera on it.
TEST_F(SceneReaderTest, TheCameraIsTheMainOneElseTheTaggedObjectElseADefault) {
  const render::CameraView none = SceneReader::FindCamera(rt.GetWorld(), rt.GetScreen());
  EXPECT_EQ(none.position, glm::vec3(0, 14, -9));

  engine::SceneObject& rig = rt.GetWorld().CreateObject("MainCamera");
  rig.SetTag("MainCamera");
  rig.GetTransform().SetPosition({1, 2, 3});
  const render::CameraView tagged = SceneReader::FindCamera(rt.GetWorld(), rt.GetScreen());
  EXPECT_EQ(tagged.position, glm::vec3(1, 2, 3));

  auto& camera = rig.AddComponent<engine::Camera>();
  camera.fieldOfView = 30.f;
  const render::CameraView main = SceneReader::FindCamera(rt.GetWorld(), rt.GetScreen());
  EXPECT_EQ(main.projection, camera.ProjectionMatrix(540.f / 960.f));
  EXPECT_EQ(main.view, camera.ViewMatrix());
  EXPECT_FALSE(main.clearColor.has_value()) << "no background of its own: the renderer's";
  camera.clearColor = glm::vec4(0.4f, 0.2f, 0.1f, 1.f);
  EXPECT_EQ(SceneReader::FindCamera(rt.GetWorld(), rt.GetScreen()).clearColor,
            glm::vec4(0.4f, 0.2f, 0.1f, 1.f));
}

}  // namespace
