/*
 * Checks keyboard, pointer and stick input in two parts: the live event queue of an Input, and the
 * text script that can drive one. Queued events and script lines take effect in BeginFrame, so the
 * tests queue first, begin a numbered frame and then read the state, which holds until the next
 * frame begins. A script goes from text through Parse into an ordered list of events, and
 * SetScript hands it to an Input that plays it by frame number. A failed Parse or Load must return
 * false, give the reason and leave the target script alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/engine/TempDir.h"

using namespace engine;

TEST(Key, NamesMapToKeysAndBack) {
  // Names match without regard to letter case, as Up and up show, but otherwise exactly: a
  // trailing space, a doubled letter or an empty string gives no key. A digit key is named by its
  // single digit, so 7 is found and 10 is not.
  const std::pair<const char*, std::optional<Key>> cases[] = {
      {"D", Key::D},         {"g", Key::G},        {"Up", Key::Up},         {"up", Key::Up},
      {"Space", Key::Space}, {"7", Key::Digit7},   {"Escape", Key::Escape}, {"Enter", Key::Enter},
      {"Right", Key::Right}, {"", std::nullopt},   {"Shift", std::nullopt}, {"DD", std::nullopt},
      {"Up ", std::nullopt}, {"10", std::nullopt},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(KeyFromName(name), key) << '"' << name << '"';
  // The cast needs the enumerators to run from 0 to kKeyCount - 1 without gaps. A key whose
  // KeyName text is unknown to KeyFromName fails here, so a new key has to be added in both
  // directions.
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  }
}

// Tells the one-frame edges, GetKeyDown and GetKeyUp, from the lasting state GetKey: G has its
// down edge in frame 1, is merely held in frame 2, has its up edge in frame 3 and is idle in frame
// 4.
TEST(Input, QueuedKeysApplyAtTheNextFrameAndLastOneFrameAsDownOrUp) {
  Input in;
  in.QueueKeyDown(Key::G);
  EXPECT_FALSE(in.GetKey(Key::G)) << "nothing changes before the frame begins";
  in.BeginFrame(1);
  EXPECT_TRUE(in.GetKeyDown(Key::G));
  EXPECT_TRUE(in.GetKey(Key::G));
  in.QueueKeyDown(Key::G);  // a repeat while held is not a new press
  in.BeginFrame(2);
  EXPECT_FALSE(in.GetKeyDown(Key::G));
  EXPECT_TRUE(in.GetKey(Key::G));
  in.QueueKeyUp(Key::G);
  in.BeginFrame(3);
  EXPECT_TRUE(in.GetKeyUp(Key::G));
  EXPECT_FALSE(in.GetKey(Key::G));
  // Nothing is queued for this frame; beginning it is what clears the release edge.
  in.BeginFrame(4);
  EXPECT_FALSE(in.GetKeyUp(Key::G));
  EXPECT_FALSE(in.GetKeyDown(Key::D)) << "other keys untouched";
}

TEST(Input, PointerPressMoveAndRelease) {
  Input in;
  in.QueuePointerDown(10, 20);
  in.BeginFrame(1);
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(10, 20));

  in.QueuePointerDown(30, 40);  // already down: only a move
  // Both events belong to frame 2 and apply in the order queued, so the position ends at the later
  // 35, 45. The press position stays at 10, 20 because the second down starts no new press.
  in.QueuePointerMove(35, 45);
  in.BeginFrame(2);
  EXPECT_FALSE(in.PointerDown());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(35, 45));
  EXPECT_EQ(in.PointerPressPosition(), glm::vec2(10, 20));

  // A release also carries a point: 50, 60 becomes the position in the same frame that reports the
  // up edge.
  in.QueuePointerUp(50, 60);
  in.BeginFrame(3);
  EXPECT_TRUE(in.PointerUp());
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(50, 60));
  in.QueuePointerUp(70, 80);  // not down: only a move
  in.BeginFrame(4);
  EXPECT_FALSE(in.PointerUp());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(70, 80));
}

TEST(InputScript, ParsesEveryLineKindSkippingBlanksAndComments) {
  // The text mixes what the parser must tolerate: leading and repeated spaces, a trailing comment,
  // a carriage return before the newline, a plus sign and several lines on one frame. A second
  // down with no up between is accepted too, since playback treats it as a move.
  const char* text =
      "# a bot run\n"
      "\n"
      "1 stick 0.5 -1\n"
      "  3   down 100 200.5   # press\r\n"
      "3 down 110 210\n"
      "4 up 120 +220\n"
      "7 key Space\n"
      "7 stick 0 0\n";
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Parse(text, "bot.txt", script, error)) << error;
  const auto& e = script.Events();
  ASSERT_EQ(e.size(), 6u);
  using K = InputScriptEvent::Kind;
  EXPECT_EQ(e[0].kind, K::Stick);
  EXPECT_EQ(e[0].frame, 1);
  EXPECT_EQ(e[0].value, glm::vec2(0.5f, -1.f));
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].kind, K::PointerDown);
  EXPECT_EQ(e[1].value, glm::vec2(100.f, 200.5f));
  EXPECT_EQ(e[2].kind, K::PointerDown);
  EXPECT_EQ(e[3].kind, K::PointerUp);
  EXPECT_EQ(e[3].value, glm::vec2(120.f, 220.f));
  EXPECT_EQ(e[4].kind, K::KeyPress);
  EXPECT_EQ(e[4].key, Key::Space);
  EXPECT_EQ(e[4].frame, 7);
  EXPECT_EQ(e[5].kind, K::Stick);
  EXPECT_EQ(script.LastFrame(), 8) << "the key press ends on the frame after its line";
  EXPECT_EQ(script.FileName(), "bot.txt");
}

TEST(InputScript, RefusesBadLinesNamingFileLineAndProblem) {
  // Each expected text is matched as a part of the error, so a case may stop at the telling words,
  // as the one for Stick does before the list of commands. Commands are case-sensitive, unlike key
  // names.
  const std::pair<const char*, const char*> cases[] = {
      {"x stick 0 0", "run.txt:1: \"x\" is not a frame number"},
      {"1.5 key D", "run.txt:1: \"1.5\" is not a frame number"},
      {"# ok\n0 key D", "run.txt:2: frame 0 is before frame 1"},
      {"5 key D\n\n3 key G", "run.txt:3: frame 3 comes after frame 5"},
      {"1", "run.txt:1: a command must follow the frame number"},
      {"1 jump", "run.txt:1: unknown command \"jump\"; expected stick, down, up or key"},
      {"1 Stick 0 0", "run.txt:1: unknown command \"Stick\""},
      {"1 stick 1.5 0", "run.txt:1: stick axes must lie in -1..1"},
      {"1 stick 0.5", "run.txt:1: stick takes two axes X Y, got 1 argument"},
      {"1 stick 0 0 0", "run.txt:1: stick takes two axes X Y, got 3 arguments"},
      {"1 down 10 abc", "run.txt:1: \"abc\" is not a number"},
      {"1 down nan 0", "run.txt:1: \"nan\" is not a number"},
      {"1 down 10", "run.txt:1: down takes a screen point X Y in pixels"},
      {"1 up 5 5", "run.txt:1: up while the pointer is not down"},
      {"1 down 1 1\n2 up 1 1\n3 up 1 1", "run.txt:3: up while the pointer is not down"},
      {"1 key Shift", "run.txt:1: unknown key \"Shift\""},
      {"1 key", "run.txt:1: key takes one key name, got 0 arguments"},
  };
  for (const auto& [text, expected] : cases) {
    InputScript script;
    std::string error;
    // A good script is parsed first so that the target has content to lose when the bad one is
    // refused.
    ASSERT_TRUE(InputScript::Parse("9 key D\n", "keep.txt", script, error));
    EXPECT_FALSE(InputScript::Parse(text, "run.txt", script, error)) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << "got: " << error;
    EXPECT_EQ(script.FileName(), "keep.txt") << "a refused script leaves the target untouched";
  }
}

TEST(InputScript, AScriptThatCannotBeReadIsAnErrorSayingWhy) {
  testing_support::TempDir dir;
  // Reading /dev/zero never reaches an end, so the kind of file has to be settled before its
  // content is read. The link repeats the case under a name that looks like a plain text file:
  // what it points to decides.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.txt");
  const std::string folder = dir.Path().string();
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent/dir/inputs.txt", "input script /nonexistent/dir/inputs.txt: no such file"},
      {folder, "input script " + folder + ": is a folder, not a file"},
      {"/dev/zero", "input script /dev/zero: is not a regular file"},
      {dir / "zero.txt", "input script " + (dir / "zero.txt") + ": is not a regular file"},
  };
  for (const auto& [path, expected] : cases) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("9 key D\n", "keep.txt", script, error));
    EXPECT_FALSE(InputScript::Load(path, script, error)) << path;
    // The whole message must match here. It names the path without a line number, because the
    // failure comes before any line is parsed.
    EXPECT_EQ(error, expected);
    EXPECT_EQ(script.FileName(), "keep.txt") << "a refused script leaves the target untouched";
  }
}

// A backslash in the script is itself escaped, as \x5C, so it can't be mistaken for the start of
// an escape. One literal is split after \x9b because a hex escape takes in every hex digit that
// follows, and 31 would otherwise become part of it.
TEST(InputScript, MessagesQuoteTheScriptsBytesEscaped) {
  // Terminal commands (retitle, clear, the C1 introducer) and bytes that are no UTF-8 come out
  // as \xNN; readable text, accents included, stays as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"\x1b]0;owned\x07 key D", "run.txt:1: \"\\x1B]0;owned\\x07\" is not a frame number"},
      {"1 \x1b[2J\x1b[H", "run.txt:1: unknown command \"\\x1B[2J\\x1B[H\""},
      {"1 key \xff\xfe", "run.txt:1: unknown key \"\\xFF\\xFE\""},
      {"1 key \xc2\x9b"
       "31m",
       "run.txt:1: unknown key \"\\xC2\\x9B31m\""},
      {"1 down 1 caf\xc3\xa9", "run.txt:1: \"caf\xc3\xa9\" is not a number"},
      {"1 down 1 a\\b", "run.txt:1: \"a\\x5Cb\" is not a number"},
      {"1 stick\x7f 0 0", "run.txt:1: unknown command \"stick\\x7F\""},
  };
  for (const auto& [text, expected] : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "run.txt", script, error));
    // Only the start is compared, because the message for an unknown command goes on with the
    // commands expected.
    EXPECT_EQ(error.substr(0, expected.size()), expected);
    // The cast matters where char is signed: the bytes of an accented letter would be negative
    // there and count as below 0x20.
    for (const char c : error)
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << "raw control byte";
  }
}

TEST(Input, ScriptPlaysOnItsFrames) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(
      InputScript::Parse("2 key D\n"
                         "2 stick 0.25 0.5\n"
                         "3 down 100 100\n"
                         "4 down 150 120\n"
                         "5 up 160 130\n"
                         "6 stick 0 0\n",
                         "s.txt", script, error))
      << error;
  Input in;
  in.SetScript(script);
  in.BeginFrame(1);
  EXPECT_FALSE(in.GetKey(Key::D));
  EXPECT_FALSE(in.StickOverride());

  in.BeginFrame(2);
  EXPECT_TRUE(in.GetKeyDown(Key::D));
  // ASSERT rather than EXPECT, because the next line dereferences the override and must not run
  // when there is none.
  ASSERT_TRUE(in.StickOverride());
  EXPECT_EQ(*in.StickOverride(), glm::vec2(0.25f, 0.5f));

  in.BeginFrame(3);
  EXPECT_TRUE(in.GetKeyUp(Key::D)) << "a scripted key is up on the next frame";
  EXPECT_FALSE(in.GetKey(Key::D));
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.StickOverride()) << "the override holds until changed";

  in.BeginFrame(4);
  EXPECT_FALSE(in.PointerDown()) << "down while down is a move";
  EXPECT_EQ(in.PointerPosition(), glm::vec2(150, 120));

  in.BeginFrame(5);
  EXPECT_TRUE(in.PointerUp());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(160, 130));
  // The stick line of frame 6 is still waiting. The script counts as finished once the frame of
  // its last event has begun.
  EXPECT_FALSE(in.ScriptFinished());

  in.BeginFrame(6);
  EXPECT_FALSE(in.StickOverride()) << "0 0 clears it";
  EXPECT_TRUE(in.ScriptFinished());
}

TEST(Input, ScriptedKeyOnConsecutiveFramesIsPressedAgain) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("1 key G\n2 key G\n", "s.txt", script, error)) << error;
  Input in;
  in.SetScript(script);
  in.BeginFrame(1);
  EXPECT_TRUE(in.GetKeyDown(Key::G));
  // The press from frame 1 ends in the frame where the second line presses G again. The release
  // applies first and the press after it, so both edges are reported and the key ends up held; the
  // other order would leave it up.
  in.BeginFrame(2);
  EXPECT_TRUE(in.GetKeyUp(Key::G));
  EXPECT_TRUE(in.GetKeyDown(Key::G));
  EXPECT_TRUE(in.GetKey(Key::G));
  in.BeginFrame(3);
  EXPECT_FALSE(in.GetKey(Key::G));
}
