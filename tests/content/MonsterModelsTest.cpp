/*
 * Builds monster and hero models from renderer parts and checks their shape, their distinguishing
 * parts and how their colours follow the skin. The fixture keeps a bare runtime and points root at
 * the figure built last; its helpers collect the renderers directly below root, so each Build
 * switches what they see. The final test works differently: it registers the real content and
 * compares the line-up scene with the records in the content files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/ContentDir.h"
#include "content/ContentFiles.h"
#include "content/GameContent.h"
#include "content/GameContentData.h"
#include "content/HeroModels.h"
#include "content/MonsterLineupScene.h"
#include "content/MonsterModels.h"
#include "content/SkinFollower.h"
#include "core/MonsterData.h"
#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "units/PlayerSkin.h"

namespace {

using content::SkinFollower;
using engine::MeshRenderer;

const std::vector<engine::Material> kTwoColours{
    {"Main", {0.2f, 0.6f, 0.3f, 1.f}},
    {"Mark", {0.9f, 0.8f, 0.1f, 1.f}},
};

class MonsterModelsTest : public ::testing::Test {
 protected:
  engine::World& W() { return rt.GetWorld(); }

  // A model of `type` on a fresh object, and the renderers below it.
  content::MonsterModel Build(::MonsterType type, bool boss = false,
                              std::vector<engine::Material> skin = kTwoColours) {
    // Figures built earlier are not destroyed, so renderer pointers taken from them stay usable
    // after another Build.
    engine::SceneObject& o = W().CreateObject("Figure");
    root = &o;
    return content::BuildMonsterModel(W(), o, {type, std::move(skin), boss});
  }
  std::vector<const MeshRenderer*> Parts() const {
    std::vector<const MeshRenderer*> parts;
    const engine::Transform& t = root->GetTransform();
    // Looks at direct children only and passes over those without a renderer, so holders and other
    // helper objects are not counted as parts.
    for (int i = 0; i < t.ChildCount(); ++i) {
      if (const auto* part = t.Child(i)->Object().GetComponent<MeshRenderer>())
        parts.push_back(part);
    }
    return parts;
  }
  std::set<std::string> PartNames() const {
    // A set, so parts that share a name collapse into one entry and the order of building does not
    // matter when two figures are compared.
    std::set<std::string> names;
    for (const MeshRenderer* part : Parts()) names.insert(part->Object().Name());
    return names;
  }
  // Gives the first part of that name, or null if there is none; tests use the null to show that a
  // part is absent.
  const MeshRenderer* Named(const std::string& name) const {
    for (const MeshRenderer* part : Parts()) {
      if (part->Object().Name() == name) return part;
    }
    return nullptr;
  }

  // Made afresh for each test by gtest, with no content registered and no scene loaded.
  engine::Runtime rt;
  engine::SceneObject* root = nullptr;
};

constexpr ::MonsterType kKinds[] = {
    ::MonsterType::Alien,      ::MonsterType::Pumpkin, ::MonsterType::Siren,
    ::MonsterType::Poppy,      ::MonsterType::Slender, ::MonsterType::Cat,
    ::MonsterType::Lizard,     ::MonsterType::Vendigo, ::MonsterType::Spider,
    ::MonsterType::Demogorgon, ::MonsterType::Bat,     ::MonsterType::Venom,
    ::MonsterType::Rainbow,
};

TEST_F(MonsterModelsTest, EveryKindIsAModestFigureOfItsOwnWearingTheSkin) {
  std::vector<std::set<std::string>> seen;
  for (::MonsterType type : kKinds) {
    SCOPED_TRACE(std::string(MonsterTypeName(type)));
    const content::MonsterModel model = Build(type);
    ASSERT_NE(model.body, nullptr);
    EXPECT_EQ(model.body->materials, kTwoColours);
    EXPECT_TRUE(model.body->castShadow);
    const std::vector<const MeshRenderer*> parts = Parts();
    EXPECT_GE(parts.size(), 10u);
    EXPECT_LE(parts.size(), 16u);
    int shadows = 0;
    float top = 0.f;
    for (const MeshRenderer* part : parts) {
      // Counts the casters over all parts. Together with the check that the body casts, a total of
      // 1 leaves no other part with a shadow.
      shadows += part->castShadow ? 1 : 0;
      top = std::max(top, part->WorldBounds().max.y);
      // The figure stands at the origin, so its floor is y = 0; the hundredth below it is slack
      // for rounding.
      EXPECT_GE(part->WorldBounds().min.y, -0.01f) << part->Object().Name() << " below the floor";
    }
    EXPECT_EQ(shadows, 1);  // one blob per figure
    // The reported height need not match the topmost part exactly, but may be off by a quarter
    // unit at most.
    EXPECT_NEAR(model.height, top, 0.25f);
    // No two kinds are made of the same parts.
    const std::set<std::string> names = PartNames();
    // Compares names only, against each kind built so far, so two kinds differing just in size or
    // colour would fail.
    for (const std::set<std::string>& other : seen) EXPECT_NE(names, other);
    seen.push_back(names);
  }
}

struct Feature {
  ::MonsterType type;
  const char* part;  // a part that tells the kind apart at a glance
};

TEST_F(MonsterModelsTest, EachKindCarriesWhatItIsKnownBy) {
  // Twelve of the thirteen kinds are listed; Poppy has no entry.
  const Feature features[] = {
      {::MonsterType::Alien, "AntennaRight"}, {::MonsterType::Pumpkin, "Stem"},
      {::MonsterType::Siren, "TailFinLeft"},  {::MonsterType::Slender, "Tentacle2"},
      {::MonsterType::Cat, "TailTip"},        {::MonsterType::Lizard, "Spike0"},
      {::MonsterType::Vendigo, "AntlerLeft"}, {::MonsterType::Spider, "Leg3Left"},
      {::MonsterType::Demogorgon, "Petal4"},  {::MonsterType::Bat, "WingRight"},
      {::MonsterType::Venom, "Teeth"},        {::MonsterType::Rainbow, "Band4"},
  };
  for (const Feature& feature : features) {
    SCOPED_TRACE(std::string(MonsterTypeName(feature.type)));
    Build(feature.type);
    EXPECT_NE(Named(feature.part), nullptr);
  }
  // The left half mirrors the right.
  Build(::MonsterType::Bat);
  const glm::vec3 right = Named("WingRight")->GetTransform().LocalPosition();
  const glm::vec3 left = Named("WingLeft")->GetTransform().LocalPosition();
  // Mirroring flips the sign of x and keeps the height, so a right wing at x = 0.5 needs its left
  // one at -0.5.
  EXPECT_FLOAT_EQ(left.x, -right.x);
  EXPECT_FLOAT_EQ(left.y, right.y);
}

TEST_F(MonsterModelsTest, PartsFollowEveryChangeOfTheBodysSkin) {
  const content::MonsterModel model = Build(::MonsterType::Cat);
  const MeshRenderer* head = Named("Head");     // the first colour
  const MeshRenderer* belly = Named("Belly");   // the second
  const MeshRenderer* eye = Named("EyeRight");  // fixed
  ASSERT_TRUE(head && belly && eye);
  // Copied by value, because the renderer's materials may change underneath while the skins are
  // swapped below.
  const glm::vec4 eyeColour = eye->materials[0].color;
  EXPECT_EQ(head->materials[0].color, kTwoColours[0].color);
  EXPECT_EQ(belly->materials[0].color, kTwoColours[1].color);

  // Two colours, then one: the mark becomes a lighter first colour.
  const std::vector<engine::Material> gold{{"Gold", {1.f, 0.8f, 0.1f, 1.f}},
                                           {"Cream", {1.f, 0.95f, 0.8f, 1.f}}};
  const std::vector<engine::Material> plain{{"Plain", {0.4f, 0.2f, 0.6f, 1.f}}};
  // Between changes the follower sleeps; a change through the body wakes it.
  const auto* follower = root->GetComponent<SkinFollower>();
  ASSERT_NE(follower, nullptr);
  // Lets the follower take in the first skin and settle, so that the check after these ticks sees
  // it asleep.
  rt.Tick(1.0 / 60);
  rt.Tick(1.0 / 60);
  EXPECT_TRUE(follower->FrameSkipped());
  model.body->SetMaterials(gold);
  rt.Tick(1.0 / 60);
  EXPECT_EQ(head->materials[0].color, gold[0].color);
  EXPECT_EQ(belly->materials[0].color, gold[1].color);
  // The follower is back asleep by the end of the same frame in which it passed on the new
  // colours.
  EXPECT_TRUE(follower->FrameSkipped());
  rt.Tick(1.0 / 60);
  // The other way to change a skin: the field is written directly, so the renderer has to be told
  // by hand, which SetMaterials did by itself above.
  model.body->materials = plain;
  model.body->MaterialsChanged();
  rt.Tick(1.0 / 60);
  EXPECT_EQ(head->materials[0].color, plain[0].color);
  const glm::vec4 mark = belly->materials[0].color;
  // With a single colour there is no second entry to take, so the mark is derived: it must come
  // out above 0.4 in red and above 0.2 in green.
  EXPECT_GT(mark.r, plain[0].color.r);
  EXPECT_GT(mark.g, plain[0].color.g);
  EXPECT_EQ(eye->materials[0].color, eyeColour);
  EXPECT_EQ(SkinFollower::ShadeOf(plain, SkinFollower::Shade::Mark, glm::vec4(0.f)), mark);
  // An empty skin has no colour to shade, and the result is plain white, not the zero vector
  // passed in.
  EXPECT_EQ(SkinFollower::ShadeOf({}, SkinFollower::Shade::Dark, glm::vec4(0.f)), glm::vec4(1.f));
}

TEST_F(MonsterModelsTest, ABossIsCrownedWithGlowingEyesAndTintedMarks) {
  const std::vector<engine::Material> skin{{"Green", {0.3f, 0.7f, 0.3f, 1.f}}};
  Build(::MonsterType::Lizard, false, skin);
  EXPECT_EQ(Named("CrownBand"), nullptr);
  // The colours are copied out before the boss is built, since Named looks at the newest figure
  // from then on.
  const glm::vec4 plainEye = Named("EyeRight")->materials[0].color;
  const glm::vec4 plainSpike = Named("Spike0")->materials[0].color;
  Build(::MonsterType::Lizard, true, skin);
  const MeshRenderer* crown = Named("CrownBand");
  ASSERT_NE(crown, nullptr);
  EXPECT_NE(Named("CrownPoint3"), nullptr);
  // The crown's lowest edge is measured against the middle of the head, so it may overlap the top
  // of the head but not hang over the face.
  EXPECT_GT(crown->WorldBounds().min.y, Named("Head")->WorldBounds().Center().y);
  EXPECT_NE(Named("EyeRight")->materials[0].color, plainEye);
  const glm::vec4 spike = Named("Spike0")->materials[0].color;
  // Redness is taken as red minus green, which a mere brightening by an equal amount in both would
  // not raise.
  EXPECT_GT(spike.r - spike.g, plainSpike.r - plainSpike.g);  // redder
  EXPECT_EQ(Named("Body")->materials, skin);                  // the skin itself is the spawner's
}

TEST_F(MonsterModelsTest, TheHerosModelsAreNoEnemysFigure) {
  std::vector<MonsterData> table;
  for (::MonsterType type : {::MonsterType::Poppy, ::MonsterType::Venom}) {
    engine::SceneObject& parent = W().CreateObject("Hero");
    content::HeroModelSetup setup;
    setup.type = type;
    PlayerSkin& skin = content::BuildHeroModel(W(), parent, setup);
    // The parts hang below the skin's own object and not below parent, so root has to point there
    // for the helpers to find them.
    root = &skin.Object();
    // Kept as a copy, because the Build calls in the inner loop move root away from the hero.
    const std::set<std::string> hero = PartNames();
    EXPECT_TRUE(hero.count("StackHolder"));
    for (::MonsterType enemy : {::MonsterType::Lizard, ::MonsterType::Spider, ::MonsterType::Bat,
                                ::MonsterType::Vendigo, ::MonsterType::Demogorgon}) {
      Build(enemy);
      EXPECT_NE(PartNames(), hero) << MonsterTypeName(enemy);
      EXPECT_FALSE(PartNames().count("StackHolder"));
    }
  }
}

TEST(MonsterLineupScene, StandsEveryKindTheHerosModelsAndEachEnemyWithItsCrownedBoss) {
  engine::RuntimeOptions options;
  options.prefs = std::make_unique<engine::MemoryPrefsStore>();
  engine::Runtime rt(std::move(options));
  std::string error;
  ASSERT_TRUE(content::RegisterGameContent(rt, error)) << error;
  content::GameContentData data;
  ASSERT_TRUE(content::LoadGameContent(content::ContentDir(), data, error)) << error;
  rt.GetWorld().LoadScene(content::kMonsterLineupScene);
  rt.Tick(1.0 / 60);
  const engine::World& w = rt.GetWorld();
  // An empty list would let the loop pass without checking a single figure; the wave kinds get the
  // same guard further down.
  ASSERT_FALSE(data.monsters.empty());
  for (const MonsterData& record : data.monsters) {
    // None is a placeholder type and has no figure in the line-up.
    if (record.MonsterType == ::MonsterType::None) continue;
    const std::string name = "Lineup" + std::string(MonsterTypeName(record.MonsterType));
    const engine::SceneObject* figure = w.FindObject(name);
    ASSERT_NE(figure, nullptr) << name;
    const engine::SceneObject* body = figure->FindChild("Body");
    ASSERT_NE(body, nullptr) << name;
    EXPECT_EQ(body->GetComponent<MeshRenderer>()->materials,
              record.MonsterSkinDatas.front().Materials)
        << name << " wears its first skin";
  }
  EXPECT_NE(w.FindObject("LineupHeroPoppy"), nullptr);
  EXPECT_NE(w.FindObject("LineupHeroVenom"), nullptr);
  ASSERT_FALSE(data.waves.kinds.empty());
  for (const content::EnemyKindData& kind : data.waves.kinds) {
    // The same base name serves three figures: bare for the kind itself, with Enemy for the
    // ordinary enemy and with Boss for its crowned one.
    const std::string name = "Lineup" + std::string(MonsterTypeName(kind.type));
    const engine::SceneObject* enemy = w.FindObject(name + "Enemy");
    const engine::SceneObject* boss = w.FindObject(name + "Boss");
    ASSERT_TRUE(enemy && boss) << name;
    EXPECT_EQ(enemy->FindChild("CrownBand"), nullptr);
    EXPECT_NE(boss->FindChild("CrownBand"), nullptr);
    // World scale is compared, so a boss enlarged through its parent would count as well.
    EXPECT_GT(boss->GetTransform().LossyScale().y, enemy->GetTransform().LossyScale().y);
  }
  EXPECT_NE(engine::Camera::Main(), nullptr);
}

}  // namespace
