// monsters.json: any bytes, read by the game's own loader.
#include <vector>

#include "content/MonsterTable.h"
#include "fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::FuzzContentFile<std::vector<MonsterData>>("monsters.json", content::LoadMonsterTable,
                                                         data, size);
}
