#pragma once

namespace engine {
class ParticleEffect;
}

/// Plays a capsule's smoke: the effect's object is put at the local height `fromHeight` (its
/// local x and z kept), shown and played while it rises to `toHeight` over `seconds`, evenly.
/// Shared by the monster capsules and the giant-mode capsule, whose models have the same layout.
void PlayRisingSmoke(engine::ParticleEffect& smoke, float fromHeight, float toHeight,
                     float seconds);
