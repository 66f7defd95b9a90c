/*
 * Turns platform events and script lines into one input state for each frame. BeginFrame wipes the
 * one-frame down and up flags, then sends due key releases, queued events and the script's pointer
 * and key lines through Apply, which raises a flag only when the held state really changes. Stick
 * lines bypass Apply and set an override instead. Held keys, the pointer position and the override
 * carry over from frame to frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

Input::Input() {
  _queue.reserve(64);
  _scriptReleases.reserve(8);
}

void Input::BeginFrame(int64_t frame) {
  _frame = frame;
  _pointerDown = false;
  _pointerUp = false;
  _down.fill(false);
  _up.fill(false);

  // A scripted key press lasts exactly one frame.
  for (const Release& r : _scriptReleases) {
    // Releases run before the script's new lines so that back-to-back presses work: with "key D"
    // on frames 5 and 6, frame 6 lifts D and then presses it again, setting both flags. In the
    // other order the second press would find D held and be ignored.
    if (r.frame <= frame) Apply({Pending::Kind::KeyUp, {}, r.key});
  }
  std::erase_if(_scriptReleases, [frame](const Release& r) { return r.frame <= frame; });

  for (const Pending& event : _queue) Apply(event);
  _queue.clear();

  if (_hasScript) {
    const auto& events = _script.Events();
    while (_scriptNext < events.size() && events[_scriptNext].frame <= frame) {
      ApplyScript(events[_scriptNext]);
      ++_scriptNext;
    }
  }
}

void Input::Apply(const Pending& event) {
  switch (event.kind) {
    case Pending::Kind::PointerDown:
      _pointerPosition = event.point;
      if (!_pointerHeld) {
        _pointerHeld = true;
        _pointerDown = true;
        _pressPosition = event.point;
      }
      break;
    case Pending::Kind::PointerMove:
      _pointerPosition = event.point;
      break;
    case Pending::Kind::PointerUp:
      _pointerPosition = event.point;
      if (_pointerHeld) {
        _pointerHeld = false;
        _pointerUp = true;
      }
      break;
    case Pending::Kind::KeyDown:
      if (!_held[Index(event.key)]) {
        _held[Index(event.key)] = true;
        _down[Index(event.key)] = true;
      }
      break;
    case Pending::Kind::KeyUp:
      if (_held[Index(event.key)]) {
        _held[Index(event.key)] = false;
        _up[Index(event.key)] = true;
      }
      break;
  }
}

void Input::ApplyScript(const InputScriptEvent& event) {
  switch (event.kind) {
    case InputScriptEvent::Kind::Stick:
      SetStickOverride(event.value);
      break;
    case InputScriptEvent::Kind::PointerDown:
      Apply({Pending::Kind::PointerDown, event.value, Key::A});
      break;
    case InputScriptEvent::Kind::PointerUp:
      Apply({Pending::Kind::PointerUp, event.value, Key::A});
      break;
    case InputScriptEvent::Kind::KeyPress:
      Apply({Pending::Kind::KeyDown, {}, event.key});
      // Lines of past frames apply late (a script set mid-run); the press still lasts a frame.
      _scriptReleases.push_back({_frame + 1, event.key});
      break;
  }
}

void Input::SetStickOverride(std::optional<glm::vec2> axes) {
  if (axes && axes->x == 0.f && axes->y == 0.f) axes.reset();
  if (axes) *axes = glm::clamp(*axes, glm::vec2(-1.f), glm::vec2(1.f));
  _stickOverride = axes;
}

void Input::SetScript(InputScript script) {
  _script = std::move(script);
  _scriptNext = 0;
  _hasScript = true;
}

// Leaves _scriptReleases alone, so a key the script has just pressed still goes up on the next
// frame.
void Input::ClearScript() {
  _script = InputScript();
  _scriptNext = 0;
  _hasScript = false;
}

}  // namespace engine
