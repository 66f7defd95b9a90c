#include "content/MonsterTable.h"

#include <initializer_list>
#include <set>

#include <nlohmann/json.hpp>

#include "content/ContentDir.h"
#include "engine/io/OutsideFile.h"
#include "engine/io/PrintableText.h"

namespace content {
namespace {

using nlohmann::json;

// Walks the parsed document, remembering the first fault with its key.
class TableReader {
 public:
  explicit TableReader(std::string& error) : _error(error) {}

  bool Fail(const std::string& key, const std::string& problem) {
    _error = key + ": " + problem;
    return false;
  }

  // Reports the first member of `object` that is not one of `known`.
  bool OnlyKnownKeys(const json& object, const std::string& key,
                     std::initializer_list<const char*> known) {
    for (const auto& item : object.items()) {
      bool found = false;
      for (const char* k : known) found = found || item.key() == k;
      if (!found) return Fail(key + "." + item.key(), "unknown key");
    }
    return true;
  }

  const json* Member(const json& object, const std::string& key, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) {
      Fail(key + "." + name, "missing");
      return nullptr;
    }
    return &*it;
  }

  bool String(const json& object, const std::string& key, const char* name, std::string& out) {
    const json* value = Member(object, key, name);
    if (!value) return false;
    if (!value->is_string()) return Fail(key + "." + name, "expected a string");
    out = value->get<std::string>();
    return true;
  }

  bool Color(const json& value, const std::string& key, glm::vec4& out) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
      return Fail(key, "expected a colour of 3 or 4 numbers in 0..1");
    float parts[4] = {0.f, 0.f, 0.f, 1.f};
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return Fail(key, "expected a colour of 3 or 4 numbers in 0..1");
      const double v = value[i].get<double>();
      if (v < 0.0 || v > 1.0)
        return Fail(key, "colour component " + std::to_string(i) + " is outside 0..1");
      parts[i] = static_cast<float>(v);
    }
    out = glm::vec4(parts[0], parts[1], parts[2], parts[3]);
    return true;
  }

  bool Materials(const json& skin, const std::string& key, const char* name,
                 const std::string& materialPrefix, std::vector<engine::Material>& out) {
    const json* list = Member(skin, key, name);
    if (!list) return false;
    const std::string listKey = key + "." + name;
    if (!list->is_array()) return Fail(listKey, "expected an array of colours");
    if (list->empty()) return Fail(listKey, "needs at least one colour");
    for (size_t i = 0; i < list->size(); ++i) {
      engine::Material material;
      material.name = materialPrefix + std::to_string(i);
      if (!Color((*list)[i], listKey + "[" + std::to_string(i) + "]", material.color)) return false;
      out.push_back(std::move(material));
    }
    return true;
  }

  bool Skin(const json& value, const std::string& key, const std::string& typeName,
            std::set<std::string>& names, MonsterSkinData& out) {
    if (!value.is_object()) return Fail(key, "expected an object");
    if (!OnlyKnownKeys(value, key, {"name", "icon", "colors", "capsuleColors", "unlocked"}))
      return false;
    if (!String(value, key, "name", out.Name)) return false;
    if (out.Name.empty()) return Fail(key + ".name", "must not be empty");
    if (!names.insert(out.Name).second)
      return Fail(key + ".name", "duplicate skin name '" + out.Name + "' in this monster");
    if (!String(value, key, "icon", out.Icon)) return false;
    const std::string prefix = typeName + "." + out.Name + ".";
    if (!Materials(value, key, "colors", prefix + "body", out.Materials)) return false;
    if (!Materials(value, key, "capsuleColors", prefix + "capsule", out.CapsuleMaterials))
      return false;
    if (const auto it = value.find("unlocked"); it != value.end()) {
      if (!it->is_boolean()) return Fail(key + ".unlocked", "expected true or false");
      out.Unlocked = it->get<bool>();
    }
    return true;
  }

  bool Monster(const json& value, const std::string& key, MonsterData& out) {
    if (!value.is_object()) return Fail(key, "expected an object");
    if (!OnlyKnownKeys(value, key, {"type", "silhouetteIcon", "skins"})) return false;
    std::string typeName;
    if (!String(value, key, "type", typeName)) return false;
    const auto type = ParseMonsterType(typeName);
    if (!type || *type == MonsterType::None)
      return Fail(key + ".type", "unknown monster type name '" + typeName + "'");
    out.MonsterType = *type;
    if (!String(value, key, "silhouetteIcon", out.SilhouetteIcon)) return false;
    const json* skins = Member(value, key, "skins");
    if (!skins) return false;
    if (!skins->is_array()) return Fail(key + ".skins", "expected an array");
    if (skins->empty()) return Fail(key + ".skins", "no skins");
    std::set<std::string> names;
    for (size_t i = 0; i < skins->size(); ++i) {
      MonsterSkinData skin;
      if (!Skin((*skins)[i], key + ".skins[" + std::to_string(i) + "]", typeName, names, skin))
        return false;
      out.MonsterSkinDatas.push_back(std::move(skin));
    }
    return true;
  }

  bool Table(const json& root, std::vector<MonsterData>& out) {
    if (!root.is_object()) return Fail("(root)", "expected an object");
    const auto it = root.find("monsters");
    if (it == root.end()) return Fail("monsters", "missing");
    if (!it->is_array()) return Fail("monsters", "expected an array");
    if (it->empty()) return Fail("monsters", "no monsters");
    for (size_t i = 0; i < it->size(); ++i) {
      MonsterData record;
      if (!Monster((*it)[i], "monsters[" + std::to_string(i) + "]", record)) return false;
      out.push_back(std::move(record));
    }
    return true;
  }

 private:
  std::string& _error;
};

}  // namespace

bool LoadMonsterTable(const std::string& path, std::vector<MonsterData>& out, std::string& error) {
  // A folder, a device or an oversized file is reported as what it is, not as bad JSON.
  std::string text;
  if (engine::ReadOutsideFile(path, text, error) != engine::OutsideFileStatus::Read) return false;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // The parser quotes the text it stopped at: outside bytes, printed escaped.
    error = path + ": not valid JSON (byte " + std::to_string(e.byte) +
            "): " + engine::PrintableText(e.what());
    return false;
  } catch (const json::exception& e) {  // for example a number too large to hold
    error = path + ": not valid JSON: " + engine::PrintableText(e.what());
    return false;
  }
  std::vector<MonsterData> table;
  std::string problem;
  if (!TableReader(problem).Table(root, table)) {
    error = path + ": " + engine::PrintableText(problem);
    return false;
  }
  out = std::move(table);
  return true;
}

std::string MonsterTablePath() {
  return ContentDir() + "/monsters.json";
}

}  // namespace content
