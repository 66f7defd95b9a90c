/*
 * Passes each line that reaches the minimum severity to the installed sink, or to standard error
 * when there is none. The sink and the minimum are process-wide statics created on first use, so
 * static initialisers elsewhere can already log. `LogCapture` replaces both and puts them back
 * when destroyed, so overlapping captures must end in the reverse of the order they began.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

LogLevel& MinimumLevelSetting() {
  static LogLevel level = LogLevel::Debug;
  return level;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // Relies on `LogLevel` listing its values from least to most severe.
  if (level < MinimumLevelSetting()) return;
  if (auto& sink = CurrentSink()) {
    sink(LogRecord{level, std::string(text)});
    return;
  }
  // The precision bounds the output because a `string_view` need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
  MinimumLevelSetting() = level;
}

LogLevel Log::MinimumLevel() {
  return MinimumLevelSetting();
}

LogCapture::LogCapture() : _previousMinimum(Log::MinimumLevel()) {
  Log::SetMinimumLevel(LogLevel::Debug);
  // The sink holds `this`, so the object must stay at one address until its destructor removes the
  // sink.
  _previous = Log::SetSink([this](const LogRecord& record) { _records.push_back(record); });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(_previous));
  Log::SetMinimumLevel(_previousMinimum);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& r : _records) {
    if (r.level == level && r.text.find(text) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const auto& r : _records) n += (r.level == level && r.text == text) ? 1 : 0;
  return n;
}

}  // namespace engine
