/*
 * Turns the monster JSON into MonsterData records, one helper per level: table, monster, skin,
 * colour list. The helpers share one DataReader, which holds the message of a fault, and each
 * returns false at once so that its caller stops too. Key strings grow on the way down, so a fault
 * names its exact place. Records gather in a local vector that replaces the caller's only after
 * the whole file has passed.
 */
#include "content/MonsterTable.h"

#include <set>

#include "content/ContentDir.h"
#include "content/DataReader.h"

namespace content {
namespace {

using nlohmann::json;

// Appends to `out` without clearing it, so the caller hands in an empty list; colours read before
// a fault stay there. With the prefix "Poppy.Classic.body" the second colour's material is named
// "Poppy.Classic.body1".
bool Materials(DataReader& r, const json& skin, const std::string& key, const char* name,
               const std::string& materialPrefix, std::vector<engine::Material>& out) {
  const json* list = r.Member(skin, key, name);
  if (!list) return false;
  const std::string listKey = DataReader::Join(key, name);
  if (!list->is_array()) return r.Fail(listKey, "expected an array of colours");
  if (list->empty()) return r.Fail(listKey, "needs at least one colour");
  for (size_t i = 0; i < list->size(); ++i) {
    engine::Material material;
    material.name = materialPrefix + std::to_string(i);
    if (!r.Color((*list)[i], listKey + "[" + std::to_string(i) + "]", material.color)) return false;
    out.push_back(std::move(material));
  }
  return true;
}

bool Skin(DataReader& r, const json& value, const std::string& key, const std::string& typeName,
          std::set<std::string>& names, MonsterSkinData& out) {
  if (!r.Object(value, key, {"name", "icon", "colors", "capsuleColors", "unlocked"})) return false;
  if (!r.String(value, key, "name", out.Name)) return false;
  if (out.Name.empty()) return r.Fail(key + ".name", "must not be empty");
  // `second` is false when the name was already in the set. The set belongs to one monster, so two
  // monsters may both have a "Classic" skin.
  if (!names.insert(out.Name).second)
    return r.Fail(key + ".name", "duplicate skin name '" + out.Name + "' in this monster");
  if (!r.String(value, key, "icon", out.Icon)) return false;
  const std::string prefix = typeName + "." + out.Name + ".";
  if (!Materials(r, value, key, "colors", prefix + "body", out.Materials)) return false;
  if (!Materials(r, value, key, "capsuleColors", prefix + "capsule", out.CapsuleMaterials))
    return false;
  // Looked up first because a missing key is no fault: `Unlocked` then keeps its default, while a
  // key that is present must still be read successfully.
  if (value.contains("unlocked") && !r.Bool(value, key, "unlocked", out.Unlocked)) return false;
  return true;
}

bool Monster(DataReader& r, const json& value, const std::string& key, MonsterData& out) {
  if (!r.Object(value, key, {"type", "silhouetteIcon", "skins"})) return false;
  if (!r.Monster(value, key, "type", out.MonsterType)) return false;
  // The type has to be read before the skins, since its name starts the name of every material
  // below.
  const std::string typeName(MonsterTypeName(out.MonsterType));
  if (!r.String(value, key, "silhouetteIcon", out.SilhouetteIcon)) return false;
  const json* skins = r.Member(value, key, "skins");
  if (!skins) return false;
  if (!skins->is_array()) return r.Fail(key + ".skins", "expected an array");
  if (skins->empty()) return r.Fail(key + ".skins", "no skins");
  std::set<std::string> names;
  for (size_t i = 0; i < skins->size(); ++i) {
    MonsterSkinData skin;
    if (!Skin(r, (*skins)[i], key + ".skins[" + std::to_string(i) + "]", typeName, names, skin))
      return false;
    out.MonsterSkinDatas.push_back(std::move(skin));
  }
  return true;
}

bool Table(DataReader& r, const json& root, std::vector<MonsterData>& out) {
  if (!root.is_object()) return r.Fail("(root)", "expected an object");
  const json* list = r.Member(root, "", "monsters");
  if (!list) return false;
  if (!list->is_array()) return r.Fail("monsters", "expected an array");
  if (list->empty()) return r.Fail("monsters", "no monsters");
  for (size_t i = 0; i < list->size(); ++i) {
    MonsterData record;
    if (!Monster(r, (*list)[i], "monsters[" + std::to_string(i) + "]", record)) return false;
    out.push_back(std::move(record));
  }
  return true;
}

}  // namespace

bool LoadMonsterTable(const std::string& path, std::vector<MonsterData>& out, std::string& error) {
  json root;
  if (!ReadJsonFile(path, root, error)) return false;
  std::vector<MonsterData> table;
  DataReader reader(path);
  if (!Table(reader, root, table)) {
    // A fault in the content is held by the reader and has to be copied out; ReadJsonFile is given
    // `error` directly.
    error = reader.Error();
    return false;
  }
  out = std::move(table);
  return true;
}

std::string MonsterTablePath() {
  return ContentDir() + "/monsters.json";
}

}  // namespace content
