#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Material.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace content {

/// Keeps the parts of a monster model in the colours of the skin its body wears. A skin is set
/// by replacing the body's materials (`Monster::ChangeSkin`, the wave's spawner, each through
/// `MeshRenderer::SetMaterials`); the simple shapes draw only their main material, so each part
/// takes a shade of the body's list here, once on every change of it. Between changes the
/// follower sleeps: the body wakes it for one frame when told of a change, and that frame
/// recolours the parts if the colours differ from the last ones seen.
class SkinFollower : public engine::Component {
 public:
  /// Which colour of the skin a part shows.
  enum class Shade {
    Main,  ///< the skin's first colour, as the body
    Mark,  ///< its second colour, or a lighter first one when it has only one
    Dark,  ///< a darker first colour (limbs, membranes, spikes)
  };
  /// One part that follows the skin.
  struct Follower {
    engine::Ref<engine::MeshRenderer> part;  ///< the part
    Shade shade = Shade::Main;               ///< what it shows
  };

  /// The body whose materials are the skin; set it before the first frame.
  engine::Ref<engine::MeshRenderer> body;
  /// The parts coloured from it.
  std::vector<Follower> parts;
  /// Mixed into the marks and the dark parts by its alpha (a boss's tint); none by default.
  glm::vec4 tint{0.f};

  /// The colour of `shade` for a body wearing `skin`, with `tint` mixed in as above; white for
  /// an empty skin.
  static glm::vec4 ShadeOf(const std::vector<engine::Material>& skin, Shade shade, glm::vec4 tint);
  /// Colours every part from the body's materials now.
  void Apply();
  /// Asks the body to wake it on every change of its materials.
  void OnStarted() override;
  /// Recolours the parts when the body's skin has changed since the last look, then sleeps
  /// until the next change.
  void OnFrame() override;

 private:
  glm::vec4 _seenFirst{-1.f};
  glm::vec4 _seenSecond{-1.f};
};

}  // namespace content
