#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "combat/LevelsHandler.h"
#include "content/ContentDir.h"
#include "content/ContentFiles.h"
#include "content/GameContent.h"
#include "content/GameContentData.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/render/ScreenshotFixture.h"

using render_test::Picture;
using render_test::Rgb;
using render_test::Show;

namespace {

// A colour of the scene as the picture shows a surface facing the light: the material's own
// colour, in 0..255.
Rgb Shown(glm::vec4 c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(v * 255.f)); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}
int Distance(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// One environment: the first level that shows it and a part that only its scenery has.
struct Environment {
  int level;
  EnvironmentType type;
  const char* name;
  const char* sceneryPart;
};
const Environment kEnvironments[] = {
    {1, EnvironmentType::Forest, "Forest", "Crown"},        // the round trees' crowns
    {3, EnvironmentType::Swamp, "Swamp", "LilyPad"},        // the ponds' pads
    {5, EnvironmentType::Cemetery, "Cemetery", "Stone"},    // the tombstones
    {7, EnvironmentType::Snow, "Snow", "Lower"},            // the snowy pines' green
    {9, EnvironmentType::Desert, "Desert", "Stem"},         // the cacti
    {11, EnvironmentType::Volcano, "Volcano", "Crystal"}};  // the pink crystals

// Test names and messages show the environment by its name.
void PrintTo(const Environment& env, std::ostream* out) {
  *out << env.name;
}

class EnvironmentScreenshotTest : public render_test::ScreenshotFixture,
                                  public ::testing::WithParamInterface<Environment> {
 protected:
  void SetUp() override {
    ScreenshotFixture::SetUp();
    if (IsSkipped()) return;
    // The game scene on the phone's screen, in the environment's first level.
    engine::RuntimeOptions options;
    auto prefs = std::make_unique<engine::MemoryPrefsStore>();
    prefs->SetInt("LevelNumber", GetParam().level);
    options.prefs = std::move(prefs);
    engine::Runtime& run = NewRun(std::move(options));
    run.GetScreen().SetSize(540, 960);
    std::string error;
    ASSERT_TRUE(content::RegisterGameContent(run, error)) << error;
    ASSERT_TRUE(run.GetWorld().LoadScene("Game"));
  }

  // Every mesh named `name` below `root`.
  static void FindMeshes(const engine::Transform& root, const char* name,
                         std::vector<const engine::MeshRenderer*>& out) {
    for (int i = 0; i < root.ChildCount(); ++i) {
      const engine::SceneObject& child = root.Child(i)->Object();
      if (child.Name() == name) {
        if (const auto* mesh = child.GetComponent<engine::MeshRenderer>()) out.push_back(mesh);
      }
      FindMeshes(child.GetTransform(), name, out);
    }
  }

  engine::LogCapture quiet;
};

// How many of the pixels of a small box around `at` show `color`.
float ShareNear(const Picture& shot, glm::vec2 at, Rgb color, int tolerance) {
  const glm::vec2 half(4.f);
  const int n = shot.Count(at - half, at + half, [&](Rgb c) { return Near(c, color, tolerance); });
  return static_cast<float>(n) / 64.f;
}

TEST_P(EnvironmentScreenshotTest, ShowsItsOwnFloorSkyAndScenery) {
  const Environment& env = GetParam();
  const Picture shot = Shoot(6);
  ASSERT_EQ(shot.Height(), 960);
  ASSERT_NE(LevelsHandler::Instance, nullptr);
  ASSERT_EQ(LevelsHandler::Instance->EnvironmentType(), env.type) << env.name;
  content::GameContentData data;
  std::string error;
  ASSERT_TRUE(content::LoadGameContent(content::ContentDir(), data, error)) << error;
  const content::LevelData& own = data.levels.at(static_cast<size_t>(env.type));
  ASSERT_EQ(own.environment, env.type);

  // Open floor on each side of the middle line, beside the hero and in front of it, shows this
  // environment's colour of the side, nearer to it than to any other environment's.
  struct Sample {
    glm::vec3 at;
    glm::vec4 content::LevelData::*color;
    const char* what;
  };
  for (const Sample& s :
       {Sample{{2.2f, 0.f, -7.3f}, &content::LevelData::baseSideColor, "base side"},
        Sample{{1.5f, 0.f, 1.2f}, &content::LevelData::enemySideColor, "enemy side"}}) {
    const glm::vec2 p = OnScreen(s.at);
    ASSERT_TRUE(shot.Contains(p)) << p.x << ", " << p.y;
    const Rgb seen = shot.At(p);
    const Rgb floor = Shown(own.*s.color);
    EXPECT_GT(ShareNear(shot, p, floor, 14), 0.6f)
        << env.name << "'s " << s.what << " shows " << Show(seen) << ", not " << Show(floor);
    for (const content::LevelData& other : data.levels) {
      if (other.environment == env.type) continue;
      const Rgb theirs = Shown(other.*s.color);
      EXPECT_LT(Distance(seen, floor), Distance(seen, theirs))
          << env.name << "'s " << s.what << " shows " << Show(seen) << ", nearer to "
          << Show(theirs) << " of environment " << static_cast<int>(other.environment)
          << " than to its own " << Show(floor);
    }
  }

  // Its sky shows over the land's far edge, in the top part of the screen.
  const Rgb sky = Shown(own.skyColor);
  EXPECT_GT(shot.Count(glm::vec2(0.f, 960.f * 0.8f), glm::vec2(540.f, 960.f),
                       [&](Rgb c) { return Near(c, sky, 6); }),
            300)
      << env.name << ": too little sky of " << Show(sky);

  // Its own scenery stands where the camera shows it: around the places of a part that only
  // this environment has, pixels of that part's colour.
  const engine::SceneObject* level = LevelsHandler::Instance->CurrentLevel.Get();
  ASSERT_NE(level, nullptr);
  std::vector<const engine::MeshRenderer*> parts;
  FindMeshes(level->GetTransform(), env.sceneryPart, parts);
  ASSERT_FALSE(parts.empty()) << env.name << " has no " << env.sceneryPart;
  const Rgb part = Shown(parts.front()->materials.front().color);
  int inView = 0, shown = 0;
  for (const engine::MeshRenderer* mesh : parts) {
    const glm::vec2 p = OnScreen(mesh->GetTransform().Position());
    if (!shot.Contains(p)) continue;
    ++inView;
    shown += shot.Count(p - glm::vec2(12.f), p + glm::vec2(12.f),
                        [&](Rgb c) { return Near(c, part, 10); });
  }
  EXPECT_GT(inView, 0) << env.name << ": no " << env.sceneryPart << " in view";
  EXPECT_GT(shown, 150) << env.name << ": " << env.sceneryPart << " of " << Show(part)
                        << " shows in " << shown << " pixels around its " << inView
                        << " places in view";
}

INSTANTIATE_TEST_SUITE_P(EachEnvironment, EnvironmentScreenshotTest,
                         ::testing::ValuesIn(kEnvironments),
                         [](const ::testing::TestParamInfo<Environment>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
