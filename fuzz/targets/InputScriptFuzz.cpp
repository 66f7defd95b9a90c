// The input script (--input): any text. A script that parses has events in frame order on
// frames from 1, sticks within -1..1; a refusal names the script.
#include <cmath>
#include <string>

#include "engine/input/InputScript.h"
#include "fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::InputScript script;
  std::string error;
  if (engine::InputScript::Parse(fuzz::AsText(data, size), "fuzz.txt", script, error)) {
    int64_t previous = 1;
    for (const engine::InputScriptEvent& e : script.Events()) {
      fuzz::Expect(e.frame >= previous, "events come in frame order, from frame 1");
      previous = e.frame;
      fuzz::Expect(std::isfinite(e.value.x) && std::isfinite(e.value.y), "values are finite");
      if (e.kind == engine::InputScriptEvent::Kind::Stick)
        fuzz::Expect(std::abs(e.value.x) <= 1.f && std::abs(e.value.y) <= 1.f,
                     "stick axes stay within -1..1");
    }
    fuzz::Expect(script.Events().empty() || script.LastFrame() >= previous,
                 "the last frame is the last event's");
  } else {
    fuzz::Expect(error.find("fuzz.txt") != std::string::npos, "a refusal names the script");
    fuzz::Expect(fuzz::Printable(error), "a refusal is printable text");
  }
  return 0;
}
