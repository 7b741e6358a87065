/*
 * Runs a question part answered by clicks, where each question takes a single answer: ShowQuestion
 * opens it, Answer scores the first valid click and closes it, and a timer or the Next command
 * leads on to NextQuestion. Clicks on rows, speaker buttons and Next arrive as command numbers in
 * OnExerciseCommand, which tells them apart by range. GoToQuestion has to run before the first
 * question, because the counter and the advance both work from the remaining count it sets. When
 * the questions run out, NextQuestion hands the score to the host and posts the report value to
 * its window.
 */
#include "exercises/CPretestADlg.h"

#include "data/CDATACVocabulary.h"
#include "exercises/IExerciseHost.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/CAnimation.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TPushButton.h"
#include "framework/text/TTextStyle.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/core/Format.h"
#include "platform/draw/CGdiObject.h"

IMPLEMENT_DYNAMIC(CPretestADlg, CExerciseDlg)

namespace {

constexpr int kAnswerStyle = 63;
constexpr int kTitleStyle = 81;
constexpr int kInstructionStyle = 92;
constexpr int kQuestionPoints = 10;
constexpr int kStopMicrophoneAndMovies = 1;
constexpr int kChapterLibrary = 0;
constexpr int kHostLibrary = 1;
constexpr int kNextStyles[3] = {89, 90, 4};
constexpr int kButtonSlices = 2;
// Places in the pretest screen's design rectangle.
constexpr RECT kTitleRect{5, 5, 305, 35};
constexpr RECT kInstructionRect{10, 30, 770, 90};
constexpr RECT kCounterRect{620, 80, 770, 110};
constexpr RECT kNextRect{650, 540, 770, 562};
// Row n starts at y = 120 + 70n. For row 2 that gives y = 260, with the text from x = 40 to 560,
// the speaker from 570 to 600 and the mark from 610 to 650.
constexpr int kRowLeft = 40;
constexpr int kRowTop = 120;
constexpr int kRowStep = 70;
constexpr int kRowWidth = 520;
constexpr int kRowHeight = 50;
constexpr int kGap = 10;
constexpr int kSoundSize = 30;
constexpr int kMarkSize = 40;

}  // namespace

// The questions are gathered here rather than in StartExercise, so GetQuestions can give their
// number before the dialog starts.
CPretestADlg::CPretestADlg(IExerciseHost* host) : CExerciseDlg(kTemplate, host, 1, GetAppString(L"TITLE")) {
  m_iScoreKind = kDialogKind;
  m_iExerciseType = kType;
  m_questions.BuildFromChapter(kType, kGroup);
}

// The font is declared after the controls, so plain member clean-up would free it first. Removing
// the controls here means none of them outlives the font it was given.
CPretestADlg::~CPretestADlg() { RemoveControls(); }

// With questions present and a total of 0, NextQuestion returns without moving, so this call must
// come before the exercise starts.
void CPretestADlg::GoToQuestion(int total, int reportValue) {
  m_iTotal = total;
  m_iRemaining = total;
  m_iReportValue = reportValue;
  RefreshCounter();
}

void CPretestADlg::ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) {
  // The dialog has its own Next button: the host's stay hidden.
  for (TButtonPush* button : {first, second, third})
    if (button && button->m_hWnd) button->ShowWindow(SW_HIDE);
}

void CPretestADlg::StartExercise() {
  CExerciseDlg::StartExercise();
  // EndExercise empties the rows, so a first row that still exists means the controls are there
  // and a second start reuses them.
  if (!m_arrRows[0]) BuildControls();
  if (m_questions.GetCount() == 0) {
    // A part without questions hands over at once.
    NextQuestion();
    return;
  }
  ShowQuestion(0);
}

// Answering is closed and the timer stopped before the controls go, so a pending delay cannot
// advance a dialog that is being taken down.
int CPretestADlg::EndExercise() {
  m_bAnswerable = 0;
  KillTimer(kNextTimer);
  RemoveControls();
  return CExerciseDlg::EndExercise();
}

// Creates the rows, speakers and marks once, hidden and without question text; ShowQuestion then
// reuses them for every question.
void CPretestADlg::BuildControls() {
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  const COLORREF white = GetAppColor(L"WHITE_BACKGROUND");
  const COLORREF black = GetAppColor(L"BLACK_TEXT");
  auto makeText = [this](const RECT& rc, int style, const std::wstring& text, COLORREF colour, COLORREF backColour) {
    auto edit = std::make_unique<TEdit>(0, colour, backColour, this);
    edit->Create(WS_CHILD | WS_VISIBLE | plat::ES_READONLY | plat::ES_MULTILINE, rc, this, 0);
    edit->SetTextStyle(static_cast<WORD>(style));
    edit->SetBackColor(backColour, FALSE);
    edit->SetText(text);
    return edit;
  };
  m_pTitle = makeText(kTitleRect, kTitleStyle, GetAppString(L"Basic_Pretest_Part_A"), black, back);
  m_pInstruction = makeText(kInstructionRect, kInstructionStyle, GetAppString(L"Basic_Pretest_Instruction_A"), black,
                            back);

  const plat::LOGFONTW questionFont = MakeStyleLogFont(kQuestionPoints, L"Arial", plat::FW_BOLD, false, false, 0);
  m_pQuestionFont = std::make_unique<plat::CFont>();
  m_pQuestionFont->CreateFontIndirect(&questionFont);
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const int top = kRowTop + row * kRowStep;
    const RECT text{kRowLeft, top, kRowLeft + kRowWidth, top + kRowHeight};
    auto edit = std::make_unique<TEdit>(0, black, back, this);
    // The id doubles as the click's command number: row 2 has id 117, which OnExerciseCommand
    // turns into answer 1. The style leaves out WS_VISIBLE because a question may use fewer rows.
    edit->Create(WS_CHILD | plat::ES_READONLY | plat::ES_MULTILINE, text, this, static_cast<UINT>(kFirstRow + row));
    if (row == 0) {
      edit->SetFont(m_pQuestionFont.get());
    } else {
      edit->SetTextStyle(kAnswerStyle);
    }
    edit->SetBackColor(back, FALSE);
    m_arrRows[r] = std::move(edit);

    const int soundLeft = text.right + kGap;
    const RECT sound{soundLeft, top, soundLeft + kSoundSize, top + kSoundSize};
    auto button = std::make_unique<TPushButton>();
    button->CreateFromDialogItem(this, L"ANI_BUTTONS_SPEAKER", kQuestionSound + row, &sound);
    button->Create(0, this, &sound, kQuestionSound + row, 0, 0);
    if (button->m_hWnd) button->ShowWindow(SW_HIDE);
    m_arrSounds[r] = std::move(button);

    const int markLeft = sound.right + kGap;
    const RECT mark{markLeft, top, markLeft + kMarkSize, top + kMarkSize};
    auto picture = std::make_unique<CAnimation>(0, CAnimation::kDrawStretch);
    picture->SetVisibleOnCreate(0);
    picture->LoadAnimation(L"ANI_EXERCISE_ITEMS_SCORE", 0, 0);
    picture->CreateInPlaceOf(this, 0, &mark, 0, 0);
    picture->SetStretchRect(RECT{0, 0, kMarkSize, kMarkSize});
    m_arrMarks[r] = std::move(picture);
  }

  m_pCounter = std::make_unique<TEdit>(0, black, white, this);
  m_pCounter->Create(WS_CHILD | WS_VISIBLE | plat::ES_READONLY | plat::ES_CENTER, kCounterRect, this, kCounterId);
  m_pCounter->SetFont(m_pQuestionFont.get());  // the same Arial bold
  m_pCounter->SetBackColor(white, FALSE);
  RefreshCounter();

  // The button call gets a writable copy. MoveWindow below goes back to the constant, so the final
  // place does not depend on what the call does with the copy.
  RECT next = kNextRect;
  m_pNext = std::make_unique<TButtonPush>();
  m_pNext->SetCommand(kNext);
  m_pNext->SetNotifyMode(0);
  m_pNext->CreateButtonInParent(GetAppString(L"Basic_Pretest_Next"), this, &next, kNextStyles[0], kNextStyles[1],
                                kNextStyles[2], L"ANI_BUTTONS_CONTENTLEVEL", kButtonSlices);
  if (m_pNext->m_hWnd) {
    m_pNext->MoveWindow(kNextRect.left, kNextRect.top, kNextRect.right - kNextRect.left,
                        kNextRect.bottom - kNextRect.top, FALSE);
    m_pNext->ShowWindow(SW_SHOW);
  }
}

// Runs from EndExercise and again from the destructor; the second run finds empty pointers and
// does nothing.
void CPretestADlg::RemoveControls() {
  auto destroy = [](auto& window) {
    if (window && window->m_hWnd) window->DestroyWindow();
    window.reset();
  };
  for (auto& row : m_arrRows) row.reset();
  for (auto& sound : m_arrSounds) destroy(sound);
  for (auto& mark : m_arrMarks) destroy(mark);
  destroy(m_pNext);
  m_pTitle.reset();
  m_pInstruction.reset();
  m_pCounter.reset();
}

// Remaining includes the question on screen, hence the + 1: with a total of 20 and 18 remaining,
// the number is 20 - 18 + 1 = 3.
std::wstring CPretestADlg::CounterText() const {
  return plat::Format(L"%s %d %s %d", GetAppString(L"Exercise_Question"), m_iTotal - m_iRemaining + 1,
                      GetAppString(L"Exercise_Of"), m_iTotal);
}

// Without a counter this does nothing, which lets GoToQuestion run before the controls exist;
// BuildControls refreshes the new counter itself.
void CPretestADlg::RefreshCounter() {
  if (m_pCounter) m_pCounter->SetText(CounterText());
}

// Reopens answering and replaces the old question. It also counts down, so it must be called once
// per question and in order, or the counter drifts.
void CPretestADlg::ShowQuestion(int index) {
  m_bAnswerable = 1;
  // Question 0 takes nothing off, since the remaining count already includes it.
  if (index > 0) --m_iRemaining;
  m_iCurrent = index;
  RefreshCounter();
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  // Everything is hidden first, so a question with two answers leaves no row, speaker or mark from
  // an earlier one with four. Row 0 holds the question and gets no flyover, as it is not an
  // answer.
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (m_arrRows[r]) {
      m_arrRows[r]->ShowWindow(SW_HIDE);
      m_arrRows[r]->SetBackColor(back, FALSE);
      if (row > 0) m_arrRows[r]->SetFlyover(TRUE, GetAppColor(L"RED"));
    }
    if (m_arrSounds[r] && m_arrSounds[r]->m_hWnd) m_arrSounds[r]->ShowWindow(SW_HIDE);
    if (m_arrMarks[r] && m_arrMarks[r]->m_hWnd) m_arrMarks[r]->ShowWindow(SW_HIDE);
  }
  if (index < 0 || index >= m_questions.GetCount()) return;
  const QuestionGroup& group = m_questions.GetGroup(index);
  auto showRow = [this](int row, const std::wstring& text) {
    const auto r = static_cast<std::size_t>(row);
    if (!m_arrRows[r]) return;
    m_arrRows[r]->SetText(text);
    m_arrRows[r]->ShowWindow(SW_SHOW);
    if (m_arrSounds[r] && m_arrSounds[r]->m_hWnd) m_arrSounds[r]->ShowWindow(SW_SHOW);
  };
  showRow(0, group.m_strWord);
  int row = 1;
  // Answer i goes into row i + 1. Answers beyond the last row are traced and skipped.
  for (const AnswerEntry& entry : group.m_arrAnswers) {
    if (row >= kRows) {
      Trace(L"CPretestADlg: question %d has more than four answers; answer %d is not shown\n", group.m_iQuestionID,
            entry.m_pWord ? entry.m_pWord->m_iID : 0);
      continue;
    }
    showRow(row++, entry.Phrase());
  }
}

// Scores a click, shows its mark and starts the move to the next question. Clicks that come too
// late or hit no answer change nothing.
void CPretestADlg::Answer(int answer) {
  if (!m_bAnswerable || m_iCurrent >= m_questions.GetCount()) return;
  const QuestionGroup& group = m_questions.GetGroup(m_iCurrent);
  // Answers count from 0 and leave out the question row, hence kRows - 1. With three answers, 3 is
  // refused; 4 is refused however many the group has.
  if (answer < 0 || answer >= static_cast<int>(group.m_arrAnswers.size()) || answer >= kRows - 1) return;
  // Closed before scoring, so a second click during the delay cannot count again.
  m_bAnswerable = 0;
  const bool right = group.m_arrAnswers[static_cast<std::size_t>(answer)].IsCorrect();
  if (right) ++m_iCorrect;
  if (CAnimation* mark = m_arrMarks[static_cast<std::size_t>(answer + 1)].get(); mark && mark->m_hWnd) {
    mark->ShowWindow(SW_SHOW);
    // Frame 0 is the mark for a right answer, frame 1 for a wrong one.
    mark->GotoFrame(right ? 0 : 1);
  }
  for (int r = 1; r < kRows; ++r)
    if (m_arrRows[static_cast<std::size_t>(r)]) m_arrRows[static_cast<std::size_t>(r)]->SetFlyover(FALSE, 0);
  RefreshCounter();
  if (m_pHost) m_pHost->SelectHostLibrary(kHostLibrary);
  PlaySound(right ? L"SND_EX_CORRECT" : L"SND_EX_WRONG", 0, TRUE);
  // The total spans both parts, so this is true just for the very last question: with a total of
  // 8, index 7 hands over at once. If more questions follow in the other part, this part's last
  // one waits for the timer like the rest.
  if (m_iCurrent == m_iTotal - 1) {
    NextQuestion();
  } else {
    SetTimer(kNextTimer, kNextDelayMs);
  }
}

// Also reached through Next without an answer; the question then adds nothing to the score.
void CPretestADlg::NextQuestion() {
  // The count test lets a part without questions through to the hand-over, even when the total is
  // 0.
  if (m_iRemaining == 0 && m_questions.GetCount() > 0) return;
  if (m_iCurrent < m_questions.GetCount() - 1) {
    ShowQuestion(m_iCurrent + 1);
    return;
  }
  m_bAnswerable = 0;
  // Next can be pressed again after the last question. The message is then posted again, but the
  // cleared flag keeps the score from being added twice.
  if (m_bReportPending && m_pHost) m_pHost->AddToRunningTotal(m_iCorrect);
  m_bReportPending = 0;
  if (plat::CWnd* host = m_pHost ? m_pHost->GetHostWindow() : nullptr)
    host->PostMessage(WM_EXERCISE_BUTTON, static_cast<WPARAM>(m_iReportValue), 0);
}

// The remaining count is restored before ShowQuestion(0), which does not change it. The report
// flag stays as it is, so a score already handed over is not added again.
void CPretestADlg::Restart() {
  KillTimer(kNextTimer);
  m_iCorrect = 0;
  m_iRemaining = m_iTotal;
  RefreshCounter();
  for (int r = 1; r < kRows; ++r)
    if (m_arrRows[static_cast<std::size_t>(r)]) m_arrRows[static_cast<std::size_t>(r)]->EnableWindow(TRUE);
  ShowQuestion(0);
  if (m_pNext) m_pNext->Enable(TRUE);
}

// Answer leaves the host library selected for its result sound, so the chapter library is selected
// again before a word is played.
void CPretestADlg::PlayWordSound(const std::wstring& name) {
  if (name.empty()) return;
  if (TWinApp* app = GetApp()) app->StopAll(kStopMicrophoneAndMovies);
  if (m_pHost) m_pHost->SelectHostLibrary(kChapterLibrary);
  PlaySound(name, 0, FALSE);
}

void CPretestADlg::OnTimer(UINT_PTR id) {
  if (id == kNextTimer) {
    // A Windows timer repeats until it is killed; left running, it would skip through the
    // questions.
    KillTimer(kNextTimer);
    NextQuestion();
    return;
  }
  CExerciseDlg::OnTimer(id);
}

// The base class sees each command first, and what it handles goes no further. A return of 1 means
// handled, even if nothing happened, as with a speaker whose word has no sound.
int CPretestADlg::OnExerciseCommand(int command, LPARAM argument) {
  if (CExerciseDlg::OnExerciseCommand(command, argument)) return 1;
  if (command == kRestart) {
    Restart();
    return 1;
  }
  if (command == kNext) {
    // Without this, the delay started by an answer would still run out and skip the question that
    // Next has just shown.
    KillTimer(kNextTimer);
    NextQuestion();
    return 1;
  }
  // Commands 116 to 119 are the answer rows and become answers 0 to 3.
  if (command > kFirstRow && command < kFirstRow + kRows) {
    Answer(command - kFirstRow - 1);
    return 1;
  }
  if (command >= kQuestionSound && command < kQuestionSound + kRows) {
    if (m_iCurrent >= m_questions.GetCount()) return 1;
    const QuestionGroup& group = m_questions.GetGroup(m_iCurrent);
    // Command 123 gives answer 1. The question's own speaker, 121, gives -1, so it has to be
    // handled before the index is used.
    const int answer = command - kFirstAnswerSound;
    if (command == kQuestionSound) {
      PlayWordSound(group.m_strSound);
    } else if (answer < static_cast<int>(group.m_arrAnswers.size())) {
      const AnswerEntry& entry = group.m_arrAnswers[static_cast<std::size_t>(answer)];
      if (entry.m_pWord) PlayWordSound(entry.m_pWord->m_strSoundName);
    }
    return 1;
  }
  // A click on the question row counts as handled but does nothing.
  return command == kFirstRow ? 1 : 0;
}

// A click on a text row and a button press arrive as different messages, both with the command
// number in wParam.
bool CPretestADlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == TEdit::kButtonReleased || msg == WM_EXERCISE_BUTTON) {
    *result = OnExerciseCommand(static_cast<int>(wParam), lParam);
    return true;
  }
  return CExerciseDlg::OnMessage(msg, wParam, lParam, result);
}
