#pragma once
#include <cstddef>
#include <cstdint>

namespace render {

/// The game's font atlas, baked from the font files when the game is built (the build runs
/// `mo_font_bake`, which writes the generated source defining these) in `FontAtlas::Serialize`'s
/// form. Baking at start took a fifth of a second, and the browser build no longer downloads the
/// font files.
extern const uint8_t kBakedFont[];
/// Bytes in `kBakedFont`.
extern const size_t kBakedFontSize;

}  // namespace render
