/*
 * Scrolls and scales a line's texture, doing nothing to the line while the reference is empty.
 */
#include "modes/TrajectoryDisplay.h"

#include "engine/Runtime.h"
#include "engine/render/LineRenderer.h"

void TrajectoryDisplay::SetTextureScale(float distance) {
  if (engine::LineRenderer* line = _lineMaterial.Get())
    line->textureScale = {(distance - 5.f) * 1.3f + 13.f, 1.f};
}

void TrajectoryDisplay::OnFrame() {
  // Tested before the step, so the offset may pass -200 for one frame.
  if (_textureOffset.x < -200.f) _textureOffset.x = 0.f;
  _textureOffset.x += engine::GameClock().DeltaTime() * -1.1f;
  if (engine::LineRenderer* line = _lineMaterial.Get())
    line->material.textureOffset = _textureOffset;
}
