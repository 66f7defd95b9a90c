/*
 * Counts a frame's draw calls from its lists alone, without drawing.
 */
#include "render/DrawCalls.h"

namespace render {

int DrawCallsOf(const DrawList& frame) {
  int calls = 0;
  for (const auto& kind : frame.opaque) calls += kind.empty() ? 0 : 1;
  for (const auto* sprites : {&frame.shadows, &frame.trails, &frame.worldText, &frame.screen})
    calls += sprites->size() >= 4 ? 1 : 0;
  // Only neighbours merge: kinds 1, 1, 2, 1 make three calls. The inner loop always advances at
  // least once.
  for (size_t i = 0; i < frame.transparent.size();) {
    const int kind = frame.transparent[i].mesh;
    while (i < frame.transparent.size() && frame.transparent[i].mesh == kind) ++i;
    ++calls;
  }
  return calls;
}

}  // namespace render
