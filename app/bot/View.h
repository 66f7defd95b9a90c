#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/bot/CannonSight.h"
#include "engine/ui/Screen.h"

namespace bot {

/// What a figure or thing on the floor looks like to a player.
enum class ThingKind {
  Money,       ///< a bill lying on the floor
  BadgeDNA,    ///< a DNA badge lying on the floor
  Monster,     ///< an allied monster figure
  Enemy,       ///< an enemy figure
  StartPlace,  ///< the marked place where a fight is started
  Suitcase,    ///< a suitcase an enemy dropped, to walk into
  ShopSpot,    ///< the spot that opens the skin shop
};

/// A thing seen on the floor.
struct SeenThing {
  ThingKind kind = ThingKind::Money;  ///< what it looks like
  glm::vec3 position{0.f};            ///< where it stands in the world
  glm::vec2 screen{0.f};              ///< where it shows, in pixels from the bottom-left corner
};

/// What a marked patch of floor that takes payments offers, as its look tells.
enum class SpotKind {
  Capsule,   ///< sells a capsule (the machine that makes monsters)
  Upgrade,   ///< raises something by a level (a level text lies beside the price)
  Purchase,  ///< sells anything else
};

/// The currency a pay spot takes, as the sign beside its price shows.
enum class Currency {
  Unknown,   ///< no sign shows
  Money,     ///< a bill
  BadgeDNA,  ///< a DNA badge
};

/// A pay spot seen on the floor, with the texts written on it.
struct SeenSpot {
  SpotKind kind = SpotKind::Purchase;     ///< what it offers
  std::string name;                       ///< what it is called (its look, for telling spots apart)
  glm::vec3 position{0.f};                ///< its centre on the floor
  glm::vec2 screen{0.f};                  ///< where it shows
  std::optional<int> price;               ///< the price written on it, when one is readable
  std::string levelText;                  ///< the level written beside the price ("" for none)
  Currency currency = Currency::Unknown;  ///< what it takes, when a sign shows it
};

/// A special mode's spot seen on the floor (the giant-mode capsule), with the countdown written
/// above it while the mode reloads.
struct SeenModeSpot {
  std::string name;         ///< its look's name
  glm::vec3 position{0.f};  ///< its centre on the floor
  std::string countdown;    ///< the countdown it shows ("" when none: the mode is not reloading)
};

/// What a button on screen is for, as its label or look tells.
enum class ButtonRole {
  Fight,  ///< starts the fight
  Claim,  ///< takes the multiplied reward through a video
  Skip,   ///< takes the plain reward, or skips
  Retry,  ///< tries the level again
  Close,  ///< closes a panel
  Other,  ///< anything else
};

/// A button a player can see and tap.
struct SeenButton {
  ButtonRole role = ButtonRole::Other;  ///< what it is for
  std::string name;                     ///< its look's name
  std::string label;                    ///< the text written on it ("" for none)
  engine::ScreenRect rect;              ///< where it shows, in pixels
  float alpha = 1.f;                    ///< how opaque it shows, 0 to 1
};

/// A line of text on screen.
struct SeenText {
  std::string name;  ///< its look's name (what it labels)
  std::string text;  ///< what it reads
};

/// Everything a player sees in one frame: the figures and things on the floor that show on
/// screen, the pay spots with their texts, the buttons and texts of the screen, and the full
/// screens that are open. Filled by `Perception`; read by the `Brain`.
struct View {
  std::optional<glm::vec3> hero;          ///< where the hero stands, while it shows
  std::vector<SeenThing> things;          ///< pickups, figures and places on the floor
  std::vector<SeenSpot> spots;            ///< pay spots
  std::vector<SeenModeSpot> modeSpots;    ///< special modes' spots
  std::vector<SeenButton> buttons;        ///< buttons that can be tapped
  std::vector<SeenText> texts;            ///< screen texts
  std::vector<std::string> screens;       ///< names of the open full screens
  std::optional<int> money;               ///< the money counter, as it reads
  std::optional<int> badges;              ///< the DNA badge counter, as it reads
  std::optional<glm::vec3> targetArrow;   ///< where the bobbing guide arrow stands, while it shows
  std::optional<glm::vec3> arrowHeading;  ///< where the arrow at the hero's feet points (flat)
  glm::mat4 worldToScreen{1.f};  ///< world to normalised screen (-1..1), as the camera shows
  bool hasCamera = false;        ///< the world is seen through a camera
  glm::vec2 screenSize{0.f};     ///< the screen's size in pixels
  CannonSight cannon;            ///< what shows of the cannon

  /// Empties every list and reading, keeping the lists' storage.
  void Clear();
  /// True when a full screen called `name` is open.
  bool ScreenOpen(const std::string& name) const;
  /// The first seen button of `role`, or null.
  const SeenButton* Button(ButtonRole role) const;
  /// The number of things of `kind` seen.
  int Count(ThingKind kind) const;
  /// True when the world point `p` falls on the screen as the camera shows it.
  bool OnScreen(glm::vec3 p) const;
};

/// Reads a count written with digit-grouping commas ("1,250" is 1250); nothing for any other
/// text.
std::optional<int> ReadCount(const std::string& text);

}  // namespace bot
