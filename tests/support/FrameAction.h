#pragma once
#include <functional>
#include <utility>

#include "engine/Runtime.h"

/// Runs an action once, from `OnFrame`, so that what it does happens inside a frame as in play
/// (destruction waits for the frame's end), then removes its own object.
struct FrameAction : engine::Component {
  /// What to run.
  std::function<void()> action;
  /// Runs the action in the first frame and asks for its object's removal.
  void OnFrame() override {
    if (!action) return;
    auto run = std::move(action);
    action = nullptr;
    run();
    GetWorld().Destroy(Object());
  }
};

/// Runs `action` inside the next frame of `rt`, a frame lasting `delta` seconds.
inline void RunInNextFrame(engine::Runtime& rt, std::function<void()> action,
                           double delta = 1.0 / 60.0) {
  rt.GetWorld().CreateObject("frame action").AddComponent<FrameAction>().action = std::move(action);
  rt.Tick(delta);
}
