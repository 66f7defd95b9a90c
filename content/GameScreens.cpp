/*
 * Assembles the screens of the play loop from nested scene objects and hands each screen's
 * component the pieces it drives. `BuildGameScreens` is the entry: it hangs the stage panel, the
 * skull panel, the wave strip and the fight button on the safe area, then the win and lose screens
 * on the canvas. The win screen calls two further builders, one for the reward dial inside its
 * card and one for the coins over its panel. Later siblings lie over earlier ones, so moving a
 * block changes what covers what.
 */
#include "content/GameScreens.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "content/ScreenLayout.h"
#include "engine/math/Trig.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/CoinsEffect.h"
#include "ui/LevelProgressBar.h"
#include "ui/LevelsProgressBar.h"
#include "ui/LoseScreen.h"
#include "ui/NeedleSwing.h"
#include "ui/SkullCounterUI.h"
#include "ui/SliderReward.h"
#include "ui/StartFightButton.h"
#include "ui/WinScreen.h"

namespace content {
namespace {

// Colours of the screens.
constexpr glm::vec4 kDim{0.02f, 0.03f, 0.08f, 0.72f};
constexpr glm::vec4 kCard{0.16f, 0.2f, 0.34f, 0.96f};
constexpr glm::vec4 kGold{1.f, 0.82f, 0.25f, 1.f};
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
// Shared by the badge in the win screen's reward row and by the flying coins, so a change here
// recolours both.
constexpr glm::vec4 kBadge{0.45f, 0.45f, 0.95f, 1.f};
constexpr glm::vec4 kClaimGreen{0.24f, 0.78f, 0.33f, 1.f};
constexpr glm::vec4 kSkipGrey{0.52f, 0.55f, 0.62f, 1.f};
constexpr glm::vec4 kRetryOrange{0.98f, 0.55f, 0.16f, 1.f};
constexpr glm::vec4 kPanelBack{0.f, 0.f, 0.f, 0.4f};
// The dial's zones, outer to centre, with their colours.
constexpr glm::vec4 kZoneColours[] = {{0.3f, 0.55f, 0.95f, 1.f},
                                      {0.3f, 0.8f, 0.4f, 1.f},
                                      {0.98f, 0.78f, 0.2f, 1.f},
                                      {0.95f, 0.3f, 0.25f, 1.f}};
constexpr int kCoins = 25;
// The displays sit below the two counters in the top-left corner.
constexpr float kTopRowsHeight = 148.f;
// `BuildStages` centres the row with a fixed 4.5, which is (10 - 1) / 2. Another lamp count needs
// that number changed too, or the row sits off centre.
constexpr int kLamps = 10;

// The dial: a fan of zone tiles from 25 degrees left of the centre to 25 right, their factors
// above them, and the needle on its pivot at the fan's foot.
SliderReward& BuildDial(engine::World& world, engine::SceneObject& parent) {
  // The dial's tiles, factors and needle are placed from `foot`, the point the needle turns about,
  // 140 below the dial's centre. A part at angle d and radius r lies at foot + (-sin d, cos d) *
  // r, so positive angles lean left and 0 points straight up, at y = -140 + 270 = 130.
  engine::SceneObject& dial = Child(world, "RewardDial", parent);
  Pin(dial, {0.5f, 0.5f}, {440.f, 340.f}, {0.f, -40.f});
  const glm::vec2 foot{0.f, -140.f};
  constexpr float kRadius = 270.f;
  // Zone bounds in degrees from the centre, outer zone first: 25-14 (x2), 14-7.22 (x3),
  // 7.22-2.58 (x4), 2.58-0 (x5), mirrored on the other side.
  const float bounds[] = {25.f, 14.f, 7.22f, 2.58f, 0.f};
  // Counts on across both sides and all zones, so that each tile gets its own name. One side takes
  // 8 + 5 + 4 + 2 = 19 tiles, the whole fan 38.
  int tile = 0;
  for (int side = -1; side <= 1; side += 2) {
    for (int zone = 0; zone < 4; ++zone) {
      // The bounds fall from 25 to 0, so `from` is the larger angle and the tile loop climbs from
      // `to` towards it.
      const float from = bounds[zone], to = bounds[zone + 1];
      // Tiles a degree and a half apart fill each zone's arc.
      for (float a = to; a < from; a += 1.5f) {
        // Half a step is added to reach the tile's middle: the centre zone starts at 0 and puts
        // its tiles at 0.75 and 2.25 degrees. A step of 1.5 degrees at radius 270 is about 7.1
        // units along the arc, less than the tile's width of 8, so the tiles of a zone overlap
        // slightly and leave no gaps.
        const float deg = side * (a + 0.75f);
        const float rad = glm::radians(deg);
        engine::SceneObject& t = Child(world, "DialTile" + std::to_string(tile++), dial);
        Pin(t, {0.5f, 0.5f}, {8.f, 44.f},
            foot + glm::vec2{-engine::Sin(rad), engine::Cos(rad)} * kRadius);
        // Turned by the same angle as its place on the arc, so the tile's long side points at the
        // foot.
        t.GetTransform().SetLocalEulerAngles({0.f, 0.f, deg});
        t.AddComponent<engine::Image>().color = kZoneColours[zone];
      }
    }
  }
  // The factors over their zones; the narrow centre ones stand on a second row.
  const struct {
    const char* text;
    // `deg` is the middle of the zone, as (25 + 14) / 2 = 19.5 for x2, so new zone bounds need new
    // angles here. `lift` is the distance beyond the tiles' radius and `size` the size of the
    // text.
    float deg, lift, size;
  } factors[] = {{"x2", 19.5f, 40.f, 24.f}, {"x3", 10.6f, 40.f, 22.f}, {"x4", 4.9f, 38.f, 17.f},
                 {"x5", 0.f, 62.f, 28.f},   {"x4", -4.9f, 38.f, 17.f}, {"x3", -10.6f, 40.f, 22.f},
                 {"x2", -19.5f, 40.f, 24.f}};
  for (const auto& f : factors) {
    const float rad = glm::radians(f.deg);
    PinnedLabel(world, dial, std::string("DialFactor") + f.text, {60.f, 34.f},
                foot + glm::vec2{-engine::Sin(rad), engine::Cos(rad)} * (kRadius + f.lift), f.text,
                f.size, kWhite)
        .bold = true;
  }

  engine::SceneObject& pivot = Child(world, "DialNeedlePivot", dial);
  Pin(pivot, {0.5f, 0.5f}, {10.f, 10.f}, foot);
  auto& swing = pivot.AddComponent<NeedleSwing>();
  engine::SceneObject& needle = Child(world, "DialNeedle", pivot);
  auto& needleRect = needle.AddComponent<engine::RectTransform>();
  // A pivot at the bottom middle puts the needle's lower end on its parent's origin, so turning
  // the parent sweeps the tip along the arc. The length of 270 + 14 = 284 ends inside the ring of
  // tiles, which spans 248 to 292.
  needleRect.pivot = {0.5f, 0.f};
  needleRect.sizeDelta = {10.f, kRadius + 14.f};
  needle.AddComponent<engine::Image>().color = kWhite;
  // Made after the needle, so that it covers the needle's lower end.
  engine::SceneObject& hub = Card(world, "DialHub", dial, {34.f, 34.f}, foot, kGold);
  hub.GetComponent<engine::Image>()->sprite = "Circle";

  auto& reward = dial.AddComponent<SliderReward>();
  // `_sliderParent` and `_animator` belong together: the first is the pivot object the needle
  // hangs on, the second the swing component on that same object.
  reward._sliderParent = &pivot;
  reward._animator = &swing;
  reward._rewardDisplay =
      &PinnedLabel(world, dial, "DialReward", {220.f, 50.f}, {0.f, -188.f}, "+ 0", 40.f, kGold);
  reward._rewardDisplay->bold = true;
  return reward;
}

CoinsEffect& BuildCoins(engine::World& world, engine::SceneObject& parent,
                        const ScreenParts& screen) {
  // The layer is a child of the win panel, so the coins vanish with the panel when it closes.
  engine::SceneObject& layer = FullScreen(world, "Coins", parent);
  auto& coins = layer.AddComponent<CoinsEffect>();
  for (int i = 0; i < kCoins; ++i) {
    engine::SceneObject& coin = Child(world, "Coin" + std::to_string(i), layer);
    // The coins start stacked at the layer's centre and switched off. The effect gets their rects,
    // in the order they were made.
    auto& rect = Pin(coin, {0.5f, 0.5f}, {48.f, 48.f}, {0.f, 0.f});
    auto& image = coin.AddComponent<engine::Image>();
    image.sprite = "Circle";
    image.color = kBadge;
    coin.SetActive(false);
    coins._coins.emplace_back(&rect);
  }
  // The flight ends at a counter outside this screen, so `badgeCounter` has to be filled in before
  // the win screen is built.
  coins._endPos = screen.badgeCounter;
  return coins;
}

WinScreen& BuildWinScreen(engine::World& world, engine::SceneObject& canvas,
                          const ScreenParts& screen) {
  // The screen's own object stays active so that it is the fight's win screen from the start;
  // its panel opens and closes.
  engine::SceneObject& root = FullScreen(world, "WinScreen", canvas);
  auto& win = root.AddComponent<WinScreen>();
  engine::SceneObject& panel = FullScreen(world, "WinPanel", root);
  panel.AddComponent<engine::Image>().color = kDim;
  // The backdrop catches the taps that miss the screen's buttons, so that nothing under it (the
  // settings gear) is pressed through it. It takes no clicks, so a press on it shows nothing.
  panel.AddComponent<engine::Button>().interactable = false;
  win._screen = &panel;

  engine::SceneObject& title = Card(world, "WinTitle", panel, {420.f, 96.f}, {0.f, 330.f}, kGold);
  Label(world, title, "WinTitleText", "VICTORY!", 58.f, {0.25f, 0.12f, 0.f, 1.f}).bold = true;

  engine::SceneObject& card = Card(world, "WinCard", panel, {460.f, 560.f}, {0.f, 10.f}, kCard);
  win._killsCounter = &PinnedLabel(world, card, "WinKills", {420.f, 44.f}, {0.f, 248.f},
                                   "Total kills: x0", 34.f, kWhite);
  engine::SceneObject& rewardRow =
      Card(world, "WinRewardRow", card, {220.f, 64.f}, {0.f, 185.f}, kPanelBack);
  engine::SceneObject& badge =
      Card(world, "WinRewardBadge", rewardRow, {40.f, 40.f}, {-60.f, 0.f}, kBadge);
  badge.GetComponent<engine::Image>()->sprite = "Circle";
  win._rewardDisplay =
      &PinnedLabel(world, rewardRow, "WinReward", {120.f, 56.f}, {20.f, 0.f}, "0", 40.f, kWhite);
  win._rewardDisplay->bold = true;
  win._sliderReward = &BuildDial(world, card);

  engine::SceneObject& claim = Child(world, "ClaimButton", panel);
  // Offsets count from the panel's middle. The claim button spans -348 to -252 and so laps over
  // the card, whose lower edge is at 10 - 280 = -270. It still clears the dial's reward text,
  // which ends at 10 - 40 - 188 - 25 = -243.
  Pin(claim, {0.5f, 0.5f}, {360.f, 96.f}, {0.f, -300.f});
  win._getRewardButton = &BuildButton(world, claim, kClaimGreen, "CLAIM  (AD)", 38.f);

  engine::SceneObject& skip = Child(world, "SkipButton", panel);
  Pin(skip, {0.5f, 0.5f}, {240.f, 64.f}, {0.f, -400.f});
  win._skipButton = &BuildButton(world, skip, kSkipGrey, "No, thanks", 28.f);
  // The skip button has a group of its own and is left out of `_elements`, so it can be shown
  // apart from the title, the card and the claim button.
  win._skipButtonCanvasGroup = &skip.AddComponent<engine::CanvasGroup>();

  win._elements = {&title, &card, &claim};
  // Built last in the panel, so that the coins pass over the card and the buttons.
  win._coinsEffect = &BuildCoins(world, panel, screen);
  panel.SetActive(false);
  return win;
}

// The same split as in the win screen: the component sits on a root that stays active, and the
// panel it is given below that root starts closed.
LoseScreen& BuildLoseScreen(engine::World& world, engine::SceneObject& canvas) {
  engine::SceneObject& root = FullScreen(world, "LoseScreen", canvas);
  auto& lose = root.AddComponent<LoseScreen>();
  engine::SceneObject& panel = FullScreen(world, "LosePanel", root);
  panel.AddComponent<engine::Image>().color = {0.12f, 0.02f, 0.03f, 0.72f};
  lose._screen = &panel;

  engine::SceneObject& title =
      Card(world, "LoseTitle", panel, {420.f, 96.f}, {0.f, 200.f}, {0.85f, 0.22f, 0.2f, 1.f});
  Label(world, title, "LoseTitleText", "DEFEATED", 58.f).bold = true;
  engine::SceneObject& card = Card(world, "LoseCard", panel, {440.f, 150.f}, {0.f, 40.f}, kCard);
  Label(world, card, "LoseText", "Your hero fell.\nThe fight goes on without it.", 30.f);
  engine::SceneObject& retry = Child(world, "TryAgainButton", panel);
  Pin(retry, {0.5f, 0.5f}, {340.f, 96.f}, {0.f, -130.f});
  lose._tryAgainButton = &BuildButton(world, retry, kRetryOrange, "TRY AGAIN", 38.f);
  lose._elements = {&title, &card, &retry};
  panel.SetActive(false);
  return lose;
}

LevelsProgressBar& BuildStages(engine::World& world, engine::SceneObject& safeArea) {
  // The display sits on an object that stays active, so that it listens while its panel is off.
  engine::SceneObject& holder = FullScreen(world, "StageDisplay", safeArea);
  auto& bar = holder.AddComponent<LevelsProgressBar>();
  engine::SceneObject& panel = Child(world, "StagePanel", holder);
  // Hangs at the same spot as the skull panel, 148 down from the top centre, so only one of the
  // two can be read at a time.
  Pin(panel, {0.5f, 1.f}, {300.f, 84.f}, {0.f, -kTopRowsHeight});
  panel.AddComponent<engine::Image>().color = kPanelBack;
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  bar._uiPanel = &group;
  bar._levelDisplay =
      &PinnedLabel(world, panel, "StageText", {280.f, 40.f}, {0.f, 16.f}, "STAGE 1", 32.f, kWhite);
  bar._levelDisplay->bold = true;
  for (int i = 0; i < kLamps; ++i) {
    // Lamp i sits at (i - 4.5) * 26, the first at -117 and the last at 117. Lamps 20 wide leave
    // gaps of 6, and the row takes 254 of the panel's 300.
    engine::SceneObject& lamp = Card(world, "StageLamp" + std::to_string(i), panel, {20.f, 20.f},
                                     {(static_cast<float>(i) - 4.5f) * 26.f, -22.f}, kWhite);
    auto* image = lamp.GetComponent<engine::Image>();
    image->sprite = "Circle";
    // Added from left to right, so the index in the list is the lamp's place in the row.
    bar._stageIndicators.emplace_back(image);
  }
  return bar;
}

SkullCounterUI& BuildSkulls(engine::World& world, engine::SceneObject& safeArea) {
  engine::SceneObject& holder = FullScreen(world, "SkullDisplay", safeArea);
  auto& counter = holder.AddComponent<SkullCounterUI>();
  engine::SceneObject& panel = Child(world, "SkullPanel", holder);
  Pin(panel, {0.5f, 1.f}, {200.f, 64.f}, {0.f, -kTopRowsHeight});
  panel.AddComponent<engine::Image>().color = kPanelBack;
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  // The panel starts both transparent and switched off, so showing it takes two steps: activating
  // it and raising the alpha. Until then the stage panel has the spot to itself.
  group.alpha = 0.f;
  counter._uiPanel = &group;
  engine::SceneObject& skull =
      Card(world, "SkullIcon", panel, {40.f, 40.f}, {-60.f, 0.f}, {0.95f, 0.93f, 0.88f, 1.f});
  skull.GetComponent<engine::Image>()->sprite = "Circle";
  counter._countDisplay =
      &PinnedLabel(world, panel, "SkullText", {120.f, 50.f}, {20.f, 0.f}, "0/0", 34.f, kWhite);
  counter._countDisplay->bold = true;
  panel.SetActive(false);
  return counter;
}

LevelProgressBar& BuildWaveProgress(engine::World& world, engine::SceneObject& safeArea) {
  engine::SceneObject& back = Child(world, "WaveProgress", safeArea);
  // At 148 + 92 = 240 down from the top, the strip is past the offset of the stage and skull
  // panels by more than their heights of 84 and 64, so it lies below either.
  Pin(back, {0.5f, 1.f}, {260.f, 14.f}, {0.f, -kTopRowsHeight - 92.f});
  back.AddComponent<engine::Image>().color = kPanelBack;
  auto& slider = back.AddComponent<engine::Slider>();
  // The component sits on the visible strip itself, with no holder above it, so switching this
  // object off switches the component off too.
  auto& bar = back.AddComponent<LevelProgressBar>();
  bar._slider = &slider;
  engine::SceneObject& fill = FullScreen(world, "WaveProgressFill", back);
  auto& image = fill.AddComponent<engine::Image>();
  image.color = {0.95f, 0.35f, 0.3f, 1.f};
  image.SetFillAmount(LevelProgressBar::kEmptyValue);
  bar._fill = &image;
  // The slider starts at the same empty value as the fill image. Setting it without notifying
  // keeps this first value from reaching listeners as a change.
  slider.SetValueWithoutNotify(LevelProgressBar::kEmptyValue);
  return bar;
}

// The fight button, low on the screen where a thumb rests. It is built active: it hooks itself
// to the fight and then hides until the start place offers it.
StartFightButton& BuildFightButton(engine::World& world, engine::SceneObject& safeArea) {
  engine::SceneObject& o = Child(world, "StartFightButton", safeArea);
  // Anchored to the bottom centre of the safe area, so the 170 counts upwards from its lower edge.
  Pin(o, {0.5f, 0.f}, {300.f, 110.f}, {0.f, 170.f});
  BuildButton(world, o, {0.93f, 0.27f, 0.22f, 1.f}, "FIGHT!", 52.f);
  auto& group = o.AddComponent<engine::CanvasGroup>();
  auto& button = o.AddComponent<StartFightButton>();
  button._canvasGroup = &group;
  return button;
}

}  // namespace

// Needs `canvas` and `safeArea` to be set, as both are dereferenced at once. The displays and the
// fight button go on the safe area to keep clear of the display's cut-outs, while the win and lose
// screens go on the canvas so that their dimming reaches the edges.
GameScreensParts BuildGameScreens(engine::World& world, const ScreenParts& screen) {
  GameScreensParts parts;
  engine::SceneObject& canvas = screen.canvas->Object();
  engine::SceneObject& safeArea = screen.safeArea->Object();
  parts.stages = &BuildStages(world, safeArea);
  parts.skulls = &BuildSkulls(world, safeArea);
  parts.waveProgress = &BuildWaveProgress(world, safeArea);
  parts.fightButton = &BuildFightButton(world, safeArea);
  // The full screens come last so that they lie over everything and take the taps.
  parts.win = &BuildWinScreen(world, canvas, screen);
  parts.lose = &BuildLoseScreen(world, canvas);
  return parts;
}

}  // namespace content
