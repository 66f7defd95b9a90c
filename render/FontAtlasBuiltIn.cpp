#include "render/BakedFont.h"
#include "render/FontAtlas.h"

namespace render {

// Apart from the rest of the atlas, which the baker that writes `kBakedFont` is built from.
bool FontAtlas::LoadBuiltIn(std::string& error) {
  return LoadBaked(kBakedFont, kBakedFontSize, error);
}

}  // namespace render
