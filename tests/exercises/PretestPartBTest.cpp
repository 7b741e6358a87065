// The pretest's spoken part on chapter 03's pictures (activity 12: street, train, ticket and
// bridge) under a small host in the course program: the recogniser's N-best results handed to
// the dialog's speech client as the server hands them, the window timers on a clock of the
// test's, the microphone fed from a silent file. The chapter's vocabulary grammar is given the
// context variants the part listens in (the chapter's words are all of kind 1: context "a").
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ExerciseTestHost.h"
#include "exercises/CPretestBDlg.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/CAnimation.h"
#include "framework/controls/TEdit.h"
#include "platform/sound/WavFileCaptureDevice.h"
#include "platform/speech/AsrApi.h"
#include "platform/window/MessageApi.h"
#include "screens/AppScreenFixture.h"
#include "speech/CKVSpeechClient.h"
#include "speech/KVCaptureSource.h"

namespace {

// Handed to the host as the requested count. The counter runs over the whole pretest, so this
// part's questions take the last numbers, 12 - 4 + 1 = 9 up to 12.
constexpr int kTotal = 12;
constexpr int kPartQuestions = 4;

// One N-best entry: the phrase in ANSI, as the record carries it, and its confidence. The cases
// below place the limit between 3000, which is refused, and 3100, which gives a verdict.
struct Heard {
  std::string text;
  WORD score;
};

class PretestPartBTest : public screens::AppScreenFixture {
 protected:
  void SetUp() override {
    AppScreenFixture::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the
    // set-up would go on after the failure.
    if (HasFatalFailure()) return;
    auto device = std::make_shared<plat::WavFileCaptureDevice>(ORV_TEST_DATA_DIR "/speech/silence.wav");
    ASSERT_TRUE(device->Loaded());
    // The lambda keeps its own shared pointer, so the device outlives this function. It has to be
    // installed before a test presses Record.
    KVCaptureSource::Install([device] { return device; });
    SignIn(L"Tess");
    ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
    m_now = plat::MessageClockNow();
    // Timers now see time pass only when m_now changes. The lambda points into this fixture, so
    // TearDown must clear it before the fixture is gone.
    plat::SetMessageClock([this] { return m_now; });
    m_pHost = std::make_unique<extest::ExerciseTestHost>(Frame());
    m_pHost->m_iRequested = kTotal;
  }
  // The dialog goes before the host, because it was given the host's pointer and was created under
  // the host's window.
  void TearDown() override {
    m_pDialog.reset();
    m_pHost.reset();
    plat::SetMessageClock({});
    KVCaptureSource::Install();
    AppScreenFixture::TearDown();
  }
  // The chapter's vocabulary grammar copied to the speech database as its variant with that
  // suffix; false without the grammar.
  bool AddContext(const std::string& suffix) {
    namespace fs = std::filesystem;
    const std::string program = m_home / "program";
    for (const auto& entry : fs::recursive_directory_iterator(program)) {
      // The whole file name has to match, so a variant such as EN03VCBNa.bnf is never taken as the
      // source.
      if (entry.path().filename() != "EN03VCBN.bnf") continue;
      const fs::path variant = fs::path(program) / "Data" / "Speech" / "orvalis" / ("EN03VCBN" + suffix + ".bnf");
      fs::copy_file(entry.path(), variant, fs::copy_options::overwrite_existing);
      // The copy adds a file under the tree being walked, and the iterator doesn't specify whether
      // it would show up, so the walk ends here.
      return true;
    }
    return false;
  }
  // Uses EXPECT for Create because ASSERT returns without a value, which a method returning a
  // reference can't do. Settle runs the waiting messages, so tests see the dialog after its
  // start-up work.
  CPretestBDlg& Open() {
    m_pDialog = std::make_unique<CPretestBDlg>(m_pHost.get());
    EXPECT_TRUE(m_pDialog->Create(CPretestBDlg::kTemplate, &m_pHost->m_window));
    m_pDialog->ShowWindow(SW_SHOW);
    Settle();
    return *m_pDialog;
  }
  // Moves the clock in one jump and then lets the due timers fire, so Wait(1499) followed by
  // Wait(1) tests a 1500 ms timer to the millisecond.
  void Wait(DWORD ms) {
    m_now += ms;
    Settle();
  }
  // Sends the command straight to the dialog instead of clicking the button, so it gets there even
  // while Record is disabled. The result says whether a listen is running afterwards.
  bool Record() {
    m_pDialog->OnExerciseCommand(CPretestBDlg::kRecord, 0);
    Settle();
    return m_pDialog->GetListener().IsListening();
  }
  // Needs a client, so a successful Record must come first. The texts are packed end to end, each
  // closed by a null: "hello" and "the street" make 6 + 11 = 17 bytes.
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
    // The record only borrows the buffers of the three locals, so they must stay unchanged until
    // OnResults returns.
    const plat::AsrNBest record{static_cast<WORD>(entries.size()), contexts.data(), texts.c_str(), scores.data()};
    client->OnResults(&record);
    Settle();
  }
  // The right answer of the picture shown is its own word with its article ("the street").
  std::string RightPhrase() const {
    // Follows the question shown at the moment of the call, so the phrase has to be fetched before
    // the dialog moves on.
    const QuestionGroup& group = m_pDialog->GetQuestions().GetGroup(m_pDialog->GetCurrentQuestion());
    return "the " + plat::ToAnsi(group.m_strWord);
  }
  int RowOf(const std::string& phrase) const {
    for (int row = 0; row < CPretestBDlg::kRows; ++row) {
      const TEdit* text = m_pDialog->GetRow(row);
      if (text && text->IsWindowVisible() && plat::ToAnsi(text->GetWindowText()) == phrase) return row;
    }
    return -1;
  }
  // Takes the first visible row that isn't the right answer, so the phrase is one the dialog lists
  // and can judge as wrong. Empty when no such row is shown.
  std::string WrongPhrase() const {
    const std::string right = RightPhrase();
    for (int row = 0; row < CPretestBDlg::kRows; ++row) {
      const TEdit* text = m_pDialog->GetRow(row);
      if (text && text->IsWindowVisible() && plat::ToAnsi(text->GetWindowText()) != right)
        return plat::ToAnsi(text->GetWindowText());
    }
    return {};
  }
  // Gives 0 for a right mark and 1 for a wrong one; -1 covers both a missing mark and a hidden
  // one.
  int MarkFrame(int row) const {
    const CAnimation* mark = m_pDialog->GetRowMark(row);
    return mark && mark->IsWindowVisible() ? mark->GetCurrentFrame() : -1;
  }
  std::wstring Message() const { return m_pDialog->GetMessage()->GetWindowText(); }
  std::wstring Counter() const { return m_pDialog->GetCounter()->GetWindowText(); }

  DWORD m_now = 0;
  std::unique_ptr<extest::ExerciseTestHost> m_pHost;
  std::unique_ptr<CPretestBDlg> m_pDialog;
};

TEST_F(PretestPartBTest, SpokenAnswersAreJudgedByTextAlternativeAndConfidence) {
  ASSERT_TRUE(AddContext("a"));
  struct Case {
    const char* name;
    bool right;
    bool asAlternative;
    WORD score;
    int frame;  // -1: no verdict, try again
  };
  const Case cases[] = {
      {"right", true, false, 9000, 0},
      {"listed wrong", false, false, 9000, 1},
      {"right only among the alternatives", true, true, 4000, 0},
      {"confidence 3100", true, false, 3100, 0},
      {"confidence 3000", true, false, 3000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPretestBDlg& dialog = Open();
    ASSERT_EQ(dialog.GetQuestions().GetCount(), kPartQuestions);
    // Four questions of twelve in all: the first is question 9.
    EXPECT_EQ(Counter(), L"Question 9 of 12");
    ASSERT_TRUE(Record());
    EXPECT_EQ(dialog.GetListener().GetClient()->GetContextName(), L"EN03VCBNa");
    EXPECT_FALSE(dialog.IsRecordEnabled());
    EXPECT_FALSE(dialog.IsNextEnabled());
    const std::string phrase = c.right ? RightPhrase() : WrongPhrase();
    const int row = RowOf(phrase);
    ASSERT_GE(row, 0);
    if (c.asAlternative) {
      // The best entry matches no row, so the verdict has to come from the second one, at 4000.
      Hear({{"hello", 9000}, {phrase, c.score}});
    } else {
      Hear({{phrase, c.score}});
    }
    EXPECT_EQ(MarkFrame(row), c.frame);
    if (c.frame < 0) {
      EXPECT_EQ(Message(), GetAppString(L"Exercise_Please_Try_Again"));
      EXPECT_TRUE(dialog.IsRecordEnabled());
      // A refused answer must not start the timer that moves on: after the full 1500 ms the first
      // question is still there.
      Wait(1500);
      EXPECT_EQ(dialog.GetCurrentQuestion(), 0);
    } else {
      EXPECT_EQ(dialog.GetCorrectCount(), c.frame == 0 ? 1 : 0);
      Wait(1499);
      EXPECT_EQ(dialog.GetCurrentQuestion(), 0);
      Wait(1);
      EXPECT_EQ(dialog.GetCurrentQuestion(), 1);
      EXPECT_EQ(Counter(), L"Question 10 of 12");
    }
    m_pDialog->DestroyWindow();
    // Open builds the new dialog before its assignment deletes the old one, so dropping it here
    // keeps two from existing at once.
    m_pDialog.reset();
  }
}

TEST_F(PretestPartBTest, ASecondAnswerAfterTheVerdictCountsNothing) {
  ASSERT_TRUE(AddContext("a"));
  CPretestBDlg& dialog = Open();
  ASSERT_TRUE(Record());
  const std::string phrase = RightPhrase();
  Hear({{phrase, 9000}});
  ASSERT_EQ(dialog.GetCorrectCount(), 1);
  EXPECT_FALSE(dialog.IsRecordEnabled());
  EXPECT_FALSE(Record());
  // Posts the verdict message itself, as a late result would. It names the right row, so a dialog
  // that accepted it would count 2.
  dialog.PostMessage(SpokenAnswerListener::kVerdict, static_cast<WPARAM>(RowOf(phrase)), 0);
  Settle();
  EXPECT_EQ(dialog.GetCorrectCount(), 1);
  // Next while the timer runs moves on once.
  dialog.OnExerciseCommand(CPretestBDlg::kNext, 0);
  Settle();
  EXPECT_EQ(dialog.GetCurrentQuestion(), 1);
  // The timer started by the verdict would be due by now; if it still acted after Next, the
  // question would be 2.
  Wait(1500);
  EXPECT_EQ(dialog.GetCurrentQuestion(), 1);
}

TEST_F(PretestPartBTest, StopHitSilenceAndHidingLeaveNothingListening) {
  ASSERT_TRUE(AddContext("a"));
  CPretestBDlg& dialog = Open();
  ASSERT_TRUE(Record());
  dialog.GetListener().GetClient()->OnState(SpokenAnswerListener::kStopHitState, 0);
  Settle();
  EXPECT_EQ(Message(), GetAppString(L"Exercise_Please_Try_Again"));
  EXPECT_TRUE(dialog.IsRecordEnabled());
  EXPECT_FALSE(dialog.GetListener().IsListening());
  // Five seconds of silence end the listen; the buttons come back.
  ASSERT_TRUE(Record());
  m_now += 4900;
  // The tick is called by hand, so only the clock decides: 4900 ms keeps listening, and 4900 + 100
  // = 5000 ends it, the limit itself included.
  dialog.GetListener().OnTick();
  EXPECT_TRUE(dialog.GetListener().IsListening());
  m_now += 100;
  dialog.GetListener().OnTick();
  Settle();
  EXPECT_FALSE(dialog.GetListener().IsListening());
  EXPECT_TRUE(dialog.IsRecordEnabled());
  EXPECT_TRUE(dialog.IsNextEnabled());
  EXPECT_EQ(dialog.GetCorrectCount(), 0);
  // Hidden while listening: the microphone goes off and the client goes; a late verdict is dropped.
  ASSERT_TRUE(Record());
  dialog.ShowWindow(SW_HIDE);
  Settle();
  EXPECT_FALSE(dialog.GetListener().IsListening());
  EXPECT_EQ(dialog.GetListener().GetClient(), nullptr);
  dialog.PostMessage(SpokenAnswerListener::kVerdict, 0, 0);
  Settle();
  EXPECT_EQ(dialog.GetCorrectCount(), 0);
}

TEST_F(PretestPartBTest, AContextThatWillNotOpenLetsTheLearnerTryAgainOrMoveOn) {
  CPretestBDlg& dialog = Open();
  // AddContext wasn't called, so there is no EN03VCBNa grammar to open and Record has to end
  // without a client.
  EXPECT_FALSE(Record());
  EXPECT_EQ(dialog.GetListener().GetClient(), nullptr);
  EXPECT_EQ(Message(), GetAppString(L"Exercise_Please_Try_Again"));
  EXPECT_TRUE(dialog.IsRecordEnabled());
  EXPECT_TRUE(dialog.IsNextEnabled());
  dialog.OnExerciseCommand(CPretestBDlg::kNext, 0);
  Settle();
  EXPECT_EQ(dialog.GetCurrentQuestion(), 1);
}

TEST_F(PretestPartBTest, TheLastVerdictReportsAndAddsTheCountOnce) {
  ASSERT_TRUE(AddContext("a"));
  CPretestBDlg& dialog = Open();
  for (int q = 0; q < kPartQuestions; ++q) {
    ASSERT_EQ(dialog.GetCurrentQuestion(), q);
    ASSERT_TRUE(Record());
    // Only the second question is answered wrong, which gives the total of 3 out of 4 below.
    Hear({{q == 1 ? WrongPhrase() : RightPhrase(), 9000}});
    // No wait after the last answer: the report must arrive without the clock moving.
    if (q < kPartQuestions - 1) Wait(1500);
  }
  EXPECT_EQ(m_pHost->m_window.m_arrFinished, (std::vector<WPARAM>{CExerciseDlg::kFinished}));
  EXPECT_EQ(m_pHost->m_iTotal, 3);
  EXPECT_EQ(m_pHost->m_iAdds, 1);
  dialog.OnExerciseCommand(CPretestBDlg::kNext, 0);
  Settle();
  EXPECT_EQ(m_pHost->m_iAdds, 1);
}

TEST_F(PretestPartBTest, AChapterWithoutThePartReportsAtOnce) {
  ASSERT_TRUE(Frame()->OpenChapter(L"02", TRUE));
  // No command is sent. Opening alone must report, with a single add of 0, so the host isn't left
  // waiting for a part that has no questions.
  Open();
  EXPECT_EQ(m_pHost->m_window.m_arrFinished, (std::vector<WPARAM>{CExerciseDlg::kFinished}));
  EXPECT_EQ(m_pHost->m_iAdds, 1);
  EXPECT_EQ(m_pHost->m_iTotal, 0);
}

}  // namespace
