#include "app/bot/Looks.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace bot {
namespace {

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Case-blind search, for labels and names written in any case ("FIGHT", "Fight").
bool ContainsWord(std::string_view text, std::string_view word) {
  const auto it =
      std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
      });
  return it != text.end();
}

bool AnyWord(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (ContainsWord(text, w)) return true;
  }
  return false;
}

// A figure is recognised by its topmost object, so that its body and head are not counted
// as further figures.
bool FigureOf(const engine::SceneObject& object, std::string_view look) {
  const bool here = object.CompareTag(look) || engine::Layers::LayerToName(object.Layer()) == look;
  if (!here) return false;
  const engine::Transform* parent = object.GetTransform().Parent();
  if (!parent) return true;
  const engine::SceneObject& above = parent->Object();
  return !(above.CompareTag(look) || engine::Layers::LayerToName(above.Layer()) == look);
}

// How high above the floor a pickup may lie and still be within the hero's reach.
constexpr float kFloorReach = 0.6f;

// A pickup lies on the floor unless it hangs below something that shows itself: the hero
// carrying it, or the spot it is paid into. Pickups waiting in a pool hang below an object that
// shows nothing, which is as good as the floor.
bool LiesLoose(const engine::SceneObject& object) {
  for (const engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
    const engine::SceneObject& above = t->Object();
    if (above.CompareTag("Player") || above.GetComponent<engine::MeshRenderer>()) return false;
  }
  return true;
}

// A figure falls onto its side while its animator plays its death.
bool Fallen(const engine::SceneObject& object) {
  const auto* animator = object.GetComponent<engine::Animator>();
  return animator && animator->Enabled() && animator->CurrentState() == "Die";
}

// A child called `name` that shows a text.
const engine::Text* WrittenChild(const engine::SceneObject& object, std::string_view name) {
  const engine::SceneObject* child = object.FindChild(name);
  if (!child || !child->ActiveSelf()) return nullptr;
  const auto* text = child->GetComponent<engine::Text>();
  return text && text->Enabled() && !text->text.empty() && text->color.a > 0.f ? text : nullptr;
}

}  // namespace

std::optional<ThingKind> Looks::Thing(const engine::SceneObject& object) {
  const std::string& name = object.Name();
  if (name == "Money" || name == "BadgeDNA") {
    // Only what lies within the hero's reach counts: a pickup still falling, or left hanging
    // in the air above a pile that the hero has taken from, is not on the floor.
    if (!LiesLoose(object) || object.GetTransform().Position().y > kFloorReach) return std::nullopt;
    return name == "Money" ? ThingKind::Money : ThingKind::BadgeDNA;
  }
  if (Contains(name, "StartFight") || Contains(name, "StartPlace")) return ThingKind::StartPlace;
  if (name == "Suitcase") return ThingKind::Suitcase;
  // The skin shop's spot asks nothing: a spot of that name with a price is a pay spot.
  if (name == "ShopSpot" && !WrittenChild(object, "Price")) return ThingKind::ShopSpot;
  // A figure lying on its side is dead: it is no longer one to count or to walk up to.
  if (FigureOf(object, "Monster"))
    return Fallen(object) ? std::nullopt : std::optional(ThingKind::Monster);
  if (FigureOf(object, "Enemy"))
    return Fallen(object) ? std::nullopt : std::optional(ThingKind::Enemy);
  return std::nullopt;
}

bool Looks::IsHero(const engine::SceneObject& object) {
  return object.CompareTag("Player");
}

std::optional<SpotKind> Looks::Spot(const engine::SceneObject& object) {
  if (!WrittenChild(object, "Price")) return std::nullopt;
  if (WrittenChild(object, "Level")) return SpotKind::Upgrade;
  if (Contains(object.Name(), "Capsule")) return SpotKind::Capsule;
  return SpotKind::Purchase;
}

Currency Looks::SpotCurrency(const engine::SceneObject& spot) {
  auto shows = [&spot](std::string_view name) {
    const engine::SceneObject* sign = spot.FindChild(name);
    return sign && sign->ActiveSelf();
  };
  if (shows("PriceIconMoney")) return Currency::Money;
  if (shows("PriceIconBadgeDNA")) return Currency::BadgeDNA;
  return Currency::Unknown;
}

ButtonRole Looks::Role(std::string_view name, std::string_view label) {
  for (std::string_view text : {name, label}) {
    if (AnyWord(text, {"fight"})) return ButtonRole::Fight;
    if (AnyWord(text, {"claim", "getreward"})) return ButtonRole::Claim;
    if (AnyWord(text, {"retry", "tryagain", "try again"})) return ButtonRole::Retry;
    if (AnyWord(text, {"skip", "nothanks", "no thanks", "continue"})) return ButtonRole::Skip;
    if (AnyWord(text, {"close"})) return ButtonRole::Close;
  }
  return ButtonRole::Other;
}

bool Looks::IsTargetArrow(const engine::SceneObject& object) {
  return object.Name() == "TutorialArrowTarget";
}

bool Looks::IsDirectionArrow(const engine::SceneObject& object) {
  return object.Name() == "TutorialArrowDirection";
}

bool Looks::IsMonsterButton(std::string_view name) {
  return StartsWith(name, "ShopMonster");
}

bool Looks::IsSkinButton(std::string_view name) {
  return StartsWith(name, "SkinButton");
}

bool Looks::IsVideoTagOf(std::string_view textName, std::string_view buttonName) {
  constexpr std::string_view kTag = "VideoText";
  return textName.size() == buttonName.size() + kTag.size() && StartsWith(textName, buttonName) &&
         EndsWith(textName, kTag);
}

bool Looks::IsModeSpot(const engine::SceneObject& object) {
  return object.Name() == "GiantCapsule";
}

bool Looks::IsGiantOffer(std::string_view name) {
  return StartsWith(name, "GiantOffer");
}

bool Looks::IsCannonOffer(std::string_view name) {
  return StartsWith(name, "CannonOffer");
}

bool Looks::IsScreen(std::string_view name) {
  return EndsWith(name, "Screen");
}

bool Looks::IsMoneyCounter(std::string_view name) {
  return StartsWith(name, "MoneyCounter");
}

std::optional<CannonPart> Looks::Cannon(const engine::SceneObject& object) {
  const std::string& name = object.Name();
  if (name == "CannonSpotDisplay") return CannonPart::Spot;
  if (name == "CannonTimer") return CannonPart::Countdown;
  if (name == "CannonTarget") return CannonPart::Target;
  return std::nullopt;
}

bool Looks::IsCannonShotCounter(std::string_view name) {
  return name == "CannonBallCountText";
}

bool Looks::IsBadgeCounter(std::string_view name) {
  return StartsWith(name, "BadgeDNACounter");
}

}  // namespace bot
