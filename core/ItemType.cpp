/*
 * Maps each item type to the fixed text that keys its saved amount.
 */
#include "core/ItemType.h"

std::string_view ItemTypeName(ItemType type) {
  switch (type) {
    case ItemType::None: return "None";
    case ItemType::Money: return "Money";
    case ItemType::BadgeDNA: return "BadgeDNA";
  }
  return "None";
}
