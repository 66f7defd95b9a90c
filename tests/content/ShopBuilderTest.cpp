/*
 * Drives the skin shop end to end in the real game scene. A test builds a ShopRun on an SQLite
 * store in a temporary directory, ticks frames or sends pointer presses, then checks the world,
 * the hero's model and the stored keys. Persistence is tested by letting one run end and building
 * another on the same store path. GameData::Instance, Shop::Instance and the main camera are
 * reached statically, so they may be read only while a run is alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/TempDir.h"
#include "ui/Shop.h"
#include "units/Player.h"
#include "units/PlayerSkin.h"

namespace {

// The game scene on the reference portrait screen, saved in a store file, as the application
// runs it.
struct ShopRun {
  std::unique_ptr<engine::Runtime> runtime;

  // The level is written and saved before the runtime takes over the store, so the scene already
  // finds it while loading. Only LevelNumber is set here; a second run on the same file keeps
  // every other key the first one saved.
  ShopRun(const std::string& store, int level) {
    engine::RuntimeOptions options;
    auto prefs = engine::SqlitePrefsStore::Open(store);
    EXPECT_NE(prefs, nullptr);
    prefs->SetInt("LevelNumber", level);
    prefs->Save();
    options.prefs = std::move(prefs);
    runtime = std::make_unique<engine::Runtime>(std::move(options));
    runtime->GetScreen().SetSize(540, 960);
    std::string error;
    EXPECT_TRUE(content::RegisterGameContent(*runtime, error)) << error;
    runtime->GetWorld().LoadScene("Game");
    // The hub decides in its start, on the first tick, whether the shop spot is switched on, so
    // the tests need this frame before they look for it.
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Tick(1.0 / 60);
  }

  engine::SceneObject* Find(const char* name) const { return runtime->GetWorld().FindObject(name); }

  // A finger on the middle of a screen element, down on one frame and up on the next.
  void Tap(const char* name) {
    engine::SceneObject* o = Find(name);
    // A failed ASSERT leaves only Tap, not the test that called it; the test goes on with the
    // failure recorded.
    ASSERT_NE(o, nullptr) << name;
    // Taken once before the press, so both events hit the same point even if the press moves the
    // element.
    const glm::vec2 at = o->GetComponent<engine::RectTransform>()->ScreenRectangle().Center();
    runtime->GetInput().QueuePointerDown(at.x, at.y);
    Frames(1);
    runtime->GetInput().QueuePointerUp(at.x, at.y);
    Frames(1);
  }

  Player& Hero() const { return *GameData::Instance->Player.Get(); }

  // The colour a part of the hero's worn model shows.
  glm::vec4 PartColour(const char* part) const {
    // ASSERT macros need a function returning void, so a missing part is reported by EXPECT and
    // answered with -1 in each channel instead of dereferencing null.
    engine::SceneObject* o = Hero().CurrentPlayerSkin()->Object().FindChild(part);
    EXPECT_NE(o, nullptr) << part;
    return o ? o->GetComponent<engine::MeshRenderer>()->MainMaterial().color : glm::vec4(-1.f);
  }
};

// Reads the table of the run that is alive now. An index beyond the monster's skins gives skin 0
// without a message, so a wrong index here would compare against the wrong skin.
const MonsterSkinData& TableSkin(::MonsterType type, int index) {
  return GameData::Instance->MonsterSkinData(type, index);
}

TEST(ShopScene, TheSpotIsOfferedFromLevelTwoOnAtTheShopPlace) {
  testing_support::TempDir dir;
  {
    // The inner scope ends this run before the next is built, because both use the one static
    // GameData::Instance.
    ShopRun first((dir.Path() / "one.sqlite3").string(), 1);
    EXPECT_EQ(first.Find("ShopSpot"), nullptr) << "inactive on level 1";
  }
  ShopRun second((dir.Path() / "two.sqlite3").string(), 2);
  engine::SceneObject* spot = second.Find("ShopSpot");
  ASSERT_NE(spot, nullptr);
  engine::SceneObject* place = second.Find("ShopPlace");
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(spot->GetTransform().Position(), place->GetTransform().Position());
  EXPECT_EQ(GameData::Instance->ShopSpotObject.Get(), spot);
}

TEST(ShopScene, TappedChoicesDressTheHeroAtOnceAreSavedAtOnceAndDressItAgainNextRun) {
  testing_support::TempDir dir;
  const std::string store = (dir.Path() / "prefs.sqlite3").string();
  {
    ShopRun run(store, 2);
    Player& hero = run.Hero();
    // The hero is put on the spot directly instead of walking there; the frames after it give the
    // game time to notice and open the shop.
    hero.GetTransform().SetPosition(run.Find("ShopSpot")->GetTransform().Position());
    run.Frames(3);
    ASSERT_NE(Shop::Instance, nullptr);
    ASSERT_TRUE(Shop::Instance->IsActive) << "the hero stepped onto the spot";

    // The preview stands in front of the camera, in the window between the screen's panels.
    engine::SceneObject* models = run.Find("ShopModels");
    ASSERT_NE(models, nullptr);
    // x and y are pixels with y counted from the bottom, and z is positive for a point in front of
    // the camera. 270 below is half of the 540 pixel width.
    const glm::vec3 seen =
        engine::Camera::Main()->WorldToScreenPoint(models->GetTransform().Position());
    EXPECT_GT(seen.z, 0.f);
    EXPECT_NEAR(seen.x, 270.f, 1.f);
    const float windowBottom = run.Find("ShopBottomPanel")
                                   ->GetComponent<engine::RectTransform>()
                                   ->ScreenRectangle()
                                   .Max()
                                   .y;
    const float windowTop =
        run.Find("ShopTopPanel")->GetComponent<engine::RectTransform>()->ScreenRectangle().y;
    // The feet may stand up to 40 pixels below the panel's upper edge: with that edge at 300, 265
    // passes and 255 fails. The next check keeps 200 pixels above the feet free for the model.
    EXPECT_GT(seen.y, windowBottom - 40.f) << "the model's feet stand at the window's foot";
    EXPECT_LT(seen.y + 200.f, windowTop) << "and its head below the top panel";

    run.Tap("ShopMonsterVenom");
    ASSERT_EQ(hero.CurrentPlayerSkin()->MonsterType, ::MonsterType::Venom);
    // Kept from before the skin is chosen, so the last comparison shows that the tap really
    // changed the mark.
    const glm::vec4 firstMark = run.PartColour("ChestMark");
    run.Tap("SkinButton4");
    run.Frames(1);
    const MonsterSkinData& obsidian = TableSkin(::MonsterType::Venom, 4);
    // The checks below read materials 0 to 2: body and head, chest mark, tongue.
    ASSERT_GE(obsidian.Materials.size(), 3u);
    EXPECT_EQ(hero.SkinnedMeshRenderer()->MainMaterial().color, obsidian.Materials[0].color);
    // Every part follows the skin, so two skins of the same monster tell apart at a glance.
    EXPECT_EQ(run.PartColour("Head"), obsidian.Materials[0].color);
    EXPECT_EQ(run.PartColour("ChestMark"), obsidian.Materials[1].color);
    EXPECT_EQ(run.PartColour("Tongue"), obsidian.Materials[2].color);
    EXPECT_NE(run.PartColour("ChestMark"), firstMark);

    run.Tap("ShopCloseButton");
    EXPECT_FALSE(Shop::Instance->IsActive);

    // Already on disk while the game still runs.
    auto reader = engine::SqlitePrefsStore::Open(store);
    // A second connection sees what was committed to the file, not what the running game holds in
    // memory. The defaults differ from the expected values, so a missing key fails too.
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("VenomSkinSelected", -1), 4);
    EXPECT_EQ(reader->GetString("PlayerMonsterSelected", ""), "Venom");
    EXPECT_EQ(reader->GetInt("VenomObsidian", 0), 1);
  }
  // The first run is gone by now, so what the hero wears here has to come from the store file.
  ShopRun next(store, 2);
  const PlayerSkin* worn = next.Hero().CurrentPlayerSkin();
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->MonsterType, ::MonsterType::Venom);
  EXPECT_EQ(next.Hero().SkinnedMeshRenderer()->MainMaterial().color,
            TableSkin(::MonsterType::Venom, 4).Materials[0].color);
  EXPECT_EQ(Shop::SelectedMonsterSkinIndexData(::MonsterType::Venom), 4);
}

TEST(ShopScene, AVideoUnlockedSkinIsStillUnlockedAfterARestart) {
  testing_support::TempDir dir;
  const std::string store = (dir.Path() / "prefs.sqlite3").string();
  {
    ShopRun run(store, 2);
    // Calls the hub directly in place of watching a video. Skin 1 is checked later as well, to
    // show that the restart unlocks this one skin and not its neighbour.
    GameData::Instance->SaveSkinUnlocked(::MonsterType::Poppy, 2);
  }
  ShopRun next(store, 2);
  EXPECT_TRUE(TableSkin(::MonsterType::Poppy, 2).Unlocked);
  EXPECT_FALSE(TableSkin(::MonsterType::Poppy, 1).Unlocked);
}

}  // namespace
