/*
 * Runs the skin shop: it picks a monster and a skin, saves the choice and dresses the previews and
 * the hero. Each selection ends in `UpdateShop`, which redraws from `_selectedMonsterType` and the
 * saved skin index, so both must be up to date before it runs. A locked skin takes a detour
 * through a rewarded video, whose callback unlocks and saves it before the same redraw. Opening
 * takes the joystick, the game's screen elements and the controls away, and closing gives them
 * back.
 */
#include "ui/Shop.h"

#include <string>

#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "ui/ButtonSkinShop.h"
#include "ui/WinScreen.h"
#include "units/Player.h"
#include "units/PlayerSkin.h"
#include "units/UIHandler.h"

Shop* Shop::Instance = nullptr;

namespace {

// Null without game data or without a hero, so callers test the result.
Player* Hero() {
  GameData* data = GameData::Instance;
  return data ? data->Player.Get() : nullptr;
}

void SetJoystickEnabled(bool enabled) {
  if (GameData* data = GameData::Instance) {
    if (engine::FloatingJoystick* joystick = data->Joystick.Get()) joystick->SetEnabled(enabled);
  }
}

void SetActive(const engine::ObjectRef& ref, bool active) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

std::string TypeName(::MonsterType type) {
  return std::string(MonsterTypeName(type));
}

}  // namespace

int Shop::SelectedMonsterSkinIndexData(::MonsterType monsterType) {
  return GameData::SelectedMonsterSkinIndex(monsterType);
}

void Shop::SaveSelectedMonsterSkinIndex(::MonsterType monsterType, int index) {
  engine::PrefsStore& prefs = engine::Prefs();
  // The key depends on the monster, so each monster keeps a choice of its own.
  prefs.SetInt(GameData::SelectedMonsterSkinKey(monsterType), index);
  prefs.Save();
}

void Shop::OnCreated() {
  if (!ClaimInstance(Instance)) return;
  IsActive = false;
}

void Shop::OnDestroyed() {
  ReleaseInstance(Instance);
}

void Shop::OnEnabled() {
  // The buttons' handlers take an index, so each one is a small callable on the shop's behalf;
  // `UnsubscribeAll(this)` removes exactly these.
  for (size_t i = 0; i < _selectMonsterButtons.size(); ++i) {
    // `i` is captured by value, so each handler keeps its own number. A missing button is skipped
    // without shifting the numbers of those after it.
    if (engine::Button* button = _selectMonsterButtons[i].Get())
      button->Clicked.Subscribe(this, [this, i] { SelectMonsterButton(static_cast<int>(i)); });
  }
  for (size_t i = 0; i < _buttonsSkinShop.size(); ++i) {
    const ButtonSkinShop* skin = _buttonsSkinShop[i].Get();
    if (engine::Button* button = skin ? skin->_buttonSkin.Get() : nullptr)
      button->Clicked.Subscribe(this, [this, i] { SelectSkinButton(static_cast<int>(i)); });
  }
  if (engine::Button* close = _closeButton.Get()) close->Clicked.Subscribe<&Shop::CloseShop>(this);
}

void Shop::OnDisabled() {
  for (const engine::Ref<engine::Button>& ref : _selectMonsterButtons) {
    if (engine::Button* button = ref.Get()) button->Clicked.UnsubscribeAll(this);
  }
  for (const engine::Ref<ButtonSkinShop>& ref : _buttonsSkinShop) {
    const ButtonSkinShop* skin = ref.Get();
    if (engine::Button* button = skin ? skin->_buttonSkin.Get() : nullptr)
      button->Clicked.UnsubscribeAll(this);
  }
  if (engine::Button* close = _closeButton.Get())
    close->Clicked.Unsubscribe<&Shop::CloseShop>(this);
}

void Shop::SetOpen(bool open) {
  SetActive(_interfaceShop, open);
  SetActive(_worldShop, open);
  SetActive(_blockRaycastShop, open);
}

void Shop::ShowGameControls(bool shown) {
  // The list is filled with 1 for every control before any alpha is read, so a missing control
  // leaves the indices aligned and would come back opaque if it existed by then.
  if (!shown) _controlsAlpha.assign(_gameControls.size(), 1.f);
  for (size_t i = 0; i < _gameControls.size(); ++i) {
    engine::CanvasGroup* group = _gameControls[i].Get();
    if (!group) continue;
    if (shown) {
      // A control added since the hiding has no stored alpha and keeps the one it has.
      if (i < _controlsAlpha.size()) group->alpha = _controlsAlpha[i];
    } else {
      _controlsAlpha[i] = group->alpha;
      group->alpha = 0.f;
    }
    // Transparency alone would leave an unseen control catching touches, so raycasts go off with
    // it. Only the alpha is remembered: showing turns raycasts on whatever they were before.
    group->blocksRaycasts = shown;
  }
}

void Shop::OpenShop() {
  // A second opening would store the alphas already set to 0 as the ones to restore, and the
  // controls would stay invisible after closing.
  if (IsActive) return;
  IsActive = true;
  SetJoystickEnabled(false);
  const Player* hero = Hero();
  const PlayerSkin* worn = hero ? hero->CurrentPlayerSkin() : nullptr;
  // The shop opens on the monster the hero wears, or on Poppy when there is no hero or no skin.
  _selectedMonsterType = worn ? worn->MonsterType : ::MonsterType::Poppy;
  _selectedSkinIndex = SelectedMonsterSkinIndexData(_selectedMonsterType);
  SetOpen(true);
  UpdateShop();
  if (UIHandler* ui = UIHandler::Instance) ui->HideUI();
  ShowGameControls(false);
  if (Analytics* analytics = Analytics::Instance) analytics->SendEventOnLevel("Skin Shop Open");
}

void Shop::CloseShop() {
  const bool wasOpen = IsActive;
  IsActive = false;
  SetOpen(false);
  if (UIHandler* ui = UIHandler::Instance) ui->ShowUI();
  // Only an opening faded the controls, and only it knows their alphas.
  if (wasOpen) ShowGameControls(true);
  // A fight won while the shop was open has its win screen under it, which keeps the joystick.
  if (!WinScreen::InstanceShown()) SetJoystickEnabled(true);
}

void Shop::SelectMonsterButton(int index) {
  // An index other than 0 or 1 keeps the current monster; its saved skin is still read again and
  // the shop redrawn.
  if (index == 0) {
    _selectedMonsterType = ::MonsterType::Poppy;
  } else if (index == 1) {
    _selectedMonsterType = ::MonsterType::Venom;
  }
  _selectedSkinIndex = SelectedMonsterSkinIndexData(_selectedMonsterType);
  UpdateShop();
}

void Shop::SelectSkinButton(int numSkin) {
  // Six buttons at most; a negative index comes from no button and would be saved as a skin.
  if (numSkin >= kMaxSkins || numSkin < 0) return;
  GameData* data = GameData::Instance;
  if (!data) return;
  _clickedSkinIndex = numSkin;
  const ::MonsterType monster = _selectedMonsterType;
  const ::MonsterSkinData& skin = data->MonsterSkinData(monster, numSkin);
  if (skin.Unlocked) {
    _selectedSkinIndex = numSkin;
    // The choice is saved before the redraw because `UpdateShop` reads the index back from the
    // saved data on its way.
    SaveSelectedMonsterSkinIndex(monster, numSkin);
    UpdateShop();
    return;
  }
  if (AdManager* ads = AdManager::Instance) {
    // The reward keeps the monster and skin it was asked for: a reward that comes late, after
    // the player went on to another monster or skin, still unlocks the skin the video paid for.
    engine::Ref<Shop> self = this;
    ads->ShowRewarded("UnlockExactSkin " + TypeName(monster) + skin.Name, [self, monster, numSkin] {
      if (Shop* shop = self.Get()) shop->GetExactSkinRV(monster, numSkin);
    });
  }
  if (Analytics* analytics = Analytics::Instance)
    analytics->SendSkinEvent("RV Started Exact Skin " + TypeName(monster), skin.Name);
}

void Shop::GetExactSkinRV(::MonsterType monsterType, int index) {
  GameData* data = GameData::Instance;
  if (!data) return;
  // Unlocking and saving come before `UpdateShop`, which draws the button from the unlocked state
  // and dresses the hero from the saved index.
  data->SaveSkinUnlocked(monsterType, index);
  SaveSelectedMonsterSkinIndex(monsterType, index);
  // If the video was for Poppy's skin 3 and the player has moved on to Venom, 3 is saved for Poppy
  // while Venom's selection stays. Poppy's new skin is then picked up when that monster is
  // selected again.
  if (monsterType == _selectedMonsterType) _selectedSkinIndex = index;
  UpdateShop();
  if (Analytics* analytics = Analytics::Instance) {
    analytics->SendSkinEvent("RV Completed Exact Skin " + TypeName(monsterType),
                             data->MonsterSkinData(monsterType, index).Name);
  }
}

// The previews follow `_selectedMonsterType` while the hero and the skin index follow the
// argument, so the two must agree; `UpdateShop` passes the member itself.
void Shop::SelectMonster(::MonsterType monsterType) {
  for (const engine::Ref<PlayerSkin>& ref : _playerSkins) {
    if (PlayerSkin* preview = ref.Get())
      preview->Object().SetActive(preview->MonsterType == _selectedMonsterType);
  }
  if (monsterType == ::MonsterType::Poppy || monsterType == ::MonsterType::Venom) {
    if (Player* hero = Hero()) hero->ChangePlayerSkin(monsterType);
  }
  // This overwrites the selection with the saved index, so a skin that was selected but not saved
  // would be lost here.
  _selectedSkinIndex = SelectedMonsterSkinIndexData(monsterType);
}

void Shop::UpdateShop() {
  for (const engine::Ref<engine::Image>& ref : _selectMonsterButtonsBg) {
    if (engine::Image* bg = ref.Get()) bg->color = _deselectPanColor;
  }
  // A monster without a button here gets the list's size, which fails the range check below, so no
  // background is highlighted.
  const size_t shown = _selectedMonsterType == ::MonsterType::Poppy ? 0
                       : _selectedMonsterType == ::MonsterType::Venom
                           ? 1
                           : _selectMonsterButtonsBg.size();
  if (shown < _selectMonsterButtonsBg.size()) {
    if (engine::Image* bg = _selectMonsterButtonsBg[shown].Get()) bg->color = _selectPanColor;
  }

  if (GameData* data = GameData::Instance) {
    const std::string& silhouette = data->MonsterData(_selectedMonsterType).SilhouetteIcon;
    for (size_t i = 0; i < _buttonsSkinShop.size(); ++i) {
      ButtonSkinShop* button = _buttonsSkinShop[i].Get();
      if (!button) continue;
      const int index = static_cast<int>(i);
      // Button i stands for skin i of the selected monster, so the order of `_buttonsSkinShop` has
      // to match the order of the skins.
      const ::MonsterSkinData& skin = data->MonsterSkinData(_selectedMonsterType, index);
      button->SetIcon(skin.Icon, silhouette);
      button->ShowSkin(skin);
      // A locked skin is not marked as selected, even if its index is the selected one.
      button->UpdateButton(skin.Unlocked, skin.Unlocked && index == _selectedSkinIndex, false);
    }
  }

  // The monster is switched before the skin is applied below, so that the index lands on the
  // monster it was saved for.
  SelectMonster(_selectedMonsterType);

  for (const engine::Ref<PlayerSkin>& ref : _playerSkins) {
    PlayerSkin* preview = ref.Get();
    // Only previews of the selected monster are dressed, as the index means nothing for another
    // monster's skins.
    if (preview && preview->MonsterType == _selectedMonsterType)
      preview->ChangeSkin(_selectedSkinIndex);
  }
  if (Player* hero = Hero()) hero->ChangeSkin(_selectedSkinIndex);
}
