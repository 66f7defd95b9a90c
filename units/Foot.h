#pragma once

/// Which foot of the hero's model touched the ground.
enum class Foot { Left = 0, Right = 1 };
