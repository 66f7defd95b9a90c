#pragma once

/// The look of a level's content; each of the six level contents has one.
enum class EnvironmentType {
  Forest = 0,
  Swamp = 1,
  Cemetery = 2,
  Snow = 3,
  Desert = 4,
  Volcano = 5
};
