#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "content/GameContent.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/scene/World.h"
#include "modes/Cannon.h"
#include "services/GameSound.h"
#include "tests/engine/TempDir.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/RecordingServices.h"
#include "units/Player.h"

namespace cannon_test {

/// The game scene as the application builds it, on a save store in a file of the test's own
/// folder, with the base high enough for the cannon to stand, and recording services.
class CannonScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  /// Opens a run on the store file (made on the first call), and runs its first frame.
  void Open() {
    engine::RuntimeOptions options = test::RecordingOptions(journal);
    options.services.audio = std::make_unique<test::RecordingAudio>(audio);
    std::unique_ptr<engine::SqlitePrefsStore> store =
        engine::SqlitePrefsStore::Open((dir.Path() / "prefs.sqlite3").string());
    ASSERT_NE(store, nullptr);
    if (!store->HasKey("BaseUpgrade_lvl")) {
      store->SetInt("BaseUpgrade_lvl", 2);
      // The cannon's guide step, with its camera flight, was seen in an earlier run: the turns
      // here start at once.
      store->SetInt("CannonSpotTutorial", 1);
      store->Save();
    }
    options.prefs = std::move(store);
    rt = std::make_unique<engine::Runtime>(std::move(options));
    std::string error;
    ASSERT_TRUE(content::RegisterGameContent(*rt, error)) << error;
    rt->GetWorld().LoadScene("Game");
    Frame();
  }
  /// Ends the run as a killed process would: the files keep what was committed until now and
  /// nothing that the run would still write on its way out. A write-ahead log beside the file
  /// is part of what was committed; it is copied first, so a copy of the file taken while the
  /// log is being moved into it is made whole again by the log.
  void Kill() {
    namespace fs = std::filesystem;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    const fs::path log = dir.Path() / "prefs.sqlite3-wal";
    const fs::path kept = dir.Path() / "at-kill";
    fs::create_directories(kept);
    const bool hadLog = fs::exists(log);
    if (hadLog) fs::copy_file(log, kept / "wal", fs::copy_options::overwrite_existing);
    fs::copy_file(file, kept / "file", fs::copy_options::overwrite_existing);
    rt.reset();
    for (const char* extra : {"prefs.sqlite3-wal", "prefs.sqlite3-shm", "prefs.sqlite3-journal"})
      fs::remove(dir.Path() / extra);
    fs::copy_file(kept / "file", file, fs::copy_options::overwrite_existing);
    if (hadLog) fs::copy_file(kept / "wal", log, fs::copy_options::overwrite_existing);
  }

  void TearDown() override { rt.reset(); }

  void Frame() { rt->Tick(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  ::Cannon& TheCannon() { return *GameData::Instance->Cannon.Get(); }
  ::Player& Hero() { return *GameData::Instance->Player.Get(); }
  engine::Input& In() { return rt->GetInput(); }

  /// The hero takes the cannon.
  void StartTurn() {
    TheCannon().Interact(Hero());
    Frame();
  }
  /// A press in the middle of the screen, a drag by `delta` pixels over a few frames and the
  /// release: one shot.
  void Shot(glm::vec2 delta = {0.f, 0.f}) {
    const glm::vec2 at{270.f, 400.f};
    In().QueuePointerDown(at.x, at.y);
    Frame();
    for (int i = 1; i <= 4; ++i) {
      const glm::vec2 p = at + delta * (static_cast<float>(i) / 4.f);
      In().QueuePointerMove(p.x, p.y);
      Frame();
    }
    In().QueuePointerUp(at.x + delta.x, at.y + delta.y);
    Frame();
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& id : journal.design)
      if (id.rfind(prefix + ":", 0) == 0) ++n;
    return n;
  }

  int Heard(GameSound sound) const {
    return test::CountCalls(audio, "play Sound/" + std::string(GameSoundName(sound)));
  }

  testing_support::TempDir dir;
  test::ServiceJournal journal;
  test::AudioJournal audio;
  std::unique_ptr<engine::Runtime> rt;
};

}  // namespace cannon_test
