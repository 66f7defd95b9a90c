/*
 * Keeps one shared table of 32 layer names and resolves names to indices, and indices to mask
 * bits, by linear search.
 */
#include "engine/scene/Layers.h"

namespace engine {

std::array<std::string, 32>& Layers::Table() {
  static std::array<std::string, 32> table = {"Default", "TransparentFX", "Ignore Raycast",
                                              "",        "Water",         "UI"};
  return table;
}

void Layers::Define(int index, std::string name) {
  if (index < 0 || index > 31) return;
  Table()[static_cast<size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  // Slots without a name hold empty strings, so an empty name would otherwise match one.
  if (name.empty()) return -1;
  const auto& table = Table();
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& Layers::LayerToName(int index) {
  // Static, so the returned reference outlives the call.
  static const std::string empty;
  if (index < 0 || index > 31) return empty;
  return Table()[static_cast<size_t>(index)];
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // An unknown name gives -1, which `Bit` maps to 0; "Water" (4) with "UI" (5) gives 16 | 32 = 48.
  for (auto n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace engine
