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
/// - pay spots: an object with a child "Price" showing text; a child "Level" showing text makes
///   it an upgrade, otherwise a name holding "Capsule" makes it a capsule's spot; the sign
///   beside the price, a child "PriceIconMoney" or "PriceIconBadgeDNA", tells the currency;
/// - the giant-mode capsule: the object named "GiantCapsule", its countdown a child "Countdown"
///   showing text; the offers to skip a reload: buttons named "GiantOffer…" and "CannonOffer…";
/// - buttons: by words in their name or label (see `Role`);
/// - full screens: objects whose names end in "Screen";
/// - the counters: screen texts below objects named "MoneyCounter…" and "BadgeDNACounter…".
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
  /// True for the DNA badge counter's text.
  static bool IsBadgeCounter(std::string_view name);
};

}  // namespace bot
