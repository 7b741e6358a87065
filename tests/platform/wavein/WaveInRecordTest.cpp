/*
 * Checks recording on the null backend, where the test supplies the input bytes and moves the
 * clock itself, so each delivery falls at a known moment. Buffers are prepared, queued and filled
 * in order once the input is started, and come back as window messages or through a callback
 * function. Window tests pump the queue and read the message log; function tests collect what
 * arrives in a Delivery. An input with queued buffers refuses to close, so the tests reset it
 * first. The microphone volume outlives an input, so tests that depend on it set it themselves.
 */
#include "WaveInTestSupport.h"
#include "platform/window/WindowTestSupport.h"

#include <algorithm>

namespace {

using waveintest::Buffer;
using waveintest::Pcm;

// Recording to a window, on the null backend's clock.
class WaveInWindow : public wintest::WindowTest {
 protected:
  void SetUp() override {
    wintest::WindowTest::SetUp();
    m_backend = std::make_shared<plat::NullAudioBackend>();
    plat::SetAudioBackend(m_backend);
    // Full volume on both channels keeps the recorded bytes equal to those fed, since the samples
    // are scaled by this setting.
    plat::auxSetVolume(0, 0xFFFFFFFFu);
  }
  void TearDown() override {
    plat::auxSetVolume(0, 0xFFFFFFFFu);
    plat::SetAudioBackend(nullptr);
    wintest::WindowTest::TearDown();
  }
  void Pump() {
    // PeekMessageW does not wait, so the loop ends as soon as the queue is empty.
    plat::MSG msg;
    while (plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) plat::DispatchMessageW(&msg);
  }
  std::vector<wintest::Seen> Wave() const {
    std::vector<wintest::Seen> out;
    for (const auto& s : wintest::Log()) {
      // The open, close and data messages have consecutive numbers in that order, so one range
      // takes in all three.
      if (s.msg >= MM_WIM_OPEN && s.msg <= MM_WIM_DATA) out.push_back(s);
    }
    return out;
  }
  std::shared_ptr<plat::NullAudioBackend> m_backend;
};

// 16,000 Hz 16-bit: 4,400-byte buffers of 0.1375 s each; 275 ms fill two of them exactly.
TEST_F(WaveInWindow, FilledBuffersArePostedInOrderWithTheBytesRecorded) {
  const HWND hwnd = Top(0, 0, 10, 10);
  const WAVEFORMATEX format = Pcm(16000, 16);
  HWAVEIN handle = nullptr;
  ASSERT_EQ(plat::waveInOpen(&handle, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(hwnd), 0, CALLBACK_WINDOW),
            MMSYSERR_NOERROR);
  Buffer first(4400), second(4400), third(4400);
  for (Buffer* b : {&first, &second, &third}) {
    ASSERT_EQ(plat::waveInPrepareHeader(handle, &b->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(b->header.dwFlags, WHDR_PREPARED);
    ASSERT_EQ(plat::waveInAddBuffer(handle, &b->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  // At 32,000 bytes a second, 275 ms take 8,800 bytes, the first two buffers; the other 1,000 are
  // for the third.
  const auto fed = waveintest::Pattern(8800 + 1000);
  m_backend->FeedInput(fed.data(), fed.size());
  // The time that passes here must not use up fed bytes either: the first buffer is later expected
  // to begin at the first one.
  m_backend->Advance(100);  // not started: nothing recorded
  EXPECT_EQ(first.header.dwBytesRecorded, 0u);
  ASSERT_EQ(plat::waveInStart(handle), MMSYSERR_NOERROR);
  m_backend->Advance(275);
  // The messages are posted, so they reach the log only when the queue is pumped.
  Pump();
  const auto seen = Wave();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].msg, MM_WIM_OPEN);
  for (int i : {1, 2}) {
    EXPECT_EQ(seen[i].hwnd, hwnd);
    EXPECT_EQ(seen[i].msg, MM_WIM_DATA);
    EXPECT_EQ(seen[i].wParam, reinterpret_cast<WPARAM>(handle));
  }
  EXPECT_EQ(seen[1].lParam, reinterpret_cast<LPARAM>(&first.header));
  EXPECT_EQ(seen[2].lParam, reinterpret_cast<LPARAM>(&second.header));
  EXPECT_EQ(first.header.dwFlags, WHDR_PREPARED | WHDR_DONE);
  EXPECT_EQ(first.Recorded(), std::vector<std::uint8_t>(fed.begin(), fed.begin() + 4400));
  EXPECT_EQ(second.Recorded(), std::vector<std::uint8_t>(fed.begin() + 4400, fed.begin() + 8800));
  // The third buffer is queued but not done. While it belongs to the input, neither unpreparing it
  // nor closing the device may succeed.
  EXPECT_EQ(third.header.dwFlags, WHDR_PREPARED | WHDR_INQUEUE);
  EXPECT_EQ(plat::waveInUnprepareHeader(handle, &third.header, sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
  EXPECT_EQ(plat::waveInClose(handle), WAVERR_STILLPLAYING);

  // Reset returns the queued buffer with what it holds; then the device closes.
  m_backend->Advance(10);  // 160 samples
  // The 160 samples of two bytes make 320 bytes, which are the fed bytes from 8,800 up to 9,120.
  ASSERT_EQ(plat::waveInReset(handle), MMSYSERR_NOERROR);
  EXPECT_EQ(third.header.dwBytesRecorded, 320u);
  EXPECT_EQ(third.Recorded(), std::vector<std::uint8_t>(fed.begin() + 8800, fed.begin() + 9120));
  for (Buffer* b : {&first, &second, &third})
    EXPECT_EQ(plat::waveInUnprepareHeader(handle, &b->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  EXPECT_EQ(plat::waveInClose(handle), MMSYSERR_NOERROR);
  Pump();
  const auto after = Wave();
  // The log still holds the first three messages; the reset adds the third buffer and the close
  // adds its own message last.
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after[3].msg, MM_WIM_DATA);
  EXPECT_EQ(after[3].lParam, reinterpret_cast<LPARAM>(&third.header));
  EXPECT_EQ(after[4].msg, MM_WIM_CLOSE);
  EXPECT_EQ(m_backend->OpenInputs(), 0);
}

// Recording to a function, re-queueing from inside it, as the microphone test does.
struct Delivery {
  HWAVEIN handle = nullptr;
  std::vector<UINT> messages;
  std::vector<WAVEHDR*> headers;
  std::vector<std::uint8_t> recorded;
  // The number of deliveries that still put their buffer back in the queue; at zero or below,
  // buffers stay with the test.
  int requeue = 0;
};

void CALLBACK_Record(HWAVEIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
  auto* delivery = reinterpret_cast<Delivery*>(instance);
  // Each message is noted, open and close included, so a test can check that they come first and
  // last.
  delivery->messages.push_back(message);
  if (message != WIM_DATA) return;
  auto* header = reinterpret_cast<WAVEHDR*>(param1);
  delivery->headers.push_back(header);
  // The bytes are copied before the buffer is queued again, because from then on the input may
  // write over them.
  delivery->recorded.insert(delivery->recorded.end(), header->lpData, header->lpData + header->dwBytesRecorded);
  if (delivery->requeue-- > 0) plat::waveInAddBuffer(handle, header, sizeof(WAVEHDR));
}

class WaveInFunction : public waveintest::NullInputTest {};

TEST_F(WaveInFunction, EightBitBuffersComeBackToTheFunctionAndCanBeQueuedAgain) {
  const WAVEFORMATEX format = Pcm(11025, 8);
  Delivery delivery;
  // More than the test can use up, so both buffers keep going round until the count is set to
  // zero.
  delivery.requeue = 100;
  ASSERT_EQ(plat::waveInOpen(&delivery.handle, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&CALLBACK_Record),
                             reinterpret_cast<DWORD_PTR>(&delivery), CALLBACK_FUNCTION),
            MMSYSERR_NOERROR);
  Buffer a(1102), b(1102);
  for (Buffer* buffer : {&a, &b}) {
    ASSERT_EQ(plat::waveInPrepareHeader(delivery.handle, &buffer->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(plat::waveInAddBuffer(delivery.handle, &buffer->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  const auto fed = waveintest::Pattern(3 * 1102);
  m_backend->FeedInput(fed.data(), fed.size());
  ASSERT_EQ(plat::waveInStart(delivery.handle), MMSYSERR_NOERROR);
  m_backend->Advance(1000);  // 11,025 samples: the fed bytes, then silence
  // Ten full buffers, a and b in turn; 5 bytes are in the eleventh.
  ASSERT_EQ(delivery.headers.size(), 10u);
  // Each returned buffer goes to the end of the queue, behind the other one, so even deliveries
  // are a and odd ones are b.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(delivery.headers[i], i % 2 ? &b.header : &a.header) << i;
  ASSERT_EQ(delivery.recorded.size(), 10u * 1102);
  EXPECT_TRUE(std::equal(fed.begin(), fed.end(), delivery.recorded.begin()));
  // The three fed buffers' worth ends at 3 * 1102 = 3306.
  EXPECT_TRUE(std::all_of(delivery.recorded.begin() + 3306, delivery.recorded.end(),
                          [](std::uint8_t s) { return s == 0x80; }))
      << "past the fed bytes an 8-bit input records silence";
  // Stop returns the part-filled buffer with its bytes; the empty one stays queued.
  ASSERT_EQ(plat::waveInStop(delivery.handle), MMSYSERR_NOERROR);
  ASSERT_EQ(delivery.headers.size(), 11u);
  EXPECT_EQ(delivery.headers[10], &a.header);
  // Ten full buffers give 11,020 bytes and the part-filled one 5 more, which is one second of
  // samples.
  EXPECT_EQ(delivery.recorded.size(), 11025u);
  m_backend->Advance(1000);
  EXPECT_EQ(delivery.headers.size(), 11u) << "a stopped input records nothing";
  // The callback has queued a again after the stop, and b was still waiting, so the close is
  // refused.
  EXPECT_EQ(plat::waveInClose(delivery.handle), WAVERR_STILLPLAYING);
  // This must come before the reset: otherwise the callback would queue each returned buffer again
  // and the close would still be refused.
  delivery.requeue = 0;
  ASSERT_EQ(plat::waveInReset(delivery.handle), MMSYSERR_NOERROR);
  EXPECT_EQ(plat::waveInClose(delivery.handle), MMSYSERR_NOERROR);
  EXPECT_EQ(delivery.messages.front(), static_cast<UINT>(WIM_OPEN));
  EXPECT_EQ(delivery.messages.back(), static_cast<UINT>(WIM_CLOSE));
}

TEST_F(WaveInFunction, BuffersMustBePreparedAndHaveRoom) {
  const WAVEFORMATEX format = Pcm(11025, 8);
  HWAVEIN handle = nullptr;
  ASSERT_EQ(plat::waveInOpen(&handle, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  Buffer buffer(10);
  EXPECT_EQ(plat::waveInAddBuffer(handle, &buffer.header, sizeof(WAVEHDR)), WAVERR_UNPREPARED);
  // A size one byte short of the structure is refused, so callers must pass the full size of the
  // header.
  EXPECT_EQ(plat::waveInPrepareHeader(handle, &buffer.header, sizeof(WAVEHDR) - 1), MMSYSERR_INVALPARAM);
  EXPECT_EQ(plat::waveInPrepareHeader(handle, nullptr, sizeof(WAVEHDR)), MMSYSERR_INVALPARAM);
  ASSERT_EQ(plat::waveInPrepareHeader(handle, &buffer.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  ASSERT_EQ(plat::waveInAddBuffer(handle, &buffer.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  // A buffer may be in the queue only once; it must come back before it can be added again.
  EXPECT_EQ(plat::waveInAddBuffer(handle, &buffer.header, sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
  Buffer empty(0);
  std::uint8_t byte = 0;
  // The data pointer is valid, so the zero length alone is the reason for the refusal. Preparing
  // accepts such a buffer and only queueing rejects it.
  empty.header.lpData = reinterpret_cast<char*>(&byte);
  ASSERT_EQ(plat::waveInPrepareHeader(handle, &empty.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  EXPECT_EQ(plat::waveInAddBuffer(handle, &empty.header, sizeof(WAVEHDR)), MMSYSERR_INVALPARAM);
  // The input was never started, so the reset returns the queued buffer marked as done with no
  // bytes.
  ASSERT_EQ(plat::waveInReset(handle), MMSYSERR_NOERROR);
  EXPECT_EQ(buffer.header.dwFlags, WHDR_PREPARED | WHDR_DONE);
  EXPECT_EQ(buffer.header.dwBytesRecorded, 0u);
  EXPECT_EQ(plat::waveInClose(handle), MMSYSERR_NOERROR);
}

// One sample value before and after scaling: signed for 16 bits, and unsigned around 128 for 8
// bits.
struct GainCase {
  DWORD volume;
  WORD bits;
  int in;
  int out;
};

// The microphone's left-channel volume scales the samples: 0x7FFF of 0xFFFF halves them.
TEST_F(WaveInFunction, TheMicrophoneVolumeScalesTheSamples) {
  // An 8-bit sample is scaled by its distance from 128: 228 is 100 above, half of that is 50,
  // giving 178, and 28 becomes 78 in the same way. The left channel is the low word, so 0x0000FFFF
  // leaves 200 alone and 0xFFFF0000 gives silence, 128. For 1000 the exact product is just under
  // 500, so cutting off the fraction would give 499 and fail.
  const GainCase cases[] = {
      {0x7FFF7FFFu, 16, 1000, 500}, {0x7FFF7FFFu, 16, -20000, -10000}, {0x00000000u, 16, 12345, 0},
      {0xFFFFFFFFu, 16, -32768, -32768}, {0x7FFF7FFFu, 8, 228, 178}, {0x7FFF7FFFu, 8, 28, 78},
      {0x0000FFFFu, 8, 200, 200}, {0xFFFF0000u, 8, 200, 128},
  };
  for (const GainCase& c : cases) {
    plat::auxSetVolume(0, c.volume);
    const WAVEFORMATEX format = Pcm(10000, c.bits);
    HWAVEIN handle = nullptr;
    ASSERT_EQ(plat::waveInOpen(&handle, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // Room for ten samples, 10 or 20 bytes, which is just what 1 ms at 10,000 Hz delivers.
    Buffer buffer(c.bits / 8 * 10u);
    ASSERT_EQ(plat::waveInPrepareHeader(handle, &buffer.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(plat::waveInAddBuffer(handle, &buffer.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    std::vector<std::uint8_t> fed;
    for (int i = 0; i < 10; ++i) {
      if (c.bits == 8) {
        fed.push_back(static_cast<std::uint8_t>(c.in));
      } else {
        // Going through the unsigned type gives a negative sample its two's complement bytes, low
        // byte first: -20000 is 0xB1E0 and is fed as E0, B1.
        const auto s = static_cast<std::uint16_t>(static_cast<std::int16_t>(c.in));
        fed.push_back(static_cast<std::uint8_t>(s & 0xFF));
        fed.push_back(static_cast<std::uint8_t>(s >> 8));
      }
    }
    m_backend->FeedInput(fed.data(), fed.size());
    ASSERT_EQ(plat::waveInStart(handle), MMSYSERR_NOERROR);
    m_backend->Advance(1);  // 10 samples
    ASSERT_EQ(buffer.header.dwBytesRecorded, buffer.header.dwBufferLength);
    // Reads the last of the ten samples, so the scaling must reach the end of the buffer. In 16
    // bits it lies in bytes 18 and 19, and the cast restores its sign.
    const int got = c.bits == 8 ? buffer.data[9]
                                : static_cast<std::int16_t>(buffer.data[18] | (buffer.data[19] << 8));
    EXPECT_EQ(got, c.out) << "volume " << std::hex << c.volume << std::dec << ", " << c.bits << " bits, " << c.in;
    // The input lets go of the buffer and closes before the buffer leaves scope at the end of the
    // loop body.
    plat::waveInReset(handle);
    plat::waveInClose(handle);
  }
}

// A device lost mid-recording returns what it holds and records nothing more.
TEST_F(WaveInFunction, ALostDeviceReturnsItsBuffersWithTheBytesTheyHold) {
  const WAVEFORMATEX format = Pcm(11025, 8);
  Delivery delivery;
  ASSERT_EQ(plat::waveInOpen(&delivery.handle, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&CALLBACK_Record),
                             reinterpret_cast<DWORD_PTR>(&delivery), CALLBACK_FUNCTION),
            MMSYSERR_NOERROR);
  Buffer a(1102), b(1102), later(1102);
  for (Buffer* buffer : {&a, &b, &later})
    ASSERT_EQ(plat::waveInPrepareHeader(delivery.handle, &buffer->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  for (Buffer* buffer : {&a, &b})
    ASSERT_EQ(plat::waveInAddBuffer(delivery.handle, &buffer->header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  ASSERT_EQ(plat::waveInStart(delivery.handle), MMSYSERR_NOERROR);
  // 11,025 * 0.05 is 551.25, and only whole samples are recorded, one byte each.
  m_backend->Advance(50);  // 551 samples into a
  m_backend->LoseInputs();
  // Both buffers come back, the untouched one too, marked as done with zero bytes. With requeue at
  // zero the callback does not queue them again.
  ASSERT_EQ(delivery.headers.size(), 2u);
  EXPECT_EQ(a.header.dwBytesRecorded, 551u);
  EXPECT_EQ(b.header.dwBytesRecorded, 0u);
  EXPECT_EQ(b.header.dwFlags, WHDR_PREPARED | WHDR_DONE);
  // The lost input still accepts a buffer, but holds it unfilled until the reset returns it.
  ASSERT_EQ(plat::waveInAddBuffer(delivery.handle, &later.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  m_backend->Advance(1000);
  EXPECT_EQ(delivery.headers.size(), 2u) << "nothing more arrives";
  ASSERT_EQ(plat::waveInReset(delivery.handle), MMSYSERR_NOERROR);
  ASSERT_EQ(delivery.headers.size(), 3u);
  EXPECT_EQ(delivery.headers[2], &later.header);
  // The handle stays open after the loss and still has to be closed by its owner.
  EXPECT_EQ(plat::waveInClose(delivery.handle), MMSYSERR_NOERROR);
}

}  // namespace
