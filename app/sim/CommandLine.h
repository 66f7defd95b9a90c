#pragma once

namespace app {

/// Parses the command line and runs the chosen front end; returns the process exit code.
int RunFromCommandLine(int argc, char** argv);

}  // namespace app
