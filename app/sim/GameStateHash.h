#pragma once
#include <cstdint>

namespace engine {
class Runtime;
class StateHash;
}  // namespace engine

namespace app {

/// Feeds the whole state of a run into `hash`, in a fixed order: the clock; the two random
/// sources' words; the counters; the hero's stack; then every live scene object in creation
/// order with its id, parent, name, tag, layer, active flag and local transform (exact bits),
/// each of its components' enabled flag and kind, and what the game keeps in them: screen
/// rectangles, units (health, life, damage, recharge), spots (price, payment, level, lock),
/// capsules' production, the cannon's and the giant capsule's modes and timers, bodies'
/// velocities and sleep, navigation agents' velocities and paths. Reads only; allocates nothing
/// per object.
void HashGameState(engine::Runtime& runtime, engine::StateHash& hash);

/// The hash of the whole state of a run (`HashGameState` into a fresh hash).
uint64_t GameStateHash(engine::Runtime& runtime);

}  // namespace app
