#pragma once
#include <string>

namespace content {

/// The folder holding the game's data files: the one set with `SetContentDir`, else the
/// source tree's content/data folder.
const std::string& ContentDir();
/// Points the data loaders at another folder.
void SetContentDir(std::string dir);

}  // namespace content
