#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// A picture filling its object's rectangle, tinted by a colour. A fill amount below 1 shows
/// only that fraction of it (progress bars, reload dials).
class Image : public Component {
 public:
  std::string sprite;                   ///< the picture's resource name ("" draws plain colour)
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};  ///< RGBA in 0..1

  /// The shown fraction, 0..1.
  float FillAmount() const { return _fillAmount; }
  /// Sets the shown fraction, clamped to 0..1 (NaN reads as 0).
  void SetFillAmount(float amount) {
    _fillAmount = amount > 0.f ? (amount < 1.f ? amount : 1.f) : 0.f;
  }

 private:
  float _fillAmount = 1.f;
};

}  // namespace engine
