// remote.json in the data folder: any bytes. A file that cannot be used is set aside whole with
// an error naming it; a used one gives only string values.
#include <string>

#include "engine/services/local/LocalRemoteSettings.h"
#include "fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::WriteScratchFile("remote/remote.json", data, size);
  const std::string dir = fuzz::ScratchDir() + "/remote";
  std::string error;
  const engine::LocalRemoteSettings settings = engine::LoadLocalRemoteSettings(
      dir, [](const char*) -> const char* { return nullptr; }, error);
  if (!error.empty()) {
    fuzz::Expect(settings.values.empty(), "a refused file gives no values");
    fuzz::Expect(error.find("remote.json") != std::string::npos, "a refusal names the file");
    fuzz::Expect(fuzz::Printable(error), "a refusal is printable text");
  }
  return 0;
}
