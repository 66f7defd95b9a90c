// ads.json in the data folder: any bytes. A refusal names the file and never echoes a value (the
// file may hold a key); an acceptance gives values of their forms only.
#include <string>

#include "engine/services/AdMediationSettings.h"
#include "fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::WriteScratchFile("ads/ads.json", data, size);
  const std::string dir = fuzz::ScratchDir() + "/ads";
  engine::AdMediationSettings settings;
  std::string error;
  const bool ok = engine::LoadAdMediationSettings(
      dir, [](const char*) -> const char* { return nullptr; }, settings, error);
  if (ok) {
    fuzz::Expect(settings.sdkKey.Empty() || engine::SdkKeyProblem(settings.sdkKey.Reveal()).empty(),
                 "an accepted SDK key has its form");
    for (const std::string& id : {settings.rewardedAdUnitAndroid, settings.rewardedAdUnitIos})
      fuzz::Expect(id.empty() || engine::AdUnitIdProblem(id).empty(),
                   "an accepted ad unit has its form");
    for (const std::string& id : settings.testDeviceIds)
      fuzz::Expect(engine::TestDeviceIdProblem(id).empty(), "an accepted device id has its form");
  } else {
    fuzz::Expect(error.find("ads.json") != std::string::npos, "a refusal names the file");
    fuzz::Expect(fuzz::Printable(error), "a refusal is printable text");
  }
  return 0;
}
