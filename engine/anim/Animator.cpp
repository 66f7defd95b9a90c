/*
 * Turns the triggers and booleans set by game code into a current state, a time in it and footstep
 * events. Names are interned once into ids shared by all animators, and parameters and states use
 * the same ids, so a trigger's id is directly the state it plays. Setters only record values;
 * `OnFrame` later consumes the waiting triggers, advances the state time and walks the cycle,
 * which calls the receivers on the same object.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/Runtime.h"
#include "engine/anim/AnimatorEventReceiver.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Interned names. A deque never moves its elements, so views of them stay valid.
struct NameTable {
  // Starts with the empty string at index 0, so real names get ids from 1 and an id is the index
  // of its name.
  std::deque<std::string> names{std::string()};
  std::map<std::string, int, std::less<>> ids;
};

NameTable& Names() {
  static NameTable table;
  return table;
}

constexpr float kRightStepAt = 0.25f;
constexpr float kLeftStepAt = 0.75f;

}  // namespace

int Animator::ParameterId(std::string_view name) {
  if (name.empty()) return 0;
  NameTable& t = Names();
  auto it = t.ids.find(name);
  if (it != t.ids.end()) return it->second;
  const int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

std::string_view Animator::ParameterName(int id) {
  const NameTable& t = Names();
  if (id <= 0 || static_cast<size_t>(id) >= t.names.size()) return {};
  return t.names[static_cast<size_t>(id)];
}

Animator::Animator() : _walkingBool(ParameterId("moving")) {
  _parameters.reserve(16);
  _pending.reserve(8);
  _fired.reserve(kFiredCapacity);
}

Animator::Parameter* Animator::Find(int id) {
  for (Parameter& p : _parameters) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Find(int id) const {
  for (const Parameter& p : _parameters) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// The pointer holds only until the next parameter is added, since the vector may then move its
// elements.
Animator::Parameter* Animator::FindOrAdd(int id) {
  if (Parameter* p = Find(id)) return p;
  _parameters.push_back(Parameter{id, false, false, 0.f});
  return &_parameters.back();
}

void Animator::SetTrigger(int id) {
  if (id <= 0) return;
  Parameter* p = FindOrAdd(id);
  if (!p->trigger) {
    p->trigger = true;
    _pending.push_back(id);
  } else {
    // Set again: it now counts as the latest.
    std::erase(_pending, id);
    _pending.push_back(id);
  }
  // Full at 32 entries, the list drops its oldest. Setting a trigger that is already set is listed
  // again, though it waits only once in `_pending`.
  if (_fired.size() == kFiredCapacity) _fired.erase(_fired.begin());
  _fired.push_back(ParameterName(id));
}

void Animator::ResetTrigger(int id) {
  Parameter* p = Find(id);
  if (!p || !p->trigger) return;
  p->trigger = false;
  std::erase(_pending, id);
}

bool Animator::IsTriggerSet(int id) const {
  const Parameter* p = Find(id);
  return p && p->trigger;
}

void Animator::SetBool(int id, bool value) {
  if (id <= 0) return;
  FindOrAdd(id)->flag = value;
  // Keeps the cached flag in step, so `AdvanceCycle` sees at once when a receiver ends the walk.
  if (id == _walkingBool) _walking = value;
}

bool Animator::GetBool(int id) const {
  const Parameter* p = Find(id);
  return p && p->flag;
}

void Animator::SetFloat(int id, float value) {
  if (id > 0) FindOrAdd(id)->value = value;
}

float Animator::GetFloat(int id) const {
  const Parameter* p = Find(id);
  return p ? p->value : 0.f;
}

// Waiting triggers stay queued, so one set before this call still replaces the state on the next
// frame.
void Animator::Play(std::string_view state) {
  _state = ParameterId(state);
  _stateTime = 0.f;
}

float Animator::NormalizedTime() const {
  return stateLength > 0.f ? _stateTime / stateLength : 0.f;
}

void Animator::SendAnimationEvent(std::string_view name) {
  SceneObject& o = Object();
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (!c.IsActiveAndEnabled()) continue;
    if (auto* receiver = dynamic_cast<AnimatorEventReceiver*>(&c)) receiver->OnAnimationEvent(name);
  }
}

void Animator::AdvanceCycle(float cycles) {
  // Walk the cycle footfall by footfall, so a long frame raises every step it passes, in order.
  while (cycles > 0.f && IsActiveAndEnabled()) {
    // The strict comparisons stop a footfall just reached from being raised twice. From 0.2 with
    // 0.6 cycles to go, the right step fires at 0.25, the left at 0.75, and the last 0.05 leaves
    // the cycle at 0.8.
    const float next = _cycle < kRightStepAt
                           ? kRightStepAt
                           : (_cycle < kLeftStepAt ? kLeftStepAt : 1.f + kRightStepAt);
    if (_cycle + cycles < next) {
      _cycle += cycles;
      break;
    }
    cycles -= next - _cycle;
    _cycle = next >= 1.f ? next - 1.f : next;
    SendAnimationEvent(next == kLeftStepAt ? kLeftStep : kRightStep);
    if (!_walking) {
      _cycle = 0.f;  // a receiver stopped the walk
      break;
    }
  }
}

void Animator::OnFrame() {
  for (int id : _pending) {
    if (Parameter* p = Find(id)) p->trigger = false;
    _state = id;
    _stateTime = 0.f;
  }
  // Emptied before any footstep is sent, so a trigger set by a receiver waits for the next frame.
  _pending.clear();
  // A negative speed counts as 0, so time in a state never runs backwards.
  const float dt = GameClock().DeltaTime() * std::max(speed, 0.f);
  _stateTime += dt;
  if (!_walking || stepPeriod <= 0.f) {
    _cycle = 0.f;
    return;
  }
  AdvanceCycle(dt / stepPeriod);
}

}  // namespace engine
