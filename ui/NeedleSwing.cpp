/*
 * Turns game time into a phase and the phase into a sine-shaped tilt, so the needle slows towards
 * each end.
 */
#include "ui/NeedleSwing.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/math/Trig.h"
#include "engine/scene/Transform.h"

void NeedleSwing::OnEnabled() {
  _phase = 0.f;
  Apply();
}

void NeedleSwing::OnFrame() {
  if (period <= 0.f || speed == 0.f) return;
  const float dt = static_cast<float>(engine::Runtime::Current().GetClock().DeltaTime());
  _phase = std::fmod(_phase + dt * speed / period, 1.f);
  Apply();
}

void NeedleSwing::Apply() {
  constexpr float kTwoPi = 6.28318530718f;
  // With `amplitude` 25, phase 0.25 gives -25 degrees, 0.5 the centre and 0.75 gives 25.
  GetTransform().SetLocalEulerAngles({0.f, 0.f, -amplitude * engine::Sin(kTwoPi * _phase)});
}
