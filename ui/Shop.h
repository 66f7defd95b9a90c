#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "core/MonsterType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine
class ButtonSkinShop;
class PlayerSkin;

/// The skin shop: chooses which monster the hero is (Poppy or Venom) and which skin that monster
/// wears. The shop spot opens it; while it is open the joystick and the game's screen elements
/// are hidden, a preview shows the chosen monster, and the player taps monster and skin buttons.
/// A skin not yet unlocked is unlocked by a rewarded video. Every choice is applied to the hero
/// and saved at once (the skin per monster under its name followed by "SkinSelected", the
/// monster by the hero), so closing changes nothing further. Reached through `Instance`.
class Shop : public engine::Component {
 public:
  /// The single shop; set in `OnCreated`, cleared when it is destroyed.
  static Shop* Instance;
  /// At most this many skins per monster are offered.
  static constexpr int kMaxSkins = 6;

  // Scene data.
  /// The shop's screen.
  engine::ObjectRef _interfaceShop;
  /// The preview scene.
  engine::ObjectRef _worldShop;
  /// A full-screen blocker that keeps touches from reaching the game behind the shop.
  engine::ObjectRef _blockRaycastShop;
  /// The monster buttons' backgrounds: 0 Poppy's, 1 Venom's.
  std::vector<engine::Ref<engine::Image>> _selectMonsterButtonsBg;
  /// The monster buttons: a click of entry i calls `SelectMonsterButton(i)`.
  std::vector<engine::Ref<engine::Button>> _selectMonsterButtons;
  /// The skin buttons; entry i shows skin i, and its click calls `SelectSkinButton(i)`.
  std::vector<engine::Ref<ButtonSkinShop>> _buttonsSkinShop;
  /// The preview models, one per monster.
  std::vector<engine::Ref<PlayerSkin>> _playerSkins;
  /// The game's screen controls that lie outside the hero's screen container (the counters, the
  /// level displays, the fight button): faded out and let through while the shop is open, since
  /// its preview shows between its panels.
  std::vector<engine::Ref<engine::CanvasGroup>> _gameControls;
  /// The close button: its click calls `CloseShop`.
  engine::Ref<engine::Button> _closeButton;
  /// Monster button background of the monster shown.
  glm::vec4 _selectPanColor{1.f, 0.8f, 0.25f, 1.f};
  /// Monster button background of the other.
  glm::vec4 _deselectPanColor{0.3f, 0.34f, 0.5f, 1.f};

  /// True while the shop is open.
  bool IsActive = false;

  /// The monster shown.
  ::MonsterType SelectedMonsterType() const { return _selectedMonsterType; }
  /// The skin chosen for the monster shown.
  int SelectedSkinIndex() const { return _selectedSkinIndex; }
  /// The skin button pressed last.
  int ClickedSkinIndex() const { return _clickedSkinIndex; }

  /// Opens the shop on the hero's monster and its saved skin (nothing when it is open already)
  /// and reports "Skin Shop Open". Called by the shop spot.
  void OpenShop();
  /// Closes the shop and gives the game its screen and joystick back. The close button's handler.
  void CloseShop();
  /// Monster button handler: 0 shows Poppy, 1 Venom, any other index keeps the monster shown;
  /// the hero becomes that monster in its saved skin.
  void SelectMonsterButton(int index);
  /// Skin button handler: an unlocked skin is worn and saved at once; one not yet unlocked asks
  /// for a rewarded video, whose reward unlocks it, dresses the hero in it and saves it. Indexes
  /// outside 0..5 do nothing.
  void SelectSkinButton(int numSkin);
  /// Shows `monsterType`'s preview and makes the hero that monster (Poppy and Venom only).
  void SelectMonster(::MonsterType monsterType);

  /// The skin index saved for `monsterType` (0 when none was saved). A plain read of the store,
  /// so the hero can dress before any shop exists.
  static int SelectedMonsterSkinIndexData(::MonsterType monsterType);
  /// Saves the skin index of `monsterType` and saves the store.
  static void SaveSelectedMonsterSkinIndex(::MonsterType monsterType, int index);

  /// Claims `Instance`; a second shop destroys its own object. The shop starts closed.
  void OnCreated() override;
  /// Listens to its buttons.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Gives up `Instance`.
  void OnDestroyed() override;

 private:
  void UpdateShop();
  void GetExactSkinRV(::MonsterType monsterType, int index);
  void SetOpen(bool open);
  void ShowGameControls(bool shown);

  ::MonsterType _selectedMonsterType = ::MonsterType::Poppy;
  int _selectedSkinIndex = 0;
  int _clickedSkinIndex = 0;
  // The controls' alphas as the shop found them, given back when it closes.
  std::vector<float> _controlsAlpha;
};
