// The system beep on the null output: a tone of 150 ms on the named device, nothing without one.
#include "platform/sound/MessageBeep.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sound/DirectSound.h"
#include "platform/sound/NullAudioBackend.h"

namespace {

const HWND kWindow = reinterpret_cast<HWND>(1);

class MessageBeepTest : public ::testing::Test {
 protected:
  // The backend goes in first because creating the device opens its output there.
  void SetUp() override {
    plat::SetAudioBackend(m_backend);
    ASSERT_EQ(plat::DirectSoundCreate(&m_device), DS_OK);
    ASSERT_EQ(m_device->SetCooperativeLevel(kWindow, DSSCL_NORMAL), DS_OK);
    m_backend->SetCapture(true);
  }
  // The beep works through a plain pointer to a device the fixture owns, so that pointer is
  // cleared before the device is destroyed.
  void TearDown() override {
    plat::SetMessageBeepDevice(nullptr);
    m_device.reset();
    plat::SetAudioBackend(nullptr);
  }

  // First and last frame (stereo pairs) that are not silent, -1 when all are.
  std::pair<long, long> SoundingSpan() const {
    const std::vector<std::int16_t> samples = m_backend->CapturedSamples();
    long first = -1;
    long last = -1;
    // Samples are interleaved left and right, so index / 2 is the frame: samples 6 and 7 both
    // belong to frame 3. Values up to 50 count as silence.
    for (std::size_t i = 0; i < samples.size(); ++i)
      if (std::abs(samples[i]) > 50) {
        if (first < 0) first = static_cast<long>(i / 2);
        last = static_cast<long>(i / 2);
      }
    return {first, last};
  }

  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  std::unique_ptr<plat::DirectSound> m_device;
};

TEST_F(MessageBeepTest, SoundsAShortToneOnTheNamedDevice) {
  plat::SetMessageBeepDevice(m_device.get());
  const int before = plat::MessageBeepCalls();
  EXPECT_TRUE(plat::MessageBeep(0xFFFFFFFF));
  EXPECT_EQ(plat::MessageBeepCalls() - before, 1);
  m_backend->Advance(400);
  const auto [first, last] = SoundingSpan();
  ASSERT_GE(first, 0) << "the tone was heard";
  // Both ends are included, hence the + 1: 6615 frames at 44100 Hz are 150 ms.
  const double ms = (last - first + 1) * 1000.0 / 44100.0;
  EXPECT_NEAR(ms, 150.0, 10.0);
  // A tone, not a click: the left channel crosses zero hundreds of times a second.
  const std::vector<std::int16_t> samples = m_backend->CapturedSamples();
  int crossings = 0;
  // Sample 2 * f is the left one of frame f and 2 * f - 2 that of the frame before. Starting at
  // first + 1 keeps the earlier sample inside the tone.
  for (long f = first + 1; f <= last; ++f)
    if ((samples[2 * f - 2] < 0) != (samples[2 * f] < 0)) ++crossings;
  // A wave crosses zero twice per cycle, so half the crossings per second is the pitch in Hz.
  EXPECT_GT(crossings / (ms / 1000.0) / 2, 400.0);
  EXPECT_LT(crossings / (ms / 1000.0) / 2, 2000.0);
}

TEST_F(MessageBeepTest, WithoutADeviceNothingSoundsButTheCallCounts) {
  const int before = plat::MessageBeepCalls();
  EXPECT_FALSE(plat::MessageBeep(0));
  EXPECT_EQ(plat::MessageBeepCalls() - before, 1);
  m_backend->Advance(400);
  EXPECT_EQ(SoundingSpan().first, -1);
}

TEST_F(MessageBeepTest, ClearingTheDeviceStopsAPlayingTone) {
  plat::SetMessageBeepDevice(m_device.get());
  EXPECT_TRUE(plat::MessageBeep(0));
  m_backend->Advance(50);
  plat::SetMessageBeepDevice(nullptr);
  // Switching capture off and on drops the 50 ms already recorded; otherwise the start of the tone
  // would be found below.
  m_backend->SetCapture(false);
  m_backend->SetCapture(true);
  m_backend->Advance(300);
  EXPECT_EQ(SoundingSpan().first, -1);
}

}  // namespace
