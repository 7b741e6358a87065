/*
 * Runs a series of multiple-choice questions: the question word stands in row 0, its answers in
 * the rows below, with a sound button and a right or wrong mark beside them. Clicks arrive through
 * OnMessage and OnExerciseCommand, which leads to Answer, NextQuestion, Restart or SaySound. One
 * timer speaks the question shortly after it is shown, another moves on after an answer.
 * m_iCurrent, m_iLeft and m_bCanAnswer carry the progress between these steps. Finish closes the
 * run, reporting to the host when host-driven and otherwise showing and saving the score.
 */
#include "exercises/CExMultipleChoice.h"

#include "app/MainFrame.h"
#include "app/lessons/LessonTypes.h"
#include "data/CDATACVocabulary.h"
#include "exercises/IExerciseHost.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "framework/controls/CAnimation.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TPushButton.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/core/Format.h"

IMPLEMENT_DYNAMIC(CExMultipleChoice, CExerciseDlg)

namespace {

constexpr int kTextStyle = 63;
constexpr int kStopMicrophoneAndMovies = 1;
constexpr int kCategoryWithoutOwnLibrary = 5;
// Rows in the dialog's design rectangle (the exercise screen's player area, 557 x 393).
constexpr int kRowLeft = 60;
constexpr int kRowTop = 40;
// The step must stay above kMarkSize, or the marks of neighbouring rows overlap: a step of 52
// leaves 12 units between marks 40 high.
constexpr int kRowStep = 52;
constexpr int kTextWidth = 300;
constexpr int kRowHeight = 30;
constexpr int kSoundGap = 10;
constexpr int kSoundSize = 30;
constexpr int kMarkGap = 10;
constexpr int kMarkSize = 40;
constexpr RECT kCounterRect{60, 310, 360, 335};
constexpr RECT kScoreRect{60, 345, 360, 370};

}  // namespace

CExMultipleChoice::CExMultipleChoice(IExerciseHost* host, int hostDriven, int noScore)
    : CExerciseDlg(kTemplate, host, noScore, GetAppString(L"TITLE")), m_iHostDriven(hostDriven) {
  m_iScoreKind = kDialogKind;
  m_iExerciseType = kType;
  // The questions have to be built before the two counts below are taken from them.
  m_questions.BuildFromChapter(kType, kGroup);
  // Every mode counts its questions (a host-driven run that counted none never ended).
  m_iQuestionCount = m_questions.GetCount();
  m_iLeft = m_iQuestionCount;
}

CExMultipleChoice::~CExMultipleChoice() { RemoveControls(); }

// The buttons stay the caller's; only plain pointers are kept. Text and command are set even while
// a button has no window, whereas showing and hiding wait for one. A host-driven run hides the
// second button, because OnExerciseCommand ignores a restart there.
void CExMultipleChoice::ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) {
  m_pNextButton = first;
  m_pRestartButton = m_iHostDriven ? nullptr : second;
  if (first) {
    first->SetText(GetAppString(L"Exercise_Button_Next"));
    first->SetCommand(kHostCommandBase + kNext);
    first->Enable(TRUE);
    if (first->m_hWnd) first->ShowWindow(SW_SHOW);
  }
  if (second) {
    if (m_iHostDriven) {
      if (second->m_hWnd) second->ShowWindow(SW_HIDE);
    } else {
      second->SetText(GetAppString(L"Exercise_Button_Restart"));
      second->SetCommand(kHostCommandBase + kRestart);
      second->Enable(TRUE);
      if (second->m_hWnd) second->ShowWindow(SW_SHOW);
    }
  }
  if (third && third->m_hWnd) third->ShowWindow(SW_HIDE);
}

void CExMultipleChoice::StartExercise() {
  CExerciseDlg::StartExercise();
  if (m_pHost) m_pHost->SelectHostLibrary(1);
  const auto* frame = dynamic_cast<const CMainFrame*>(GetMainFrame());
  const std::wstring chapter = frame ? frame->GetCurrentChapterNumber() : std::wstring();
  // Without a chapter the exercise stays empty: no controls are built and no timer starts.
  if (chapter.empty()) return;
  m_iLessonCategory = GetLessonCategoryByName(chapter);
  // The first text doubles as the sign that the controls exist; RemoveControls resets it, so a
  // later start builds them again.
  if (!m_arrTexts[0]) BuildControls();
  if (m_questions.GetCount() == 0 || m_iQuestionCount == 0) return;
  ShowQuestion(0);
  SetTimer(kQuestionTimer, kQuestionDelayMs);
}

int CExMultipleChoice::EndExercise() {
  // Both timers stop first, so that neither fires while the controls and questions they work on
  // are being taken away.
  KillTimer(kQuestionTimer);
  KillTimer(kNextTimer);
  RemoveControls();
  m_questions.Clear();
  return CExerciseDlg::EndExercise();
}

void CExMultipleChoice::BuildControls() {
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  for (int row = 0; row < kRows; ++row) {
    const int top = kRowTop + row * kRowStep;
    const RECT text{kRowLeft, top, kRowLeft + kTextWidth, top + kRowHeight};
    auto edit = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), back, this);
    // Rows are created hidden, and ShowQuestion reveals those it fills. The id holds the row,
    // which OnExerciseCommand gets back by subtracting kFirstText.
    edit->Create(WS_CHILD | plat::ES_READONLY, text, this, static_cast<UINT>(kFirstText + row));
    edit->SetTextStyle(kTextStyle);
    if (row > 0) edit->SetFlyover(TRUE, GetAppColor(L"RED"));
    m_arrTexts[static_cast<std::size_t>(row)] = std::move(edit);

    const int soundLeft = text.right + kSoundGap;
    const RECT sound{soundLeft, top, soundLeft + kSoundSize, top + kSoundSize};
    auto button = std::make_unique<TPushButton>();
    button->CreateFromDialogItem(this, L"ANI_BUTTONS_SPEAKER", kFirstSound + row, &sound);
    button->Create(0, this, &sound, kFirstSound + row, 0, 0);
    if (button->m_hWnd) button->ShowWindow(SW_HIDE);
    m_arrSounds[static_cast<std::size_t>(row)] = std::move(button);

    const int markLeft = sound.right + kMarkGap;
    // Centres the taller mark on its text: (40 - 30) / 2 = 5, so row 1, with its top at 92, gets a
    // mark from 87 to 127.
    const RECT mark{markLeft, top - (kMarkSize - kRowHeight) / 2, markLeft + kMarkSize,
                    top - (kMarkSize - kRowHeight) / 2 + kMarkSize};
    auto picture = std::make_unique<CAnimation>(0, CAnimation::kDrawStretch);
    picture->SetVisibleOnCreate(0);
    picture->LoadAnimation(L"ANI_EXERCISE_ITEMS_SCORE", 0, 0);
    picture->CreateInPlaceOf(this, 0, &mark, 0, 0);
    picture->SetStretchRect(RECT{0, 0, kMarkSize, kMarkSize});
    m_arrMarks[static_cast<std::size_t>(row)] = std::move(picture);
  }
  m_pCounter = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), back, this);
  m_pCounter->Create(WS_CHILD | WS_VISIBLE | plat::ES_READONLY, kCounterRect, this, 0);
  m_pCounter->SetTextStyle(kTextStyle);
  m_pCounter->SetBackColor(back, FALSE);  // the text style brings a back colour of its own
  m_pScore = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), back, this);
  m_pScore->Create(WS_CHILD | plat::ES_READONLY, kScoreRect, this, 0);
  m_pScore->SetTextStyle(kTextStyle);
  m_pScore->SetBackColor(back, FALSE);
}

// May run more than once, as EndExercise and the destructor both call it: pointers already reset
// are skipped.
void CExMultipleChoice::RemoveControls() {
  for (auto& text : m_arrTexts) text.reset();
  for (auto& sound : m_arrSounds) {
    if (sound && sound->m_hWnd) sound->DestroyWindow();
    sound.reset();
  }
  for (auto& mark : m_arrMarks) {
    if (mark && mark->m_hWnd) mark->DestroyWindow();
    mark.reset();
  }
  m_pCounter.reset();
  m_pScore.reset();
}

std::wstring CExMultipleChoice::CounterText() const {
  // With 10 questions and m_iLeft at 8 this gives 10 - 8 + 1 = 3, the third question. At m_iLeft 0
  // it would give 11, which is why Finish leaves the counter's text as it is.
  return plat::Format(L"%d %s %d", m_iQuestionCount - m_iLeft + 1, GetAppString(L"Exercise_Of"), m_iQuestionCount);
}

void CExMultipleChoice::RefreshCounter() {
  if (m_pCounter) m_pCounter->SetText(CounterText());
}

void CExMultipleChoice::ShowQuestion(int index) {
  m_bCanAnswer = 1;
  // Keeps m_iLeft equal to the question count minus the index, which holds only if questions are
  // shown in order, one call each. Index 0 takes nothing off, so a new run must set m_iLeft to the
  // full count beforehand.
  if (index > 0) --m_iLeft;
  m_iCurrent = index;
  RefreshCounter();
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (m_arrTexts[r]) {
      m_arrTexts[r]->ShowWindow(SW_HIDE);
      m_arrTexts[r]->SetBackColor(back, FALSE);
      // Answer switched the hover colour off, so each new question has to switch it on again.
      if (row > 0) m_arrTexts[r]->SetFlyover(TRUE, GetAppColor(L"RED"));
    }
    if (m_arrSounds[r] && m_arrSounds[r]->m_hWnd) m_arrSounds[r]->ShowWindow(SW_HIDE);
    if (m_arrMarks[r] && m_arrMarks[r]->m_hWnd) m_arrMarks[r]->ShowWindow(SW_HIDE);
  }
  // Checked after the hiding above, so an index out of range leaves the rows blank.
  if (index < 0 || index >= m_questions.GetCount()) return;
  const QuestionGroup& group = m_questions.GetGroup(index);
  auto showRow = [this](int row, const std::wstring& text) {
    const auto r = static_cast<std::size_t>(row);
    if (!m_arrTexts[r]) return;
    m_arrTexts[r]->SetText(text);
    m_arrTexts[r]->ShowWindow(SW_SHOW);
    if (!m_iHostDriven && m_arrSounds[r] && m_arrSounds[r]->m_hWnd) m_arrSounds[r]->ShowWindow(SW_SHOW);
  };
  showRow(0, group.m_strWord);
  // Answers start at row 1. Rows beyond the last answer simply stay hidden from the loop above.
  int row = 1;
  for (const AnswerEntry& entry : group.m_arrAnswers) {
    if (row >= kRows) break;  // no row for a fifth answer
    showRow(row++, entry.Phrase());
  }
}

void CExMultipleChoice::SaySound(const std::wstring& name) {
  // An entry without a sound leaves whatever is playing alone.
  if (name.empty()) return;
  if (TWinApp* app = GetApp()) app->StopAll(kStopMicrophoneAndMovies);
  // The selected library stays in force after this call, so Answer selects library 1 again before
  // its own sounds.
  if (m_pHost) m_pHost->SelectHostLibrary(m_iLessonCategory == kCategoryWithoutOwnLibrary ? 0 : 1);
  PlaySound(name, 0, FALSE);
}

void CExMultipleChoice::OnTimer(UINT_PTR id) {
  // Both timers are stopped on their first tick and so work as one-shot delays.
  if (id == kQuestionTimer) {
    KillTimer(kQuestionTimer);
    // m_iCurrent is read when the timer fires, so after quick clicks on Next the sound belongs to
    // the question now on screen.
    if (!m_iHostDriven && m_iCurrent < m_questions.GetCount()) SaySound(m_questions.GetGroup(m_iCurrent).m_strSound);
    return;
  }
  if (id == kNextTimer) {
    KillTimer(kNextTimer);
    NextQuestion();
    return;
  }
  CExerciseDlg::OnTimer(id);
}

// Takes the row of the clicked answer, from 1 up; row 1 is entry 0 of the group. m_bCanAnswer lets
// only the first valid answer count until ShowQuestion sets it again.
void CExMultipleChoice::Answer(int row) {
  if (!m_bCanAnswer || m_iCurrent >= m_questions.GetCount()) return;
  const QuestionGroup& group = m_questions.GetGroup(m_iCurrent);
  // A row without an answer is turned away before m_bCanAnswer is cleared, so it does not use up
  // the learner's try.
  if (row - 1 >= static_cast<int>(group.m_arrAnswers.size())) return;
  m_bCanAnswer = 0;
  const AnswerEntry& entry = group.m_arrAnswers[static_cast<std::size_t>(row - 1)];
  const bool right = entry.IsCorrect();
  if (right) ++m_iCorrect;
  if (CAnimation* mark = m_arrMarks[static_cast<std::size_t>(row)].get(); mark && mark->m_hWnd) {
    mark->ShowWindow(SW_SHOW);
    // Frame 0 of the mark stands for right, frame 1 for wrong.
    mark->GotoFrame(right ? 0 : 1);
  }
  for (int r = 1; r < kRows; ++r)
    if (m_arrTexts[static_cast<std::size_t>(r)]) m_arrTexts[static_cast<std::size_t>(r)]->SetFlyover(FALSE, 0);
  RefreshCounter();
  if (m_pHost) m_pHost->SelectHostLibrary(1);
  PlaySound(right ? L"SND_EX_CORRECT" : L"SND_EX_WRONG", 0, TRUE);
  // Every mode counts its questions: the last one ends the run at once.
  if (m_iCurrent >= m_iQuestionCount - 1) {
    NextQuestion();
  } else {
    SetTimer(kNextTimer, kNextDelayMs);
  }
}

void CExMultipleChoice::NextQuestion() {
  // Zero means the run is finished, which keeps a further Next from saving the score twice. The
  // last question still has m_iLeft at 1 and gets through to Finish.
  if (m_iLeft <= 0) return;
  // A question passed over with Next adds nothing to m_iCorrect but still counts in the total.
  if (m_iCurrent < m_iQuestionCount - 1 && m_iCurrent + 1 < m_questions.GetCount()) {
    ShowQuestion(m_iCurrent + 1);
    SetTimer(kQuestionTimer, kQuestionDelayMs);
    return;
  }
  Finish();
}

void CExMultipleChoice::Finish() {
  m_iLeft = 0;
  if (m_iHostDriven) {
    // m_bAddPending makes sure the result enters the host's running total only once.
    if (m_bAddPending && m_pHost) m_pHost->AddToRunningTotal(m_iCorrect);
    m_bAddPending = 0;
    if (plat::CWnd* host = m_pHost ? m_pHost->GetHostWindow() : nullptr)
      host->PostMessage(WM_EXERCISE_BUTTON, kFinished, 0);
    return;
  }
  for (int r = 1; r < kRows; ++r)
    if (m_arrTexts[static_cast<std::size_t>(r)]) m_arrTexts[static_cast<std::size_t>(r)]->EnableWindow(FALSE);
  if (m_pNextButton) m_pNextButton->Enable(FALSE);
  // Whole-number division drops the fraction: 2 right of 3 gives 200 / 3 = 66. An empty set gives
  // 0 instead of dividing by zero.
  const int percent = m_iQuestionCount ? m_iCorrect * 100 / m_iQuestionCount : 0;
  const std::wstring text = plat::Format(L"%s: %d %%", GetAppString(L"Exercise_Score"), percent);
  // Without scoring, the run ends here with answers and Next disabled, and nothing is shown or
  // saved.
  if (m_iNoScore) return;
  if (m_pScore) {
    m_pScore->SetText(text);
    m_pScore->ShowWindow(SW_SHOW);
  }
  SaveScore(m_iCorrect, 0, m_iQuestionCount);
}

void CExMultipleChoice::Restart() {
  // A pending advance from the last answer would otherwise carry the new run past its first
  // question.
  KillTimer(kNextTimer);
  m_iCorrect = 0;
  m_iLeft = m_iQuestionCount;
  RefreshCounter();
  if (m_pScore) m_pScore->ShowWindow(SW_HIDE);
  // Undoes the disabling done by Finish; after a restart in mid-run it changes nothing.
  for (int r = 1; r < kRows; ++r)
    if (m_arrTexts[static_cast<std::size_t>(r)]) m_arrTexts[static_cast<std::size_t>(r)]->EnableWindow(TRUE);
  if (m_questions.GetCount() == 0) return;
  ShowQuestion(0);
  if (m_pNextButton) m_pNextButton->Enable(TRUE);
  SetTimer(kQuestionTimer, kQuestionDelayMs);
}

int CExMultipleChoice::OnExerciseCommand(int command, LPARAM argument) {
  // The base class gets the first chance at a command; 1 means handled, 0 not known here.
  if (CExerciseDlg::OnExerciseCommand(command, argument)) return 1;
  if (command == kRestart) {
    if (!m_iHostDriven) Restart();
    return 1;
  }
  if (command == kNext) {
    // Next may be pressed while the delay after an answer is still running; without this the timer
    // would skip another question.
    KillTimer(kNextTimer);
    NextQuestion();
    return 1;
  }
  // The question's own text, kFirstText, is left out of the range; the last line of the method
  // accepts it without doing anything.
  if (command > kFirstText && command < kFirstText + kRows) {
    Answer(command - kFirstText);
    return 1;
  }
  if (command >= kFirstSound && command < kFirstSound + kRows) {
    const int row = command - kFirstSound;
    if (m_iCurrent >= m_questions.GetCount()) return 1;
    const QuestionGroup& group = m_questions.GetGroup(m_iCurrent);
    if (row == 0) {
      SaySound(group.m_strSound);
    } else if (row <= 3 && row - 1 < static_cast<int>(group.m_arrAnswers.size())) {
      const AnswerEntry& entry = group.m_arrAnswers[static_cast<std::size_t>(row - 1)];
      // An answer without a vocabulary word has no sound to play.
      if (entry.m_pWord) SaySound(entry.m_pWord->m_strSoundName);
    }
    return 1;
  }
  return command == kFirstText ? 1 : 0;
}

bool CExMultipleChoice::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Both messages carry the command in wParam. They end here even when the command is unknown, and
  // the sender then gets 0 as the result.
  if (msg == TEdit::kButtonReleased || msg == WM_EXERCISE_BUTTON) {
    *result = OnExerciseCommand(static_cast<int>(wParam), lParam);
    return true;
  }
  return CExerciseDlg::OnMessage(msg, wParam, lParam, result);
}
