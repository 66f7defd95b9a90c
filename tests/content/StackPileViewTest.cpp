#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "core/GameData.h"
#include "core/ItemType.h"
#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "units/Item.h"
#include "units/Player.h"
#include "units/PlayerSkin.h"
#include "units/UnitInventory.h"

namespace {

// The screen rows (pixels from the bottom) a set of world boxes covers, as the main camera
// shows them.
struct ScreenSpan {
  float low = 1e9f;
  float high = -1e9f;

  void Add(const engine::Camera& camera, const engine::Screen& screen, const engine::Bounds& box) {
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                        corner & 4 ? box.max.z : box.min.z};
      const float y = camera.WorldToScreenPoint(p, screen).y;
      low = std::min(low, y);
      high = std::max(high, y);
    }
  }
  float Height() const { return high - low; }
};

// The game scene as the application loads it, on a phone's screen, the hero carrying `items`.
class StackPileViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RuntimeOptions options;
    options.prefs = std::make_unique<engine::MemoryPrefsStore>();
    runtime = std::make_unique<engine::Runtime>(std::move(options));
    runtime->GetScreen().SetSize(540, 960);
    std::string error;
    ASSERT_TRUE(content::RegisterGameContent(*runtime, error)) << error;
    runtime->GetWorld().LoadScene("Game");
    Frames(5);
    ASSERT_NE(GameData::Instance, nullptr);
    player = GameData::Instance->Player.Get();
    ASSERT_NE(player, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Tick(1.0 / 60);
  }
  // Where the pile and the worn model's head show on screen, `items` items carried.
  void Measure(int items, ScreenSpan& pile, ScreenSpan& head) {
    player->UnitInventory()->Add(ItemType::Money, items);
    Frames(60);  // the flights onto the back end and the camera settles
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(player->UnitInventory()->Count(), items);
    for (const auto& item : player->UnitInventory()->Items()) {
      const auto* mesh = item->Object().GetComponent<engine::MeshRenderer>();
      ASSERT_NE(mesh, nullptr);
      ASSERT_TRUE(mesh->IsDrawn());
      pile.Add(*camera, runtime->GetScreen(), mesh->WorldBounds());
    }
    const PlayerSkin* skin = player->CurrentPlayerSkin();
    ASSERT_NE(skin, nullptr);
    const engine::SceneObject* headObject = skin->Object().FindChild("Head");
    ASSERT_NE(headObject, nullptr);
    const auto* headMesh = headObject->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(headMesh, nullptr);
    head.Add(*camera, runtime->GetScreen(), headMesh->WorldBounds());
  }

  std::unique_ptr<engine::Runtime> runtime;
  Player* player = nullptr;
};

TEST_F(StackPileViewTest, AFortyItemPileStandsTallerOnScreenThanTheHerosHead) {
  ScreenSpan pile, head;
  Measure(40, pile, head);
  EXPECT_GT(pile.Height(), head.Height());
  EXPECT_GT(pile.high, head.high) << "the top of the pile shows above the head";
  EXPECT_LT(pile.high, static_cast<float>(runtime->GetScreen().Height()))
      << "and stays on the screen";
}

TEST_F(StackPileViewTest, AFewItemsStayBelowTheHead) {
  // The measure tells piles apart: three items are a small bundle on the back.
  ScreenSpan pile, head;
  Measure(3, pile, head);
  EXPECT_LT(pile.high, head.high);
  EXPECT_LT(pile.Height(), head.Height());
}

}  // namespace
