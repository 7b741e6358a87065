/*
 * Plays sound through SDL drivers chosen by environment variables and checks what reaches the
 * driver. An unknown driver must give no device, while the disk driver writes its output to a file
 * that is read back and measured. Playback runs in real time on SDL's side, so the test polls the
 * buffer's status instead of moving a clock. The variables have to be set before the backend is
 * first used, and the file is read after device and backend have been released.
 */
#include "platform/sound/DirectSound.h"
#include "platform/sound/SdlAudioBackend.h"
#include "SoundTestTone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

const HWND kWindow = reinterpret_cast<HWND>(1);

TEST(ThreadedSdlSoundOutput, UnknownDriverIsNoDevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  plat::SetAudioBackend(std::make_shared<plat::SdlAudioBackend>());
  std::unique_ptr<plat::DirectSound> device;
  EXPECT_EQ(plat::DirectSoundCreate(&device), DSERR_NODRIVER);
  EXPECT_EQ(device, nullptr);
  int calls = 0;
  // The comma counts the call and then returns TRUE, so an enumeration would go on and every
  // device would be counted.
  plat::DirectSoundEnumerateW([&](const std::wstring&, const std::wstring&) { return ++calls, TRUE; });
  EXPECT_EQ(calls, 0);
  plat::SetAudioBackend(nullptr);
}

// The disk driver writes what was really played: native 16-bit samples, no header.
TEST(ThreadedSdlSoundOutput, DiskDriverWritesTheToneThatPlayed) {
  // The process id keeps test runs at the same time from writing to one file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("orv-sound-" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  plat::SetAudioBackend(std::make_shared<plat::SdlAudioBackend>());
  {
    // Device and buffer live in this block so that both are gone before the backend is removed and
    // the file is read.
    std::unique_ptr<plat::DirectSound> device;
    ASSERT_EQ(plat::DirectSoundCreate(&device), DS_OK);
    ASSERT_EQ(device->SetCooperativeLevel(kWindow, DSSCL_NORMAL), DS_OK);
    const WAVEFORMATEX format = soundtest::Pcm(22050, 1, 16);
    const auto tone = soundtest::SineBytes(440.0, 22050, 11025);  // half a second
    DSBUFFERDESC desc;
    desc.dwSize = sizeof desc;
    desc.dwBufferBytes = static_cast<DWORD>(tone.size());
    desc.lpwfxFormat = &format;
    std::unique_ptr<plat::DirectSoundBuffer> buffer;
    ASSERT_EQ(device->CreateSoundBuffer(&desc, &buffer), DS_OK);
    void* p1 = nullptr;
    DWORD n1 = 0;
    ASSERT_EQ(buffer->Lock(0, desc.dwBufferBytes, &p1, &n1, nullptr, nullptr, 0), DS_OK);
    std::memcpy(p1, tone.data(), n1);
    ASSERT_EQ(buffer->Unlock(p1, n1, nullptr, 0), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    DWORD status = DSBSTATUS_PLAYING;
    // Waits at most 500 times 10 ms, five seconds, so a stalled driver fails the test instead of
    // hanging it.
    for (int i = 0; i < 500 && (status & DSBSTATUS_PLAYING); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      buffer->GetStatus(&status);
    }
    ASSERT_EQ(status, 0u) << "the tone did not finish playing";
    // The status can change before the last mixed block is written; this leaves time for it to
    // reach the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  plat::SetAudioBackend(nullptr);

  std::ifstream file(path, std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  std::vector<std::int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  // Starting values that cross over: a file of pure silence leaves first above or equal to last,
  // which the assertion below catches.
  std::size_t first = samples.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0) {
      first = std::min(first, i / 2);
      last = i / 2;
    }
  }
  ASSERT_LT(first, last) << "nothing was played into " << path;
  // 11025 frames at 22050 Hz become 22050 at 44100 Hz. A sine starts at zero, so a few frames at
  // the edges may count as silence.
  EXPECT_NEAR(static_cast<double>(last - first + 1), 22050.0, 4.0) << "half a second at 44100 Hz";
  // Cuts whole frames, the last included, since silence around the tone would lower the measured
  // frequency.
  const std::vector<std::int16_t> played(samples.begin() + 2 * first, samples.begin() + 2 * (last + 1));
  EXPECT_NEAR(soundtest::Frequency(played, 2, 0, 44100), 440.0, 3.0);
  EXPECT_NEAR(soundtest::Frequency(played, 2, 1, 44100), 440.0, 3.0);
}

}  // namespace
