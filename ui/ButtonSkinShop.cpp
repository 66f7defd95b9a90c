/*
 * Paints one skin button of the shop from values its caller passes in. SetIcon picks the sprites,
 * ShowSkin the tints and the name, and UpdateButton the state; none of them reads what another
 * wrote, so their order is free. Each reference is tested before use, so a part left unset is
 * skipped.
 */
#include "ui/ButtonSkinShop.h"

#include "core/MonsterSkinData.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void Show(const engine::ObjectRef& ref, bool shown) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(shown);
}

void Show(engine::Image* image, bool shown) {
  if (image) image->Object().SetActive(shown);
}

}  // namespace

void ButtonSkinShop::SetIcon(const std::string& icon, const std::string& silhouette) {
  if (engine::Image* picture = icoSkin.Get()) picture->sprite = icon;
  if (engine::Image* shadow = _silhouette.Get()) shadow->sprite = silhouette;
}

void ButtonSkinShop::ShowSkin(const MonsterSkinData& skin) {
  if (!skin.Materials.empty()) {
    const glm::vec4 first = skin.Materials[0].color;
    // A skin with one material gives both patches the same colour; with none, the images keep the
    // tints they had.
    const glm::vec4 second = skin.Materials.size() > 1 ? skin.Materials[1].color : first;
    if (engine::Image* picture = icoSkin.Get()) picture->color = {first.r, first.g, first.b, 1.f};
    if (engine::Image* accent = icoSkinAccent.Get())
      accent->color = {second.r, second.g, second.b, 1.f};
  }
  if (engine::Text* name = nameText.Get()) name->text = skin.Name;
}

void ButtonSkinShop::UpdateButton(bool isOpen, bool isSelect, bool isLocked) {
  // All extras go off first, so nothing from the button's previous state is left showing.
  Show(_lockTitle, false);
  Show(_rvTitle, false);
  Show(_silhouette.Get(), false);
  engine::Button* button = _buttonSkin.Get();
  if (button) button->interactable = true;
  // The lock is tested before isOpen, so a locked skin never shows the video label, even when it
  // is open.
  if (isLocked) {
    Show(_lockTitle, true);
    Show(_silhouette.Get(), true);
    if (button) button->interactable = false;
  } else if (!isOpen) {
    Show(_silhouette.Get(), true);
    Show(_rvTitle, true);
  }
  if (engine::Image* bg = bgButton.Get()) bg->color = isSelect ? colorOpenSkin : colorCloseSkin;
}
