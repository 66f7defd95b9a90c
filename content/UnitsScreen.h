#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine
class UIHandler;

namespace content {

/// The screen side of the fighters under `canvas`: a full-screen container for the health bars
/// and the lost-loot pointers, the ordinary and boss bar templates, three free pointers, and
/// the handler that holds them.
UIHandler& BuildUnitsScreen(engine::World& world, engine::Transform& canvas);

}  // namespace content
