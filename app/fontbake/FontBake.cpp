// Bakes the game's font atlas when the game is built and writes it as a C++ source defining
// `render::kBakedFont`, so the game loads a finished atlas instead of baking it at every start.
//
// Usage: mo_font_bake REGULAR.ttf BOLD.ttf OUT.cpp
#include <cstdio>
#include <string>
#include <vector>

#include "render/FontAtlas.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: mo_font_bake REGULAR.ttf BOLD.ttf OUT.cpp\n", stderr);
    return 2;
  }
  render::FontAtlas atlas;
  std::string error;
  if (!atlas.Load(argv[1], argv[2], error)) {
    std::fprintf(stderr, "mo_font_bake: %s\n", error.c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes = atlas.Serialize();
  const std::string out = argv[3];
  const std::string partial = out + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "mo_font_bake: cannot write %s\n", partial.c_str());
    return 1;
  }
  std::fprintf(file,
               "// Made by mo_font_bake from %s and %s when the game was built; not to be edited.\n"
               "#include \"render/BakedFont.h\"\n\n"
               "namespace render {\n\n"
               "const size_t kBakedFontSize = %zu;\n"
               "alignas(4) const uint8_t kBakedFont[] = {\n",
               argv[1], argv[2], bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i)
    std::fprintf(file, "%u,%s", unsigned(bytes[i]), i % 32 == 31 ? "\n" : "");
  std::fputs("};\n\n}  // namespace render\n", file);
  const bool written = std::ferror(file) == 0;
  if (std::fclose(file) != 0 || !written || std::rename(partial.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "mo_font_bake: cannot write %s\n", out.c_str());
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}
