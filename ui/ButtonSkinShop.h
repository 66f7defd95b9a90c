#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct MonsterSkinData;

/// One skin button of the skin shop: the skin's picture, the button's background (one colour for
/// the skin worn, another for the rest), the monster's silhouette laid over skins not yet
/// unlocked with a label offering a rewarded video, and a lock label. All fields are scene data;
/// the shop fills in the picture and the look.
class ButtonSkinShop : public engine::Component {
 public:
  /// The skin's picture.
  engine::Ref<engine::Image> icoSkin;
  /// A second, smaller patch of the picture, in the skin's second colour (may be empty).
  engine::Ref<engine::Image> icoSkinAccent;
  /// The skin's name under the picture (may be empty).
  engine::Ref<engine::Text> nameText;
  /// The button's background.
  engine::Ref<engine::Image> bgButton;
  /// Background of the skin worn.
  glm::vec4 colorOpenSkin{1.f, 0.8f, 0.25f, 1.f};
  /// Background of every other skin.
  glm::vec4 colorCloseSkin{0.25f, 0.3f, 0.45f, 1.f};
  /// The lock label.
  engine::ObjectRef _lockTitle;
  /// The label offering a rewarded video.
  engine::ObjectRef _rvTitle;
  /// The button.
  engine::Ref<engine::Button> _buttonSkin;
  /// The monster's silhouette, laid over skins not yet unlocked.
  engine::Ref<engine::Image> _silhouette;

  /// Sets the skin's picture and the silhouette's picture (sprite names).
  void SetIcon(const std::string& icon, const std::string& silhouette);
  /// Paints the picture in the skin's own colours (its first two materials) and writes its name:
  /// the game's pictures are drawn shapes, so the colours are what tell the skins apart.
  void ShowSkin(const MonsterSkinData& skin);
  /// The look: a locked button shows the lock and the silhouette and takes no taps; a skin not
  /// yet unlocked shows the silhouette and the video label; the skin worn (`isSelect`) takes
  /// `colorOpenSkin`, any other `colorCloseSkin`.
  void UpdateButton(bool isOpen, bool isSelect, bool isLocked);
};
