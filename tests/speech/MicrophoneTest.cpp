/*
 * Feeds microphone audio to the speech code in several ways: a WAV-backed device installed through
 * KVCaptureSource, no device at all, and SDL's disk driver. In the first three tests the capture
 * factory is set outside the server, so each of them leaves an empty factory behind for the next
 * test. With the WAV device a test calls Advance to push audio, then pumps messages until the
 * result reaches ClientLog. The SDL test uses neither server nor client and collects bytes
 * straight from the capture callback.
 */
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/PrivateProfile.h"
#include "platform/sound/SdlCaptureDevice.h"
#include "platform/sound/WavFileCaptureDevice.h"
#include "speech/KVCaptureSource.h"
#include "speech/SpeechFixture.h"

namespace {

using Microphone = SpeechTest;

TEST_F(Microphone, OwnAcquisitionHearsTheWavFedInput) {
  // The factory lambda and the test share this one device, so the test can advance the same object
  // that the server captures from.
  auto device = std::make_shared<plat::WavFileCaptureDevice>(kSpeechData + "/en-us-in-see-you-later.wav");
  ASSERT_TRUE(device->Loaded());
  KVCaptureSource::Install([device] { return device; });
  CKVSpeechServer& server = ReadyServer(L"orvalis");
  ClientLog log;
  CKVSpeechClient client(0, ClientLog::OnResult, ClientLog::OnState, &log);
  ASSERT_EQ(client.OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  ASSERT_EQ(client.SetMicOn(0), 0);
  EXPECT_EQ(server.GetMicStatus(), 1);
  ASSERT_TRUE(device->Started());
  // The phrase, then the silence that ends it.
  device->Advance(3000);
  // The assertion leaves the test on a time-out, so results[0] below is read only when it exists.
  ASSERT_TRUE(PumpUntil([&] { return !log.results.empty(); }, 20000));
  EXPECT_EQ(log.results[0].strText, L"see you later");
  EXPECT_EQ(log.results[0].strTag, L"bye");
  // Continuous mode listens again: six seconds of silence are a time-out.
  device->Advance(6000);
  ASSERT_TRUE(PumpUntil([&] { return log.results.size() > 1; }, 20000));
  EXPECT_EQ(log.results[1].strText, L"(null)");
  // The callback gets the text "(null)" for a time-out, while the client's own current result is
  // empty.
  EXPECT_EQ(client.GetCurrentResult().strText, L"");
  EXPECT_EQ(client.SetMicOff(), 0);
  EXPECT_EQ(server.GetMicStatus(), 0);
  EXPECT_FALSE(device->Started());
  plat::AsrSetCaptureFactory({});
}

TEST_F(Microphone, WithoutAnInputTheMicrophoneFailsWithABox) {
  plat::AsrSetCaptureFactory({});
  ReadyServer(L"orvalis-scripted");
  CKVSpeechClient client(0, nullptr, nullptr, nullptr);
  EXPECT_EQ(client.SetMicOn(0), 1);
  // A microphone that did not come on is off.
  EXPECT_EQ(m_server->GetMicStatus(), 0);
  EXPECT_EQ(client.SetMicOff(), 0);
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].caption, L"ServerSetMicOn");
  EXPECT_NE(m_boxes.Requests()[0].text.find(L"No audio input device"), std::wstring::npos);
}

TEST_F(Microphone, MicrophoneStatusTable) {
  CKVSpeechServer& server = ReadyServer();
  auto device = std::make_shared<plat::WavFileCaptureDevice>(kSpeechData + "/silence.wav");
  KVCaptureSource::Install([device] { return device; });
  struct Step {
    int (*call)(CKVSpeechServer&);
    int status;
  };
  // The rows form one sequence, each starting from the status the row before it left. Status 1 is
  // the server's own acquisition and 4 is wave input. ServerSetMicOn(0) at status 4 leaves it at
  // 4, and both off calls lead to 0 from either mode. Repeating a call still answers 0.
  const Step steps[] = {
      {[](CKVSpeechServer& s) { return s.ServerSetMicOff(); }, 0},
      {[](CKVSpeechServer& s) { return s.ServerSetMicOffWave(); }, 0},
      {[](CKVSpeechServer& s) { return s.ServerSetMicOn(0); }, 1},
      {[](CKVSpeechServer& s) { return s.ServerSetMicOn(0); }, 1},
      {[](CKVSpeechServer& s) { return s.ServerSetMicOnWave(); }, 4},
      {[](CKVSpeechServer& s) { return s.ServerSetMicOnWave(); }, 4},
      {[](CKVSpeechServer& s) { return s.ServerSetMicOn(0); }, 4},
      {[](CKVSpeechServer& s) { return s.ServerSetMicOff(); }, 0},
      {[](CKVSpeechServer& s) { return s.ServerSetMicOn(1); }, 1},
      {[](CKVSpeechServer& s) { return s.ServerSetMicOnWave(); }, 4},
      {[](CKVSpeechServer& s) { return s.ServerSetMicOffWave(); }, 0},
  };
  int index = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(step.call(server), 0) << "step " << index;
    EXPECT_EQ(server.GetMicStatus(), step.status) << "step " << index;
    ++index;
  }
  EXPECT_EQ(m_boxes.Count(), 0u);
  plat::AsrSetCaptureFactory({});
}

TEST_F(Microphone, SdlCaptureReadsTheDiskDriversInputFile) {
  // SDL's file-reading driver: raw native 16-bit samples.
  const auto raw = m_temp / "input.raw";
  std::vector<std::int16_t> samples(16000);
  // A sawtooth from -1000 to 999: i = 0 gives -1000, i = 1 gives -963, and i = 55 wraps (2035 %
  // 2000 = 35) to -965.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i * 37) % 2000 - 1000);
  WriteFile(raw, std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2));
  // SDL picks its driver from the environment when audio is initialised, so the variables are set
  // before the device exists.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILEIN", raw.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  plat::SdlCaptureDevice device;
  // SDL delivers captured audio on its own thread, so the callback and the polling loop share got
  // under this lock.
  std::mutex mutex;
  std::vector<std::uint8_t> got;
  // PCM, mono, 16000 Hz, 16 bits: two bytes a sample give the 32000 bytes a second.
  WAVEFORMATEX format{1, 1, 16000, 32000, 2, 16, 0};
  ASSERT_TRUE(device.Start(format, [&](const void* data, std::size_t bytes) {
    const std::lock_guard lock(mutex);
    const auto* p = static_cast<const std::uint8_t*>(data);
    got.insert(got.end(), p, p + bytes);
  }));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    {
      const std::lock_guard lock(mutex);
      // 8000 bytes are 4000 samples, a quarter of a second. The inner block frees the lock before
      // the sleep, so the callback can append meanwhile.
      if (got.size() >= 8000) break;
    }
    ASSERT_LT(std::chrono::steady_clock::now(), end);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The comparison below reads got without the lock, so capture is stopped first.
  device.Stop();
  EXPECT_EQ(std::memcmp(got.data(), samples.data(), 8000), 0);
}

}  // namespace
