#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/FightStage.h"
#include "content/GameContent.h"
#include "engine/Runtime.h"
#include "engine/prefs/PrefsValues.h"
#include "render/SceneReader.h"
#include "tests/render/FontFixture.h"

namespace {

class FightDrawCallsTest : public render_test::FontFixture {};

// The heaviest fight of the benchmarks, every figure with its parts, the hero's full pile and the
// pickups on the floor, is drawn in a few instanced calls, whatever the crowd.
TEST_F(FightDrawCallsTest, TheHeaviestFightDrawsInAtMostFortyCalls) {
  engine::RuntimeOptions options;
  options.prefs = std::make_unique<engine::MemoryPrefsStore>();
  engine::Runtime rt(std::move(options));
  rt.GetScreen().SetSize(540, 960);
  std::string error;
  ASSERT_TRUE(content::RegisterGameContent(rt, error)) << error;
  ASSERT_TRUE(content::StageFight(rt, content::kHeaviestFight, error)) << error;
  for (int i = 0; i < 30; ++i) rt.Tick(1.0 / 60);  // blows, hits and effects under way

  render::RenderSettings settings;
  render::SceneReader reader(*atlas, settings);
  render::DrawList list;
  reader.Read(rt.GetWorld(), rt.GetScreen(), list);
  size_t instances = list.transparent.size();
  for (const auto& kind : list.opaque) instances += kind.size();
  EXPECT_GT(instances, 1500u) << "the crowd is drawn";
  EXPECT_LE(list.DrawCalls(), 40);
}

TEST(DrawListCalls, OneCallPerKindPerSeeThroughRunAndPerListOfQuads) {
  render::DrawList list;
  EXPECT_EQ(list.DrawCalls(), 0);
  list.opaque[0].resize(300);
  list.opaque[2].resize(1);
  EXPECT_EQ(list.DrawCalls(), 2);
  // See-through copies sorted far to near: box, box, sphere, box make three runs.
  for (int kind : {0, 0, 1, 0}) list.transparent.push_back({kind, 0.f, {}});
  EXPECT_EQ(list.DrawCalls(), 5);
  list.shadows.resize(4);
  list.screen.resize(8);
  EXPECT_EQ(list.DrawCalls(), 7);
}

}  // namespace
