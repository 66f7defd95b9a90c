/*
 * Builds and controls one timeline through a handle that is resolved again on every call, so a
 * stale or empty handle falls through to a no-op. Tweens are placed by the manager's
 * `AddToSequence`, while intervals and callbacks are written into the entry here. Both paths keep
 * `length` as the end of the timeline and `lastStart` as the place where `Join` puts its tween.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Returns `started` unchanged, so callers can warn and bail out in one condition.
bool RefuseIfStarted(bool started) {
  if (started) {
    Log::Warning(
        "tween: a sequence that has started playing cannot take more items; build it "
        "completely first");
  }
  return started;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  if (s) m->AddToSequence(_index, tween, s->length);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  // An inactive handle is tested first, which keeps the warning for live sequences that have
  // begun.
  if (!s || RefuseIfStarted(s->started)) return *this;
  // With length 2, an interval of 1 leaves lastStart 2 and length 3, so a following Join starts at
  // 2, alongside the interval.
  s->lastStart = s->length;
  s->length += std::max(seconds, 0.f);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  if (s) m->AddToSequence(_index, tween, std::max(atTime, 0.f));
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  if (s) m->AddToSequence(_index, tween, s->lastStart);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  // An empty function is dropped, because a set `callback` is what tells a callback item from a
  // tween item.
  if (!s || !fn || RefuseIfStarted(s->started)) return *this;
  TweenManager::Item item;
  item.at = s->length;
  item.callback = std::move(fn);
  // The length stays the same, so the next Append starts at the moment of the callback.
  s->lastStart = s->length;
  s->items.push_back(std::move(item));
  return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  if (s) s->ease = ease;
  return *this;
}

Sequence& Sequence::SetLoops(int count, LoopType type) {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  if (s) {
    s->loops = count;
    s->loopType = type;
  }
  return *this;
}

Sequence& Sequence::SetRealTime(bool realTime) {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  if (s) s->realTime = realTime;
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  if (s) s->onComplete = std::move(fn);
  return *this;
}

void Sequence::Kill(bool complete) {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  if (s) m->KillSequence(*s, complete);
}

bool Sequence::IsActive() const {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  // A destroyed owner reads as inactive at once, even though the entry is ended only by a later
  // update or kill.
  return s && !m->OwnerGone(*s);
}

float Sequence::Duration() const {
  auto [m, s] = TweenManager::Resolve(_manager, _index, _generation, true);
  return s ? s->length : 0.f;
}

Sequence MakeSequence(ObjectRef owner) {
  return Runtime::Current().Tweens().MakeSequence(owner);
}

}  // namespace engine
