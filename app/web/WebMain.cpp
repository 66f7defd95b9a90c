#include "app/web/WebRunner.h"

// The browser's entry: the page has loaded the data; the game starts, in the scene the page's
// address names if it names one, and hands its loop over.
int main(int argc, char** argv) {
  return app::RunWeb(argc > 1 ? argv[1] : "Start");
}
