#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/common/GameRunSetup.h"
#include "combat/Capsule.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/engine/TempDir.h"

using testing_support::TempDir;

// The remote "Capsule" setting in runs opened as every front end opens them (`OpenGameRun`:
// the local services with whatever the front end puts in front of them, the content, the
// first scene), so a link lost between the service's late answer and the capsules shows here
// and not only on a screenshot.
namespace {

// Frames of 1/60 s: the first well before the local service's answer (0.3 s of real time after
// the first frame), the second well after it.
constexpr int kBeforeTheAnswer = 6;
constexpr int kAfterTheAnswer = 60;

// What a capsule draws: "capsule" for the glass pod without the portal, "portal" for the stone
// ring in the capsule's colour without the pod; anything else says what is wrong.
std::string Shown(const Capsule& capsule) {
  const engine::SceneObject* glass = capsule._capsuleGlass.Get();
  const engine::MeshRenderer* ring = capsule._portalRenderer.Get();
  if (!glass || !ring) return "parts missing";
  const bool glassDrawn = glass->ActiveInHierarchy();
  const bool ringDrawn = ring->Object().ActiveInHierarchy();
  if (glassDrawn && !ringDrawn) return "capsule";
  if (!glassDrawn && ringDrawn) {
    const auto& colors =
        GameData::Instance->CapsuleMaterials(capsule._monsterType, capsule.Level() - 1);
    if (ring->materials.size() < 2 || colors.empty() || ring->materials[1] != colors.front())
      return "portal not in the capsule's colour";
    return "portal";
  }
  return glassDrawn ? "both" : "neither";
}

struct CapsuleRun {
  const char* scene;
  const char* capsule;  // the capsule object watched
  bool bought;          // the player bought the game's first capsule in an earlier session
};

enum class Source { None, Option, File };

std::string Name(const CapsuleRun& run, Source source) {
  const char* names[] = {"no setting", "--remote portal", "remote.json"};
  return std::string(run.scene) + " with " + names[static_cast<int>(source)];
}

// The model `run`'s capsule shows after `frames` frames, the remote setting "Portal" coming
// from `source`.
std::string ShownAfter(const CapsuleRun& run, Source source, int frames) {
  TempDir dir;
  app::SimOptions options;
  options.scene = run.scene;
  options.dataDir = dir / "data";
  std::filesystem::create_directories(options.dataDir);
  if (source == Source::Option) options.remoteCapsule = "Portal";
  if (source == Source::File)
    std::ofstream(options.dataDir + "/remote.json") << R"({"Capsule": "Portal"})";
  if (run.bought) {
    std::unique_ptr<engine::PrefsStore> saves = engine::OpenPrefsStore(options.dataDir);
    saves->SetInt("OpenSpotCapsuleAlien", 1);
    saves->Save();
  }
  int code = -1;
  std::unique_ptr<engine::Runtime> runtime = app::OpenGameRun(options, code);
  if (!runtime) return "no run (exit code " + std::to_string(code) + ")";
  for (int i = 0; i < frames; ++i) runtime->Tick(1.0 / 60);
  const engine::SceneObject* root = runtime->GetWorld().FindObject(run.capsule);
  const Capsule* capsule = root ? root->GetComponent<Capsule>() : nullptr;
  if (!capsule) return std::string("no active ") + run.capsule;
  return Shown(*capsule);
}

const CapsuleRun kRuns[] = {
    {"playground", "PlaygroundCapsule", false},  // the capsule that stands from the start
    {"Game", "Capsule1", true},                  // a bought capsule, restored with the scene
    {"Start", "Capsule1", true},                 // the way players come in: Start loads Game
};

TEST(RemoteCapsuleRun, PortalFromTheServiceTurnsTheCapsuleIntoAPortalOnceTheAnswerComes) {
  for (const CapsuleRun& run : kRuns) {
    for (Source source : {Source::Option, Source::File}) {
      SCOPED_TRACE(Name(run, source));
      EXPECT_EQ(ShownAfter(run, source, kBeforeTheAnswer), "capsule") << "the service answers late";
      EXPECT_EQ(ShownAfter(run, source, kAfterTheAnswer), "portal");
    }
  }
}

TEST(RemoteCapsuleRun, WithoutASettingTheCapsuleStaysACapsule) {
  for (const CapsuleRun& run : kRuns) {
    SCOPED_TRACE(Name(run, Source::None));
    EXPECT_EQ(ShownAfter(run, Source::None, kAfterTheAnswer), "capsule");
  }
}

}  // namespace
