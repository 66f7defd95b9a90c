#pragma once
#include <functional>
#include <string>

namespace engine {

class SceneObject;
class World;

/// Something that makes copies of one object tree: the builder creates the objects, adds the
/// components and sets their fields as the scene editor would. `World::Instantiate` runs it and
/// only then calls the new objects' creation hooks.
class Template {
 public:
  /// Builds the tree in `world` and returns its root.
  using Builder = std::function<SceneObject&(World& world)>;

  Template() = default;
  /// A template called `name` made by `builder`.
  Template(std::string name, Builder builder)
      : _name(std::move(name)), _builder(std::move(builder)) {}

  /// The template's name.
  const std::string& Name() const { return _name; }
  /// True when the template can build.
  bool Valid() const { return static_cast<bool>(_builder); }
  /// Runs the builder (use `World::Instantiate` rather than this).
  SceneObject& Build(World& world) const { return _builder(world); }

 private:
  std::string _name;
  Builder _builder;
};

}  // namespace engine
