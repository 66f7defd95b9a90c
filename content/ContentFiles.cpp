/*
 * Reads the game's JSON data files into plain structs and refuses bad values with a message that
 * names the file and key. Each public loader goes through LoadFile, which parses the file, runs
 * the matching Read function on a fresh struct and hands it over only on success. The Read
 * functions chain their checks with short-circuit logic, so reading stops at the first failure.
 * LoadGameContent loads all the files in turn and then runs CrossCheck for the rules that span
 * several of them, which the single-file loaders do not test.
 */
#include "content/ContentFiles.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "content/DataReader.h"
#include "content/MonsterTable.h"

namespace content {
namespace {

using nlohmann::json;

constexpr int kMaxPrice = 100000;
constexpr int kMaxLevel = 1000;
constexpr int kMaxHP = 1000000;
constexpr int kMaxDamage = 100000;
// Both balance.json and base.json must list exactly this many capsules. The unlock levels use one
// fewer, as the first capsule is never locked.
constexpr size_t kCapsules = 4;
// One step fewer than kCapsuleLevels further down; the two have to change together.
constexpr size_t kCapsuleSteps = 5;  // levels 1 to 6
constexpr size_t kWaveContents = 13;
constexpr size_t kEnemySkins = 6;

// Names are matched exactly, including case. `out` is written only on a match, so a failure leaves
// it as it was.
bool Currency(DataReader& r, const json& o, const std::string& key, const char* name,
              ItemType& out) {
  std::string text;
  if (!r.String(o, key, name, text)) return false;
  if (text == "Money") {
    out = ItemType::Money;
  } else if (text == "BadgeDNA") {
    out = ItemType::BadgeDNA;
  } else {
    return r.Fail(DataReader::Join(key, name),
                  "unknown currency '" + text + "', expected Money or BadgeDNA");
  }
  return true;
}

// A price above 0: a spot priced 0 or less would be bought by merely standing on it.
bool Price(DataReader& r, const json& value, const std::string& key, const std::string& spot,
           int& out) {
  // Only JSON integers pass: 10 is accepted, while 10.0 and "10" are refused.
  if (!value.is_number_integer())
    return r.Fail(key, "expected a whole number in 1.." + std::to_string(kMaxPrice));
  // Non-negative numbers are parsed as unsigned and may be too large for a signed 64-bit value,
  // where the cast could turn them negative. Capping them at 100001 first keeps them positive and
  // still over the limit, so a huge price is reported as too high and not as below 1.
  const long long v = value.is_number_unsigned()
                          ? static_cast<long long>(std::min<unsigned long long>(
                                value.get<unsigned long long>(), kMaxPrice + 1ull))
                          : value.get<long long>();
  if (v <= 0)
    return r.Fail(key, "the price " + std::to_string(v) + " of " + spot + " must be above 0");
  if (v > kMaxPrice)
    return r.Fail(key, "the price of " + spot + " is above " + std::to_string(kMaxPrice));
  out = static_cast<int>(v);
  return true;
}

// Collects into a local list and moves it to `out` only when every entry passed, so a bad price
// leaves no partial list behind.
bool Prices(DataReader& r, const json& o, const std::string& key, const char* name,
            const std::string& spot, size_t minSize, size_t maxSize, std::vector<int>& out) {
  std::vector<int> costs;
  const bool ok =
      r.Array(o, key, name, minSize, maxSize, [&](const json& v, const std::string& k, size_t i) {
        // Entry 0 pays for the step from level 1 to level 2, hence i + 2 in the message: a bad
        // third entry is reported as the price for level 4.
        int price = 0;
        if (!Price(r, v, k, spot + " for level " + std::to_string(i + 2), price)) return false;
        costs.push_back(price);
        return true;
      });
  if (ok) out = std::move(costs);
  return ok;
}

// Reads the shared form of an upgrade spot, a currency with 1 to 50 step prices. The member is
// checked for null before it is used. On a bad price list the currency may already be stored in
// `out`, which does no harm because LoadFile drops the whole struct.
bool Upgrade(DataReader& r, const json& o, const std::string& key, const char* name,
             const std::string& spot, SpotPrices& out) {
  const json* spotJson = r.Member(o, key, name);
  if (!spotJson) return false;
  const std::string k = DataReader::Join(key, name);
  return r.Object(*spotJson, k, {"currency", "costs"}) &&
         Currency(r, *spotJson, k, "currency", out.currency) &&
         Prices(r, *spotJson, k, "costs", spot, 1, 50, out.costs);
}

// Works for any list whose entries have a `type`. Each entry is compared with those before it, so
// the later one is blamed: in a list of kinds A, B, A the error points at [2].type. The quadratic
// cost is fine for lists this short, at most 13 entries.
template <class Stats>
bool NoRepeatedKind(DataReader& r, const std::vector<Stats>& list, const std::string& key) {
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (list[i].type == list[j].type)
        return r.Fail(
            key + "[" + std::to_string(i) + "].type",
            "the kind '" + std::string(MonsterTypeName(list[i].type)) + "' is listed twice");
  return true;
}

// Fills `b` section by section and returns at the first failure, possibly leaving it half filled;
// the caller must not use it then.
bool ReadBalance(DataReader& r, const json& root, BalanceData& b) {
  if (!r.Object(
          root, "(root)",
          {"monstersScale", "playerScale", "weaponsLevelUnlock", "hero", "enemies",
           "alliedMonsters", "baseUpgrade", "monsterAreaUpgrade", "capsules",
           "capsuleUnlockBaseLevel", "bossMoneyDrop", "cannonBaseLevel", "giantCapsuleBaseLevel"}))
    return false;
  // monstersScale takes 1 to 20 factors and playerScale 1 to 50, each from 0.1 to 5, so a scale
  // can never be zero or negative. weaponsLevelUnlock needs four or five levels.
  if (!r.FloatList(root, "", "monstersScale", b.monstersScale, 1, 20, 0.1f, 5.f) ||
      !r.FloatList(root, "", "playerScale", b.playerScale, 1, 50, 0.1f, 5.f) ||
      !r.IntList(root, "", "weaponsLevelUnlock", b.weaponsLevelUnlock, 4, 5, 1, kMaxLevel))
    return false;

  const json* hero = r.Member(root, "", "hero");
  // The null test has to stay first, since the other checks dereference `hero`. The lower limits
  // keep health, speed and recharge time above zero.
  if (!hero || !r.Object(*hero, "hero", {"maxHP", "speed", "attackRecharge"}) ||
      !r.Int(*hero, "hero", "maxHP", b.hero.maxHP, 1, kMaxHP) ||
      !r.Float(*hero, "hero", "speed", b.hero.speed, 0.1f, 50.f) ||
      !r.Float(*hero, "hero", "attackRecharge", b.hero.attackRecharge, 0.05f, 60.f))
    return false;

  // Entries are appended below, so the list is emptied first to keep anything the struct starts
  // with out of the result.
  b.enemies.clear();
  if (!r.Array(root, "", "enemies", 1, 13, [&](const json& v, const std::string& k, size_t) {
        EnemyStats s;
        if (!r.Object(
                v, k,
                {"type", "maxHP", "damage", "attackRadius", "sightRadius", "attackRecharge"}) ||
            !r.Monster(v, k, "type", s.type) || !r.Int(v, k, "maxHP", s.maxHP, 1, kMaxHP) ||
            !r.Int(v, k, "damage", s.damage, 0, kMaxDamage) ||
            !r.Float(v, k, "attackRadius", s.attackRadius, 0.1f, 20.f) ||
            !r.Float(v, k, "sightRadius", s.sightRadius, 0.1f, 50.f) ||
            !r.Float(v, k, "attackRecharge", s.attackRecharge, 0.05f, 60.f))
          return false;
        b.enemies.push_back(s);
        return true;
      }))
    return false;
  // Stats are looked up by kind, so a second entry for the same kind would leave it unclear which
  // one counts.
  if (!NoRepeatedKind(r, b.enemies, "enemies")) return false;

  b.monsters.clear();
  if (!r.Array(root, "", "alliedMonsters", 1, 13, [&](const json& v, const std::string& k, size_t) {
        AlliedMonsterStats s;
        if (!r.Object(v, k,
                      {"type", "maxHP", "damage", "attackRadius", "speed", "attackRecharge"}) ||
            !r.Monster(v, k, "type", s.type) || !r.Int(v, k, "maxHP", s.maxHP, 1, kMaxHP) ||
            !r.Int(v, k, "damage", s.damage, 0, kMaxDamage) ||
            !r.Float(v, k, "attackRadius", s.attackRadius, 0.1f, 20.f) ||
            !r.Float(v, k, "speed", s.speed, 0.1f, 50.f) ||
            !r.Float(v, k, "attackRecharge", s.attackRecharge, 0.05f, 60.f))
          return false;
        b.monsters.push_back(s);
        return true;
      }))
    return false;
  // The two lists are checked apart, so one kind may have stats both as an enemy and as an ally.
  if (!NoRepeatedKind(r, b.monsters, "alliedMonsters")) return false;

  if (!Upgrade(r, root, "", "baseUpgrade", "the base upgrade spot", b.baseUpgrade) ||
      !Upgrade(r, root, "", "monsterAreaUpgrade", "the monster area's capacity upgrade spot",
               b.monsterAreaUpgrade))
    return false;

  b.capsules.clear();
  // The minimum and maximum are the same, so the list must have exactly four entries.
  if (!r.Array(root, "", "capsules", kCapsules, kCapsules,
               [&](const json& v, const std::string& k, size_t i) {
                 CapsulePrices c;
                 // Messages count capsules from 1, while the key path next to them counts from 0:
                 // entry capsules[1] is called capsule 2.
                 const std::string name = "capsule " + std::to_string(i + 1);
                 if (!r.Object(v, k,
                               {"currency", "price", "upgradeCurrency", "upgradeCosts",
                                "upgradeBaseLevel"}) ||
                     !Currency(r, v, k, "currency", c.purchase.currency))
                   return false;
                 const json* price = r.Member(v, k, "price");
                 int cost = 0;
                 if (!price || !Price(r, *price, k + ".price", name + "'s purchase spot", cost))
                   return false;
                 // The single price is stored as a list of one, the form all spot prices share.
                 // CrossCheck reads it with front(), which relies on this entry being there.
                 c.purchase.costs = {cost};
                 // Both lists must have five entries, one per step, so that a step's price and the
                 // base level it needs share an index. A base level of 0 is allowed here, unlike
                 // in the unlock levels below, which start at 1.
                 if (!Currency(r, v, k, "upgradeCurrency", c.upgrade.currency) ||
                     !Prices(r, v, k, "upgradeCosts", name + "'s upgrade spot", kCapsuleSteps,
                             kCapsuleSteps, c.upgrade.costs) ||
                     !r.IntList(v, k, "upgradeBaseLevel", c.upgradeBaseLevel, kCapsuleSteps,
                                kCapsuleSteps, 0, kMaxLevel))
                   return false;
                 b.capsules.push_back(std::move(c));
                 return true;
               }))
    return false;
  // Three levels, for capsules 2 to 4: entry 0 belongs to the second capsule, the same shift by
  // one that BuildCapsule uses for its purchase locks.
  if (!r.IntList(root, "", "capsuleUnlockBaseLevel", b.capsuleUnlockBaseLevel, kCapsules - 1,
                 kCapsules - 1, 1, kMaxLevel) ||
      !r.Int(root, "", "cannonBaseLevel", b.cannonBaseLevel, 1, kMaxLevel))
    return false;
  if (!r.Int(root, "", "giantCapsuleBaseLevel", b.giantCapsuleBaseLevel, 1, kMaxLevel))
    return false;

  const json* drop = r.Member(root, "", "bossMoneyDrop");
  return drop && r.Object(*drop, "bossMoneyDrop", {"hpPercent", "count"}) &&
         r.Int(*drop, "bossMoneyDrop", "hpPercent", b.bossMoneyDropHPPercent, 1, 100) &&
         r.Int(*drop, "bossMoneyDrop", "count", b.bossMoneyDropCount, 0, 100);
}

// The enemy kinds must be read before the levels, because every group is checked against the kinds
// gathered here.
bool ReadWaves(DataReader& r, const json& root, WavesData& w) {
  if (!r.Object(root, "(root)", {"enemyKinds", "levels"})) return false;
  w.kinds.clear();
  if (!r.Array(root, "", "enemyKinds", 1, 13, [&](const json& v, const std::string& k, size_t) {
        EnemyKindData kind;
        if (!r.Object(v, k, {"type", "headColor", "skins"}) ||
            !r.Monster(v, k, "type", kind.type) || !r.Color(v, k, "headColor", kind.headColor) ||
            !r.Array(v, k, "skins", kEnemySkins, kEnemySkins,
                     [&](const json& s, const std::string& sk, size_t) {
                       glm::vec4 color{1.f};
                       if (!r.Color(s, sk, color)) return false;
                       kind.skins.push_back(color);
                       return true;
                     }))
          return false;
        w.kinds.push_back(std::move(kind));
        return true;
      }))
    return false;
  // Must pass before the groups are read, so that a group's kind matches one entry at most.
  if (!NoRepeatedKind(r, w.kinds, "enemyKinds")) return false;

  w.levels.clear();
  return r.Array(
      root, "", "levels", kWaveContents, kWaveContents,
      [&](const json& v, const std::string& k, size_t i) {
        EnemiesHandler::EnemiesLevelContent content;
        // The level number comes from the position in the list and is not written in the file, so
        // reordering the waves renumbers them. The first wave is level 1 and the last is level 13.
        content.Level = static_cast<int>(i) + 1;
        if (!r.Object(v, k, {"groups"})) return false;
        // A single group may have a count of 0, so emptiness can only be judged by the sum over
        // the wave. With at most 20 groups of 60 the sum stays within 1200.
        int total = 0;
        if (!r.Array(v, k, "groups", 1, 20, [&](const json& g, const std::string& gk, size_t) {
              EnemiesHandler::EnemyGroup group;
              if (!r.Object(g, gk, {"type", "count", "boss"}) ||
                  !r.Monster(g, gk, "type", group.MonsterType) ||
                  !r.Int(g, gk, "count", group.Count, 0, 60))
                return false;
              // Optional: without the key the group keeps the struct's own default. When present,
              // it must still be a valid boolean.
              if (g.contains("boss") && !r.Bool(g, gk, "boss", group.IsBoss)) return false;
              // Tying groups to the listed kinds here, and the kinds to their stats in CrossCheck,
              // together ensures that every enemy in a wave has stats.
              const bool known = std::any_of(
                  w.kinds.begin(), w.kinds.end(),
                  [&](const EnemyKindData& kd) { return kd.type == group.MonsterType; });
              if (!known)
                return r.Fail(gk + ".type", "no enemy kind '" +
                                                std::string(MonsterTypeName(group.MonsterType)) +
                                                "' in enemyKinds");
              total += group.Count;
              content.EnemyGroups.push_back(group);
              return true;
            }))
          return false;
        // A wave without enemies could never be won.
        if (total == 0) return r.Fail(k + ".groups", "the wave has no enemy");
        w.levels.push_back(std::move(content));
        return true;
      });
}

// Looks the name up in a fixed table, case-sensitively. A new shape needs its row here, or level
// files that name it are refused. The key is joined with a plain dot because the callers pass a
// scenery entry's path, which is not empty.
bool Shape(DataReader& r, const json& o, const std::string& key, SceneryItem::Shape& out) {
  static const std::pair<const char*, SceneryItem::Shape> kShapes[] = {
      {"Tree", SceneryItem::Shape::Tree},
      {"Pine", SceneryItem::Shape::Pine},
      {"Reed", SceneryItem::Shape::Reed},
      {"Tombstone", SceneryItem::Shape::Tombstone},
      {"DeadTree", SceneryItem::Shape::DeadTree},
      {"SnowDrift", SceneryItem::Shape::SnowDrift},
      {"IceRock", SceneryItem::Shape::IceRock},
      {"Cactus", SceneryItem::Shape::Cactus},
      {"Dune", SceneryItem::Shape::Dune},
      {"LavaRock", SceneryItem::Shape::LavaRock},
      {"Rock", SceneryItem::Shape::Rock},
      {"Crystal", SceneryItem::Shape::Crystal},
      {"Mushroom", SceneryItem::Shape::Mushroom},
      {"LilyPond", SceneryItem::Shape::LilyPond},
      {"GraveCross", SceneryItem::Shape::GraveCross},
      {"SnowPine", SceneryItem::Shape::SnowPine},
      {"Snowman", SceneryItem::Shape::Snowman},
      {"Volcano", SceneryItem::Shape::Volcano}};
  std::string text;
  if (!r.String(o, key, "shape", text)) return false;
  for (const auto& [name, shape] : kShapes) {
    if (text == name) {
      out = shape;
      return true;
    }
  }
  return r.Fail(key + ".shape", "unknown scenery shape '" + text + "'");
}

// The position in the name list is cast straight to the enum, so the list must keep the enum's
// order; swapping two names would silently load the wrong environment. CrossCheck has a second
// copy of the list for its message, to be kept in step.
bool Environment(DataReader& r, const json& o, const std::string& key, ::EnvironmentType& out) {
  static const char* const kNames[] = {"Forest", "Swamp", "Cemetery", "Snow", "Desert", "Volcano"};
  std::string text;
  if (!r.String(o, key, "environment", text)) return false;
  for (int i = 0; i < 6; ++i) {
    if (text == kNames[i]) {
      out = static_cast<::EnvironmentType>(i);
      return true;
    }
  }
  return r.Fail(DataReader::Join(key, "environment"), "unknown environment '" + text + "'");
}

// Reads one level's look and its spawn points. It cannot tell which level the file is meant for or
// where the enemy zone lies; CrossCheck tests both later.
bool ReadLevel(DataReader& r, const json& root, LevelData& l) {
  if (!r.Object(root, "(root)", {"environment", "skyColor", "floor", "scenery", "spawnPoints"}) ||
      !Environment(r, root, "", l.environment) || !r.Color(root, "", "skyColor", l.skyColor))
    return false;
  const json* floor = r.Member(root, "", "floor");
  if (!floor || !r.Object(*floor, "floor", {"baseSide", "enemySide", "surroundings"}) ||
      !r.Color(*floor, "floor", "baseSide", l.baseSideColor) ||
      !r.Color(*floor, "floor", "enemySide", l.enemySideColor) ||
      !r.Color(*floor, "floor", "surroundings", l.surroundingsColor))
    return false;
  l.scenery.clear();
  // Scenery may be empty, but at least one spawn point is needed. The points are read only after
  // every scenery entry has passed, so a scenery error is reported first.
  return r.Array(root, "", "scenery", 0, 400, [&](const json& v, const std::string& k, size_t) {
    SceneryItem item;
    if (!r.Object(v, k, {"shape", "at", "size", "turn", "solid"}) || !Shape(r, v, k, item.shape) ||
        !r.Vec3(v, k, "at", item.at) || !r.Float(v, k, "size", item.size, 0.05f, 20.f))
      return false;
    // `turn` and `solid` may be left out, and the item then keeps its defaults. They still have to
    // stand in the list of keys given to Object above.
    if (v.contains("turn") && !r.Float(v, k, "turn", item.turn, -360.f, 360.f)) return false;
    if (v.contains("solid") && !r.Bool(v, k, "solid", item.solid)) return false;
    l.scenery.push_back(item);
    return true;
  }) && r.PointList(root, "", "spawnPoints", l.spawnPoints, 1, 60);
}

// Reads a box given by its centre and its full side lengths, not half lengths; Inside does the
// halving.
bool Zone(DataReader& r, const json& o, const std::string& key, const char* name, ZoneData& out) {
  const json* zone = r.Member(o, key, name);
  const std::string k = DataReader::Join(key, name);
  if (!zone || !r.Object(*zone, k, {"center", "size"}) || !r.Vec3(*zone, k, "center", out.center) ||
      !r.Vec3(*zone, k, "size", out.size))
    return false;
  // A negative side would make the zone contain no point at all, and a zero one would shrink it to
  // a plane, so both are refused here and not met later as odd errors about points outside it.
  if (out.size.x <= 0.f || out.size.y <= 0.f || out.size.z <= 0.f)
    return r.Fail(k + ".size", "every side must be above 0");
  return true;
}

// Reads where everything on the base stands. Positions are only checked for form here; whether the
// hero's start and the start place lie in the base zone is left to CrossCheck.
bool ReadBase(DataReader& r, const json& root, BaseData& b) {
  if (!r.Object(root, "(root)",
                {"floor", "heroStart", "baseUpgrade", "monsterArea", "capsules", "startPlace",
                 "zones", "cannon", "giantCapsule", "shop", "suitcaseSpawn", "startMoney"}))
    return false;
  const json* floor = r.Member(root, "", "floor");
  if (!floor || !r.Object(*floor, "floor", {"halfWidth", "halfDepth"}) ||
      !r.Float(*floor, "floor", "halfWidth", b.halfWidth, 2.f, 100.f) ||
      !r.Float(*floor, "floor", "halfDepth", b.halfDepth, 2.f, 100.f))
    return false;
  if (!r.Vec3(root, "", "heroStart", b.heroStart) ||
      !r.Vec3(root, "", "baseUpgrade", b.baseUpgrade))
    return false;
  const json* area = r.Member(root, "", "monsterArea");
  if (!area || !r.Object(*area, "monsterArea", {"points", "capacityUpgrade"}) ||
      !r.PointList(*area, "monsterArea", "points", b.monsterArea.points, 10, 40) ||
      !r.Vec3(*area, "monsterArea", "capacityUpgrade", b.monsterArea.capacityUpgrade))
    return false;
  b.capsules.clear();
  // Exactly four, the same count as the price list in balance.json, so both files describe the
  // same number of capsules.
  if (!r.Array(root, "", "capsules", kCapsules, kCapsules,
               [&](const json& v, const std::string& k, size_t) {
                 CapsuleData c;
                 if (!r.Object(v, k, {"type", "at", "purchaseSpot", "upgradeSpot", "lock"}) ||
                     !r.Monster(v, k, "type", c.type) || !r.Vec3(v, k, "at", c.at) ||
                     !r.Vec3(v, k, "purchaseSpot", c.purchaseSpot) ||
                     !r.Vec3(v, k, "upgradeSpot", c.upgradeSpot) || !r.Vec3(v, k, "lock", c.lock))
                   return false;
                 b.capsules.push_back(c);
                 return true;
               }) ||
      !NoRepeatedKind(r, b.capsules, "capsules"))
    return false;
  const json* zones = r.Member(root, "", "zones");
  // `zones` was fetched above but is tested for null only here, so this test has to stay ahead of
  // the uses of *zones.
  if (!r.Vec3(root, "", "startPlace", b.startPlace) || !zones ||
      !r.Object(*zones, "zones", {"baseSide", "enemySide"}) ||
      !Zone(r, *zones, "zones", "baseSide", b.baseSide) ||
      !Zone(r, *zones, "zones", "enemySide", b.enemySide) ||
      !r.Vec3(root, "", "cannon", b.cannon) || !r.Vec3(root, "", "giantCapsule", b.giantCapsule) ||
      !r.Vec3(root, "", "shop", b.shop) || !r.Vec3(root, "", "suitcaseSpawn", b.suitcaseSpawn))
    return false;
  b.startMoney.clear();
  // At least one heap is required, with 1 to 200 pieces each, so the total lies between 1 and 20 x
  // 200 = 4000 and cannot overflow the sum in CrossCheck.
  return r.Array(root, "", "startMoney", 1, 20, [&](const json& v, const std::string& k, size_t) {
    MoneyHeap heap;
    if (!r.Object(v, k, {"at", "count"}) || !r.Vec3(v, k, "at", heap.at) ||
        !r.Int(v, k, "count", heap.count, 1, 200))
      return false;
    b.startMoney.push_back(heap);
    return true;
  });
}

// The common path of the single-file loaders. `read` is given the reader, the parsed root and the
// struct to fill, and returns false after recording its error in the reader, from where it is
// copied to `error`.
template <class Data, class Read>
bool LoadFile(const std::string& path, Data& out, std::string& error, Read read) {
  json root;
  if (!ReadJsonFile(path, root, error)) return false;
  DataReader reader(path);
  // Filled in place of `out`, which is replaced only after a full success. A failed load therefore
  // leaves the caller's earlier data untouched.
  Data data;
  if (!read(reader, root, data)) {
    error = reader.Error();
    return false;
  }
  out = std::move(data);
  return true;
}

// Compares only x and z, so a point's height is ignored, and points on the edge count as inside. A
// zone centred at x = 2 with a width of 6 reaches from -1 to 5.
bool Inside(const ZoneData& zone, glm::vec3 p) {
  const glm::vec3 d = glm::abs(p - zone.center);
  return d.x <= zone.size.x / 2.f && d.z <= zone.size.z / 2.f;
}

// Formats a point for error messages. %g drops trailing zeros, so 1.5, 0, -2 is written as (1.5,
// 0, -2).
std::string Point(glm::vec3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return text;
}

// Levels a capsule climbs through, each with its own skin and colour.
constexpr size_t kCapsuleLevels = 6;

// What ties the files together, checked once each has been read.
bool CrossCheck(const std::string& dir, const GameContentData& d, std::string& error) {
  // These paths are used only to name files in messages; nothing is read from disk here.
  const std::string balance = dir + "/balance.json";
  const std::string waves = dir + "/waves.json";
  const std::string base = dir + "/base.json";
  // Returns false each time, so a check can set the message and leave in one statement.
  auto fail = [&error](const std::string& file, const std::string& key, const std::string& what) {
    error = file + ": " + key + ": " + what;
    return false;
  };
  // Enemy returns null for a kind without stats, which would otherwise surface only when a wave
  // brings that kind.
  for (size_t i = 0; i < d.waves.kinds.size(); ++i) {
    if (!d.balance.Enemy(d.waves.kinds[i].type))
      return fail(waves, "enemyKinds[" + std::to_string(i) + "].type",
                  "no stats for '" + std::string(MonsterTypeName(d.waves.kinds[i].type)) + "' in " +
                      balance + " enemies");
  }
  if (!d.balance.capsules.empty() && d.balance.capsules[0].purchase.currency != ItemType::Money)
    return fail(balance, "capsules[0].currency",
                "the first capsule must be paid in Money, the start money buys it");
  // The heaps are the money a new game begins with, so they must cover the first purchase or the
  // player could not get started. An exact match is enough: heaps of 20 and 10 pay a price of 30,
  // but not one of 31.
  int startMoney = 0;
  for (const MoneyHeap& heap : d.base.startMoney) startMoney += heap.count;
  // The empty case counts as a price of 0, which any sum covers; after LoadBalance the list has
  // four entries.
  const int firstPrice =
      d.balance.capsules.empty() ? 0 : d.balance.capsules[0].purchase.costs.front();
  if (startMoney < firstPrice)
    return fail(base, "startMoney",
                std::to_string(startMoney) + " money on the floor does not pay the first " +
                    "capsule's price of " + std::to_string(firstPrice));
  for (size_t i = 0; i < d.base.capsules.size(); ++i) {
    const MonsterType type = d.base.capsules[i].type;
    // A capsule produces allies, so its kind is looked up in the allied stats and not among the
    // enemies.
    const bool hasStats =
        std::any_of(d.balance.monsters.begin(), d.balance.monsters.end(),
                    [type](const AlliedMonsterStats& s) { return s.type == type; });
    if (!hasStats)
      return fail(base, "capsules[" + std::to_string(i) + "].type",
                  "no stats for '" + std::string(MonsterTypeName(type)) + "' in " + balance +
                      " alliedMonsters");
    // A capsule's level 1 to 6 picks its colour and its monsters' skin by index.
    const auto record =
        std::find_if(d.monsters.begin(), d.monsters.end(),
                     [type](const MonsterData& m) { return m.MonsterType == type; });
    // A kind without a record counts as having no skins, so it fails the same test and gets the
    // same message, with 0 as the number.
    const size_t skins = record == d.monsters.end() ? 0 : record->MonsterSkinDatas.size();
    if (skins < kCapsuleLevels)
      return fail(base, "capsules[" + std::to_string(i) + "].type",
                  "'" + std::string(MonsterTypeName(type)) + "' has " + std::to_string(skins) +
                      " skins in monsters.json, a capsule needs " + std::to_string(kCapsuleLevels) +
                      " (one per level)");
  }
  // Checked on the floor plan only, as Inside ignores height; the same holds for the start place
  // and the spawn points below.
  if (!Inside(d.base.baseSide, d.base.heroStart))
    return fail(base, "heroStart", Point(d.base.heroStart) + " is outside zones.baseSide");
  if (!Inside(d.base.baseSide, d.base.startPlace))
    return fail(base, "startPlace", Point(d.base.startPlace) + " is outside zones.baseSide");
  for (size_t n = 0; n < d.levels.size(); ++n) {
    const std::string file = dir + "/levels/Level_" + std::to_string(n + 1) + ".json";
    // The level's position must equal its environment's enum value: Level_1.json has n = 0 and
    // must be Forest, Level_4.json has n = 3 and must be Snow. The names are indexed by n, so this
    // relies on there being no more than six levels.
    if (static_cast<size_t>(d.levels[n].environment) != n) {
      static const char* const kNames[] = {"Forest", "Swamp",  "Cemetery",
                                           "Snow",   "Desert", "Volcano"};
      return fail(file, "environment",
                  std::string("level content ") + std::to_string(n + 1) + " must be " + kNames[n]);
    }
    for (size_t i = 0; i < d.levels[n].spawnPoints.size(); ++i) {
      // The limit comes from base.json while the point comes from the level file, so the message
      // names both; either one may need the change.
      if (!Inside(d.base.enemySide, d.levels[n].spawnPoints[i]))
        return fail(file, "spawnPoints[" + std::to_string(i) + "]",
                    Point(d.levels[n].spawnPoints[i]) + " is outside " + base + " zones.enemySide");
    }
  }
  return true;
}

}  // namespace

// Checks this file on its own; rules that involve other files are tested only by LoadGameContent.
// The same goes for the three loaders below.
bool LoadBalance(const std::string& path, BalanceData& out, std::string& error) {
  return LoadFile(path, out, error, ReadBalance);
}

bool LoadWaves(const std::string& path, WavesData& out, std::string& error) {
  return LoadFile(path, out, error, ReadWaves);
}

bool LoadLevel(const std::string& path, LevelData& out, std::string& error) {
  return LoadFile(path, out, error, ReadLevel);
}

bool LoadBase(const std::string& path, BaseData& out, std::string& error) {
  return LoadFile(path, out, error, ReadBase);
}

// The first file that fails ends the load, and `error` describes that one problem only. Everything
// is gathered in a local struct, so `out` changes only when all files and the cross-check have
// passed.
bool LoadGameContent(const std::string& dir, GameContentData& out, std::string& error) {
  GameContentData data;
  if (!LoadMonsterTable(dir + "/monsters.json", data.monsters, error) ||
      !LoadBalance(dir + "/balance.json", data.balance, error) ||
      !LoadWaves(dir + "/waves.json", data.waves, error) ||
      !LoadBase(dir + "/base.json", data.base, error))
    return false;
  // Six levels, one per environment; the files are numbered from 1, so index 0 is read from
  // Level_1.json.
  data.levels.resize(6);
  for (size_t n = 0; n < data.levels.size(); ++n) {
    const std::string path = dir + "/levels/Level_" + std::to_string(n + 1) + ".json";
    if (!LoadLevel(path, data.levels[n], error)) return false;
  }
  // Has to wait until every file is loaded, since it compares their contents with each other.
  if (!CrossCheck(dir, data, error)) return false;
  out = std::move(data);
  return true;
}

}  // namespace content
