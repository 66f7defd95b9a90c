#pragma once
#include <string_view>

/// What a stack item or pickup is. The value names are saved keys.
enum class ItemType { None = 0, Money = 1, BadgeDNA = 2 };

/// The name of an item type ("None", "Money", "BadgeDNA").
std::string_view ItemTypeName(ItemType type);
