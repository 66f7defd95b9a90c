// base.json: any bytes, read by the game's own loader.
#include "content/ContentFiles.h"
#include "fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::FuzzContentFile<content::BaseData>("base.json", content::LoadBase, data, size);
}
