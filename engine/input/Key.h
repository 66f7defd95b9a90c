#pragma once
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
/// The keyboard keys the game and its developer controls read.
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Up, Down, Left, Right,
  Space, Enter, Escape,
  Count  ///< number of keys, not a key
};
// clang-format on

/// Number of real keys.
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// The key called `name`: a letter ("D", "g"), a digit ("0".."9"), or "Up", "Down", "Left",
/// "Right", "Space", "Enter", "Escape". Letter case is ignored. Empty for any other name.
std::optional<Key> KeyFromName(std::string_view name);

/// The name of a key as `KeyFromName` reads it ("D", "7", "Up", "Space", ...).
std::string_view KeyName(Key key);

}  // namespace engine
