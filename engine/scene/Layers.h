#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers, one bit per layer.
using LayerMask = uint32_t;

/// The project's named layer table (32 layers). Layers 0 to 5 carry the usual built-in names;
/// the game names its own (such as "Ground") at start-up.
class Layers {
 public:
  /// Gives layer `index` (0..31) a name.
  static void Define(int index, std::string name);
  /// The layer called `name`, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer ("" when unnamed or out of range).
  static const std::string& LayerToName(int index);
  /// The mask of the named layers; unknown names add nothing.
  static LayerMask Mask(std::initializer_list<std::string_view> names);
  /// The mask of one layer index.
  static constexpr LayerMask Bit(int index) { return index < 0 || index > 31 ? 0u : 1u << index; }
  /// Every layer.
  static constexpr LayerMask kAll = 0xFFFFFFFFu;

 private:
  static std::array<std::string, 32>& Table();
};

}  // namespace engine
