#pragma once
#include <string_view>

namespace engine {

/// Implemented by components that want the animation events (such as the footfalls "RightStep"
/// and "LeftStep") of the `Animator` on their own object. Derive from both `Component` and this.
class AnimatorEventReceiver {
 public:
  /// Receivers are destroyed with their component.
  virtual ~AnimatorEventReceiver() = default;

  /// Called by the object's animator, during its frame, for each event its animation reaches,
  /// if this component is active and enabled. `name` is valid only during the call. The
  /// receiver may change the animator's parameters or deactivate the object; the receivers
  /// after it are then skipped if they are no longer active.
  virtual void OnAnimationEvent(std::string_view name) = 0;

 protected:
  AnimatorEventReceiver() = default;
  AnimatorEventReceiver(const AnimatorEventReceiver&) = default;
  AnimatorEventReceiver& operator=(const AnimatorEventReceiver&) = default;
};

}  // namespace engine
