#pragma once
#include <optional>
#include <string_view>

#include "app/bot/View.h"

namespace engine {
class SceneObject;
}

namespace bot {

/// How the bot tells what it sees apart. A player knows a bill, a monster or the fight button by
/// its look; the bot takes the names, tags and layer names of the scene objects as the stand-in
/// for that look, all of them kept here, so that a new look is taught in one place:
/// - pickups: objects named "Money" or "BadgeDNA", at most 0.6 above the floor (within the
///   hero's reach), that hang below nothing that shows itself;
///   carried ones hang below the hero and paid ones below their spot, so those are not lying on
///   the floor;
/// - the hero: the object tagged "Player";
/// - allied monsters and enemies: the topmost object of a figure tagged, or on the layer named,
///   "Monster" or "Enemy", unless it lies fallen (its animator plays "Die");
/// - the start place: a name holding "StartFight" or "StartPlace";
/// - a suitcase: an object named "Suitcase" (its case drawn; once touched it is not);
/// - the skin shop's spot: an object named "ShopSpot" showing no price; in the shop, the monster
///   buttons are named "ShopMonster…", the skin buttons "SkinButton…", and a skin offered for a
///   video wears a tag whose text is named after its button followed by "VideoText";
/// - pay spots: an object with a child "Price" showing text; a child "Level" showing text makes
///   it an upgrade, otherwise a name holding "Capsule" makes it a capsule's spot; the sign
///   beside the price, a child "PriceIconMoney" or "PriceIconBadgeDNA", tells the currency;
/// - the giant-mode capsule: the object named "GiantCapsule", its countdown a child "Countdown"
///   showing text; the offers to skip a reload: buttons named "GiantOffer…" and "CannonOffer…";
/// - buttons: by words in their name or label (see `Role`);
/// - the guide arrows: the arrow that bobs over where to go next is "TutorialArrowTarget", the
///   one at the hero's feet that points there is "TutorialArrowDirection";
/// - full screens: objects whose names end in "Screen";
/// - the counters: screen texts below objects named "MoneyCounter…" and "BadgeDNACounter…";
/// - the cannon: its floor patch "CannonSpotDisplay", its countdown "CannonTimer" (the text of
///   its child "TimerText"), its target marker "CannonTarget" and the shot counter's text
///   "CannonBallCountText".
class Looks {
 public:
  /// What a floor object looks like, or nothing for scenery and parts of figures.
  static std::optional<ThingKind> Thing(const engine::SceneObject& object);
  /// True for the hero's figure.
  static bool IsHero(const engine::SceneObject& object);
  /// The kind of pay spot `object` is, or nothing when it is none.
  static std::optional<SpotKind> Spot(const engine::SceneObject& object);
  /// The currency the sign on a pay spot shows (`Unknown` without one).
  static Currency SpotCurrency(const engine::SceneObject& spot);
  /// What a button called `name` with `label` written on it is for.
  static ButtonRole Role(std::string_view name, std::string_view label);
  /// True for the arrow that bobs over where to go next.
  static bool IsTargetArrow(const engine::SceneObject& object);
  /// True for the arrow at the hero's feet that points where to go next.
  static bool IsDirectionArrow(const engine::SceneObject& object);
  /// True for a monster button of the skin shop.
  static bool IsMonsterButton(std::string_view name);
  /// True for a skin button of the skin shop.
  static bool IsSkinButton(std::string_view name);
  /// True when the text called `textName` is the video tag of the skin button `buttonName`.
  static bool IsVideoTagOf(std::string_view textName, std::string_view buttonName);
  /// True for a special mode's spot (the giant-mode capsule).
  static bool IsModeSpot(const engine::SceneObject& object);
  /// True for the offer button that skips the giant-mode capsule's reload.
  static bool IsGiantOffer(std::string_view name);
  /// True for the offer button that skips the cannon's reload.
  static bool IsCannonOffer(std::string_view name);
  /// True for the root of a full screen.
  static bool IsScreen(std::string_view name);
  /// True for the money counter's text (or any object below the counter).
  static bool IsMoneyCounter(std::string_view name);
  /// The part of the cannon `object` is, or nothing.
  static std::optional<CannonPart> Cannon(const engine::SceneObject& object);
  /// True for the cannon's shot counter text.
  static bool IsCannonShotCounter(std::string_view name);
  /// True for the DNA badge counter's text.
  static bool IsBadgeCounter(std::string_view name);
};

}  // namespace bot
