#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace content {

/// Loads the game's data files and registers its scenes ("Start", "Game", and the hero's test floor
/// "playground") and templates with the run. On a bad data file returns false with a message naming
/// the file, key and problem.
bool RegisterGameContent(engine::Runtime& runtime, std::string& error);

}  // namespace content
