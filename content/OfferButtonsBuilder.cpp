/*
 * Builds the cannon and giant-mode offers and hands them to the hub. One function template makes
 * the same object tree for both: a holder with the offer component, a button inside it, and on the
 * button's face the title, a line of text and the ad sign. Only the giant-mode offer asks for its
 * line back, to show a countdown in it. The hub's capsule is looked up once, so it must be set
 * before this runs.
 */
#include "content/OfferButtonsBuilder.h"

#include <string>

#include "content/ScreenLayout.h"
#include "core/GameData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/CapsulePlayer.h"
#include "ui/CannonOfferRV.h"
#include "ui/ExtraModeOfferRV.h"

namespace content {
namespace {

constexpr glm::vec2 kButtonSize{190.f, 124.f};
constexpr float kMargin = 16.f;

// `name` is the stem of the names below it: "GiantOffer" gives "GiantOfferButton",
// "GiantOfferLine" and "GiantOfferAd".
struct OfferLook {
  const char* name;
  const char* title;
  const char* line;
  glm::vec4 color;
  // The rises of 150 and 0 with a button height of 124 leave a gap of 26 between the two; a taller
  // button needs rises further apart.
  float rise;  // the button's height over the middle of the screen
};

// One offer: its holder spans the safe area so that it never moves; the button is pinned to the
// left edge, where it slides in and out.
template <class Offer>
Offer& BuildOffer(engine::World& world, engine::SceneObject& safeArea, const OfferLook& look,
                  engine::Text** countdown) {
  engine::SceneObject& holder = Child(world, look.name, safeArea);
  Stretch(holder.AddComponent<engine::RectTransform>());
  auto& offer = holder.AddComponent<Offer>();
  engine::SceneObject& button = Child(world, std::string(look.name) + "Button", holder);
  auto& rect = Pin(button, {0.f, 0.5f}, kButtonSize, {kMargin, look.rise});
  // The lookups below rely on the names BuildButton gives its children. If the face is not found,
  // the button gets no line and no ad sign, and `countdown` is not written.
  engine::Button& click = BuildButton(world, button, look.color, look.title, 34.f);
  // The title sits in the upper half; the video sign and the countdown share the lower half.
  if (engine::SceneObject* face = button.FindChild(std::string(look.name) + "ButtonFace")) {
    if (engine::SceneObject* title = face->FindChild(std::string(look.name) + "ButtonText")) {
      if (auto* titleRect = title->GetComponent<engine::RectTransform>()) {
        titleRect->SetAnchors({0.f, 0.5f}, {1.f, 1.f});
        // A zero sizeDelta makes the title fill exactly the area between its anchors, the upper
        // half of the face.
        titleRect->sizeDelta = {0.f, 0.f};
      }
    }
    engine::SceneObject& line = Child(world, std::string(look.name) + "Line", *face);
    Pin(line, {0.5f, 0.f}, {kButtonSize.x, 34.f}, {0.f, 44.f});
    auto& lineText = line.AddComponent<engine::Text>();
    lineText.text = look.line;
    lineText.fontSize = 22.f;
    engine::SceneObject& ad = Child(world, std::string(look.name) + "Ad", *face);
    Pin(ad, {0.5f, 0.f}, {kButtonSize.x, 34.f}, {0.f, 10.f});
    auto& adText = ad.AddComponent<engine::Text>();
    adText.text = "AD";
    adText.fontSize = 26.f;
    adText.bold = true;
    adText.color = {1.f, 0.92f, 0.4f, 1.f};
    if (countdown) *countdown = &lineText;
  }
  // The offer gets the rect and the button apart: one to move, one for the click.
  offer._offerButton = &rect;
  offer._clickButton = &click;
  return offer;
}

}  // namespace

OfferButtonsParts BuildOfferButtons(engine::World& world, GameData& hub,
                                    engine::SceneObject& safeArea) {
  OfferButtonsParts parts;
  auto& cannon = BuildOffer<CannonOfferRV>(
      world, safeArea, {"CannonOffer", "CANNON", "ready now", {0.95f, 0.55f, 0.2f, 1.f}, 150.f},
      nullptr);
  // Starts as null because BuildOffer writes it only when it has made the line.
  engine::Text* countdown = nullptr;
  auto& extra = BuildOffer<ExtraModeOfferRV>(
      world, safeArea, {"GiantOffer", "GIANT", "05:00", {0.62f, 0.3f, 0.92f, 1.f}, 0.f},
      &countdown);
  // Without a capsule neither countdown field is set here, and the line keeps the "05:00" it was
  // built with.
  if (CapsulePlayer* capsule = hub.CapsulePlayer.Get()) {
    extra._countdownSource = capsule->_timeDisplay;
    extra._countdownDisplay = countdown;
  }
  hub.CannonOfferRV = &cannon;
  hub.ExtraModeOfferRV = &extra;
  parts.cannon = &cannon;
  parts.extra = &extra;
  return parts;
}

}  // namespace content
