/*
 * Plays tweens and sequences out of reusable slots named by index and generation. Creation takes a
 * slot and appends its index to a list; `Update` walks that list once per frame, advancing
 * standalone tweens directly and sequences by moving a playhead across their items. Getters,
 * setters and callbacks run in the middle of these walks and may create or kill entries, so
 * liveness is tested again after such calls. Ending an entry only marks it, and the sweep after
 * the walk empties the slot for reuse.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <glm/common.hpp>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Trig.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// A handle names its manager by serial, so a handle kept past its run reads as empty instead of
// reaching a manager that is gone (or a new one at the same address).
std::vector<TweenManager*>& Registry() {
  static std::vector<TweenManager*> managers;
  return managers;
}
// Starts at 1 because serial 0 marks an empty handle.
uint32_t g_nextManagerSerial = 1;

// One frame may cross many loops of a tiny timeline; only the last few are played through.
constexpr int64_t kMaxLoopsPlayedPerUpdate = 4;

template <class T>
T Mix(const T& a, const T& b, float f) {
  // Rotations need spherical interpolation to stay unit length; the other types blend per
  // component.
  if constexpr (std::is_same_v<T, glm::quat>) {
    return engine::Slerp(a, b, f);
  } else {
    return glm::mix(a, b, f);
  }
}

int LoopCount(int loops) {
  return loops < 0 ? -1 : std::max(loops, 1);
}

}  // namespace

// With no current runtime the clock is null, and the manager numbers frames by its own count of
// updates.
TweenManager::TweenManager()
    : TweenManager(Runtime::HasCurrent() ? &Runtime::Current().GetClock() : nullptr) {}

TweenManager::TweenManager(const Clock& clock) : TweenManager(&clock) {}

TweenManager::TweenManager(const Clock* clock) : _clock(clock), _serial(g_nextManagerSerial++) {
  Registry().push_back(this);
  _slots.reserve(64);
  _order.reserve(64);
  _free.reserve(64);
}

TweenManager::~TweenManager() {
  auto& reg = Registry();
  reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
}

// Finds the manager by serial and then the entry by index and generation. An entry of the wrong
// kind counts as not found, so a tween handle cannot reach a sequence.
std::pair<TweenManager*, TweenManager::Entry*> TweenManager::Resolve(uint32_t manager,
                                                                     uint32_t index,
                                                                     uint32_t generation,
                                                                     bool sequence) {
  if (manager == 0) return {nullptr, nullptr};
  for (TweenManager* m : Registry()) {
    if (m->_serial != manager) continue;
    Entry* e = m->Lookup(index, generation);
    if (e && e->isSequence != sequence) e = nullptr;
    return {m, e};
  }
  return {nullptr, nullptr};
}

// ---- slots -------------------------------------------------------------------------------

uint32_t TweenManager::Allocate(ObjectRef owner, bool isSequence) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<uint32_t>(_slots.size());
    // Each entry has its own allocation, so references held by a running update stay valid when a
    // callback creates tweens and this vector grows.
    _slots.push_back(std::make_unique<Entry>());
  }
  Entry& e = *_slots[index];
  e.live = true;
  e.isSequence = isSequence;
  e.ease = isSequence ? Ease::Linear : kDefaultEase;
  e.serial = _nextSerial++;
  // Lets Update hold back an entry made earlier in the same frame, before the tween phase.
  e.createdFrame = _clock ? _clock->FrameCount() : _updates;
  e.owner = owner;
  _order.push_back(index);
  return index;
}

TweenManager::Entry* TweenManager::Lookup(uint32_t index, uint32_t generation) const {
  if (index >= _slots.size()) return nullptr;
  Entry* e = _slots[index].get();
  return e->live && e->generation == generation ? e : nullptr;
}

bool TweenManager::OwnerGone(const Entry& e) const {
  if (e.owner.Id().IsNull()) return false;  // not bound to an object
  const SceneObject* o = e.owner.Get();
  return o == nullptr || o->IsDestroyed();
}

// Counts steps taken for an entry whose owner is already gone and remembers the first such owner.
void TweenManager::AuditStep(const Entry& e) {
  if (!OwnerGone(e)) return;
  if (_stepsOnDestroyed++ == 0) _firstStepOnDestroyed = e.owner.Id();
}

void TweenManager::End(Entry& e) {
  // Handles read inactive at once; the slot itself is kept intact until the sweep, because the
  // function that ended it may be running out of it.
  e.live = false;
  e.reclaim = true;
  // Outdates every handle and sequence item that still names this slot with the old generation.
  ++e.generation;
}

void TweenManager::RunCompletion(Entry& e) {
  if (!e.onComplete) return;
  if (_stepAudit) AuditStep(e);
  // Moved out before the call, so a callback that sets a new completion on its own tween does not
  // destroy the function being run.
  std::function<void()> fn = std::move(e.onComplete);
  e.onComplete = nullptr;
  fn();
  // A child inside a looping sequence completes once per loop, so it gets its callback back
  // unless the callback replaced it.
  if (e.live && !e.onComplete) e.onComplete = std::move(fn);
}

// Compacts the order list in place, keeping creation order, and frees the slots marked for
// reclaim. It must not run during a walk, since it shifts indices and destroys functions that may
// still be executing.
void TweenManager::Sweep() {
  size_t kept = 0;
  for (uint32_t index : _order) {
    Entry& e = *_slots[index];
    if (!e.reclaim) {
      _order[kept++] = index;
      continue;
    }
    const uint32_t generation = e.generation;
    std::vector<Item> items = std::move(e.items);
    items.clear();  // keep the capacity for the next sequence in this slot
    e = Entry{};
    // The generation survives the reset; starting again from the initial value could let an old
    // handle match a new tween in this slot.
    e.generation = generation;
    e.items = std::move(items);
    _free.push_back(index);
  }
  _order.resize(kept);
}

// Counts live entries, including sequence children and entries whose owner is gone but which have
// not been ended yet.
int TweenManager::ActiveCount() const {
  int n = 0;
  for (uint32_t index : _order) n += _slots[index]->live ? 1 : 0;
  return n;
}

// ---- tweens ------------------------------------------------------------------------------

template <class T>
Tween TweenManager::Make(ObjectRef owner, std::function<T()> get, std::function<void(T)> set, T to,
                         float duration) {
  const uint32_t index = Allocate(owner, false);
  Entry& e = *_slots[index];
  // Negative, infinite and NaN durations become 0, so such a tween jumps to its end value on the
  // first update after its delay.
  e.duration = std::isfinite(duration) ? std::max(duration, 0.f) : 0.f;
  // The target stands in for the start value until Capture reads the real one; without a getter it
  // remains the start.
  e.value = Track<T>{std::move(get), std::move(set), to, to};
  return Tween(_serial, index, e.generation);
}

Tween TweenManager::Float(ObjectRef owner, std::function<float()> get,
                          std::function<void(float)> set, float to, float duration) {
  return Make<float>(owner, std::move(get), std::move(set), to, duration);
}
Tween TweenManager::Vec2(ObjectRef owner, std::function<glm::vec2()> get,
                         std::function<void(glm::vec2)> set, glm::vec2 to, float duration) {
  return Make<glm::vec2>(owner, std::move(get), std::move(set), to, duration);
}
Tween TweenManager::Vec3(ObjectRef owner, std::function<glm::vec3()> get,
                         std::function<void(glm::vec3)> set, glm::vec3 to, float duration) {
  return Make<glm::vec3>(owner, std::move(get), std::move(set), to, duration);
}
Tween TweenManager::Vec4(ObjectRef owner, std::function<glm::vec4()> get,
                         std::function<void(glm::vec4)> set, glm::vec4 to, float duration) {
  return Make<glm::vec4>(owner, std::move(get), std::move(set), to, duration);
}
Tween TweenManager::Quat(ObjectRef owner, std::function<glm::quat()> get,
                         std::function<void(glm::quat)> set, glm::quat to, float duration) {
  return Make<glm::quat>(owner, std::move(get), std::move(set), to, duration);
}

void TweenManager::Capture(Entry& e) {
  std::visit(
      [](auto& track) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(track)>, std::monostate>) {
          if (track.get) track.from = track.get();
        }
      },
      e.value);
}

void TweenManager::Apply(Entry& e, float fraction) {
  if (_stepAudit) AuditStep(e);
  std::visit(
      [fraction](auto& track) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(track)>, std::monostate>) {
          if (!track.set) return;
          // The ends pass the stored values themselves, so no rounding from the interpolation
          // reaches the final value.
          if (fraction <= 0.f) {
            track.set(track.from);
          } else if (fraction >= 1.f) {
            track.set(track.to);
          } else {
            track.set(Mix(track.from, track.to, fraction));
          }
        }
      },
      e.value);
}

// Turns time since the start into an eased fraction and reports whether the last loop is over.
// With duration 2 and time 2.5, loop 1 is at 0.25; under yoyo that loop runs backwards and 0.75 is
// eased instead.
float TweenManager::Fraction(const Entry& e, double time, bool& finished) const {
  const int loops = LoopCount(e.loops);
  int64_t loop = 0;
  double raw = 1.0;
  finished = false;
  if (e.duration <= 0.f) {
    if (loops < 0) return 1.f;  // endless and instant: it simply sits on the end value
    loop = loops - 1;
    finished = true;
  } else {
    const double d = e.duration;
    const double n = std::floor(time / d);
    if (loops >= 0 && n >= loops) {
      // Past the end the last loop is held at raw 1, so two yoyo loops finish at 0, back on the
      // start value.
      loop = loops - 1;
      finished = true;
    } else {
      loop = static_cast<int64_t>(std::max(n, 0.0));
      raw = std::clamp((time - n * d) / d, 0.0, 1.0);
    }
  }
  const bool backwards = e.loopType == LoopType::Yoyo && (loop & 1) != 0;
  // Reversing before easing makes a backward loop retrace the forward curve.
  return EaseValue(e.ease, static_cast<float>(backwards ? 1.0 - raw : raw));
}

float TweenManager::FinalFraction(const Entry& e) const {
  const int loops = LoopCount(e.loops);
  if (loops < 0) return 1.f;
  // Two yoyo loops end on an odd loop index and give 0; three end on index 2 and give 1.
  return e.loopType == LoopType::Yoyo && ((loops - 1) & 1) != 0 ? 0.f : 1.f;
}

void TweenManager::AdvanceTween(Entry& e, float dt) {
  if (OwnerGone(e)) {
    End(e);
    return;
  }
  if (!e.started) {
    e.delayElapsed += dt;
    if (e.delayElapsed < e.delay) return;
    e.started = true;
    // With a delay of 0.5 and 0.6 accumulated, play begins at 0.1.
    e.elapsed = e.delayElapsed - e.delay;  // the rest of this frame counts towards the play
    Capture(e);
    // The getter may have killed this tween, in which case nothing more may be set.
    if (!e.live) return;
  } else {
    e.elapsed += dt;
  }
  bool finished = false;
  const float f = Fraction(e, e.elapsed, finished);
  Apply(e, f);
  if (!finished || !e.live) return;
  // Ended before its completion runs, so the callback sees an inactive handle and killing it again
  // does nothing.
  End(e);
  RunCompletion(e);
}

void TweenManager::KillTween(Entry& e, bool complete) {
  // A tween whose owner is gone is dropped even when completion was asked for, because its setter
  // may reach into the destroyed object.
  if (!complete || OwnerGone(e)) {
    End(e);
    return;
  }
  // A tween that has not started still needs its start value, since an even number of yoyo loops
  // ends there.
  if (!e.started) {
    e.started = true;
    Capture(e);
    if (!e.live) return;
  }
  Apply(e, FinalFraction(e));
  if (!e.live) return;
  End(e);
  RunCompletion(e);
}

// ---- the frame -----------------------------------------------------------------------------

void TweenManager::Update(float gameDelta, float realDelta) {
  if (_updating) {
    Log::Error("tween: Update was called from inside a tween callback; call it once per frame");
    return;
  }
  _updating = true;
  const int64_t frame = _clock ? _clock->FrameCount() : ++_updates;
  if (!_clock) _updates = frame;
  const uint64_t madeBefore = _nextSerial;  // entries made from here on wait for the next frame
  // Walked by index because callbacks may append to the list while it is being read.
  for (size_t i = 0; i < _order.size(); ++i) {
    Entry& e = *_slots[_order[i]];
    // Children are skipped because their sequence drives them. The serial test holds back entries
    // made during this walk, and the frame test those made earlier in the frame.
    if (!e.live || e.inSequence || e.serial >= madeBefore || e.createdFrame == frame) continue;
    const float dt = e.realTime ? realDelta : gameDelta;
    if (e.isSequence) {
      AdvanceSequence(e, dt);
    } else {
      AdvanceTween(e, dt);
    }
  }
  _updating = false;
  Sweep();
}

int TweenManager::KillOwned(ObjectRef owner, bool complete) {
  // A null owner would otherwise match every tween made without one.
  if (owner.Id().IsNull()) return 0;
  const uint64_t madeBefore = _nextSerial;
  int killed = 0;
  for (size_t i = 0; i < _order.size(); ++i) {
    Entry& e = *_slots[_order[i]];
    if (!e.live || e.serial >= madeBefore || !(e.owner == owner)) continue;
    if (e.inSequence) {
      // A child goes with its sequence when that is killed here too.
      const Entry& parent = *_slots[e.parent];
      if (parent.live && parent.owner == owner) continue;
    }
    ++killed;
    if (e.isSequence) {
      KillSequence(e, complete);
    } else {
      KillTween(e, complete);
    }
  }
  return killed;
}

// ---- sequences -----------------------------------------------------------------------------

Sequence TweenManager::MakeSequence(ObjectRef owner) {
  const uint32_t index = Allocate(owner, true);
  return Sequence(_serial, index, _slots[index]->generation);
}

void TweenManager::AddToSequence(uint32_t sequence, const Tween& tween, float slotStart) {
  Entry& s = *_slots[sequence];
  if (s.started) {
    Log::Warning(
        "tween: a sequence that has started playing cannot take more items; build it "
        "completely first");
    return;
  }
  // An index means something only within its own manager, so a tween from another one is refused
  // before the lookup.
  Entry* c = tween._manager == _serial ? Lookup(tween._index, tween._generation) : nullptr;
  if (!c) {
    Log::Warning("tween: only an active tween of the same run can be added to a sequence");
    return;
  }
  if (c->inSequence) {
    Log::Warning("tween: this tween is already part of a sequence");
    return;
  }
  // An endless tween has no finite span to place on the timeline.
  if (c->loops < 0) {
    Log::Warning("tween: a tween with endless loops plays once inside a sequence");
    c->loops = 1;
  }
  // The sequence owns the tween's playback from now on: whatever it played alone is forgotten.
  c->inSequence = true;
  c->parent = sequence;
  c->started = false;
  c->delayElapsed = 0.0;
  c->elapsed = 0.0;
  Item item;
  // In a slot at 1, a tween with delay 0.5, duration 2 and 3 loops gets start 1.5 and span 6, so
  // the timeline reaches at least 7.5.
  item.at = slotStart + std::max(c->delay, 0.f);
  item.span = c->duration * static_cast<float>(LoopCount(c->loops));
  item.index = tween._index;
  item.generation = tween._generation;
  // The slot start is kept without the delay, so a joined tween counts only its own delay from
  // there.
  s.lastStart = slotStart;
  s.length = std::max(s.length, item.at + item.span);
  s.items.push_back(std::move(item));
}

// Returns the item's tween, or null if it has ended; a tween whose owner is gone is ended on the
// way.
TweenManager::Entry* TweenManager::Child(Item& item) {
  Entry* c = Lookup(item.index, item.generation);
  if (c && OwnerGone(*c)) {
    End(*c);
    return nullptr;
  }
  return c;
}

void TweenManager::EndChildren(Entry& s) {
  for (Item& item : s.items) {
    if (item.callback) continue;
    // The generation check keeps a slot that has since passed to another tween from being ended
    // here.
    if (Entry* c = Lookup(item.index, item.generation)) End(*c);
  }
}

void TweenManager::AdvanceSequence(Entry& s, float dt) {
  if (OwnerGone(s)) {
    EndChildren(s);
    End(s);
    return;
  }
  // From here on the timeline accepts no more items, so item positions and the length stay fixed
  // during play.
  s.started = true;
  s.elapsed += dt;
  const int loops = LoopCount(s.loops);
  const double length = s.length;
  int64_t target;
  double raw = 1.0;
  bool finished = false;
  // A timeline without length cannot be divided into loops: a finite one finishes in this update,
  // an endless one stays in its current loop.
  if (length <= 0.0) {
    target = loops < 0 ? s.loop : loops - 1;
    finished = loops >= 0;
  } else {
    const double n = std::floor(s.elapsed / length);
    if (loops >= 0 && n >= loops) {
      target = loops - 1;
      finished = true;
    } else {
      target = static_cast<int64_t>(std::max(n, 0.0));
      raw = std::clamp((s.elapsed - n * length) / length, 0.0, 1.0);
    }
  }
  SeekSequence(s, target, raw);
  if (finished && s.live) CompleteSequence(s);
}

// Plays each loop left behind to its end before moving into the target loop, so callbacks and
// completions on the way still run. The sequence's easing is applied only to the final position.
void TweenManager::SeekSequence(Entry& s, int64_t targetLoop, double raw) {
  const bool yoyo = s.loopType == LoopType::Yoyo;
  auto backwards = [&](int64_t loop) { return yoyo && (loop & 1) != 0; };
  const double length = s.length;
  while (s.loop < targetLoop) {
    MoveTo(s, backwards(s.loop) ? 0.0 : length);
    if (!s.live) return;
    ++s.loop;
    // A yoyo loop carries on from where the last one turned; a restart loop must first put its
    // children back.
    if (!yoyo) {
      Rewind(s);
      if (!s.live) return;
    }
    const int64_t ahead = targetLoop - s.loop;
    // At loop 1 with target 100, ahead is 99 and 96 loops are skipped, which leaves 97 to 99 to
    // play. The even step preserves the yoyo direction.
    if (ahead > kMaxLoopsPlayedPerUpdate) s.loop += (ahead - 2) & ~int64_t{1};  // keeps parity
  }
  const double t = backwards(s.loop) ? 1.0 - raw : raw;
  MoveTo(s, length * static_cast<double>(EaseValue(s.ease, static_cast<float>(t))));
}

void TweenManager::MoveTo(Entry& s, double position) {
  const double from = s.playhead;
  s.playhead = position;
  // An unmoved playhead counts as forward play.
  if (position >= from) {
    PlayForward(s, from, position);
  } else {
    PlayBackward(s, from, position);
  }
}

// Plays items in the order added. An item's phase is 0 before its span is entered, 1 inside it and
// 2 once finished or lost.
void TweenManager::PlayForward(Entry& s, double from, double to) {
  for (size_t i = 0; i < s.items.size(); ++i) {
    Item& item = s.items[i];
    if (item.callback) {
      // The start is excluded and the end included, so a callback lying exactly on a frame
      // boundary runs once. After a yoyo turn at 0, a callback at 0 does not run again.
      if (from < item.at && item.at <= to) {
        if (_stepAudit) AuditStep(s);
        item.callback();
        if (!s.live) return;
      }
      continue;
    }
    if (item.phase == 2 || to < item.at) continue;
    Entry* c = Child(item);
    if (!c) {
      item.phase = 2;
      continue;
    }
    // Captured on first entry only; later loops reuse that start value, because `started` stays
    // set through a rewind.
    if (!c->started) {
      c->started = true;
      Capture(*c);
      if (!s.live) return;
      // The getter may have killed the child or destroyed its owner, so it is looked up again.
      if (!(c = Child(item))) {
        item.phase = 2;
        continue;
      }
    }
    bool finished = to >= static_cast<double>(item.at + item.span);
    const float f = finished ? FinalFraction(*c) : Fraction(*c, to - item.at, finished);
    Apply(*c, f);
    if (!s.live) return;
    // The phase is stored before the completion runs, so a completion that seeks the sequence to
    // its end finds this child already finished.
    item.phase = finished ? 2 : 1;
    if (finished) {
      if (Entry* alive = Child(item)) RunCompletion(*alive);
      if (!s.live) return;
    }
  }
}

// Goes through items in reverse, so when several children drive the same value the earliest is
// applied last and its start value remains.
void TweenManager::PlayBackward(Entry& s, double from, double to) {
  for (size_t i = s.items.size(); i-- > 0;) {
    Item& item = s.items[i];
    if (item.callback) {
      if (to <= item.at && item.at < from) {
        if (_stepAudit) AuditStep(s);
        item.callback();
        if (!s.live) return;
      }
      continue;
    }
    // Skips children that were never entered and those whose end the playhead has not yet moved
    // back across.
    if (item.phase == 0 || to >= static_cast<double>(item.at + item.span)) continue;
    Entry* c = Child(item);
    if (!c) continue;
    const double inner = to - item.at;
    bool finished = false;
    Apply(*c, inner <= 0.0 ? Fraction(*c, 0.0, finished) : Fraction(*c, inner, finished));
    if (!s.live) return;
    // Leaving phase 2 lets the child play again, and its completion run again, on the next forward
    // loop.
    item.phase = inner <= 0.0 ? 0 : 1;
  }
}

void TweenManager::Rewind(Entry& s) {
  for (size_t i = s.items.size(); i-- > 0;) {
    Item& item = s.items[i];
    // Children not entered in this loop have nothing to undo.
    if (item.callback || item.phase == 0) continue;
    item.phase = 0;
    if (Entry* c = Child(item)) {
      bool finished = false;
      Apply(*c, Fraction(*c, 0.0, finished));
      if (!s.live) return;
    }
  }
  // A position before 0 lets callbacks at time 0 satisfy the `from < at` test again in the new
  // loop.
  s.playhead = -1.0;
}

void TweenManager::CompleteSequence(Entry& s) {
  // Children end first, so the completion can start new tweens on the same values without the old
  // ones interfering.
  EndChildren(s);
  End(s);
  RunCompletion(s);
}

void TweenManager::KillSequence(Entry& s, bool complete) {
  if (!complete || OwnerGone(s)) {
    EndChildren(s);
    End(s);
    return;
  }
  s.started = true;
  const int loops = LoopCount(s.loops);
  // An endless sequence finishes its current loop. Raw 1 means the end of that loop in its own
  // direction, which is position 0 when a yoyo loop runs backwards.
  SeekSequence(s, loops < 0 ? s.loop : loops - 1, 1.0);
  if (s.live) CompleteSequence(s);
}

}  // namespace engine
