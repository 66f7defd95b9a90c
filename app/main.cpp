#include "app/sim/CommandLine.h"

int main(int argc, char** argv) { return app::RunFromCommandLine(argc, argv); }
