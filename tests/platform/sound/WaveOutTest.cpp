/*
 * Exercises the wave-out calls from open to close, with a callback that records each message and
 * finished header. On the null backend the tests advance the clock themselves and compare the
 * played bytes exactly; the last test runs on SDL's disk driver, where the callback arrives from
 * another thread. A buffer is prepared, written, played and reported done, in that order, and a
 * device can be closed once none is queued. Headers, their bytes and the record of reports are
 * used by the device while it is open, so they have to outlive it.
 */
#include "platform/sound/WaveOut.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/sound/NullAudioBackend.h"
#include "platform/sound/SdlAudioBackend.h"

namespace {

WAVEFORMATEX Pcm(DWORD rate, WORD channels, WORD bits) {
  WAVEFORMATEX f;
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = channels;
  f.nSamplesPerSec = rate;
  f.wBitsPerSample = bits;
  // Integer division: 2 channels of 16 bits give 4 bytes, while the 12-bit mono format used as a
  // bad case gives 1.
  f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  f.nAvgBytesPerSec = rate * f.nBlockAlign;
  return f;
}

// What the callback heard, in order.
struct Reports {
  // Guards the fields below, which the callback may fill from an audio thread while a test reads
  // them.
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<UINT> messages;
  std::vector<WAVEHDR*> done;
  DWORD_PTR instance = 0;

  // Static, because the device takes a plain function address; the record to fill comes back
  // through the instance value given at open.
  static void Proc(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
    auto* self = reinterpret_cast<Reports*>(instance);
    std::lock_guard lock(self->mutex);
    self->messages.push_back(message);
    self->instance = instance;
    // For this message the first parameter is the address of the finished header; the pointer is
    // kept to check identity and order.
    if (message == MM_WOM_DONE) self->done.push_back(reinterpret_cast<WAVEHDR*>(param1));
    self->cv.notify_all();
  }
  std::size_t DoneCount() {
    std::lock_guard lock(mutex);
    return done.size();
  }
};

// A buffer with its own bytes: a ramp that starts at `first`.
struct Buffer {
  explicit Buffer(std::size_t bytes, std::uint8_t first) : data(bytes) {
    // The cast lets the ramp wrap after 255: from 100, index 156 is 0 again. Bytes that were
    // shifted, lost or swapped would show in a comparison.
    for (std::size_t i = 0; i < bytes; ++i) data[i] = static_cast<char>(first + i);
    // The header points into this object's own vector, so a copied Buffer would have a header
    // still aimed at the bytes of the original.
    header.lpData = data.data();
    header.dwBufferLength = static_cast<DWORD>(bytes);
  }
  std::vector<char> data;
  WAVEHDR header;
};

class WaveOutNull : public ::testing::Test {
 protected:
  void SetUp() override { plat::SetAudioBackend(m_backend); }
  void TearDown() override { plat::SetAudioBackend(nullptr); }

  HWAVEOUT Open(WORD bits = 8) {
    const WAVEFORMATEX format = Pcm(11025, 1, bits);
    // Stays null when the open fails, because the EXPECT below doesn't stop the test.
    HWAVEOUT device = nullptr;
    EXPECT_EQ(plat::waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&Reports::Proc),
                                reinterpret_cast<DWORD_PTR>(&m_reports), CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    return device;
  }
  // Writing an unprepared header is refused, so the two calls belong together. A fatal failure
  // here leaves this helper but not the calling test.
  void Queue(HWAVEOUT device, Buffer& buffer) {
    ASSERT_EQ(plat::waveOutPrepareHeader(device, &buffer.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(plat::waveOutWrite(device, &buffer.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }

  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  Reports m_reports;
};

TEST_F(WaveOutNull, PlaysBuffersInOrderThenSilenceAndReportsEachDone) {
  HWAVEOUT device = Open();
  ASSERT_NE(device, nullptr);
  // The second ramp starts at 100, so the two buffers can't be mistaken for each other.
  Buffer a(1102, 0), b(1102, 100);
  Queue(device, a);
  Queue(device, b);
  m_backend->SetCapture(true);
  m_backend->Advance(100);  // 1,102.5 bytes: the first buffer only
  EXPECT_EQ(m_reports.DoneCount(), 1u);
  EXPECT_TRUE(a.header.dwFlags & WHDR_DONE);
  EXPECT_FALSE(a.header.dwFlags & WHDR_INQUEUE);
  EXPECT_TRUE(b.header.dwFlags & WHDR_INQUEUE);
  // The clock now stands at 300 ms, past the end of both buffers at about 200 ms.
  m_backend->Advance(200);
  const std::vector<std::uint8_t> played = m_backend->CapturedStreamBytes();
  ASSERT_EQ(played.size(), 3307u);  // 300 ms at 11,025 bytes per second
  std::vector<std::uint8_t> expected(a.data.begin(), a.data.end());
  expected.insert(expected.end(), b.data.begin(), b.data.end());
  // The two ramps fill 2204 bytes, which leaves 1103 of silence.
  expected.resize(3307, 0x80);  // unsigned 8-bit silence after the last buffer
  EXPECT_EQ(played, expected);
  // Read without the lock: on this backend the callbacks have run by the time Advance returns.
  ASSERT_EQ(m_reports.done.size(), 2u);
  EXPECT_EQ(m_reports.done[0], &a.header);
  EXPECT_EQ(m_reports.done[1], &b.header);
  EXPECT_EQ(m_reports.messages.front(), MM_WOM_OPEN);
  EXPECT_EQ(m_reports.instance, reinterpret_cast<DWORD_PTR>(&m_reports));
  EXPECT_EQ(plat::waveOutUnprepareHeader(device, &a.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  EXPECT_EQ(plat::waveOutClose(device), MMSYSERR_NOERROR);
  EXPECT_EQ(m_reports.messages.back(), MM_WOM_CLOSE);
}

TEST_F(WaveOutNull, PausedDevicePlaysSilenceAndKeepsItsQueue) {
  HWAVEOUT device = Open(16);
  Buffer a(400, 1);
  // Paused before anything is queued, so not a byte of the buffer may be played until the restart.
  ASSERT_EQ(plat::waveOutPause(device), MMSYSERR_NOERROR);
  Queue(device, a);
  m_backend->SetCapture(true);
  m_backend->Advance(100);
  EXPECT_EQ(m_reports.DoneCount(), 0u);
  std::vector<std::uint8_t> played = m_backend->CapturedStreamBytes();
  // 100 ms are 1102.5 samples, and just the whole ones are delivered.
  ASSERT_EQ(played.size(), 2204u);  // 1,102 16-bit samples
  EXPECT_EQ(played, std::vector<std::uint8_t>(2204, 0)) << "16-bit silence is 0";
  ASSERT_EQ(plat::waveOutRestart(device), MMSYSERR_NOERROR);
  m_backend->Advance(100);
  EXPECT_EQ(m_reports.DoneCount(), 1u);
  played = m_backend->CapturedStreamBytes();
  // Capture ran on through the pause, so the buffer begins right after its 2204 bytes. The cast
  // matters where char is signed, as bytes from 0x80 up would otherwise compare unequal.
  EXPECT_TRUE(std::equal(a.data.begin(), a.data.end(), played.begin() + 2204,
                         [](char x, std::uint8_t y) { return static_cast<std::uint8_t>(x) == y; }));
  EXPECT_EQ(plat::waveOutClose(device), MMSYSERR_NOERROR);
}

TEST_F(WaveOutNull, ResetAndLostDeviceReturnQueuedBuffersAsDone) {
  // Both ways of ending playback early must hand the buffers back alike, so one body checks the
  // two.
  for (bool lose : {false, true}) {
    SCOPED_TRACE(lose ? "device lost" : "reset");
    // The record belongs to the fixture and would carry the first pass's headers into the second.
    m_reports.done.clear();
    HWAVEOUT device = Open();
    Buffer a(1102, 0), b(1102, 0), c(1102, 0);
    Queue(device, a);
    Queue(device, b);
    m_backend->Advance(50);  // half of the first buffer
    // With buffers still queued neither closing nor unpreparing is allowed, and the refused calls
    // leave the device open and the queue intact.
    EXPECT_EQ(plat::waveOutClose(device), WAVERR_STILLPLAYING);
    EXPECT_EQ(plat::waveOutUnprepareHeader(device, &a.header, sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
    if (lose) {
      m_backend->LoseStreams();
    } else {
      EXPECT_EQ(plat::waveOutReset(device), MMSYSERR_NOERROR);
    }
    ASSERT_EQ(m_reports.DoneCount(), 2u);
    // Compared as a whole: the queued flag is gone and the prepared one stays, even on the second
    // buffer, which had not begun to play.
    for (WAVEHDR* header : {&a.header, &b.header}) EXPECT_EQ(header->dwFlags, WHDR_DONE | WHDR_PREPARED);
    if (lose) {
      // A lost device takes no more: what is written comes straight back.
      Queue(device, c);
      // Queue has already checked that the write itself succeeds; the loss shows in the immediate
      // done report, not in an error code.
      EXPECT_EQ(m_reports.DoneCount(), 3u);
    }
    // Works now that the queue is empty, for a lost device as well.
    EXPECT_EQ(plat::waveOutClose(device), MMSYSERR_NOERROR);
  }
}

TEST_F(WaveOutNull, BadHandlesHeadersAndFormatsAreRefused) {
  Buffer a(10, 0);
  const auto never = reinterpret_cast<HWAVEOUT>(static_cast<std::uintptr_t>(999999));
  // Null and a number that was not handed out are treated alike: each call answers with an error
  // code.
  for (HWAVEOUT bad : {static_cast<HWAVEOUT>(nullptr), never}) {
    EXPECT_EQ(plat::waveOutPrepareHeader(bad, &a.header, sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(plat::waveOutWrite(bad, &a.header, sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(plat::waveOutPause(bad), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(plat::waveOutRestart(bad), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(plat::waveOutReset(bad), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(plat::waveOutClose(bad), MMSYSERR_INVALHANDLE);
  }
  HWAVEOUT device = Open();
  // The handle is valid from here on, so the errors come from the header. It is still unprepared,
  // since the attempts above failed.
  EXPECT_EQ(plat::waveOutWrite(device, &a.header, sizeof(WAVEHDR)), WAVERR_UNPREPARED);
  EXPECT_EQ(plat::waveOutPrepareHeader(device, nullptr, sizeof(WAVEHDR)), MMSYSERR_INVALPARAM);
  // A size of 4 is smaller than the header structure and is refused.
  EXPECT_EQ(plat::waveOutPrepareHeader(device, &a.header, 4), MMSYSERR_INVALPARAM);
  ASSERT_EQ(plat::waveOutClose(device), MMSYSERR_NOERROR);
  EXPECT_EQ(plat::waveOutReset(device), MMSYSERR_INVALHANDLE) << "a closed handle is stale";

  WAVEFORMATEX odd = Pcm(11025, 1, 12);
  HWAVEOUT none = nullptr;
  EXPECT_EQ(plat::waveOutOpen(&none, WAVE_MAPPER, &odd, 0, 0, CALLBACK_NULL), WAVERR_BADFORMAT);
  const WAVEFORMATEX good = Pcm(22050, 2, 16);
  // A query asks whether the format would be accepted, so it needs no place to store a handle.
  EXPECT_EQ(plat::waveOutOpen(nullptr, WAVE_MAPPER, &good, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
  // The one open counted is that of the device above.
  EXPECT_EQ(m_backend->OpenCount(), 1) << "a query opens nothing";
  EXPECT_EQ(plat::waveOutOpen(&none, 5, &good, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
}

TEST_F(WaveOutNull, DevicesCapabilitiesAndOpenResults) {
  m_backend->SetDevices({L"Null Output With A Name Longer Than Thirty-One"});
  EXPECT_EQ(plat::waveOutGetNumDevs(), 1u);
  WAVEOUTCAPSW caps;
  ASSERT_EQ(plat::waveOutGetDevCaps(WAVE_MAPPER, &caps, sizeof caps), MMSYSERR_NOERROR);
  // The name field has room for 31 characters and a terminator, so the longer name is cut after
  // the blank that follows "Longer".
  EXPECT_EQ(std::wstring(caps.szPname), L"Null Output With A Name Longer ");
  EXPECT_EQ(caps.wChannels, 1);
  EXPECT_TRUE(caps.dwFormats & WAVE_FORMAT_1M08);
  SDL_version version;
  SDL_GetVersion(&version);
  // The driver version packs SDL's major number into the high byte and its minor into the low one.
  EXPECT_EQ(caps.vDriverVersion >> 8, version.major);
  EXPECT_EQ(caps.vDriverVersion & 0xFF, version.minor);

  const WAVEFORMATEX format = Pcm(11025, 1, 8);
  HWAVEOUT device = nullptr;
  // One result is used per open. The backend speaks in DirectSound codes, and each must come out
  // as its wave-out counterpart.
  m_backend->QueueOpenResults({DSERR_ALLOCATED, DSERR_NODRIVER});
  EXPECT_EQ(plat::waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_ALLOCATED);
  EXPECT_EQ(plat::waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
  EXPECT_EQ(device, nullptr);

  m_backend->SetDevices({});
  EXPECT_EQ(plat::waveOutGetNumDevs(), 0u);
  EXPECT_EQ(plat::waveOutGetDevCaps(WAVE_MAPPER, &caps, sizeof caps), MMSYSERR_NODRIVER);
  // Fails for want of a device, as the queued results were used up by the two opens above.
  EXPECT_EQ(plat::waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
}

// SDL's disk driver writes what was played, in the format asked for: the bytes come back exactly.
TEST(ThreadedWaveOutSdl, DiskDriverPlaysTheWrittenBytesAndReportsFromItsThread) {
  const auto path = std::filesystem::temp_directory_path() / ("orv-waveout-" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  // Shortens the disk driver's pause between writes, so the test needn't wait for playback at
  // normal speed.
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  plat::SetAudioBackend(std::make_shared<plat::SdlAudioBackend>());
  Reports reports;
  // Neither ramp begins with the silence value 0x80, so the search for the first sound further
  // down stops exactly at the first byte of the first buffer.
  Buffer a(1102, 7), b(1102, 77);
  {
    const WAVEFORMATEX format = Pcm(11025, 1, 8);
    HWAVEOUT device = nullptr;
    ASSERT_EQ(plat::waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&Reports::Proc),
                                reinterpret_cast<DWORD_PTR>(&reports), CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    for (Buffer* buffer : {&a, &b}) {
      ASSERT_EQ(plat::waveOutPrepareHeader(device, &buffer->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
      ASSERT_EQ(plat::waveOutWrite(device, &buffer->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    // The wait gives up the lock while it sleeps, so the callback can get in. Its condition is
    // tested before sleeping too, which covers reports that came in earlier.
    std::unique_lock lock(reports.mutex);
    const bool finished =
        reports.cv.wait_for(lock, std::chrono::seconds(10), [&] { return reports.done.size() == 2; });
    // Must come before the close: closing reports through the callback, which takes this same
    // mutex and would wait for ever.
    lock.unlock();
    ASSERT_TRUE(finished) << "the buffers were not played";
    ASSERT_EQ(plat::waveOutClose(device), MMSYSERR_NOERROR);
  }
  // Removed before the file is opened, so the driver has finished with it.
  plat::SetAudioBackend(nullptr);
  std::ifstream in(path, std::ios::binary);
  std::vector<char> played((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  std::vector<char> expected(a.data);
  expected.insert(expected.end(), b.data.begin(), b.data.end());
  // The device plays silence until the first buffer is written: compare from the first sound.
  const auto first = std::find_if(played.begin(), played.end(), [](char b) { return b != static_cast<char>(0x80); });
  // Makes sure enough bytes follow the first sound, because the comparison below has no end given
  // for the played side and would run past it.
  ASSERT_GE(played.end() - first, static_cast<long>(expected.size()));
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), first));
}

}  // namespace
