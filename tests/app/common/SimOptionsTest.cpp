/*
 * Checks how command-line arguments become a SimOptions and which ones are refused.
 * ParseSimOptions gives back either the options or nothing, and in the second case fills `error`
 * with a message that names the flag. Most tests look at three things in turn: the value when a
 * flag is left out, the value when it is given, and a table of bad inputs with their messages.
 * Several fields mark "not asked" with a value the command line itself refuses, so the defaults
 * and the refusals belong together. The last test changes environment variables through
 * ScopedVariable, which puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/common/SimOptions.h"

using app::ParseSimOptions;

namespace {

// A default and the same value typed by the user look alike in `frames` and `scene`, so separate
// flags record whether they were given. Without arguments `frames` is 600 and framesGiven is
// false, which lets the window ignore the number.
TEST(SimOptions, WindowFlagsAreReadAndFramesRememberWhetherTheyWereGiven) {
  std::string error;
  const auto window = ParseSimOptions({"--screenshot", "a.png", "--frames", "5", "--fps"}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_FALSE(window->sim);
  EXPECT_EQ(window->screenshot, "a.png");
  EXPECT_EQ(window->frames, 5);
  EXPECT_TRUE(window->framesGiven);
  EXPECT_TRUE(window->showFps);

  const auto plain = ParseSimOptions({}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(plain->mute);
  EXPECT_FALSE(plain->framesGiven);  // a window then runs until closed
  EXPECT_EQ(plain->frames, 600);
  EXPECT_FALSE(plain->sceneGiven);
  EXPECT_EQ(plain->scene, "Start");

  const auto muted = ParseSimOptions({"--mute"}, error);
  ASSERT_TRUE(muted) << error;
  EXPECT_TRUE(muted->mute);

  const auto chosen = ParseSimOptions({"--scene", "Start"}, error);
  ASSERT_TRUE(chosen) << error;
  EXPECT_TRUE(chosen->sceneGiven);  // even when it names the headless default
}

// The refusals go both ways: a screenshot or the frame rate display cannot go with --sim, while
// frame times cannot go without it. A flag with nothing after it and a flag followed by an empty
// string get different messages.
TEST(SimOptions, WindowFlagsAreRefusedWhereTheyCannotWork) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--sim", "--screenshot", "a.png"}, "--screenshot needs the window"},
      {{"--sim", "--fps"}, "--fps needs the window"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", ""}, "--screenshot: the file name is empty"},
      {{"--frame-times", "t.txt"}, "--frame-times measures the headless run; add --sim"},
      {{"--sim", "--frame-times", ""}, "--frame-times: the file name is empty"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseSimOptions(args, error)) << message;
    // Looks for the message inside the error, so the error may say more than the table does; the
    // empty-path test below compares the whole text.
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

// An empty string still counts as the flag's value. The last case shows it: in `--data-dir ""
// --sim` the parser neither skips the empty argument nor takes --sim for the folder.
TEST(SimOptions, AnEmptyPathIsRefusedRatherThanTakenForTheDefault) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--sim", "--data-dir", ""}, "--data-dir: the folder name is empty"},
      {{"--sim", "--input", ""}, "--input: the file name is empty"},
      {{"--sim", "--report", ""}, "--report: the file name is empty"},
      {{"--sim", "--content-dir", ""}, "--content-dir: the folder name is empty"},
      {{"--data-dir", "", "--sim"}, "--data-dir: the folder name is empty"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseSimOptions(args, error)) << message;
    EXPECT_EQ(error, message);
  }
  std::string error;
  const auto given = ParseSimOptions({"--sim", "--data-dir", "saves"}, error);
  ASSERT_TRUE(given) << error;
  EXPECT_EQ(given->dataDir, "saves");
}

TEST(SimOptions, TheAdvertViewerIsOneOfItsThreeModes) {
  std::string error;
  EXPECT_EQ(ParseSimOptions({}, error)->ads, engine::AdViewer::Watch);
  const std::pair<const char*, engine::AdViewer> modes[] = {
      {"watch", engine::AdViewer::Watch},
      {"skip", engine::AdViewer::Skip},
      {"unavailable", engine::AdViewer::Unavailable}};
  for (const auto& [name, viewer] : modes) {
    const auto options = ParseSimOptions({"--sim", "--ads", name}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->ads, viewer) << name;
  }
  // The names are matched with their case, so "Watch" is refused although "watch" is a mode. The
  // message repeats the word as it was typed.
  EXPECT_FALSE(ParseSimOptions({"--ads", "Watch"}, error));
  EXPECT_EQ(error, "--ads: 'Watch' is not watch, skip or unavailable");
  EXPECT_FALSE(ParseSimOptions({"--ads"}, error));
  EXPECT_EQ(error, "--ads needs a value");
}

// The flag takes lower-case names and stores them capitalised. The stored spelling is not accepted
// as input: "portal" gives "Portal", but typing "Portal" is an error. An empty result means the
// flag was not given.
TEST(SimOptions, TheRemoteModelIsCapsuleOrPortal) {
  std::string error;
  EXPECT_EQ(ParseSimOptions({}, error)->remoteCapsule, "") << "left to the data folder";
  EXPECT_EQ(ParseSimOptions({"--remote", "capsule"}, error)->remoteCapsule, "Capsule");
  EXPECT_EQ(ParseSimOptions({"--remote", "portal"}, error)->remoteCapsule, "Portal");
  EXPECT_FALSE(ParseSimOptions({"--remote", "Portal"}, error));
  EXPECT_EQ(error, "--remote: 'Portal' is not capsule or portal");
  EXPECT_FALSE(ParseSimOptions({"--remote"}, error));
  EXPECT_EQ(error, "--remote needs a value");
}

// Level 0 stands for "not asked", so the command line must refuse 0; otherwise asking for it would
// quietly keep the saved level.
TEST(SimOptions, TheStartLevelIsAWholeNumberFromOne) {
  std::string error;
  EXPECT_EQ(ParseSimOptions({}, error)->level, 0) << "the saved level is kept";
  EXPECT_EQ(ParseSimOptions({"--level", "7"}, error)->level, 7);
  for (const char* bad : {"0", "-3", "two", "1.5", ""}) {
    EXPECT_FALSE(ParseSimOptions({"--level", bad}, error)) << bad;
    EXPECT_EQ(error, std::string("--level: '") + bad + "' is not a whole number of 1 or more");
  }
  EXPECT_FALSE(ParseSimOptions({"--level"}, error));
  EXPECT_EQ(error, "--level needs a value");
}

// A warm-up of 0 frames is a valid request, so "off" has to be -1 here and not 0. For the same
// reason a typed -1 is refused rather than taken as a way to switch the measuring off.
TEST(SimOptions, TheFrameCostIsMeasuredOnlyWhenAskedAfterAWholeWarmUp) {
  std::string error;
  EXPECT_EQ(ParseSimOptions({}, error)->frameCostWarmUp, -1);
  EXPECT_EQ(ParseSimOptions({"--frame-cost", "300"}, error)->frameCostWarmUp, 300);
  EXPECT_EQ(ParseSimOptions({"--frame-cost", "0"}, error)->frameCostWarmUp, 0);
  for (const char* bad : {"-1", "ten", "3.5", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseSimOptions({"--frame-cost", bad}, error));
    EXPECT_EQ(error, std::string("--frame-cost: '") + bad + "' is not a whole number of 0 or more");
  }
}

// Here 0 does mean off, and unlike the start level the flag's range begins at 0. An empty samples
// path likewise means that none are written, so an empty file name on the command line is an
// error.
TEST(SimOptions, PausesAndSamplesAreOffUnlessAsked) {
  std::string error;
  const auto defaults = ParseSimOptions({}, error);
  EXPECT_EQ(defaults->pauseEvery, 0);
  EXPECT_EQ(defaults->samplesPath, "");
  const auto asked = ParseSimOptions({"--pause-every", "90", "--samples", "s.jsonl"}, error);
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->pauseEvery, 90);
  EXPECT_EQ(asked->samplesPath, "s.jsonl");
  for (const char* bad : {"-1", "often", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseSimOptions({"--pause-every", bad}, error));
    EXPECT_EQ(error,
              std::string("--pause-every: '") + bad + "' is not a whole number of 0 or more");
  }
  EXPECT_FALSE(ParseSimOptions({"--samples", ""}, error));
  EXPECT_EQ(error, "--samples: the file name is empty");
}

}  // namespace

namespace {

TEST(SimOptions, TheMonkeyHasItsOwnSeedAndAlwaysChecksTheInvariants) {
  std::string error;
  const auto monkey = ParseSimOptions({"--sim", "--monkey", "42", "--seed", "7"}, error);
  ASSERT_TRUE(monkey) << error;
  // The two seeds are separate: 42 goes to the monkey and 7 to the run, and neither overwrites the
  // other. Without --monkey its seed holds no value, so a seed of 0 need not double as "no
  // monkey".
  EXPECT_EQ(monkey->monkeySeed, 42u);
  EXPECT_EQ(monkey->seed, 7u);
  // No --check-invariants was given; --monkey turns the checks on by itself.
  EXPECT_TRUE(monkey->checkInvariants);

  const auto checked = ParseSimOptions({"--sim", "--bot", "--check-invariants"}, error);
  ASSERT_TRUE(checked) << error;
  EXPECT_TRUE(checked->checkInvariants);
  EXPECT_FALSE(checked->monkeySeed);

  const auto plain = ParseSimOptions({"--sim"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(plain->checkInvariants);

  const struct {
    std::vector<std::string> args;
    const char* says;
  } refused[] = {
      {{"--sim", "--monkey", "-1"}, "--monkey: '-1' is not a whole number"},
      {{"--sim", "--monkey"}, "--monkey needs a value"},
      {{"--monkey", "3"}, "--monkey runs headless"},
      {{"--check-invariants"}, "--check-invariants runs headless"},
      {{"--sim", "--monkey", "3", "--bot"}, "drop --bot"},
  };
  for (const auto& r : refused) {
    // `error` is shared by all rounds. Clearing it keeps a message from the round before from
    // satisfying the search below.
    error.clear();
    EXPECT_FALSE(ParseSimOptions(r.args, error));
    EXPECT_NE(error.find(r.says), std::string::npos) << error;
  }
}

TEST(SimOptions, TheScreenIsAWidthAndAHeightOrLeftToTheFrontEnd) {
  std::string error;
  const auto plain = ParseSimOptions({"--sim"}, error);
  ASSERT_TRUE(plain) << error;
  // 0 by 0 means no size was asked for. A typed zero, as in "0x960", is refused, so the two cannot
  // be confused.
  EXPECT_EQ(plain->screenWidth, 0);
  EXPECT_EQ(plain->screenHeight, 0);
  const auto sized = ParseSimOptions({"--sim", "--screen", "540x960"}, error);
  ASSERT_TRUE(sized) << error;
  EXPECT_EQ(sized->screenWidth, 540);
  EXPECT_EQ(sized->screenHeight, 960);
  // Each entry breaks the form in its own way: a side left out, a zero or negative side, a third
  // number, a width over the limit, a leading space, a capital X, or nothing at all.
  for (const char* bad : {"540", "540x", "x960", "0x960", "540x-1", "540x960x2", "9000x960",
                          " 540x960", "540X960", ""}) {
    error.clear();
    EXPECT_FALSE(ParseSimOptions({"--screen", bad}, error)) << bad;
    EXPECT_NE(error.find("--screen: '"), std::string::npos) << error;
  }
  error.clear();
  EXPECT_FALSE(ParseSimOptions({"--screen"}, error));
  EXPECT_NE(error.find("--screen needs a value"), std::string::npos) << error;
}

}  // namespace

namespace {

// The long numbers sit just past their types: 9223372036854775808 is 2^63, one more than a signed
// 64-bit number holds, and 18446744073709551616 is 2^64, one more than an unsigned one holds. For
// --dt, the C function strtod would accept "nan", "inf", a leading space and the hexadecimal
// "0x1p-6", and would stop quietly at the "s" of "0.1s"; the option refuses them all. "--frame"
// shows that a shortened flag is not completed to "--frames".
TEST(SimOptions, ANumberOutsideItsFormOrAnUnknownFlagIsRefusedNamingTheFlagAndTheValue) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } refused[] = {
      {{"--frames", "-1"}, "--frames: '-1' is not a whole number of 0 or more"},
      {{"--frames", "ten"}, "--frames: 'ten' is not a whole number of 0 or more"},
      {{"--frames", "1e3"}, "--frames: '1e3' is not a whole number of 0 or more"},
      {{"--frames", "9223372036854775808"},
       "--frames: '9223372036854775808' is not a whole number of 0 or more"},
      {{"--frames", ""}, "--frames: '' is not a whole number of 0 or more"},
      {{"--frames"}, "--frames needs a value"},
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number of 0 or more"},
      {{"--seed", "18446744073709551616"},
       "--seed: '18446744073709551616' is not a whole number of 0 or more"},
      {{"--seed", "0x10"}, "--seed: '0x10' is not a whole number of 0 or more"},
      {{"--seed"}, "--seed needs a value"},
      {{"--dt", "0"}, "--dt: '0' is not a number of seconds above 0 and at most 1"},
      {{"--dt", "-0.01"}, "--dt: '-0.01' is not a number of seconds above 0 and at most 1"},
      {{"--dt", "1.5"}, "--dt: '1.5' is not a number of seconds above 0 and at most 1"},
      {{"--dt", "nan"}, "--dt: 'nan' is not a number of seconds above 0 and at most 1"},
      {{"--dt", "inf"}, "--dt: 'inf' is not a number of seconds above 0 and at most 1"},
      {{"--dt", " 0.02"}, "--dt: ' 0.02' is not a number of seconds above 0 and at most 1"},
      {{"--dt", "0x1p-6"}, "--dt: '0x1p-6' is not a number of seconds above 0 and at most 1"},
      {{"--dt", "0.1s"}, "--dt: '0.1s' is not a number of seconds above 0 and at most 1"},
      {{"--dt", ""}, "--dt: '' is not a number of seconds above 0 and at most 1"},
      {{"--frame"}, "unknown argument '--frame'"},
      {{"--sim", "extra.txt"}, "unknown argument 'extra.txt'"},
      {{"--scene", ""}, "--scene: the name is empty"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.error);
    std::string error;
    EXPECT_FALSE(ParseSimOptions(c.args, error));
    EXPECT_EQ(error, c.error);
  }
  // The edges of each range are taken.
  std::string error;
  // 18446744073709551615 is 2^64 - 1, the largest seed that fits, one below the refused value
  // above. For --dt the upper end, 1, belongs to the range, while the lower end, 0, does not.
  const auto edges =
      ParseSimOptions({"--frames", "0", "--seed", "18446744073709551615", "--dt", "1"}, error);
  ASSERT_TRUE(edges) << error;
  EXPECT_EQ(edges->frames, 0);
  EXPECT_EQ(edges->seed, 18446744073709551615u);
  EXPECT_EQ(edges->dt, 1.0);
}

}  // namespace

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : _name(name) {
    // The old value is copied into a string before the change, because the pointer from getenv may
    // no longer hold once setenv or unsetenv has run.
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // An `_old` without a value means the variable was not set, so it is removed again. An old value
  // that was empty is put back as empty, which is a different state.
  ~ScopedVariable() {
    if (_old)
      ::setenv(_name, _old->c_str(), 1);
    else
      ::unsetenv(_name);
  }
  // A copy would restore the variable a second time, possibly after another test had set it, so
  // copying is ruled out.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* _name;
  std::optional<std::string> _old;
};

// XDG_DATA_HOME comes first, then HOME with .local/share below it, and last a folder relative to
// the working directory. An empty variable is treated like an unset one: with XDG_DATA_HOME "" and
// HOME "/h" the folder lies under /h/.local/share and not at the root of the disk.
TEST(SimOptions, TheDefaultDataFolderSkipsAnEmptyOrMissingVariable) {
  const struct {
    const char* xdg;   // null: not set
    const char* home;  // null: not set
    const char* folder;
  } cases[] = {
      {"/x", "/h", "/x/monster-outpost"},
      {"", "/h", "/h/.local/share/monster-outpost"},
      {nullptr, "/h", "/h/.local/share/monster-outpost"},
      {"", "", "monster-outpost-data"},
      {nullptr, nullptr, "monster-outpost-data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // Both variables are set anew in each round and restored at its end, so no case sees what the
    // one before it set, nor the values of the machine running the test.
    ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(app::DefaultDataDir(), c.folder);
    std::string error;
    // Without --data-dir the parser must arrive at the same folder as DefaultDataDir, so the
    // variables have to be in place while it runs.
    const auto options = ParseSimOptions({"--sim"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataDir, c.folder);
  }
}

}  // namespace
