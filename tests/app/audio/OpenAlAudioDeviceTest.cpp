#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/audio/OpenAlAudioDevice.h"
#include "engine/audio/Synth.h"
#include "tests/engine/TempDir.h"

namespace {

// OpenAL Soft writing its mix into a WAV file instead of a sound card, so the device can be
// opened, and heard, on any machine. The library reads its settings once per process, at the
// first device opened, which in this test program is the first one here.
class OpenAlAudioDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new testing_support::TempDir();
    const std::string conf = (dir->Path() / "alsoft.conf").string();
    std::ofstream(conf)
        << "[general]\ndrivers=wave\nfrequency=22050\nchannels=mono\nsample-type=int16\n"
        << "[wave]\nfile=" << Output() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  static std::string Output() { return (dir->Path() / "mix.wav").string(); }

  // The loudest 16-bit sample of the file's data chunk, as a fraction of full scale.
  static float OutputPeak() {
    std::ifstream in(Output(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    size_t data = 0;  // the chunk follows the format's, whose length varies
    for (size_t i = 12; i + 8 <= bytes.size();) {
      const auto at = [&](size_t k) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[k]));
      };
      const uint32_t size = at(i + 4) | at(i + 5) << 8 | at(i + 6) << 16 | at(i + 7) << 24;
      if (std::string(&bytes[i], 4) == "data") {
        data = i + 8;
        break;
      }
      i += 8 + size;
    }
    float peak = 0.f;
    for (size_t i = data; data > 0 && i + 1 < bytes.size(); i += 2) {
      const auto s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                          (static_cast<uint8_t>(bytes[i + 1]) << 8));
      peak = std::max(peak, std::fabs(static_cast<float>(s)) / 32768.f);
    }
    return peak;
  }

  static inline testing_support::TempDir* dir = nullptr;
};

engine::SoundBuffer Beep() {
  engine::SynthVoice v;
  v.held = 0.3f;
  v.gain = 0.8f;
  return engine::Synthesize(std::vector<engine::SynthVoice>{v});
}

}  // namespace

TEST(OpenAlPcm, SamplesAreClampedToFullScaleAndNaNsAreSilence) {
  const std::vector<float> in = {0.f,
                                 0.5f,
                                 -0.5f,
                                 1.f,
                                 -1.f,
                                 1.7f,
                                 -3.f,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity()};
  const std::vector<short> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0, 0};
  EXPECT_EQ(app::OpenAlAudioDevice::ToPcm16(in), expected);
}

TEST_F(OpenAlAudioDeviceTest, ABufferLoadedAndPlayedIsHeardOnTheDevice) {
  std::string error;
  std::unique_ptr<engine::AudioDevice> device = app::OpenAlAudioDevice::Open(error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_STREQ(device->BackendName(), "OpenAL");
  EXPECT_TRUE(device->Audible());
  EXPECT_FALSE(device->HasBuffer("beep"));
  device->Play("beep", 1.f);  // unknown: nothing happens
  device->PlayMusic("nothing", 1.f);

  device->LoadBuffer("beep", Beep());
  EXPECT_TRUE(device->HasBuffer("beep"));
  device->LoadBuffer("beep", Beep());  // again, in place
  EXPECT_TRUE(device->HasBuffer("beep"));
  EXPECT_FALSE(device->HasBuffer("other"));

  // More plays than sources: the oldest is taken over, nothing fails.
  for (int i = 0; i < app::OpenAlAudioDevice::kEffectSources + 3; ++i) device->Play("beep", 0.9f);
  device->PlayMusic("beep", 0.5f);
  device->SetMuted(true);
  EXPECT_TRUE(device->Muted());
  device->SetMuted(false);
  device->Suspend(true);
  device->Suspend(false);

  // The mixer runs at its own pace; wait, without a deadline in the test's verdict, until what
  // it wrote holds the beep.
  float peak = 0.f;
  for (int i = 0; i < 100 && peak < 0.05f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    peak = OutputPeak();
  }
  EXPECT_GT(peak, 0.05f) << "the mix stayed silent";
  device->PlayMusic("", 0.f);
  device.reset();  // closes the device, freeing sources and buffers first
}
