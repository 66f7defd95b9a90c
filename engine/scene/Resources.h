#pragma once
#include <map>
#include <string>

#include "engine/scene/Template.h"

namespace engine {

/// Templates loaded by name (such as "Levels/Level_1").
class Resources {
 public:
  /// Makes a template loadable under `name`, replacing any before.
  void Register(std::string name, Template tpl) { _templates[std::move(name)] = std::move(tpl); }
  /// The template called `name`, or null.
  const Template* Load(const std::string& name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Template> _templates;
};

}  // namespace engine
