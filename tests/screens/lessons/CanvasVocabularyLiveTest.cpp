// The vocabulary drill end to end with PocketSphinx on the course's model, the microphone fed from
// WAVs (tools/make-speech-fixtures.sh): the right word said is judged correct, a phrase outside the
// words wrong. The word is chosen in the list first, so that a beginner lesson's recogniser holds
// that word alone.
#include <chrono>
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
      m_backend->Advance(50);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  static std::string Fixture(const char* name) { return std::string(ORV_TEST_DATA_DIR) + "/speech/" + name; }
  // The feedback for the word the drill is on, with the answer fed to the microphone.
  std::wstring Answer(Screen& screen, const std::string& wav) {
    TSpeechRec* record = screen.GetRecordControl();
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
  // After the pause the boy; the learner says something else.
  ASSERT_TRUE(Until([&] { return screen->IsDrillPauseRunning(); }));
  m_jump += 1100;
  ASSERT_TRUE(Until([&] { return m_nextWords == 1; }));
  ASSERT_EQ(screen->GetSelectedWord()->m_strWord, L"boy");
  EXPECT_EQ(Answer(*screen, Fixture("en-us-out-purple-elephants-dance-slowly.wav")), L"SND_EX_WRONG")
      << "score " << m_lastScore;
  screen->OnORVButtonUp(Screen::kStopDrill, 0);
}

}  // namespace
