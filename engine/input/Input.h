#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputScript.h"
#include "engine/input/Key.h"

namespace engine {

/// Pointer and keyboard state of the current frame. One pointer stands for the mouse or the
/// first touch; screen points are pixels from the bottom-left corner.
///
/// Front ends queue what the platform reports (`Queue...`) whenever it arrives; nothing changes
/// until the next `BeginFrame`, which applies, in this order: the releases of keys pressed by the
/// script on the frame before, the queued events in the order queued, then the script's lines for
/// the frame. The state then holds for the whole frame, so every reader sees the same input.
class Input {
 public:
  /// Reserves room so queuing does not allocate in play.
  Input();

  /// The input phase of frame `frame` (the runtime calls it first each frame).
  void BeginFrame(int64_t frame);
  /// The frame last begun (0 before the first).
  int64_t Frame() const { return _frame; }

  /// The pointer went down this frame.
  bool PointerDown() const { return _pointerDown; }
  /// The pointer went up this frame.
  bool PointerUp() const { return _pointerUp; }
  /// The pointer is down now.
  bool PointerHeld() const { return _pointerHeld; }
  /// Where the pointer is (or was last seen).
  glm::vec2 PointerPosition() const { return _pointerPosition; }
  /// Where the current or last press began.
  glm::vec2 PointerPressPosition() const { return _pressPosition; }

  /// The key is held now.
  bool GetKey(Key key) const { return _held[Index(key)]; }
  /// The key went down this frame.
  bool GetKeyDown(Key key) const { return _down[Index(key)]; }
  /// The key went up this frame.
  bool GetKeyUp(Key key) const { return _up[Index(key)]; }

  /// The stick axes set by the script, each in -1..1, while set; empty otherwise.
  std::optional<glm::vec2> StickOverride() const { return _stickOverride; }
  /// Sets or clears the stick override directly (a zero vector clears it).
  void SetStickOverride(std::optional<glm::vec2> axes);

  /// Queues a pointer press (a move when the pointer is already down).
  void QueuePointerDown(float x, float y) { Queue({Pending::Kind::PointerDown, {x, y}, Key::A}); }
  /// Queues a pointer move (hovering or dragging).
  void QueuePointerMove(float x, float y) { Queue({Pending::Kind::PointerMove, {x, y}, Key::A}); }
  /// Queues a pointer release at a point (only a move when the pointer is not down).
  void QueuePointerUp(float x, float y) { Queue({Pending::Kind::PointerUp, {x, y}, Key::A}); }
  /// Queues a key press; repeats while held are ignored.
  void QueueKeyDown(Key key) { Queue({Pending::Kind::KeyDown, {}, key}); }
  /// Queues a key release; nothing if the key is not held.
  void QueueKeyUp(Key key) { Queue({Pending::Kind::KeyUp, {}, key}); }

  /// Plays `script` from the next `BeginFrame` on, replacing any earlier one. Lines for frames
  /// already past apply at once on that frame, in order.
  void SetScript(InputScript script);
  /// Stops the script; a stick override it set stays until cleared.
  void ClearScript();
  /// True while a script is set.
  bool HasScript() const { return _hasScript; }
  /// True when a script is set and every change of it has been applied.
  bool ScriptFinished() const {
    return _hasScript && _scriptNext >= _script.Events().size() && _scriptReleases.empty();
  }

 private:
  struct Pending {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Kind kind;
    glm::vec2 point;
    Key key;
  };
  struct Release {
    int64_t frame;
    Key key;
  };

  static size_t Index(Key key) { return static_cast<size_t>(key); }
  void Queue(const Pending& event) { _queue.push_back(event); }
  void Apply(const Pending& event);
  void ApplyScript(const InputScriptEvent& event);

  int64_t _frame = 0;
  bool _pointerDown = false;
  bool _pointerUp = false;
  bool _pointerHeld = false;
  glm::vec2 _pointerPosition{0.f};
  glm::vec2 _pressPosition{0.f};
  std::array<bool, kKeyCount> _held{};
  std::array<bool, kKeyCount> _down{};
  std::array<bool, kKeyCount> _up{};
  std::optional<glm::vec2> _stickOverride;

  std::vector<Pending> _queue;
  InputScript _script;
  size_t _scriptNext = 0;
  bool _hasScript = false;
  std::vector<Release> _scriptReleases;
};

}  // namespace engine
