#include "app/web/WebRunner.h"

// The browser's entry: the page has loaded the data; the game starts and hands its loop over.
int main() {
  return app::RunWeb();
}
