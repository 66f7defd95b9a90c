#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/GameContent.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "tests/render/ScreenshotFixture.h"

namespace {

// The process's peak resident memory in kB since the last `ResetPeakMemory` (VmHWM), or -1.
long PeakMemoryKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kb = -1;
      status >> kb;
      return kb;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

// Starts the peak over from the present resident memory; false where the kernel cannot.
bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

class ScreenshotMemoryTest : public render_test::ScreenshotFixture {
 protected:
  // The peak memory a screenshot run of the playground over `frames` frames adds.
  long PeakGrowthKb(int frames) {
    engine::Runtime& run = NewRun();
    run.GetScreen().SetSize(540, 960);
    std::string error;
    EXPECT_TRUE(content::RegisterGameContent(run, error)) << error;
    EXPECT_TRUE(run.GetWorld().LoadScene("playground"));
    if (!ResetPeakMemory()) return -1;
    const long before = PeakMemoryKb();
    Shoot(frames);
    return PeakMemoryKb() - before;
  }

  engine::LogCapture quiet;  // the hero's debug lines
};

}  // namespace

TEST_F(ScreenshotMemoryTest, OffScreenFramesDoNotPileUpInTheDriverUntilTheReadBack) {
  PeakGrowthKb(30);  // the driver's first context and caches
  const long shortRun = PeakGrowthKb(30);
  if (shortRun < 0) GTEST_SKIP() << "the kernel does not reset the peak memory of a process";
  const long longRun = PeakGrowthKb(630);
  // Unflushed, each 540 x 960 frame kept about 0.4 MB queued until the picture was read back,
  // some 250 MB more for the longer run.
  EXPECT_LT(longRun - shortRun, 40 * 1024)
      << "30 frames added " << shortRun / 1024 << " MB at their peak, 630 frames " << longRun / 1024
      << " MB";
}
