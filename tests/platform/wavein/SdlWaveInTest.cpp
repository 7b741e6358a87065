/*
 * Checks recording through the SDL backend, with SDL's driver chosen by environment variables. One
 * test names a driver that does not exist and expects no devices; the other lets the disk driver
 * feed a file through the input. Recorded bytes arrive in the Collect callback, which stores them
 * in a Collected object while the test polls its buffer count. The variables must be set before
 * the backend is made, and TearDown removes both for the next test.
 */
#include "WaveInTestSupport.h"
#include "platform/sound/SdlAudioBackend.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

using waveintest::Buffer;
using waveintest::Pcm;

// The mutex guards the bytes; the count is atomic so that the waiting test can poll it without the
// lock.
struct Collected {
  std::mutex mutex;
  std::vector<std::uint8_t> bytes;
  std::atomic<int> buffers{0};
};

void Collect(HWAVEIN, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
  if (message != WIM_DATA) return;
  auto* collected = reinterpret_cast<Collected*>(instance);
  const auto* header = reinterpret_cast<const WAVEHDR*>(param1);
  std::lock_guard lock(collected->mutex);
  collected->bytes.insert(collected->bytes.end(), header->lpData, header->lpData + header->dwBytesRecorded);
  // The count rises after the bytes are stored, so a reader that sees 4 knows that four buffers'
  // bytes are in.
  ++collected->buffers;
}

class ThreadedSdlWaveIn : public ::testing::Test {
 protected:
  void TearDown() override {
    plat::SetAudioBackend(nullptr);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILEIN");
    unsetenv("SDL_DISKAUDIODELAY");
  }
};

TEST_F(ThreadedSdlWaveIn, AudioThatCannotStartHasNoDevicesAndNoDriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  plat::SetAudioBackend(std::make_shared<plat::SdlAudioBackend>());
  EXPECT_EQ(plat::waveInGetNumDevs(), 0u);
  const WAVEFORMATEX format = Pcm(11025, 8);
  HWAVEIN handle = nullptr;
  EXPECT_EQ(plat::waveInOpen(&handle, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
  EXPECT_EQ(handle, nullptr);
}

// SDL's disk driver records the file's raw unsigned 8-bit samples, then silence.
TEST_F(ThreadedSdlWaveIn, TheDiskDriverRecordsTheFile) {
  // The process id keeps test runs at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("orv-wavein-" + std::to_string(::getpid()) + ".raw");
  const auto fed = waveintest::Pattern(3000);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(fed.data()), static_cast<std::streamsize>(fed.size()));
  }
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILEIN", path.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  plat::SetAudioBackend(std::make_shared<plat::SdlAudioBackend>());
  ASSERT_GE(plat::waveInGetNumDevs(), 1u);
  WAVEINCAPSW caps;
  ASSERT_EQ(plat::waveInGetDevCapsW(WAVE_MAPPER, &caps, sizeof caps), MMSYSERR_NOERROR);
  EXPECT_EQ(caps.wChannels, 1);
  const WAVEFORMATEX format = Pcm(11025, 8);
  Collected collected;
  HWAVEIN handle = nullptr;
  ASSERT_EQ(plat::waveInOpen(&handle, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&Collect),
                             reinterpret_cast<DWORD_PTR>(&collected), CALLBACK_FUNCTION),
            MMSYSERR_NOERROR);
  std::vector<std::unique_ptr<Buffer>> buffers;
  for (int i = 0; i < 4; ++i) {
    // Each buffer is allocated on its own because the input keeps the header's address; growing
    // the vector moves only the pointers.
    buffers.push_back(std::make_unique<Buffer>(1102));
    ASSERT_EQ(plat::waveInPrepareHeader(handle, &buffers.back()->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(plat::waveInAddBuffer(handle, &buffers.back()->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  ASSERT_EQ(plat::waveInStart(handle), MMSYSERR_NOERROR);
  // Waits at most 500 * 10 ms, about five seconds plus overhead, so a stalled recording fails the
  // test and does not hang it.
  for (int i = 0; i < 500 && collected.buffers < 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(plat::waveInReset(handle), MMSYSERR_NOERROR);
  // The input is closed before the bytes are read without the lock below.
  ASSERT_EQ(plat::waveInClose(handle), MMSYSERR_NOERROR);
  std::filesystem::remove(path);
  ASSERT_EQ(collected.buffers.load(), 4) << "the recording did not finish";
  ASSERT_EQ(collected.bytes.size(), 4u * 1102);
  EXPECT_TRUE(std::equal(fed.begin(), fed.end(), collected.bytes.begin()));
  // Four buffers hold 4,408 bytes: the 3,000 from the file and 1,408 of silence, which is 128 in
  // unsigned 8-bit samples.
  EXPECT_TRUE(std::all_of(collected.bytes.begin() + 3000, collected.bytes.end(), [](std::uint8_t s) { return s == 128; }));
}

}  // namespace
