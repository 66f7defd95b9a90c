/*
 * Adds to the element's z rotation each frame in proportion to game time; the default speed makes
 * a full turn in 36 s.
 */
#include "ui/RotateUI.h"

#include "engine/Runtime.h"

void RotateUI::OnFrame() {
  if (!canRotate) return;
  GetTransform().Rotate({0.f, 0.f, speed * engine::GameClock().DeltaTime()});
}
