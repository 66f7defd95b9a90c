#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Severity of a log line.
enum class LogLevel { Debug, Info, Warning, Error };

/// One line written to the engine's log.
struct LogRecord {
  LogLevel level;    ///< severity
  std::string text;  ///< the exact text, without a trailing newline
};

/// The engine's log. Game code writes the exact texts the game gives; front ends choose where they
/// go. By default lines go to standard error; a sink replaces that (tests use `LogCapture`).
class Log {
 public:
  /// Receives every line written while it is installed.
  using Sink = std::function<void(const LogRecord&)>;

  /// Writes a debug line.
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  /// Writes an information line.
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  /// Writes a warning line.
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  /// Writes an error line.
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  /// Writes a line of the given severity.
  static void Write(LogLevel level, std::string_view text);

  /// Installs a sink and returns the one it replaces (empty means standard error).
  static Sink SetSink(Sink sink);
  /// Lines below this severity are dropped before reaching any sink (default: Debug).
  static void SetMinimumLevel(LogLevel level);
  /// The current minimum severity.
  static LogLevel MinimumLevel();
};

/// Records every log line, debug lines included, while it lives; restores the previous sink and
/// minimum level when it goes.
class LogCapture {
 public:
  /// Starts recording.
  LogCapture();
  /// Stops recording and restores the previous sink.
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// Every line recorded so far, oldest first.
  const std::vector<LogRecord>& Records() const { return _records; }
  /// True when some line of this severity contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  /// Number of lines of this severity equal to the text.
  int Count(LogLevel level, std::string_view text) const;
  /// Forgets what was recorded.
  void Clear() { _records.clear(); }

 private:
  std::vector<LogRecord> _records;
  Log::Sink _previous;
  LogLevel _previousMinimum;
};

}  // namespace engine
