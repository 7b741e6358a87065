// See it say it on chapter 03's pictures under a small host in the course program: the
// recogniser's results handed to the dialog's speech client as the server hands them (an N-best
// record), the window timers on a clock of the test's, the microphone fed from a silent file.
// Right and listed wrong answers, N-best alternatives, the confidence limit, the "stop hit"
// state, the listening time-out, one verdict a picture, the last picture ending at once, the
// stored result read back after signing in again, no-score and host-driven runs, and a chapter
// without pictures.
#include <memory>
#include <string>
#include <vector>

#include "ExerciseTestHost.h"
#include "app/lessons/scores/ScoreStore.h"
#include "exercises/CExSeeItSayIt.h"
#include "exercises/ExerciseDialogFactory.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/CAnimation.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TProgressBar.h"
#include "platform/sound/WavFileCaptureDevice.h"
#include "platform/speech/AsrApi.h"
#include "platform/window/MessageApi.h"
#include "screens/AppScreenFixture.h"
#include "speech/CKVSpeechClient.h"
#include "speech/KVCaptureSource.h"

namespace {

// The sample's activity 12: pictures of street, train, ticket and bridge, the right answer of
// each being its own word.
constexpr int kPictures = 4;

struct Heard {
  std::string text;
  WORD score;
};

class SeeItSayItTest : public screens::AppScreenFixture {
 protected:
  void SetUp() override {
    AppScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    auto device = std::make_shared<plat::WavFileCaptureDevice>(ORV_TEST_DATA_DIR "/speech/silence.wav");
    ASSERT_TRUE(device->Loaded());
    KVCaptureSource::Install([device] { return device; });
    SignIn(L"Tess");
    ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
    m_now = plat::MessageClockNow();
    plat::SetMessageClock([this] { return m_now; });
    m_pHost = std::make_unique<extest::ExerciseTestHost>(Frame());
  }
  void TearDown() override {
    m_pDialog.reset();
    m_pHost.reset();
    plat::SetMessageClock({});
    KVCaptureSource::Install();
    AppScreenFixture::TearDown();
  }
  CExSeeItSayIt& Open(int hostDriven = 0, int noScore = 0) {
    m_pDialog = std::make_unique<CExSeeItSayIt>(m_pHost.get(), hostDriven, noScore);
    EXPECT_TRUE(m_pDialog->Create(CExSeeItSayIt::kTemplate, &m_pHost->m_window));
    m_pDialog->ShowWindow(SW_SHOW);
    Settle();
    return *m_pDialog;
  }
  void Wait(DWORD ms) {
    m_now += ms;
    Settle();
  }
  // Presses Record; true when the dialog listens.
  bool Record() {
    m_pDialog->OnExerciseCommand(CExSeeItSayIt::kRecord, 0);
    Settle();
    return m_pDialog->GetListener().IsListening();
  }
  // The recogniser's N-best result for the dialog's client, the first entry the best.
  void Hear(const std::vector<Heard>& entries) {
    CKVSpeechClient* client = m_pDialog->GetListener().GetClient();
    ASSERT_NE(client, nullptr);
    std::string texts;
    std::vector<WORD> scores;
    std::vector<DWORD> contexts;
    for (const Heard& entry : entries) {
      texts += entry.text;
      texts += '\0';
      scores.push_back(entry.score);
      contexts.push_back(1);
    }
    const plat::AsrNBest record{static_cast<WORD>(entries.size()), contexts.data(), texts.c_str(), scores.data()};
    client->OnResults(&record);
    Settle();
  }
  // The phrase of the current picture's right answer ("the street" for the street), and the
  // rows showing it and another answer.
  std::string RightPhrase() const {
    const QuestionGroup& group = m_pDialog->GetQuestions().GetGroup(m_pDialog->GetCurrentQuestion());
    return "the " + plat::ToAnsi(group.m_strWord);
  }
  int RowOf(const std::string& phrase) const {
    for (int row = 0; row < CExSeeItSayIt::kRows; ++row) {
      const TEdit* text = m_pDialog->GetRowText(row);
      if (text && text->IsWindowVisible() && plat::ToAnsi(text->GetWindowText()) == phrase) return row;
    }
    return -1;
  }
  std::string WrongPhrase() const {
    const std::string right = RightPhrase();
    for (int row = 0; row < CExSeeItSayIt::kRows; ++row) {
      const TEdit* text = m_pDialog->GetRowText(row);
      if (text && text->IsWindowVisible() && plat::ToAnsi(text->GetWindowText()) != right)
        return plat::ToAnsi(text->GetWindowText());
    }
    return {};
  }
  int MarkFrame(int row) const {
    const CAnimation* mark = m_pDialog->GetRowMark(row);
    return mark && mark->IsWindowVisible() ? mark->GetCurrentFrame() : -1;
  }
  std::wstring Message() const { return m_pDialog->GetMessageText()->GetWindowText(); }
  static int Stored(int* total = nullptr) {
    int score = -1;
    int sum = -1;
    if (!GetExerciseScore(L"03", 8, 28, 0, &score, &sum)) return -1;
    if (total) *total = sum;
    return score;
  }

  DWORD m_now = 0;
  std::unique_ptr<extest::ExerciseTestHost> m_pHost;
  std::unique_ptr<CExSeeItSayIt> m_pDialog;
};

TEST_F(SeeItSayItTest, SpokenAnswersAreJudgedByTextAlternativeAndConfidence) {
  struct Case {
    const char* name;
    bool right;               // the right answer said (else a listed wrong one)
    bool asAlternative;       // only the second N-best entry names it
    WORD score;
    int frame;                // the row's mark (0 right, 1 wrong); -1 for no verdict (try again)
  };
  const Case cases[] = {
      {"right", true, false, 9000, 0},
      {"listed wrong", false, false, 9000, 1},
      {"right only among the alternatives", true, true, 4000, 0},
      {"confidence 31", true, false, 3100, 0},
      {"confidence 30.99", true, false, 3099, -1},
      {"alternative at confidence 30", true, true, 3000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExSeeItSayIt& dialog = Open();
    ASSERT_EQ(dialog.GetQuestionCount(), kPictures);
    ASSERT_TRUE(Record());
    EXPECT_FALSE(dialog.IsRecordEnabled()) << "no second recording while listening";
    const std::string phrase = c.right ? RightPhrase() : WrongPhrase();
    const int row = RowOf(phrase);
    ASSERT_GE(row, 0);
    if (c.asAlternative) {
      Hear({{"hello", 9000}, {phrase, c.score}});
    } else {
      Hear({{phrase, c.score}});
    }
    EXPECT_EQ(MarkFrame(row) >= 0, c.frame >= 0) << "the row's mark shows with a verdict";
    if (c.frame < 0) {
      EXPECT_EQ(Message(), GetAppString(L"Exercise_Please_Try_Again"));
      EXPECT_TRUE(dialog.IsRecordEnabled()) << "the same picture can be said again";
      EXPECT_EQ(dialog.GetCurrentQuestion(), 0);
      Wait(1500);
      EXPECT_EQ(dialog.GetCurrentQuestion(), 0);
    } else {
      EXPECT_EQ(dialog.GetCorrectCount(), c.frame == 0 ? 1 : 0);
      EXPECT_FALSE(dialog.IsRecordEnabled());
      Wait(1499);
      EXPECT_EQ(dialog.GetCurrentQuestion(), 0);
      Wait(1);
      EXPECT_EQ(dialog.GetCurrentQuestion(), 1) << "the next picture 1500 ms after the verdict";
    }
    m_pDialog->DestroyWindow();
    m_pDialog.reset();
  }
}

TEST_F(SeeItSayItTest, OneVerdictCountsPerPictureShown) {
  CExSeeItSayIt& dialog = Open();
  ASSERT_TRUE(Record());
  const std::string phrase = RightPhrase();
  Hear({{phrase, 9000}});
  ASSERT_EQ(dialog.GetCorrectCount(), 1);
  // A second answer inside the 1500 ms: Record stays off and a late result is dropped.
  EXPECT_FALSE(dialog.IsRecordEnabled());
  dialog.OnExerciseCommand(CExSeeItSayIt::kRecord, 0);
  Settle();
  dialog.PostMessage(SpokenAnswerListener::kVerdict, static_cast<WPARAM>(RowOf(phrase)), 0);
  Settle();
  EXPECT_EQ(dialog.GetCorrectCount(), 1);
  Wait(1500);
  EXPECT_EQ(dialog.GetCurrentQuestion(), 1);
  EXPECT_TRUE(dialog.IsRecordEnabled());
}

TEST_F(SeeItSayItTest, StopHitAndSilenceLeaveThePictureToBeSaidAgain) {
  CExSeeItSayIt& dialog = Open();
  ASSERT_TRUE(Record());
  dialog.GetListener().GetClient()->OnState(SpokenAnswerListener::kStopHitState, 0);
  Settle();
  EXPECT_EQ(Message(), GetAppString(L"Exercise_Please_Try_Again"));
  EXPECT_TRUE(dialog.IsRecordEnabled());
  EXPECT_FALSE(dialog.GetListener().IsListening());

  // Five seconds without a result end the listen without a verdict.
  ASSERT_TRUE(Record());
  EXPECT_TRUE(Message().empty()) << "recording clears the message";
  m_now += 2500;
  dialog.GetListener().OnTick();
  EXPECT_EQ(dialog.GetProgress()->GetPos(), 50);
  EXPECT_TRUE(dialog.GetListener().IsListening());
  m_now += 2500;
  dialog.GetListener().OnTick();
  EXPECT_FALSE(dialog.GetListener().IsListening());
  EXPECT_TRUE(dialog.IsRecordEnabled());
  EXPECT_EQ(dialog.GetCorrectCount(), 0);
  EXPECT_EQ(dialog.GetCurrentQuestion(), 0);
  for (int row = 0; row < CExSeeItSayIt::kRows; ++row) EXPECT_EQ(MarkFrame(row), -1);
}

TEST_F(SeeItSayItTest, TheLastPictureEndsAtOnceAndTheResultIsStored) {
  CExSeeItSayIt& dialog = Open();
  // Right, right, wrong, then right on the last picture: 3 of 4.
  const bool right[kPictures] = {true, true, false, true};
  for (int i = 0; i < kPictures; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(dialog.GetCurrentQuestion(), i);
    EXPECT_EQ(dialog.GetCounterText()->GetWindowText(),
              std::to_wstring(i + 1) + L" " + GetAppString(L"Exercise_Of") + L" 4");
    ASSERT_TRUE(Record());
    Hear({{right[i] ? RightPhrase() : WrongPhrase(), 9000}});
    if (i < kPictures - 1) Wait(1500);
  }
  EXPECT_TRUE(dialog.IsFinished()) << "no wait after the last verdict";
  EXPECT_TRUE(dialog.GetScoreText()->IsWindowVisible());
  EXPECT_EQ(dialog.GetScoreText()->GetWindowText(), GetAppString(L"Exercise_Score") + L": 75 %");
  int total = 0;
  EXPECT_EQ(Stored(&total), 3);
  EXPECT_EQ(total, 4);
  m_pDialog->DestroyWindow();
  m_pDialog.reset();
  SignIn(L"Tess");
  EXPECT_EQ(Stored(&total), 3) << "read back from the learner's file";
}

TEST_F(SeeItSayItTest, SkippedPicturesCountAsWrongAndNoScoreStoresNothing) {
  CExSeeItSayIt& dialog = Open(0, 1);
  for (int i = 0; i < kPictures; ++i) dialog.OnExerciseCommand(CExSeeItSayIt::kNext, 0);
  Settle();
  EXPECT_TRUE(dialog.IsFinished());
  EXPECT_FALSE(dialog.GetScoreText()->IsWindowVisible());
  EXPECT_EQ(Stored(), -1);
  dialog.OnExerciseCommand(CExSeeItSayIt::kNext, 0);  // past the end: nothing more
  EXPECT_EQ(Stored(), -1);
}

TEST_F(SeeItSayItTest, HostDrivenRunsAskTheSmallerCountAndReportOnce) {
  m_pHost->m_iRequested = 99;
  CExSeeItSayIt& dialog = Open(1, 0);
  EXPECT_EQ(dialog.GetQuestionCount(), kPictures) << "never more pictures than there are";
  EXPECT_FALSE(dialog.GetRowSound(0)->IsWindowVisible()) << "no sound buttons";
  for (int i = 0; i < kPictures; ++i) {
    ASSERT_TRUE(Record());
    Hear({{RightPhrase(), 9000}});
    Wait(1500);
  }
  EXPECT_TRUE(dialog.IsFinished());
  ASSERT_EQ(m_pHost->m_window.m_arrFinished.size(), 1u);
  EXPECT_EQ(m_pHost->m_window.m_arrFinished[0], CExerciseDlg::kFinished);
  EXPECT_EQ(m_pHost->m_iTotal, kPictures);
  dialog.OnExerciseCommand(CExSeeItSayIt::kNext, 0);
  Settle();
  EXPECT_EQ(m_pHost->m_iAdds, 1) << "the right answers go to the host once";
  EXPECT_EQ(Stored(), -1) << "the host keeps the result";

  m_pHost->m_iRequested = 2;
  CExSeeItSayIt& shorter = Open(1, 0);
  EXPECT_EQ(shorter.GetQuestionCount(), 2);
  shorter.OnExerciseCommand(CExSeeItSayIt::kNext, 0);
  shorter.OnExerciseCommand(CExSeeItSayIt::kNext, 0);
  Settle();
  EXPECT_TRUE(shorter.IsFinished());
}

TEST_F(SeeItSayItTest, AChapterWithoutPicturesEndsAtNextWithoutDividing) {
  ASSERT_TRUE(Frame()->OpenChapter(L"02", TRUE));
  CExSeeItSayIt& dialog = Open();
  EXPECT_EQ(dialog.GetQuestionCount(), 0);
  EXPECT_FALSE(dialog.IsRecordEnabled());
  dialog.OnExerciseCommand(CExSeeItSayIt::kRecord, 0);
  dialog.OnExerciseCommand(CExSeeItSayIt::kNext, 0);
  Settle();
  EXPECT_TRUE(dialog.IsFinished());
  EXPECT_EQ(dialog.GetScoreText()->GetWindowText(), GetAppString(L"Exercise_Score") + L": 0 %");
  int score = -1;
  int total = -1;
  EXPECT_FALSE(GetExerciseScore(L"02", 8, 28, 0, &score, &total));
}

TEST_F(SeeItSayItTest, ThePlayerMakesTheDialogByType) {
  auto dialog = CreateExerciseDialog(28, m_pHost.get(), 0, 0);
  ASSERT_NE(dynamic_cast<CExSeeItSayIt*>(dialog.get()), nullptr);
  EXPECT_EQ(dialog->GetExerciseType(), 28);
  EXPECT_EQ(CreateExerciseDialog(30, m_pHost.get(), 0, 0), nullptr) << "not one of these dialogs";
  EXPECT_EQ(CreateExerciseDialog(0, m_pHost.get(), 0, 0), nullptr);
}

}  // namespace
