/*
 * Forwards calls on a tween handle to the entry it names in its manager, after looking that entry
 * up by serial, index and generation. The free functions create and kill tweens on the current
 * runtime's manager. Settings that fix a tween's place or clock are refused once a sequence holds
 * it, while easing and completion stay open to change.
 */
#include "engine/tween/Tween.h"

#include "engine/Runtime.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

void WarnLocked(const char* what) {
  Log::Warning(std::string("tween: ") + what +
               " of a tween inside a sequence cannot change; set it before adding the tween");
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
  auto [m, e] = TweenManager::Resolve(_manager, _index, _generation, false);
  // Allowed inside a sequence too, since easing changes neither the tween's start nor its span on
  // the timeline.
  if (e) e->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  auto [m, e] = TweenManager::Resolve(_manager, _index, _generation, false);
  if (!e) return *this;
  // The sequence has already added the delay to the item's start time, so a later change would not
  // move it.
  if (e->inSequence) {
    WarnLocked("the delay");
  } else {
    // Negative and NaN delays become 0. The delay is only read until the tween starts, so changing
    // it afterwards has no effect.
    e->delay = seconds > 0.f ? seconds : 0.f;
  }
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  auto [m, e] = TweenManager::Resolve(_manager, _index, _generation, false);
  if (!e) return *this;
  if (e->inSequence) {
    WarnLocked("the loops");
  } else {
    // The count is stored as given; the manager reads 0 as 1 and negative values as endless.
    e->loops = count;
    e->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  auto [m, e] = TweenManager::Resolve(_manager, _index, _generation, false);
  if (e) e->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  auto [m, e] = TweenManager::Resolve(_manager, _index, _generation, false);
  if (!e) return *this;
  if (e->inSequence) {
    WarnLocked("the time base");
  } else {
    e->realTime = realTime;
  }
  return *this;
}

void Tween::Kill(bool complete) {
  auto [m, e] = TweenManager::Resolve(_manager, _index, _generation, false);
  // A tween inside a sequence can be killed this way too; its item then no longer resolves and the
  // sequence plays on.
  if (e) m->KillTween(*e, complete);
}

bool Tween::IsActive() const {
  auto [m, e] = TweenManager::Resolve(_manager, _index, _generation, false);
  // The owner is checked as well, because an entry stays live after its owner's destruction until
  // the manager next handles it.
  return e && !m->OwnerGone(*e);
}

Tween TweenFloat(ObjectRef owner, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration) {
  return Runtime::Current().Tweens().Float(owner, std::move(get), std::move(set), to, duration);
}

Tween TweenVec2(ObjectRef owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                glm::vec2 to, float duration) {
  return Runtime::Current().Tweens().Vec2(owner, std::move(get), std::move(set), to, duration);
}

Tween TweenVec3(ObjectRef owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                glm::vec3 to, float duration) {
  return Runtime::Current().Tweens().Vec3(owner, std::move(get), std::move(set), to, duration);
}

Tween TweenVec4(ObjectRef owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                glm::vec4 to, float duration) {
  return Runtime::Current().Tweens().Vec4(owner, std::move(get), std::move(set), to, duration);
}

Tween TweenQuat(ObjectRef owner, std::function<glm::quat()> get, std::function<void(glm::quat)> set,
                glm::quat to, float duration) {
  return Runtime::Current().Tweens().Quat(owner, std::move(get), std::move(set), to, duration);
}

// Goes through the manager's list of entries, so it needs no handles and also reaches tweens whose
// handles were discarded.
int KillTweens(ObjectRef owner, bool complete) {
  return Runtime::Current().Tweens().KillOwned(owner, complete);
}

}  // namespace engine
