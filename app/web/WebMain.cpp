#include <string>
#include <vector>

#include "app/web/WebRunner.h"

// The browser's entry: the page has loaded the data; the game starts with the options the
// page's address names (the scene; for a replay the seed, the frames and an input script's text,
// which comes last as `--script-text TEXT`), and hands its loop over.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string script;
  bool scriptGiven = false;
  if (args.size() >= 2 && args[args.size() - 2] == "--script-text") {
    script = args.back();
    scriptGiven = true;
    args.resize(args.size() - 2);
  }
  return app::RunWeb(args, scriptGiven ? &script : nullptr);
}
