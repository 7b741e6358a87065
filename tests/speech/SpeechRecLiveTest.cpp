#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "speech/SpeechFixture.h"
#include "speech/TSpeechRec.h"
#include "framework/WinApp.h"

namespace {

// The parent of the control: keeps each score it is sent.
class ScoreHost : public plat::CWnd {
 public:
  std::vector<std::pair<int, std::wstring>> scores;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == MSG_RECOBJ_SCORE)
      scores.emplace_back(static_cast<int>(wParam), lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

class SpeechRecLive : public SpeechTest {
 public:
  void SetUp() override {
    SpeechTest::SetUp();
    setenv("ORV_HOME", m_temp.c_str(), 1);
    m_backend = std::make_shared<plat::NullAudioBackend>();
    plat::SetAudioBackend(m_backend);
  }
  void TearDown() override {
    m_server.reset();
    plat::SetAudioBackend(nullptr);
    unsetenv("ORV_HOME");
    SpeechTest::TearDown();
  }
  // Records the fixture said into the WAV-fed microphone; the best score the parent was sent.
  int Score(const std::string& fixture, const std::wstring& expected) {
    ScoreHost host;
    const wchar_t* cls = plat::AfxRegisterWndClass(0);
    EXPECT_TRUE(host.CreateEx(0, cls, L"host", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    int best = -1;
    {
      TSpeechRec rec;
      const RECT rc{0, 0, 140, 56};
      EXPECT_TRUE(rec.CreateRecWindow(&host, 0, &rc));
      EXPECT_EQ(rec.OpenRecognizer(L"BasicVocab", 0), 0);
      rec.SetPhrase(expected);
      rec.SetDuration(8000);
      EXPECT_TRUE(m_backend->FeedInputWav(kSpeechData + "/" + fixture));
      rec.StartRecording(0);
      EXPECT_TRUE(rec.IsRecording());
      EXPECT_EQ(m_server->GetMicStatus(), 5);
      for (int ms = 0; ms < 6000 && host.scores.empty(); ms += 50) {
        m_backend->Advance(50);
        PumpUntil([] { return true; }, 10);
        plat::RunUntilIdle();
      }
      PumpUntil([&] { return !host.scores.empty(); }, 20000);
      for (const auto& [score, text] : host.scores) best = std::max(best, score);
      if (rec.IsRecording()) rec.StopRecording(0);
      EXPECT_EQ(m_server->GetMicStatus(), 0);
    }
    host.DestroyWindow();
    return best;
  }
  std::shared_ptr<plat::NullAudioBackend> m_backend;
};

TEST_F(SpeechRecLive, TheExpectedPhraseScoresAndAnotherDoesNot) {
  ReadyServer(L"orvalis");
  const int expected = Score("en-us-in-good-morning.wav", L"good morning");
  const int other = Score("en-us-in-good-morning.wav", L"thank you");
  EXPECT_GE(expected, 35);
  EXPECT_LT(other, 35);
  // The phrase for outside tools, as UTF-16 without a mark, and the recording, completed.
  const std::filesystem::path folder = plat::ToHostPath(UserDataFolder());
  std::ifstream text(folder / "current.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("t\0h\0a\0n\0k\0 \0y\0o\0u\0", 18));
  std::ifstream wave(folder / "UsrVoice.wav", std::ios::binary);
  const std::string recording((std::istreambuf_iterator<char>(wave)), std::istreambuf_iterator<char>());
  ASSERT_GT(recording.size(), 44u + 16000);
  std::uint32_t riff = 0;
  std::memcpy(&riff, recording.data() + 4, 4);
  EXPECT_EQ(riff, recording.size());
}

}  // namespace
