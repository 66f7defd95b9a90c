#include "content/SuitcaseBuilder.h"

#include <iterator>
#include <string>

#include "content/GameLayers.h"
#include "content/ScreenLayout.h"
#include "content/ShapePart.h"
#include "core/GameData.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CoinsEffect.h"
#include "ui/Suitcase.h"
#include "ui/SuitcaseOfferUI.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

constexpr glm::vec4 kLeather{0.56f, 0.3f, 0.14f, 1.f};
constexpr glm::vec4 kLeatherDark{0.38f, 0.19f, 0.08f, 1.f};
constexpr glm::vec4 kGold{1.f, 0.82f, 0.25f, 1.f};
constexpr glm::vec4 kBills{0.38f, 0.8f, 0.36f, 1.f};
constexpr glm::vec4 kDim{0.02f, 0.03f, 0.08f, 0.72f};
constexpr glm::vec4 kCard{0.16f, 0.2f, 0.34f, 0.96f};
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kClaimGreen{0.24f, 0.78f, 0.33f, 1.f};
constexpr glm::vec4 kSkipGrey{0.52f, 0.55f, 0.62f, 1.f};
constexpr int kCoins = 20;

// The case's body, lying flat: width along x, depth along z, its lid hinged at the back (-z).
constexpr glm::vec3 kBody{0.9f, 0.3f, 0.6f};
// Height of the case's centre above the floor when the float is at its lowest.
constexpr float kRestHeight = 0.35f;
// Radius of the trigger: the hero touches it when it walks into the case.
constexpr float kTouchRadius = 0.75f;

engine::SceneObject& BuildSuitcaseObjects(engine::World& world) {
  engine::SceneObject& root = world.CreateObject("Suitcase");
  root.SetLayer(GameLayers::Zone);
  auto& trigger = root.AddComponent<engine::SphereCollider>();
  trigger.isTrigger = true;
  trigger.radius = kTouchRadius;
  trigger.center = {0.f, kTouchRadius * 0.5f, 0.f};
  auto& suitcase = root.AddComponent<Suitcase>();

  engine::SceneObject& model = world.CreateObject("CaseModel", &root.GetTransform());
  engine::SceneObject& spin = world.CreateObject("Case", &model.GetTransform());
  spin.GetTransform().SetLocalPosition({0.f, kRestHeight, 0.f});
  Part(world, spin, "CaseBody", Mesh::Box, {0.f, 0.f, 0.f}, kBody, kLeather).castShadow = true;
  // A band round the middle, the corners and the latches on the front.
  Part(world, spin, "CaseBand", Mesh::Box, {0.f, 0.f, 0.f},
       {kBody.x + 0.02f, 0.05f, kBody.z + 0.02f}, kLeatherDark);
  for (float side : {-1.f, 1.f}) {
    Part(world, spin, side < 0.f ? "CaseLatchLeft" : "CaseLatchRight", Mesh::Box,
         {side * 0.22f, 0.08f, kBody.z / 2.f + 0.02f}, {0.1f, 0.1f, 0.04f}, kGold);
    Part(world, spin, side < 0.f ? "CaseStrapLeft" : "CaseStrapRight", Mesh::Box,
         {side * 0.3f, 0.f, 0.f}, {0.07f, kBody.y + 0.02f, kBody.z + 0.02f}, kLeatherDark);
  }
  Part(world, spin, "CaseHandle", Mesh::Box, {0.f, -0.02f, kBody.z / 2.f + 0.06f},
       {0.32f, 0.07f, 0.08f}, kLeatherDark);
  // The load that shows once the lid is up: bills and a few coins on them.
  Part(world, spin, "CaseBills", Mesh::Box, {0.f, kBody.y / 2.f + 0.02f, 0.f},
       {kBody.x - 0.12f, 0.05f, kBody.z - 0.12f}, kBills);
  const glm::vec3 coins[] = {{-0.2f, 0.f, 0.05f}, {0.05f, 0.f, -0.08f}, {0.22f, 0.f, 0.1f}};
  for (size_t i = 0; i < std::size(coins); ++i) {
    Part(world, spin, "CaseCoin" + std::to_string(i), Mesh::Cylinder,
         coins[i] + glm::vec3(0.f, kBody.y / 2.f + 0.06f, 0.f), {0.16f, 0.03f, 0.16f}, kGold);
  }

  // The lid turns about its hinge on the top back edge.
  engine::SceneObject& cover = world.CreateObject("Cover", &spin.GetTransform());
  cover.GetTransform().SetLocalPosition({0.f, kBody.y / 2.f, -kBody.z / 2.f});
  Part(world, cover, "CoverLid", Mesh::Box, {0.f, 0.05f, kBody.z / 2.f},
       {kBody.x + 0.02f, 0.1f, kBody.z + 0.02f}, kLeather);
  Part(world, cover, "CoverTrim", Mesh::Box, {0.f, 0.105f, kBody.z / 2.f},
       {kBody.x - 0.2f, 0.02f, 0.08f}, kGold);

  suitcase._cover = &cover;
  suitcase._caseModel = &model;
  suitcase._case = &spin;
  return root;
}

// The case drawn flat on the panel: body, handle, straps and latches.
void DrawCase(engine::World& world, engine::SceneObject& panel, glm::vec2 at) {
  Card(world, "SuitcaseIconHandle", panel, {90.f, 34.f}, at + glm::vec2{0.f, 74.f}, kLeatherDark);
  Card(world, "SuitcaseIconHandleHole", panel, {54.f, 14.f}, at + glm::vec2{0.f, 70.f}, kCard);
  Card(world, "SuitcaseIconBody", panel, {220.f, 124.f}, at, kLeather);
  for (float side : {-1.f, 1.f}) {
    Card(world, side < 0.f ? "SuitcaseIconStrapLeft" : "SuitcaseIconStrapRight", panel,
         {18.f, 124.f}, at + glm::vec2{side * 70.f, 0.f}, kLeatherDark);
    Card(world, side < 0.f ? "SuitcaseIconLatchLeft" : "SuitcaseIconLatchRight", panel,
         {22.f, 18.f}, at + glm::vec2{side * 40.f, 50.f}, kGold);
  }
}

CoinsEffect& BuildCoins(engine::World& world, engine::SceneObject& parent,
                        const ScreenParts& screen) {
  engine::SceneObject& layer = FullScreen(world, "SuitcaseCoins", parent);
  auto& coins = layer.AddComponent<CoinsEffect>();
  for (int i = 0; i < kCoins; ++i) {
    engine::SceneObject& coin = Child(world, "SuitcaseCoin" + std::to_string(i), layer);
    auto& rect = Pin(coin, {0.5f, 0.5f}, {48.f, 48.f}, {0.f, 0.f});
    auto& image = coin.AddComponent<engine::Image>();
    image.sprite = "Circle";
    image.color = kGold;
    coin.SetActive(false);
    coins._coins.emplace_back(&rect);
  }
  coins._endPos = screen.moneyCounter;
  return coins;
}

}  // namespace

engine::Template SuitcaseTemplate() {
  return engine::Template("Suitcase", [](engine::World& world) -> engine::SceneObject& {
    return BuildSuitcaseObjects(world);
  });
}

SuitcaseOfferUI& BuildSuitcaseOffer(engine::World& world, const ScreenParts& screen) {
  engine::SceneObject& canvas = screen.canvas->Object();
  engine::SceneObject& root = FullScreen(world, "SuitcaseOfferScreen", canvas);
  root.AddComponent<engine::Image>().color = kDim;
  // The backdrop catches the taps that miss the popup's buttons, so that nothing under it (the
  // settings gear, a pointer) is pressed through it. It takes no clicks, so a press on it does
  // not shrink the whole popup as a button's press would.
  root.AddComponent<engine::Button>().interactable = false;
  auto& popup = root.AddComponent<SuitcaseOfferUI>();

  engine::SceneObject& panel = Child(world, "SuitcasePanel", root);
  Pin(panel, {0.5f, 0.5f}, {460.f, 560.f}, {0.f, 20.f});
  panel.AddComponent<engine::Image>().color = kCard;
  popup._uiPanel = &panel;

  engine::SceneObject& title =
      Card(world, "SuitcaseTitle", panel, {420.f, 90.f}, {0.f, 290.f}, kGold);
  Label(world, title, "SuitcaseTitleText", "SUITCASE!", 54.f, {0.25f, 0.12f, 0.f, 1.f}).bold = true;
  DrawCase(world, panel, {0.f, 110.f});
  popup._rewardText =
      &PinnedLabel(world, panel, "SuitcaseReward", {400.f, 80.f}, {0.f, -40.f}, "+$0", 68.f, kGold);
  popup._rewardText->bold = true;
  PinnedLabel(world, panel, "SuitcaseHint", {420.f, 40.f}, {0.f, -100.f},
              "Watch a video to open it", 28.f, kWhite);

  engine::SceneObject& claim = Child(world, "SuitcaseClaimButton", panel);
  Pin(claim, {0.5f, 0.5f}, {360.f, 96.f}, {0.f, -190.f});
  BuildButton(world, claim, kClaimGreen, "CLAIM  (AD)", 38.f);
  popup._rvClaimButton = &claim;

  // Paying without a video is not offered; the button stays in the scene, hidden.
  engine::SceneObject& free = Child(world, "SuitcaseFreeClaimButton", panel);
  Pin(free, {0.5f, 0.5f}, {360.f, 96.f}, {0.f, -190.f});
  BuildButton(world, free, kClaimGreen, "CLAIM", 38.f);
  free.SetActive(false);
  popup._freeClaimButton = &free;

  engine::SceneObject& skip = Child(world, "SuitcaseSkipButton", panel);
  Pin(skip, {0.5f, 0.5f}, {240.f, 64.f}, {0.f, -330.f});
  BuildButton(world, skip, kSkipGrey, "No, thanks", 28.f);
  auto& skipGroup = skip.AddComponent<engine::CanvasGroup>();
  skipGroup.alpha = 0.f;
  popup._skipButtonGroup = &skipGroup;

  popup._coinsEffect = &BuildCoins(world, root, screen);
  return popup;
}

void BuildSuitcaseReward(engine::World& world, GameData& hub, const ScreenParts& screen,
                         glm::vec3 spawnAt) {
  engine::SceneObject& point = world.CreateObject("SuitcaseSpawnPoint");
  point.GetTransform().SetPosition(spawnAt);
  hub.SuitcaseSpawnPoint = &point;
  hub.SuitcasePrefab = SuitcaseTemplate();
  hub.SuitcaseOfferUI = &BuildSuitcaseOffer(world, screen);
}

}  // namespace content
