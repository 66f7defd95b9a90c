#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

namespace engine {

/// One input change of a script, applied at the start of its frame.
struct InputScriptEvent {
  /// What the line changes.
  enum class Kind {
    Stick,        ///< sets the stick override to `value` (zero clears it)
    PointerDown,  ///< the pointer goes down at `value` (a move when it is already down)
    PointerUp,    ///< the pointer moves to `value` and goes up
    KeyPress,     ///< `key` goes down on this frame and up on the next
  };
  int64_t frame = 1;        ///< the frame it applies to (the first frame is 1)
  Kind kind = Kind::Stick;  ///< what it changes
  glm::vec2 value{0.f};     ///< stick axes in -1..1, or a screen point in pixels
  Key key = Key::A;         ///< the key of a `KeyPress`
  int line = 0;             ///< the script line it came from, for messages
};

/// A scripted input source for reproducible runs, read from text with one change per line:
///
///     # comment
///     FRAME stick X Y   X, Y in -1..1; holds until changed, "0 0" clears it
///     FRAME down X Y    pointer down at a screen point in pixels (a move while already down)
///     FRAME up X Y      pointer moves there and goes up
///     FRAME key NAME    the key goes down on FRAME and up on FRAME + 1 (names as `KeyFromName`)
///
/// FRAME is a whole number from 1, and lines come in frame order (several lines may share a
/// frame; they apply in line order). Anything else is refused with a message naming the file,
/// the line and the problem, so a run never plays a script it misread. Messages quote the
/// script's words through `PrintableText`, so its bytes never reach a terminal raw.
class InputScript {
 public:
  /// An empty script.
  InputScript() = default;

  /// Reads `text`; `fileName` names it in messages. On success fills `out` and returns true;
  /// otherwise leaves `out` untouched, sets `error` and returns false.
  static bool Parse(std::string_view text, std::string_view fileName, InputScript& out,
                    std::string& error);
  /// Reads the script file at `path` as `Parse` does. A file that cannot be read is an error:
  /// one that is missing, a folder, not a regular file (a device or pipe) or larger than
  /// `kOutsideFileMaxBytes`; the message begins "input script <path>:".
  static bool Load(const std::string& path, InputScript& out, std::string& error);

  /// The changes in the order they apply.
  const std::vector<InputScriptEvent>& Events() const { return _events; }
  /// The file the script was read from ("" when built in code).
  const std::string& FileName() const { return _fileName; }
  /// The last frame on which the script changes anything (0 for an empty script); a key press
  /// ends on the frame after its line.
  int64_t LastFrame() const { return _lastFrame; }
  /// True when the script has no lines.
  bool Empty() const { return _events.empty(); }

 private:
  std::vector<InputScriptEvent> _events;
  std::string _fileName;
  int64_t _lastFrame = 0;
};

}  // namespace engine
