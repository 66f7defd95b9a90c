// The whole content folder with one file replaced by the input: the first byte chooses the file,
// the rest is its text. Reaches the checks that tie the files together, which a single damaged
// file rarely passes far enough to meet.
#include <array>
#include <filesystem>

#include "content/ContentFiles.h"
#include "fuzz/ContentFuzz.h"

namespace {

constexpr std::array<const char*, 10> kFiles = {
    "monsters.json",       "balance.json",        "waves.json",          "base.json",
    "levels/Level_1.json", "levels/Level_2.json", "levels/Level_3.json", "levels/Level_4.json",
    "levels/Level_5.json", "levels/Level_6.json"};

// A copy of the game's own content folder in the scratch folder, made once.
const std::filesystem::path& PristineCopy() {
  static const std::filesystem::path copy = [] {
    const std::filesystem::path to = std::filesystem::path(fuzz::ScratchDir()) / "pristine";
    std::filesystem::copy(MO_CONTENT_DIR, to, std::filesystem::copy_options::recursive);
    return to;
  }();
  return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  // The folder is copied once; each later input puts back only the file the last one replaced.
  static const char* replaced = nullptr;
  const std::filesystem::path dir = std::filesystem::path(fuzz::ScratchDir()) / "content";
  if (!std::filesystem::exists(dir))
    std::filesystem::copy(PristineCopy(), dir, std::filesystem::copy_options::recursive);
  else if (replaced)
    std::filesystem::copy_file(PristineCopy() / replaced, dir / replaced,
                               std::filesystem::copy_options::overwrite_existing);
  replaced = size > 0 ? kFiles[data[0] % kFiles.size()] : nullptr;
  // An empty input replaces nothing: the game's own content must load.
  if (replaced) fuzz::WriteScratchFile(std::string("content/") + replaced, data + 1, size - 1);

  content::GameContentData out;
  std::string error;
  if (content::LoadGameContent(dir.string(), out, error)) {
    fuzz::Expect(error.empty(), "accepted content leaves no error");
    fuzz::Expect(!out.monsters.empty(), "accepted content has its monsters");
  } else {
    fuzz::Expect(size > 0, "the game's own content loads");
    fuzz::Expect(error.rfind(dir.string() + "/", 0) == 0, "a refusal names the file it is about");
    fuzz::Expect(fuzz::Printable(error), "a refusal is printable text");
    fuzz::Expect(out.monsters.empty(), "a refused folder leaves the result as it was");
  }
  return 0;
}
