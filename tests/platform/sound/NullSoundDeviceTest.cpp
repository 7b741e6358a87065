/*
 * Drives sound devices and buffers on an output whose clock the tests move by hand, so that
 * cursors, states and mixed samples come out the same on each run. The fixture installs the
 * backend, creates a device and gives it a cooperative level; a test then makes buffers, fills
 * them between Lock and Unlock, plays them and calls Advance. Results are read from the play
 * cursor, the status bits or the captured stereo samples at 44100 Hz. The backend is shared by the
 * whole process, so it must be set before a device is created and is removed after the device has
 * gone.
 */
#include "platform/sound/DirectSound.h"
#include "platform/sound/NullAudioBackend.h"
#include "SoundTestTone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using soundtest::Pcm;

// Must not be null, since SetCooperativeLevel refuses a null window.
const HWND kWindow = reinterpret_cast<HWND>(1);

class NullSoundDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetAudioBackend(m_backend);
    ASSERT_EQ(plat::DirectSoundCreate(&m_device), DS_OK);
    ASSERT_EQ(m_device->SetCooperativeLevel(kWindow, DSSCL_NORMAL), DS_OK);
  }
  void TearDown() override {
    m_device.reset();
    plat::SetAudioBackend(nullptr);
  }

  std::unique_ptr<plat::DirectSoundBuffer> MakeBuffer(const WAVEFORMATEX& format, DWORD bytes,
                                                      DWORD flags = DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME) {
    DSBUFFERDESC desc;
    desc.dwSize = sizeof desc;
    desc.dwFlags = flags;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = &format;
    std::unique_ptr<plat::DirectSoundBuffer> buffer;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. After a failure the caller gets whatever the pointer holds, normally null.
    EXPECT_EQ(m_device->CreateSoundBuffer(&desc, &buffer), DS_OK);
    return buffer;
  }

  static void Fill(plat::DirectSoundBuffer& buffer, const std::vector<std::uint8_t>& bytes) {
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0;
    DWORD n2 = 0;
    // A lock from offset 0 that fits the buffer can't wrap, so the whole sound lands in the first
    // region and the second one needs no copy.
    ASSERT_EQ(buffer.Lock(0, static_cast<DWORD>(bytes.size()), &p1, &n1, &p2, &n2, 0), DS_OK);
    std::memcpy(p1, bytes.data(), n1);
    ASSERT_EQ(buffer.Unlock(p1, n1, p2, n2), DS_OK);
  }

  static DWORD PlayCursor(const plat::DirectSoundBuffer& buffer) {
    DWORD play = 0;
    DWORD write = 0;
    EXPECT_EQ(buffer.GetCurrentPosition(&play, &write), DS_OK);
    return play;
  }

  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  std::unique_ptr<plat::DirectSound> m_device;
};

TEST_F(NullSoundDevice, CursorMovesOnlyWhenTheClockAdvances) {
  // 22050 frames of 2 bytes are 44100 bytes a second, so 88200 bytes last two seconds.
  auto buffer = MakeBuffer(Pcm(22050, 1, 16), 88200);  // two seconds
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(PlayCursor(*buffer), 0u);
  m_backend->Advance(500);
  EXPECT_EQ(PlayCursor(*buffer), 22050u);
  // This brings the clock to 1999 ms, one short of the end, so the buffer must still be playing;
  // the single millisecond below finishes it.
  m_backend->Advance(1499);
  DWORD status = 0;
  buffer->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
  m_backend->Advance(1);
  buffer->GetStatus(&status);
  EXPECT_EQ(status, 0u) << "a buffer played once stops at its end";
  // Reaching the end also rewinds the cursor, unlike Stop, which leaves it where it was.
  EXPECT_EQ(PlayCursor(*buffer), 0u);
}

TEST_F(NullSoundDevice, LoopingWrapsAndStopKeepsThePosition) {
  auto buffer = MakeBuffer(Pcm(44100, 2, 16), 176400);  // one second
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // 1250 ms at 176400 bytes a second is 220500 bytes; less one full turn of 176400 that leaves the
  // cursor at 44100.
  m_backend->Advance(1250);
  EXPECT_EQ(PlayCursor(*buffer), 44100u);
  DWORD status = 0;
  buffer->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  buffer->Stop();
  m_backend->Advance(500);
  EXPECT_EQ(PlayCursor(*buffer), 44100u);
  // Position 8 is the start of the third frame, as a 16-bit stereo frame takes 4 bytes.
  ASSERT_EQ(buffer->SetCurrentPosition(8), DS_OK);
  EXPECT_EQ(PlayCursor(*buffer), 8u);
}

TEST_F(NullSoundDevice, LockWrapsIntoTwoRegions) {
  auto buffer = MakeBuffer(Pcm(8000, 1, 8), 100);
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0;
  DWORD n2 = 0;
  // Bytes 90 to 119 of a 100-byte ring: 10 up to the end, then 20 from the start.
  ASSERT_EQ(buffer->Lock(90, 30, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 10u);
  EXPECT_EQ(n2, 20u);
  // 8-bit PCM is unsigned, so its silence is the midpoint 0x80 and not zero.
  EXPECT_EQ(static_cast<std::uint8_t*>(p1)[0], 0x80) << "8-bit buffers start silent";
  std::memset(p1, 1, n1);
  std::memset(p2, 2, n2);
  EXPECT_EQ(buffer->Lock(0, 10, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDCALL) << "one lock at a time";
  ASSERT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);
  ASSERT_EQ(buffer->Lock(0, 100, &p1, &n1, &p2, &n2, 0), DS_OK);
  const auto* bytes = static_cast<std::uint8_t*>(p1);
  // Byte 19 is the last of the 20 that wrapped to the start, byte 20 was outside the lock and is
  // still silent, and byte 90 opens the region at the end.
  EXPECT_EQ(bytes[19], 2);
  EXPECT_EQ(bytes[20], 0x80);
  EXPECT_EQ(bytes[90], 1);
  EXPECT_EQ(n2, 0u);
  EXPECT_EQ(p2, nullptr);
  ASSERT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);
}

TEST_F(NullSoundDevice, InvalidRequestsAreRefused) {
  // Made without pan control, so that even the neutral pan of 0 is refused below.
  auto buffer = MakeBuffer(Pcm(8000, 1, 8), 100, DSBCAPS_CTRLVOLUME);
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0;
  DWORD n2 = 0;
  // Offset 100 is one past the last byte, 101 bytes are more than the buffer holds, and a lock of
  // no bytes is an error too.
  EXPECT_EQ(buffer->Lock(100, 1, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(0, 101, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(0, 0, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetPan(0), DSERR_CONTROLUNAVAIL);
  // Volume is an attenuation in hundredths of a decibel with 0 as the loudest, so a positive value
  // is out of range.
  EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetCurrentPosition(100), DSERR_INVALIDPARAM);

  // Each row breaks one rule: three channels, 12-bit samples, a rate of 50 Hz, a size of 2 bytes
  // where one frame takes 4, and a size one above the maximum.
  const struct {
    WAVEFORMATEX format;
    DWORD bytes;
    HRESULT expected;
  } cases[] = {
      {Pcm(22050, 3, 16), 1000, DSERR_BADFORMAT},
      {Pcm(22050, 1, 12), 1000, DSERR_BADFORMAT},
      {Pcm(50, 1, 16), 1000, DSERR_BADFORMAT},
      {Pcm(22050, 2, 16), 2, DSERR_INVALIDPARAM},
      {Pcm(22050, 2, 16), DSBSIZE_MAX + 1, DSERR_INVALIDPARAM},
  };
  for (const auto& c : cases) {
    DSBUFFERDESC desc;
    desc.dwSize = sizeof desc;
    desc.dwBufferBytes = c.bytes;
    desc.lpwfxFormat = &c.format;
    std::unique_ptr<plat::DirectSoundBuffer> made;
    EXPECT_EQ(m_device->CreateSoundBuffer(&desc, &made), c.expected) << c.format.nChannels << "/" << c.bytes;
    EXPECT_EQ(made, nullptr);
  }
}

TEST_F(NullSoundDevice, PrimaryFormatNeedsPriority) {
  // A primary buffer is described without size or format; its format is set afterwards through
  // SetFormat.
  DSBUFFERDESC desc;
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  std::unique_ptr<plat::DirectSoundBuffer> primary;
  ASSERT_EQ(m_device->CreateSoundBuffer(&desc, &primary), DS_OK);
  const WAVEFORMATEX mono = Pcm(22050, 1, 16);
  // The fixture asked for the normal level, which isn't enough to change the output format.
  EXPECT_EQ(primary->SetFormat(&mono), DSERR_PRIOLEVELNEEDED);
  ASSERT_EQ(m_device->SetCooperativeLevel(kWindow, DSSCL_PRIORITY), DS_OK);
  ASSERT_EQ(primary->SetFormat(&mono), DS_OK);
  WAVEFORMATEX now;
  primary->GetFormat(&now);
  EXPECT_EQ(now.nSamplesPerSec, 22050u);
  EXPECT_EQ(now.nChannels, 1);
  // The first open came from creating the device in SetUp, the second from SetFormat. The old
  // output is closed, so one remains open.
  EXPECT_EQ(m_backend->OpenCount(), 2) << "the output reopens in the new format";
  EXPECT_EQ(m_backend->OpenOutputs(), 1);
}

TEST_F(NullSoundDevice, LostBuffersRefuseToPlayUntilRestored) {
  auto buffer = MakeBuffer(Pcm(22050, 1, 16), 4410);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  m_backend->LoseBuffers();
  DWORD status = 0;
  buffer->GetStatus(&status);
  // An exact comparison: losing the buffer also clears the playing and looping bits.
  EXPECT_EQ(status, DSBSTATUS_BUFFERLOST);
  EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
  void* p1 = nullptr;
  DWORD n1 = 0;
  EXPECT_EQ(buffer->Lock(0, 4, &p1, &n1, nullptr, nullptr, 0), DSERR_BUFFERLOST);
  ASSERT_EQ(buffer->Restore(), DS_OK);
  EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);

  // The buffer object outlives its device and can still be called, but without the device Restore
  // can't bring it back.
  m_device.reset();
  buffer->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_BUFFERLOST) << "releasing the device loses its buffers";
  EXPECT_EQ(buffer->Restore(), DSERR_BUFFERLOST);
}

TEST_F(NullSoundDevice, MixesWithVolumePanAndResampling) {
  const auto tone = soundtest::SineBytes(441.0, 22050, 22050);  // one second at 22050 Hz
  // Gains follow 10^(value / 2000): -600 gives 0.501. Pan weakens one side and leaves the other
  // alone, so 2000 takes 20 dB off the left, a gain of 0.1, and -10000 silences the right.
  struct Case {
    LONG volume;
    LONG pan;
    double left;   // expected peak gain of each output channel
    double right;
  } cases[] = {
      {0, 0, 1.0, 1.0},
      {-600, 0, 0.501, 0.501},
      {0, -10000, 1.0, 0.0},
      {0, 2000, 0.1, 1.0},
      {-10000, 0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    auto buffer = MakeBuffer(Pcm(22050, 1, 16), static_cast<DWORD>(tone.size()));
    Fill(*buffer, tone);
    ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(buffer->SetPan(c.pan), DS_OK);
    // Starts a new recording for each case; the size check below expects the samples of this
    // case's 1500 ms and no more.
    m_backend->SetCapture(true);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    m_backend->Advance(1500);
    const auto out = m_backend->CapturedSamples();
    // 1500 ms are 66150 frames, or 132300 samples in two channels.
    ASSERT_EQ(out.size(), 1500u * 44100 / 1000 * 2);
    int peak[2] = {0, 0};
    std::size_t lastSound = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      // Even indexes are left samples and odd ones right. Widening to int first keeps abs in range
      // for -32768.
      peak[i % 2] = std::max(peak[i % 2], std::abs(static_cast<int>(out[i])));
      if (out[i] != 0) lastSound = i / 2;
    }
    // 12000 is the default amplitude of SineBytes; 60 allows half a percent for rounding and
    // resampling.
    EXPECT_NEAR(peak[0], 12000 * c.left, 60) << c.volume << " " << c.pan;
    EXPECT_NEAR(peak[1], 12000 * c.right, 60) << c.volume << " " << c.pan;
    if (c.volume == 0 && c.pan == 0) {
      EXPECT_NEAR(lastSound, 44100u, 2) << "one second of 22050 Hz data fills one second at 44100 Hz";
      // Measured over the first second alone: the silent half second after it would add frames
      // without crossings and pull 441 Hz down to 294.
      EXPECT_NEAR(soundtest::Frequency({out.begin(), out.begin() + 2 * 44100}, 2, 0, 44100), 441.0, 2.0);
    }
  }
}

// Stands outside the fixture, whose SetUp would already have opened a device before the failures
// could be queued.
TEST(NullSoundDeviceFailures, OpenFailuresAndEnumeration) {
  auto backend = std::make_shared<plat::NullAudioBackend>();
  plat::SetAudioBackend(backend);
  // Each creation below uses up one result, in this order.
  backend->QueueOpenResults({DSERR_NODRIVER, DSERR_ALLOCATED, DS_OK});
  std::unique_ptr<plat::DirectSound> device;
  EXPECT_EQ(plat::DirectSoundCreate(&device), DSERR_NODRIVER);
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(plat::DirectSoundCreate(&device), DSERR_ALLOCATED);
  EXPECT_EQ(plat::DirectSoundCreate(&device), DS_OK);
  ASSERT_NE(device, nullptr);

  std::unique_ptr<plat::DirectSoundBuffer> buffer;
  const WAVEFORMATEX format = Pcm(22050, 1, 16);
  DSBUFFERDESC desc;
  desc.dwSize = sizeof desc;
  desc.dwBufferBytes = 100;
  desc.lpwfxFormat = &format;
  EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer), DSERR_UNINITIALIZED) << "no cooperative level yet";
  EXPECT_EQ(device->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DSERR_INVALIDPARAM);

  std::vector<std::wstring> seen;
  auto collect = [&](const std::wstring& description, const std::wstring&) {
    seen.push_back(description);
    // TRUE asks the enumeration to go on to the next device.
    return TRUE;
  };
  plat::DirectSoundEnumerateW(collect);
  // The primary driver is listed ahead of the real devices; with the device list empty, as tested
  // next, it is not reported either.
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"Primary Sound Driver", L"Null Output"}));
  seen.clear();
  backend->SetDevices({});
  plat::DirectSoundEnumerateW(collect);
  EXPECT_TRUE(seen.empty());
  device.reset();
  plat::SetAudioBackend(nullptr);
}

}  // namespace

namespace {

// Two devices live side by side here, so opening, losing and closing can be told apart per device
// and per process.
TEST_F(NullSoundDevice, DevicesShareOneOutputAndReleasingOneLosesOnlyItsBuffers) {
  m_backend->SetCapture(true);
  auto mine = MakeBuffer(Pcm(44100, 1, 16), 88200);
  Fill(*mine, soundtest::SineBytes(500.0, 44100, 44100));
  std::unique_ptr<plat::DirectSound> other;
  ASSERT_EQ(plat::DirectSoundCreate(&other), DS_OK);
  ASSERT_EQ(other->SetCooperativeLevel(kWindow, DSSCL_NORMAL), DS_OK);
  EXPECT_EQ(m_backend->OpenOutputs(), 1) << "one output for the process";
  EXPECT_EQ(m_backend->OpenCount(), 1);
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwBufferBytes = 88200;
  const WAVEFORMATEX format = Pcm(22050, 1, 16);
  desc.lpwfxFormat = &format;
  std::unique_ptr<plat::DirectSoundBuffer> theirs;
  // Never filled, so it would add nothing but silence to the mix and can't disturb the frequency
  // measured later.
  ASSERT_EQ(other->CreateSoundBuffer(&desc, &theirs), DS_OK);
  ASSERT_EQ(mine->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  ASSERT_EQ(theirs->Play(0, 0, DSBPLAY_LOOPING), DS_OK);

  other.reset();
  DWORD status = 0;
  theirs->GetStatus(&status);
  EXPECT_TRUE(status & DSBSTATUS_BUFFERLOST);
  mine->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING) << "the other device's release leaves this one playing";
  EXPECT_EQ(m_backend->OpenOutputs(), 1);
  m_backend->Advance(200);
  const auto mix = m_backend->CapturedSamples();
  // 200 ms of 500 Hz hold about 100 cycles, so one crossing more or less shifts the estimate by 5
  // Hz; the tolerance allows two.
  EXPECT_NEAR(soundtest::Frequency(mix, 2, 0, 44100), 500.0, 10.0);

  theirs.reset();
  mine.reset();
  m_device.reset();
  EXPECT_EQ(m_backend->OpenOutputs(), 0) << "the last device closes the output";
  ASSERT_EQ(plat::DirectSoundCreate(&m_device), DS_OK);
  EXPECT_EQ(m_backend->OpenOutputs(), 1) << "and the next one opens it again";
}

}  // namespace
