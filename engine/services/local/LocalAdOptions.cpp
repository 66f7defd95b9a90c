/*
 * Maps each simulated viewer to its lower-case name and back, with parsing built on the naming
 * function.
 */
#include "engine/services/local/LocalAdOptions.h"

namespace engine {

const char* AdViewerName(AdViewer viewer) {
  switch (viewer) {
    case AdViewer::Watch:
      return "watch";
    case AdViewer::Skip:
      return "skip";
    case AdViewer::Unavailable:
      return "unavailable";
  }
  return "?";
}

bool ParseAdViewer(std::string_view name, AdViewer& viewer) {
  // Comparing against AdViewerName keeps one spelling table; matching is exact, so "Watch" fails.
  for (AdViewer v : {AdViewer::Watch, AdViewer::Skip, AdViewer::Unavailable}) {
    if (name == AdViewerName(v)) {
      viewer = v;
      return true;
    }
  }
  return false;
}

}  // namespace engine
