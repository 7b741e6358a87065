// The vocabulary drill end to end with PocketSphinx on the course's model, the microphone fed from
// WAVs (tools/make-speech-fixtures.sh): the right word said is judged correct, a phrase outside the
// words wrong; each recording kept is as long as the time recorded. The word is chosen in the list
// first, so that a beginner lesson's recogniser holds that word alone.
#include <chrono>
#include <fstream>
#include <thread>

#include "LessonScreensFixture.h"
#include "data/CDATACVocabulary.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "screens/lessons/vocabulary/CanvasVocabulary.h"
#include "screens/lessons/vocabulary/VocabularyListBox.h"
#include "speech/TSpeechRec.h"

namespace {

using Screen = CCanvasVocabulary;

class CanvasVocabularyLiveTest : public lessontest::LessonScreensFixture {
 protected:
  void SetUp() override {
    plat::SetAudioBackend(m_backend);
    lessontest::LessonScreensFixture::SetUp();
    if (HasFatalFailure()) return;
    m_start = std::chrono::steady_clock::now();
    plat::SetMessageClock([this] {
      const auto real =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
      return static_cast<DWORD>(100000 + real.count()) + m_jump;
    });
    plat::SetWindowProcHook([this](const plat::MSG& msg) {
      if (msg.message == Screen::WM_NEXT_WORD) ++m_nextWords;
      if (msg.message == MSG_RECOBJ_SCORE) m_lastScore = static_cast<int>(msg.wParam);
    });
  }
  void TearDown() override {
    plat::SetWindowProcHook({});
    plat::SetMessageClock({});
    lessontest::LessonScreensFixture::TearDown();
    plat::SetAudioBackend(nullptr);
  }
  bool UsesScriptedRecogniser() const override { return false; }
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      Settle();
      if (done()) return true;
      if (m_watched && m_watched->IsRecording()) m_recordedMs += 50;
      m_backend->Advance(50);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  // The learner's recording (16 kHz, 16-bit mono) holds the time the record control recorded: whole
  // input buffers of 2,200 samples (137.5 ms), so up to one buffer less, and one step of the test's
  // audio clock either way. Its data chunk is the rest of the file.
  void ExpectRecordingAsLongAsRecorded(Screen& screen) {
    std::ifstream in(plat::ToHostPath(screen.GetRecordControl()->GetRecordFile()), std::ios::binary);
    ASSERT_TRUE(in.good());
    unsigned char h[44] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    ASSERT_EQ(in.gcount(), 44);
    ASSERT_EQ(std::string(reinterpret_cast<char*>(h + 36), 4), "data");
    const long long dataBytes = h[40] | h[41] << 8 | h[42] << 16 | static_cast<long long>(h[43]) << 24;
    in.seekg(0, std::ios::end);
    EXPECT_EQ(static_cast<long long>(in.tellg()), 44 + dataBytes);
    const long long recordedMs = dataBytes / 32;
    EXPECT_GT(m_recordedMs, 0u);
    const long long heard = static_cast<long long>(m_recordedMs);
    EXPECT_LE(recordedMs, heard + 50) << m_recordedMs << " ms were recorded";
    EXPECT_GE(recordedMs, heard - 138 - 50) << m_recordedMs << " ms were recorded";
  }
  static std::string Fixture(const char* name) { return std::string(ORV_TEST_DATA_DIR) + "/speech/" + name; }
  // The feedback for the word the drill is on, with the answer fed to the microphone.
  std::wstring Answer(Screen& screen, const std::string& wav) {
    TSpeechRec* record = screen.GetRecordControl();
    m_watched = record;
    m_recordedMs = 0;
    if (!Until([&] { return record->IsRecording() != 0; })) return L"(no recording)";
    const std::wstring before = screen.GetFeedbackSoundName();
    m_lastScore = -1;
    EXPECT_TRUE(m_backend->FeedInputWav(wav));
    Until([&] { return !record->IsRecording(); });
    Until([&] { return m_lastScore >= 0; });
    Settle();
    return m_lastScore >= 0 ? screen.GetFeedbackSoundName() : L"(no score after " + before + L")";
  }
  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  std::chrono::steady_clock::time_point m_start;
  DWORD m_jump = 0;
  int m_nextWords = 0;
  int m_lastScore = -1;
  TSpeechRec* m_watched = nullptr;
  DWORD m_recordedMs = 0;
};

TEST_F(CanvasVocabularyLiveTest, RightWordIsCorrectAndAPhraseOutsideIsWrong) {
  Navigate(lessontest::kPlainScreen);
  ASSERT_TRUE(Frame()->OpenChapter(L"01", TRUE));
  Navigate(508, Screen::kExpressionsView);
  auto* screen = dynamic_cast<Screen*>(Current());
  ASSERT_NE(screen, nullptr);
  screen->GetWordList()->SetCurSel(1);
  screen->PostMessage(WM_WORD_LIST_CHANGED, 0, 0);
  Settle();
  ASSERT_EQ(screen->GetSelectedWord()->m_strWord, L"name");
  screen->OnORVButtonUp(Screen::kStartDrill, 0);
  EXPECT_EQ(Answer(*screen, Fixture("en-us-lesson-the-name.wav")), L"SND_EX_CORRECT") << "score " << m_lastScore;
  ExpectRecordingAsLongAsRecorded(*screen);
  // After the pause the boy; the learner says something else.
  ASSERT_TRUE(Until([&] { return screen->IsDrillPauseRunning(); }));
  m_jump += 1100;
  ASSERT_TRUE(Until([&] { return m_nextWords == 1; }));
  ASSERT_EQ(screen->GetSelectedWord()->m_strWord, L"boy");
  EXPECT_EQ(Answer(*screen, Fixture("en-us-out-purple-elephants-dance-slowly.wav")), L"SND_EX_WRONG")
      << "score " << m_lastScore;
  ExpectRecordingAsLongAsRecorded(*screen);
  screen->OnORVButtonUp(Screen::kStopDrill, 0);
}

}  // namespace
