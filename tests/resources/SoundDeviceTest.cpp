/*
 * Drives the sound device and its sounds against a scripted backend that fails on demand, and
 * checks return values, message boxes and trace lines. Results for opening are queued beforehand
 * and used up in order, one for each attempt. Trace lines collect in m_errors and boxes in
 * m_boxes, so tests clear or count them before the step they examine.
 */
#include "SoundTestBench.h"

#include "resources/TraceDSResult.h"

#include <deque>

namespace {

// Stands in for the speech server and notes each microphone-off request, so a test can count how
// often the device asked for it.
class FakeSpeechServer : public TSoundSpeechServer {
 public:
  int ServerSetMicOffPass(int off) override {
    m_calls.push_back(off);
    return 0;
  }
  std::vector<int> m_calls;
};

class SoundDevice : public soundtest::SoundBench {};

TEST_F(SoundDevice, OpeningFailuresBecomeMessages) {
  const std::wstring inUse = L"Sound channel is in use by another program.";
  const std::wstring noCard = L"No sound card was found.";
  struct Case {
    std::deque<HRESULT> opens;
    bool speechServer;
    int result;
    std::wstring message;  // empty: none
    std::wstring trace;
    // Number of microphone-off requests expected. Only an opening that fails with DSERR_ALLOCATED
    // leads to a request and a second attempt; without a server the second attempt is still made.
    // The message follows the last result, and the number in the success trace is 0 for the first
    // attempt, 1 for the second.
    int micOff;
  } cases[] = {
      {{DSERR_NODRIVER}, true, 0, noCard, L"No Sound Card Installed", 0},
      {{DSERR_ALLOCATED, DSERR_ALLOCATED}, true, 0, inUse, L"DirectSound Uninitialized", 1},
      {{DSERR_ALLOCATED, DSERR_NODRIVER}, true, 0, noCard, L"No Sound Card Installed", 1},
      {{DSERR_ALLOCATED, DS_OK}, true, 1, L"", L"[1] DirectSoundCreate Success", 1},
      {{DSERR_ALLOCATED, DS_OK}, false, 1, L"", L"[1] DirectSoundCreate Success", 0},
      {{DS_OK}, true, 1, L"", L"[0] DirectSoundCreate Success", 0},
  };
  for (const auto& c : cases) {
    FakeSpeechServer server;
    m_device->SetSpeechServerSource([&]() -> TSoundSpeechServer* { return c.speechServer ? &server : nullptr; });
    m_backend->QueueOpenResults(c.opens);
    // Clearing the traces keeps a line from an earlier case from satisfying this one. The boxes
    // are not cleared, so they are compared with the count taken beforehand.
    m_errors.clear();
    const auto boxesBefore = m_boxes.Requests().size();
    EXPECT_EQ(m_device->Create(soundtest::kMainWindow), c.result) << c.trace;
    const auto boxes = m_boxes.Requests();
    if (c.message.empty()) {
      EXPECT_EQ(boxes.size(), boxesBefore) << c.trace;
    } else {
      ASSERT_EQ(boxes.size(), boxesBefore + 1) << c.trace;
      EXPECT_EQ(boxes.back().text, c.message);
    }
    EXPECT_TRUE(Traced(m_errors, c.trace)) << c.trace;
    EXPECT_EQ(static_cast<int>(server.m_calls.size()), c.micOff) << c.trace;
    EXPECT_EQ(m_device->Device() != nullptr, c.result == 1);
  }
}

TEST_F(SoundDevice, TheResultTraceNamesTheFailure) {
  TraceDSResult(L".\\Sound", 12, DS_OK);
  // S_FALSE is a success code too, so neither call leaves a trace.
  TraceDSResult(L".\\Sound", 12, S_FALSE);
  EXPECT_TRUE(m_errors.empty());
  TraceDSResult(L".\\Sound", 12, DSERR_BUFFERLOST);
  // A failure code without a known name still gives both lines, the second with nothing after
  // "Error: ".
  TraceDSResult(L".\\DirectSound", 40, static_cast<HRESULT>(0x80001234u));
  EXPECT_EQ(m_errors, (std::vector<std::wstring>{L"Failure in .\\Sound, line 12", L"Error: DSERR_BUFFERLOST",
                                                 L"Failure in .\\DirectSound, line 40", L"Error: "}));
  EXPECT_STREQ(DSResultName(DSERR_OTHERAPPHASPRIO), L"DSERR_OTHERAPPHASPRIO");
  EXPECT_STREQ(DSResultName(DSERR_NOAGGREGATION), L"DSERR_NOAGGREGATION");
}

TEST_F(SoundDevice, ALostBufferIsRestoredOnceAtPlay) {
  OpenDevice();
  TSound* sound = MakeSound(soundwaves::Tone(22050, 2.0, [](double) { return 440.0; }), 0);
  ASSERT_EQ(sound->Play(1), 1);
  Run(500);
  sound->Pause();
  // The buffers are lost while the sound is paused, so the next Play is the first to meet the
  // loss. It must return 1 all the same, and the trace cleared just before proves that the loss
  // was noticed.
  m_backend->LoseBuffers();
  m_errors.clear();
  ASSERT_EQ(sound->Play(1), 1);
  EXPECT_TRUE(Traced(m_errors, L"Error: DSERR_BUFFERLOST"));
  EXPECT_EQ(sound->GetStatus(), TSound::Playing);
}

TEST_F(SoundDevice, WithoutADeviceASoundSaysAtOnceThatItCannotPlay) {
  // Queued before the sound is made, so that no attempt to open the device can succeed first.
  m_backend->QueueOpenResults({DSERR_NODRIVER});
  TSound* sound = MakeSound(soundwaves::Tone(22050, 1.0, [](double) { return 440.0; }), TSound::Stream);
  soundtest::EventLog log;
  sound->AddListener(log.Callback(), &log);
  EXPECT_EQ(sound->Play(1), 0);
  // The listener has its Stopped event as soon as Play returns, without any Run, so a caller
  // waiting for the end of the sound is not left hanging.
  EXPECT_EQ(log.Codes(), std::vector<int>{SoundEvent::Stopped});
  EXPECT_EQ(sound->m_bReady, 0);
  EXPECT_EQ(sound->IsPlaying(), 0);
  EXPECT_TRUE(Traced(m_errors, L"TSound: Sound buffer is NULL"));
  EXPECT_EQ(m_boxes.Requests().size(), 1u);
}

}  // namespace
