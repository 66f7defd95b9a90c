/*
 * Drives SoundHandler in a runtime whose audio device writes its calls to an AudioJournal, so
 * muting, loading, playing and suspending are checked as recorded text. Effects go through the
 * static Cue, music and the switch through the handler, and frames are ticked by hand because a
 * music loop is built a slice per frame. Journal and store are declared before the run that uses
 * them, and a store that outlives its run stands for the next start of the game. The last case
 * gives no device and relies on the runtime's null one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Runtime.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/prefs/PrefsValues.h"
#include "services/GameSounds.h"
#include "services/SoundHandler.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/SharedPrefsStore.h"

using namespace engine;
using test::AudioJournal;
using test::CountCalls;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A run with a recording audio device on `store`, and its sound handler.
struct SoundRun {
  std::unique_ptr<Runtime> runtime;
  // Owned by the runtime's world, so it is valid only as long as the runtime is.
  SoundHandler* handler = nullptr;

  // Both arguments are used by reference for the whole run, so the caller must declare them before
  // it.
  SoundRun(AudioJournal& journal, MemoryPrefsStore& store) {
    RuntimeOptions options;
    options.prefs = std::make_unique<test::SharedPrefsStore>(store);
    options.services.audio = std::make_unique<test::RecordingAudio>(journal);
    runtime = std::make_unique<Runtime>(std::move(options));
    handler = &runtime->GetWorld().CreateObject("sound").AddComponent<SoundHandler>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Tick(kFrame);
  }
};

}  // namespace

TEST(SoundHandler, TheSavedSwitchMutesTheDeviceWhenItIsCreated) {
  const struct {
    std::optional<int> stored;
    // Only a stored 0 means off. A missing value and any other number, such as 7, mean on.
    bool on;
  } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "fresh install");
    AudioJournal journal;
    MemoryPrefsStore store;
    // The value has to be in the store before the run is built, since the handler reads it on
    // creation.
    if (c.stored) store.SetInt("Sound", *c.stored);
    SoundRun run(journal, store);
    EXPECT_EQ(run.handler->UseSound(), c.on);
    EXPECT_EQ(journal.muted, !c.on);
    EXPECT_EQ(SoundHandler::Instance, run.handler);
  }
  EXPECT_EQ(SoundHandler::Instance, nullptr) << "cleared with its run";
}

// The switch is saved at once, and a store opened again (the next start of the game) gives
// the same choice back.
TEST(SoundHandler, EachSwitchIsSavedAndComesBackWhenTheStoreIsOpenedAgain) {
  MemoryPrefsStore store;
  {
    AudioJournal journal;
    SoundRun run(journal, store);
    run.handler->SwitchSound();
    EXPECT_FALSE(run.handler->UseSound());
    EXPECT_TRUE(journal.muted);
    // Nothing is left unsaved, so the choice would survive a game that ends right after the
    // switch.
    EXPECT_FALSE(run.runtime->Prefs().HasUnsavedChanges());
  }
  // The run is gone by now, so this reads what reached the outer store. The default of -1 tells a
  // missing value from a saved 0.
  EXPECT_EQ(store.GetInt("Sound", -1), 0);
  {
    AudioJournal journal;
    SoundRun run(journal, store);
    EXPECT_FALSE(run.handler->UseSound());
    EXPECT_TRUE(journal.muted);
    run.handler->SwitchSound();
    EXPECT_FALSE(journal.muted);
  }
  AudioJournal journal;
  SoundRun run(journal, store);
  EXPECT_TRUE(run.handler->UseSound());
  EXPECT_EQ(store.GetInt("Sound", -1), 1);
}

TEST(SoundHandler, AnEffectIsMadeOnceAndNotRestartedWithinTheGap) {
  AudioJournal journal;
  MemoryPrefsStore store;
  SoundRun run(journal, store);
  run.Frames(1);
  SoundHandler::Cue(GameSound::Hit);
  SoundHandler::Cue(GameSound::Hit);  // the same frame: one blow heard
  SoundHandler::Cue(GameSound::Pickup);
  EXPECT_EQ(CountCalls(journal, "load Sound/Hit"), 1);
  EXPECT_EQ(CountCalls(journal, "play Sound/Hit"), 1);
  EXPECT_EQ(CountCalls(journal, "play Sound/Pickup"), 1);
  // Compares with a second synthesis sample by sample, so Make must give the same samples on each
  // call.
  EXPECT_EQ(journal.buffers.at("Sound/Hit").samples, GameSounds::Make(GameSound::Hit).samples);

  // The cast rounds down and the extra frame makes up for it: a gap of 2.5 frames would give 2 + 1
  // = 3 frames, which is past the gap.
  run.Frames(static_cast<int>(SoundHandler::kRepeatGap / kFrame) + 1);
  SoundHandler::Cue(GameSound::Hit);
  EXPECT_EQ(CountCalls(journal, "play Sound/Hit"), 2);
  EXPECT_EQ(CountCalls(journal, "load Sound/Hit"), 1) << "made once, kept by the device";
}

TEST(SoundHandler, WithSoundOffOrADeviceNotHeardNothingIsMadeOrPlayed) {
  {
    AudioJournal journal;
    MemoryPrefsStore store;
    store.SetInt("Sound", 0);
    SoundRun run(journal, store);
    SoundHandler::Cue(GameSound::Win);
    EXPECT_EQ(CountCalls(journal, "play Sound/Win"), 0);
  }
  AudioJournal journal;
  // Set before the run is built, so the handler never meets an audible device.
  journal.audible = false;
  MemoryPrefsStore store;
  SoundRun run(journal, store);
  SoundHandler::Cue(GameSound::Win);
  run.handler->PlayMusic(3);
  run.Frames(60);
  // Even after 60 frames no buffer exists: the work of making sounds is saved, not just the
  // playing.
  EXPECT_TRUE(journal.buffers.empty());
  EXPECT_EQ(CountCalls(journal, "play Sound/Win"), 0);
  EXPECT_EQ(journal.music, "");
  // The chosen environment is remembered although no loop is made for it, and nothing is left
  // pending that would never finish.
  EXPECT_EQ(run.handler->MusicEnvironment(), 3);
  EXPECT_FALSE(run.handler->MusicPending());
}

// A loop is made a slice per frame and starts once whole; the music playing until then plays
// on, and a loop made once is started again at once.
TEST(SoundHandler, AnEnvironmentsMusicIsMadeOverFramesThenLoopsAndIsKept) {
  AudioJournal journal;
  MemoryPrefsStore store;
  SoundRun run(journal, store);
  run.handler->PlayMusic(2);
  EXPECT_TRUE(run.handler->MusicPending());
  const std::string cemetery = GameSounds::MusicName(2);
  EXPECT_EQ(journal.music, "");
  // Rounded up because the last slice may be a short one: 10 s of music in slices of 3 s would
  // take 4 frames.
  const int slices =
      static_cast<int>(std::ceil(GameSounds::MusicSeconds(2) / SoundHandler::kMusicSliceSeconds));
  // Stopping one frame short pins the start to the very last slice; a loop started early would
  // show in the journal here.
  run.Frames(slices - 1);
  EXPECT_TRUE(run.handler->MusicPending()) << "not whole yet";
  EXPECT_EQ(journal.music, "");
  run.Frames(1);
  EXPECT_FALSE(run.handler->MusicPending());
  EXPECT_EQ(journal.music, cemetery);
  const SoundBuffer& loop = journal.buffers.at(cemetery);
  EXPECT_EQ(loop.samples.size(), GameSounds::MusicSamples(2));
  // The margin allows for float rounding at the ceiling, and the lower bound below catches a loop
  // that is whole but nearly silent.
  EXPECT_LE(PeakOf(loop.samples), kSynthCeiling + 1e-6f);
  EXPECT_GT(PeakOf(loop.samples), 0.1f);

  run.handler->PlayMusic(2);  // already playing
  // The count is still one, so asking for the music already playing does not start it from the
  // beginning.
  EXPECT_EQ(CountCalls(journal, "music " + cemetery), 1);

  // With the loop whole, the effects are made ahead, one a frame, none of them played.
  run.Frames(kGameSoundCount);
  for (int s = 0; s < kGameSoundCount; ++s) {
    const std::string name = GameSounds::BufferName(static_cast<GameSound>(s));
    EXPECT_EQ(CountCalls(journal, "load " + name), 1) << name;
    EXPECT_EQ(CountCalls(journal, "play " + name), 0) << name;
  }

  run.handler->PlayMusic(-4);  // no such environment: the first one's music
  EXPECT_EQ(run.handler->MusicEnvironment(), 0);
  // The count was worked out for environment 2, so the four extra frames are all that environment
  // 0's loop may need beyond it.
  run.Frames(slices + 4);
  EXPECT_EQ(journal.music, GameSounds::MusicName(0));
  run.handler->PlayMusic(2);
  EXPECT_FALSE(run.handler->MusicPending());
  EXPECT_EQ(journal.music, cemetery) << "the kept loop, at once";
  // Still a single load after the return to this environment, so the loop was not made a second
  // time.
  EXPECT_EQ(CountCalls(journal, "load " + cemetery), 1);
}

TEST(SoundHandler, PausingSuspendsTheDeviceAndASecondHandlerGoesAway) {
  AudioJournal journal;
  MemoryPrefsStore store;
  SoundRun run(journal, store);
  run.runtime->AppPause(true);
  run.runtime->AppPause(false);
  EXPECT_EQ(CountCalls(journal, "suspend 1"), 1);
  EXPECT_EQ(CountCalls(journal, "suspend 0"), 1);

  SceneObject& second = run.runtime->GetWorld().CreateObject("another sound");
  second.AddComponent<SoundHandler>();
  // Removal takes effect at the end of a frame, so the second object is looked for only after one
  // has passed.
  run.Frames(1);
  EXPECT_EQ(SoundHandler::Instance, run.handler);
  EXPECT_EQ(run.runtime->GetWorld().FindObject("another sound"), nullptr);
}

TEST(SoundHandler, OnTheNullDeviceEverythingIsQuietAndTheSwitchStillWorks) {
  MemoryPrefsStore store;
  RuntimeOptions options;
  options.prefs = std::make_unique<test::SharedPrefsStore>(store);
  Runtime rt(std::move(options));  // no device given: the null one
  EXPECT_STREQ(rt.GetServices().audio->BackendName(), "null");
  SoundHandler& handler = rt.GetWorld().CreateObject("sound").AddComponent<SoundHandler>();
  handler.PlayMusic(1);
  SoundHandler::Cue(GameSound::Explosion);
  rt.Tick(kFrame);
  // On the recording device the same request stays pending until the last slice is made.
  EXPECT_FALSE(handler.MusicPending());
  handler.SwitchSound();
  EXPECT_TRUE(rt.GetServices().audio->Muted());
  EXPECT_EQ(store.GetInt("Sound", -1), 0);
}
