/*
 * Turns script text into a list of events stamped with their frames, kept in line order. Load
 * reads a file and hands its text to Parse, which splits each line into words, checks the frame,
 * then the command and its arguments, and stops at the first problem with a message. Events gather
 * in a local script that is moved to the caller only once the last line has passed, so a failure
 * partway leaves no half-read result.
 */
#include "engine/input/InputScript.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/io/FloatChars.h"
#include "engine/io/OutsideFile.h"
#include "engine/io/PrintableText.h"

namespace engine {
namespace {

// A word of the script as a message quotes it: a script is outside text, and its bytes must
// not reach the terminal raw.
std::string Quoted(std::string_view word) {
  return "\"" + PrintableText(word) + "\"";
}

// Splits a line into whitespace-separated words, dropping a trailing "# comment".
std::vector<std::string_view> Words(std::string_view line) {
  // The cut falls at the first '#' even inside a word, so "key A#x" reads as "key A".
  if (const size_t hash = line.find('#'); hash != std::string_view::npos)
    line = line.substr(0, hash);
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be used up: "12x" stops at the x and fails, as does a number too large for
// int64_t. A minus sign is accepted, so "-3" gets through here and Parse then refuses it as before
// frame 1.
bool ParseFrame(std::string_view word, int64_t& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseNumber(std::string_view word, float& out) {
  // FloatFromChars refuses a leading plus, so it is dropped here to let "+0.5" read as 0.5.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const char* end = word.data() + word.size();
  auto [ptr, ec] = FloatFromChars(word.data(), end, out);
  // The finite check turns away "inf" and "nan", which from_chars accepts. A NaN would otherwise
  // pass the stick's range check, since comparing it with 1 gives false.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

bool InputScript::Parse(std::string_view text, std::string_view fileName, InputScript& out,
                        std::string& error) {
  InputScript script;
  script._fileName = std::string(fileName);
  int lineNumber = 0;
  bool pointerDown = false;
  int64_t previousFrame = 0;

  auto fail = [&](const std::string& problem) {
    error = PrintableText(fileName) + ":" + std::to_string(lineNumber) + ": " + problem;
    return false;
  };

  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t newline = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, newline == std::string_view::npos ? text.size() - pos : newline - pos);
    // With no newline left, pos lands one past the size and ends the loop: for two one-letter
    // lines, three characters in all, pos goes 0, 2, 4. Text ending in a newline yields one more
    // empty line, which is skipped.
    pos = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
    ++lineNumber;

    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;

    InputScriptEvent event;
    event.line = lineNumber;
    if (!ParseFrame(words[0], event.frame))
      return fail(Quoted(words[0]) + " is not a frame number");
    if (event.frame < 1) return fail("frame " + std::to_string(event.frame) + " is before frame 1");
    if (event.frame < previousFrame)
      return fail("frame " + std::to_string(event.frame) + " comes after frame " +
                  std::to_string(previousFrame) + "; lines must be in frame order");
    if (words.size() < 2) return fail("a command must follow the frame number");

    const std::string_view command = words[1];
    auto expectArguments = [&](size_t count, const char* usage) -> bool {
      if (words.size() == 2 + count) return true;
      fail(PrintableText(command) + " takes " + usage + ", got " +
           std::to_string(words.size() - 2) + " argument" + (words.size() - 2 == 1 ? "" : "s"));
      return false;
    };
    // Reads words[2] and words[3] unchecked, so expectArguments must have passed with a count of 2
    // first.
    auto readPoint = [&](float& x, float& y) -> bool {
      if (!ParseNumber(words[2], x)) {
        fail(Quoted(words[2]) + " is not a number");
        return false;
      }
      if (!ParseNumber(words[3], y)) {
        fail(Quoted(words[3]) + " is not a number");
        return false;
      }
      return true;
    };

    if (command == "stick") {
      if (!expectArguments(2, "two axes X Y")) return false;
      if (!readPoint(event.value.x, event.value.y)) return false;
      if (std::abs(event.value.x) > 1.f || std::abs(event.value.y) > 1.f)
        return fail("stick axes must lie in -1..1");
      event.kind = InputScriptEvent::Kind::Stick;
    } else if (command == "down" || command == "up") {
      if (!expectArguments(2, "a screen point X Y in pixels")) return false;
      if (!readPoint(event.value.x, event.value.y)) return false;
      if (command == "down") {
        event.kind = InputScriptEvent::Kind::PointerDown;
        pointerDown = true;
      } else {
        // pointerDown follows only this script's own lines, so an up needs an earlier down in the
        // same script, whatever the real pointer is doing.
        if (!pointerDown) return fail("up while the pointer is not down");
        event.kind = InputScriptEvent::Kind::PointerUp;
        pointerDown = false;
      }
    } else if (command == "key") {
      if (!expectArguments(1, "one key name")) return false;
      const std::optional<Key> key = KeyFromName(words[2]);
      if (!key)
        return fail("unknown key " + Quoted(words[2]) +
                    "; expected a letter, a digit, Up, Down, Left, Right, Space, Enter or "
                    "Escape");
      event.kind = InputScriptEvent::Kind::KeyPress;
      event.key = *key;
    } else {
      return fail("unknown command " + Quoted(command) + "; expected stick, down, up or key");
    }

    previousFrame = event.frame;
    // A key press counts its release frame too. With "7 key A" and then "7 stick 0 0" the values
    // are 8 and 7, and the comparison below keeps 8.
    const int64_t last =
        event.kind == InputScriptEvent::Kind::KeyPress ? event.frame + 1 : event.frame;
    if (last > script._lastFrame) script._lastFrame = last;
    script._events.push_back(event);
  }

  out = std::move(script);
  return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
  // A script that was asked for and cannot be read is an error, whatever the reason: a run must
  // never quietly play without the input it was given.
  std::string text;
  if (ReadOutsideFile(path, text, error) != OutsideFileStatus::Read) {
    error = "input script " + PrintableText(error);
    return false;
  }
  return Parse(text, path, out, error);
}

}  // namespace engine
