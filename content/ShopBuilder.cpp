#include "content/ShopBuilder.h"

#include <string>

#include <glm/vec4.hpp>

#include "content/GameLayers.h"
#include "content/HeroModels.h"
#include "content/ScreenLayout.h"
#include "content/ShapePart.h"
#include "core/GameData.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/CameraShaker.h"
#include "ui/ButtonSkinShop.h"
#include "ui/Shop.h"
#include "ui/ShopSpot.h"
#include "units/PlayerSkin.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

constexpr glm::vec4 kPanel{0.13f, 0.11f, 0.27f, 0.97f};
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kGold{1.f, 0.82f, 0.25f, 1.f};
constexpr glm::vec4 kVideo{0.24f, 0.78f, 0.33f, 1.f};
constexpr glm::vec4 kSilhouette{0.07f, 0.07f, 0.12f, 0.6f};
constexpr glm::vec4 kSpotColour{0.95f, 0.5f, 0.85f, 1.f};

// The panels' shares of the screen's height (180 and 400 pixels of the reference portrait screen,
// 540 x 960): the window between them shows the preview. Together they cover most of the
// screen, as a screen that takes the game's place does.
constexpr float kTopPanel = 0.19f;
constexpr float kBottomPanel = 0.42f;
constexpr glm::vec2 kSkinButton{150.f, 160.f};

// The stage in the camera's own space (the camera looks along +z, up is up the screen): the
// model stands this far ahead, raised so that it fills the window between the panels, turned
// to show three quarters of its face.
constexpr float kStageDistance = 6.f;
constexpr float kStageRaise = -0.3f;
constexpr float kModelTurn = 160.f;

// The spot: a bright patch on the floor with its word, the zone the hero steps into.
engine::Ref<ShopSpot> BuildSpot(engine::World& world, GameData& hub, engine::ObjectRef place) {
  engine::SceneObject* marker = place.Get();
  engine::SceneObject& o =
      world.CreateObject("ShopSpot", marker ? &marker->GetTransform() : nullptr);
  o.SetLayer(GameLayers::Zone);
  auto& trigger = o.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {1.6f, 1.f, 1.6f};
  trigger.center = {0.f, 0.5f, 0.f};
  Part(world, o, "Patch", Mesh::Cylinder, {0.f, 0.02f, 0.f}, {1.6f, 0.03f, 1.6f}, kSpotColour);
  // A little golden dummy at the back of the patch tells a player from afar that the hero is
  // dressed here.
  Part(world, o, "DummyStand", Mesh::Cylinder, {0.f, 0.05f, 0.6f}, {0.3f, 0.06f, 0.3f}, kGold);
  Part(world, o, "DummyBody", Mesh::Capsule, {0.f, 0.4f, 0.6f}, {0.3f, 0.25f, 0.24f}, kGold);
  Part(world, o, "DummyHead", Mesh::Sphere, {0.f, 0.78f, 0.6f}, glm::vec3(0.26f), kGold);
  engine::SceneObject& label = world.CreateObject("Label", &o.GetTransform());
  label.GetTransform().SetLocalPosition({0.f, 0.05f, 0.f});
  label.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  auto& text = label.AddComponent<engine::Text>();
  text.text = "SKINS";
  text.fontSize = 40.f;
  text.bold = true;
  text.color = {0.25f, 0.05f, 0.2f, 1.f};
  auto& spot = o.AddComponent<ShopSpot>();
  o.SetActive(false);
  hub.ShopSpotObject = &o;
  return &spot;
}

engine::Text& PinnedText(engine::World& world, engine::SceneObject& parent, const std::string& name,
                         glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                         const std::string& text, float fontSize, glm::vec4 colour = kWhite) {
  engine::SceneObject& o = Child(world, name, parent);
  Pin(o, anchor, size, offset);
  auto& label = o.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = colour;
  label.bold = true;
  return label;
}

engine::Image& Picture(engine::World& world, engine::SceneObject& parent, const std::string& name,
                       glm::vec2 size, glm::vec2 offset, glm::vec4 colour,
                       const char* sprite = "Circle") {
  engine::SceneObject& o = Child(world, name, parent);
  Pin(o, {0.5f, 0.5f}, size, offset);
  auto& image = o.AddComponent<engine::Image>();
  image.color = colour;
  image.sprite = sprite;
  return image;
}

// Skin button i: the background is the button itself; the picture, its second colour, the
// silhouette over it, the name, the video label and the lock label lie on it.
ButtonSkinShop& BuildSkinButton(engine::World& world, engine::SceneObject& panel, int i) {
  const int column = i % 3, row = i / 3;
  engine::SceneObject& o = Child(world, "SkinButton" + std::to_string(i), panel);
  Pin(o, {0.5f, 0.f}, kSkinButton,
      {(static_cast<float>(column) - 1.f) * 165.f, row == 0 ? 200.f : 25.f});
  auto& skin = o.AddComponent<ButtonSkinShop>();
  auto& bg = o.AddComponent<engine::Image>();
  bg.color = skin.colorCloseSkin;
  skin.bgButton = &bg;
  skin._buttonSkin = &o.AddComponent<engine::Button>();
  Picture(world, o, "SkinButton" + std::to_string(i) + "Rim", {100.f, 100.f}, {0.f, 14.f},
          {1.f, 1.f, 1.f, 0.9f});
  skin.icoSkin = &Picture(world, o, "SkinButton" + std::to_string(i) + "Icon", {90.f, 90.f},
                          {0.f, 14.f}, kWhite);
  skin.icoSkinAccent = &Picture(world, o, "SkinButton" + std::to_string(i) + "IconAccent",
                                {38.f, 38.f}, {30.f, -14.f}, kWhite);
  skin._silhouette = &Picture(world, o, "SkinButton" + std::to_string(i) + "Silhouette",
                              {100.f, 100.f}, {0.f, 14.f}, kSilhouette);
  skin.nameText = &PinnedText(world, o, "SkinButton" + std::to_string(i) + "Name", {0.5f, 0.f},
                              {146.f, 30.f}, {0.f, 6.f}, "", 20.f);
  // Offered by video: a green tag across the silhouette.
  engine::SceneObject& video = Child(world, "SkinButton" + std::to_string(i) + "Video", o);
  Pin(video, {0.5f, 0.5f}, {120.f, 34.f}, {0.f, 14.f});
  video.AddComponent<engine::Image>().color = kVideo;
  Label(world, video, "SkinButton" + std::to_string(i) + "VideoText", "WATCH AD", 20.f).bold = true;
  skin._rvTitle = &video;
  skin._lockTitle = &PinnedText(world, o, "SkinButton" + std::to_string(i) + "Lock", {0.5f, 0.5f},
                                {140.f, 34.f}, {0.f, 14.f}, "LOCKED", 22.f)
                         .Object();
  video.SetActive(false);
  skin._lockTitle.Get()->SetActive(false);
  skin._silhouette.Get()->Object().SetActive(false);
  return skin;
}

engine::Button& BuildMonsterButton(engine::World& world, engine::SceneObject& panel,
                                   const char* name, const char* label, float x, Shop& shop) {
  engine::SceneObject& o = Child(world, name, panel);
  Pin(o, {0.5f, 1.f}, {210.f, 70.f}, {x, -92.f});
  engine::Button& button = BuildButton(world, o, shop._deselectPanColor, label, 30.f);
  // The face is the background that shows which monster is chosen.
  engine::SceneObject* face = o.FindChild(std::string(name) + "Face");
  shop._selectMonsterButtonsBg.emplace_back(face ? face->GetComponent<engine::Image>() : nullptr);
  shop._selectMonsterButtons.emplace_back(&button);
  return button;
}

void BuildScreenPanels(engine::World& world, engine::SceneObject& root, Shop& shop) {
  // The blocker lies under the shop's own buttons and over everything of the game.
  engine::SceneObject& blocker = Child(world, "ShopRaycastBlock", root);
  Stretch(blocker.AddComponent<engine::RectTransform>());
  blocker.AddComponent<engine::Button>().interactable = false;
  shop._blockRaycastShop = &blocker;

  engine::SceneObject& screen = Child(world, "ShopScreen", root);
  Stretch(screen.AddComponent<engine::RectTransform>());
  shop._interfaceShop = &screen;

  engine::SceneObject& top = Child(world, "ShopTopPanel", screen);
  auto& topRect = top.AddComponent<engine::RectTransform>();
  Stretch(topRect).SetAnchors({0.f, 1.f - kTopPanel}, {1.f, 1.f});
  top.AddComponent<engine::Image>().color = kPanel;
  PinnedText(world, top, "ShopTitle", {0.5f, 1.f}, {300.f, 56.f}, {0.f, -14.f}, "SKIN SHOP", 40.f,
             kGold);
  BuildMonsterButton(world, top, "ShopMonsterPoppy", "POPPY", -112.f, shop);
  BuildMonsterButton(world, top, "ShopMonsterVenom", "VENOM", 112.f, shop);

  engine::SceneObject& bottom = Child(world, "ShopBottomPanel", screen);
  auto& bottomRect = bottom.AddComponent<engine::RectTransform>();
  Stretch(bottomRect).SetAnchors({0.f, 0.f}, {1.f, kBottomPanel});
  bottom.AddComponent<engine::Image>().color = kPanel;
  PinnedText(world, bottom, "ShopHint", {0.5f, 1.f}, {500.f, 34.f}, {0.f, -4.f},
             "Tap a skin to wear it", 24.f, {0.85f, 0.85f, 0.95f, 1.f});
  for (int i = 0; i < Shop::kMaxSkins; ++i)
    shop._buttonsSkinShop.emplace_back(&BuildSkinButton(world, bottom, i));

  engine::SceneObject& close = Child(world, "ShopCloseButton", screen);
  Pin(close, {1.f, 1.f}, {64.f, 64.f}, {-10.f, -10.f});
  shop._closeButton = &BuildButton(world, close, {0.93f, 0.3f, 0.28f, 1.f}, "X", 34.f);

  screen.SetActive(false);
  blocker.SetActive(false);
}

// The preview: a backdrop filling the view, a round stand, and the two models on it.
engine::ObjectRef BuildPreview(engine::World& world, GameData& hub, Shop& shop,
                               const std::vector<MonsterData>* monsters) {
  engine::Transform* camera = nullptr;
  if (CameraShaker* shaker = hub.CameraShaker.Get()) {
    if (engine::Camera* lens = shaker->Object().GetComponentInChildren<engine::Camera>(true))
      camera = &lens->GetTransform();
  }
  engine::SceneObject& stage = world.CreateObject("ShopPreview", camera);
  Part(world, stage, "ShopBackdrop", Mesh::Box, {0.f, 0.f, kStageDistance + 1.5f},
       {60.f, 60.f, 0.2f}, {0.5f, 0.45f, 0.78f, 1.f});
  engine::SceneObject& stand = world.CreateObject("ShopStand", &stage.GetTransform());
  stand.GetTransform().SetLocalPosition({0.f, kStageRaise, kStageDistance});
  Part(world, stand, "ShopStandDisc", Mesh::Cylinder, {0.f, -0.06f, 0.f}, {1.9f, 0.12f, 1.9f},
       {0.86f, 0.82f, 0.96f, 1.f});
  engine::SceneObject& turn = world.CreateObject("ShopModels", &stand.GetTransform());
  turn.GetTransform().SetLocalEulerAngles({0.f, kModelTurn, 0.f});
  for (::MonsterType type : {::MonsterType::Poppy, ::MonsterType::Venom}) {
    HeroModelSetup setup;
    setup.type = type;
    setup.monsters = monsters;
    setup.footsteps = false;
    setup.shadow = false;
    shop._playerSkins.emplace_back(&BuildHeroModel(world, turn, setup));
  }
  stage.SetActive(false);
  shop._worldShop = &stage;
  return &stage;
}

}  // namespace

ShopParts BuildShop(engine::World& world, GameData& hub, const ScreenParts& screen,
                    engine::ObjectRef place, const std::vector<MonsterData>* monsters) {
  ShopParts parts;
  parts.spot = BuildSpot(world, hub, place);
  engine::SceneObject& root = world.CreateObject("Shop", screen.canvas);
  Stretch(root.AddComponent<engine::RectTransform>());
  auto& shop = root.AddComponent<Shop>();
  if (engine::Transform* safeArea = screen.safeArea) {
    engine::SceneObject& controls = safeArea->Object();
    auto* group = controls.GetComponent<engine::CanvasGroup>();
    shop._gameControls.emplace_back(group ? group : &controls.AddComponent<engine::CanvasGroup>());
  }
  BuildScreenPanels(world, root, shop);
  parts.preview = BuildPreview(world, hub, shop, monsters);
  parts.shop = &shop;
  return parts;
}

}  // namespace content
