#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Clock;

/// Runs every tween and sequence of a run; the rules they follow are documented on `Tween` and
/// `Sequence`. The runtime owns one and calls `Update` in the tween phase of each frame; game
/// code goes through the free builders (`TweenFloat`, `DoMove`, `MakeSequence`, ...), which use
/// the current run's manager.
///
/// Storage: one table of slots, reused through a free list, each with a generation that handles
/// carry; a killed or finished tween's slot is reclaimed after the tween phase, so a tween may
/// kill itself from its own callback. Updates walk the live entries in creation order.
class TweenManager {
 public:
  /// A manager that counts frames on the current run's clock when a run is being set up (the
  /// runtime makes its manager so), otherwise one frame per `Update`.
  TweenManager();
  /// A manager that counts frames on `clock`.
  explicit TweenManager(const Clock& clock);
  /// Drops every tween without calling anything.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The tween phase of a frame: advances every tween and sequence made before this frame,
  /// game-time ones by `gameDelta`, real-time ones by `realDelta`.
  void Update(float gameDelta, float realDelta);

  /// Makes a float tween (see `TweenFloat`).
  Tween Float(ObjectRef owner, std::function<float()> get, std::function<void(float)> set, float to,
              float duration);
  /// Makes a 2-vector tween.
  Tween Vec2(ObjectRef owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
             glm::vec2 to, float duration);
  /// Makes a 3-vector tween.
  Tween Vec3(ObjectRef owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
             glm::vec3 to, float duration);
  /// Makes a 4-vector tween.
  Tween Vec4(ObjectRef owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
             glm::vec4 to, float duration);
  /// Makes a rotation tween (shorter-arc spherical interpolation).
  Tween Quat(ObjectRef owner, std::function<glm::quat()> get, std::function<void(glm::quat)> set,
             glm::quat to, float duration);
  /// Makes an empty sequence (see `MakeSequence`).
  Sequence MakeSequence(ObjectRef owner = {});
  /// Kills what belongs to `owner` (see `KillTweens`).
  int KillOwned(ObjectRef owner, bool complete = false);

  /// Tweens and sequences that are still active, children of sequences included.
  int ActiveCount() const;
  /// Calls `fn(owner)` with the object of every active tween and sequence, children of
  /// sequences included, in creation order (for reports of what holds the tweens).
  template <class Fn>
  void ForEachActiveOwner(Fn&& fn) const {
    for (uint32_t index : _order) {
      if (_slots[index]->live) fn(_slots[index]->owner);
    }
  }
  /// Slots allocated so far; stays flat while tweens come and go at a steady rate.
  int SlotCount() const { return static_cast<int>(_slots.size()); }

  /// Turns the step audit on or off (off by default): while on, every call into a tween's
  /// setter or completion first checks that the tween's object is not destroyed, and counts the
  /// calls that find it destroyed. Off, the check costs one test of this flag per call.
  void SetStepAudit(bool on) { _stepAudit = on; }
  /// Setter and completion calls made, while the audit was on, for a tween whose object was
  /// already destroyed.
  int StepsOnDestroyedObjects() const { return _stepsOnDestroyed; }
  /// The object of the first such call (a null id before any).
  ObjectId FirstStepOnDestroyedObject() const { return _firstStepOnDestroyed; }

 private:
  friend class Tween;
  friend class Sequence;

  template <class T>
  struct Track {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T to{};
  };
  using Value = std::variant<std::monostate, Track<float>, Track<glm::vec2>, Track<glm::vec3>,
                             Track<glm::vec4>, Track<glm::quat>>;

  // One place on a sequence's timeline.
  struct Item {
    float at = 0.f;    // timeline position where the tween's own play starts (after its delay)
    float span = 0.f;  // its play time, duration x loops; 0 for callbacks
    uint32_t index = 0;
    uint32_t generation = 0;
    uint8_t phase = 0;               // 0 not entered in this pass, 1 playing, 2 at its end
    std::function<void()> callback;  // set for callbacks, empty for tweens
  };

  struct Entry {
    uint32_t generation = 1;
    bool live = false;
    bool reclaim = false;  // ended, slot waits for the end of the tween phase
    bool isSequence = false;
    bool started = false;  // tween: delay over, start read; sequence: has played
    bool realTime = false;
    bool inSequence = false;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0.f;
    float duration = 0.f;
    uint64_t serial = 0;
    int64_t createdFrame = 0;
    ObjectRef owner;
    uint32_t parent = UINT32_MAX;  // the sequence driving a child
    double delayElapsed = 0.0;
    double elapsed = 0.0;
    std::function<void()> onComplete;
    Value value;
    // Sequences only.
    std::vector<Item> items;
    float length = 0.f;
    float lastStart = 0.f;
    int64_t loop = 0;
    double playhead = -1.0;  // timeline position reached; -1 before the first update
  };

  explicit TweenManager(const Clock* clock);
  // The manager and live entry a handle names, or nulls.
  static std::pair<TweenManager*, Entry*> Resolve(uint32_t manager, uint32_t index,
                                                  uint32_t generation, bool sequence);
  template <class T>
  Tween Make(ObjectRef owner, std::function<T()> get, std::function<void(T)> set, T to,
             float duration);
  uint32_t Allocate(ObjectRef owner, bool isSequence);
  Entry* Lookup(uint32_t index, uint32_t generation) const;
  bool OwnerGone(const Entry& e) const;
  void AuditStep(const Entry& e);
  void End(Entry& e);
  void RunCompletion(Entry& e);
  void Capture(Entry& e);
  void Apply(Entry& e, float fraction);
  float Fraction(const Entry& e, double time, bool& finished) const;
  float FinalFraction(const Entry& e) const;
  void AdvanceTween(Entry& e, float dt);
  void KillTween(Entry& e, bool complete);
  Entry* Child(Item& item);
  void EndChildren(Entry& s);
  void AdvanceSequence(Entry& s, float dt);
  void SeekSequence(Entry& s, int64_t targetLoop, double raw);
  void MoveTo(Entry& s, double position);
  void PlayForward(Entry& s, double from, double to);
  void PlayBackward(Entry& s, double from, double to);
  void Rewind(Entry& s);
  void CompleteSequence(Entry& s);
  void KillSequence(Entry& s, bool complete);
  void AddToSequence(uint32_t sequence, const Tween& tween, float slotStart);
  void Sweep();

  const Clock* _clock;
  uint32_t _serial;
  std::vector<std::unique_ptr<Entry>> _slots;  // boxed, so entries stay put while callbacks add
  std::vector<uint32_t> _order;                // live and ending slots, in creation order
  std::vector<uint32_t> _free;
  uint64_t _nextSerial = 1;
  int64_t _updates = 0;
  bool _updating = false;
  bool _stepAudit = false;
  int _stepsOnDestroyed = 0;
  ObjectId _firstStepOnDestroyed;
};

}  // namespace engine
