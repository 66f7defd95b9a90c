#include "ui/SafeAreaFitter.h"

#include "engine/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

void SafeAreaFitter::OnStarted() {
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Screen& screen = engine::Runtime::Current().GetScreen();
  const engine::ScreenRect area = screen.SafeArea();
  // The screen keeps its size at 1 pixel or more, so the fractions stay finite.
  const glm::vec2 size = screen.Size();
  rect->SetAnchors(area.Min() / size, area.Max() / size);
}
