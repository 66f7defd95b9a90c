#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/common/SimOptions.h"
#include "app/sim/SimRunner.h"

namespace {

// The window is a program of its own beside this one, so that a headless run loads no GL, EGL or
// window library at all (they cost start-up time and need nothing of a machine without a
// display). It gets the same arguments and takes this process's place.
int StartWindow(char** argv) {
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  std::string window = "monster-outpost-window";
  if (length > 0) {
    self.resize(static_cast<size_t>(length));
    window = self.substr(0, self.rfind('/') + 1) + window;
  }
  std::vector<char*> args(argv, argv + 1);
  for (char** a = argv + 1; *a; ++a) args.push_back(*a);
  args.push_back(nullptr);
  execv(window.c_str(), args.data());
  std::fprintf(stderr, "monster-outpost: cannot start the window program %s: %s\n", window.c_str(),
               std::strerror(errno));
  return 1;
}

}  // namespace

// Headless with --sim; otherwise the desktop window, in its own program.
int main(int argc, char** argv) {
  int exitCode = 0;
  const auto options = app::ReadCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  return options->sim ? app::RunSim(*options) : StartWindow(argv);
}
