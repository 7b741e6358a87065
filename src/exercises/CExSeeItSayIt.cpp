/*
 * Runs a spoken quiz over the pictures of a chapter. ShowQuestion lays out a picture with its
 * answers, Record hands the phrases of those rows to the listener, and the verdict message comes
 * back through OnMessage to OnVerdict, which marks the row and moves on. The timer, the Next
 * button and the last verdict all go forward through NextQuestion, which ends in Finish.
 * m_iCurrent rises as m_iLeft falls, and m_bCanAnswer decides whether a verdict still counts.
 * StartExercise builds the controls and EndExercise tears them down.
 */
#include "exercises/CExSeeItSayIt.h"

#include <algorithm>

#include "data/CDATACVocabulary.h"
#include "exercises/IExerciseHost.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/CAnimation.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TPicture.h"
#include "framework/controls/TProgressBar.h"
#include "framework/controls/TPushButton.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/core/Format.h"

IMPLEMENT_DYNAMIC(CExSeeItSayIt, CExerciseDlg)

namespace {

constexpr int kTextStyle = 63;
constexpr int kStopMicrophoneAndMovies = 1;
// Places in the dialog's design rectangle (the exercise screen's player area, 557 x 393).
constexpr RECT kPictureRect{20, 30, 230, 240};
constexpr int kRowLeft = 245;
constexpr int kRowTop = 30;
constexpr int kRowStep = 44;
constexpr int kTextWidth = 200;
constexpr int kRowHeight = 30;
constexpr int kSoundSize = 30;
constexpr int kMarkSize = 36;
constexpr int kGap = 8;
constexpr RECT kRecordRect{20, 252, 70, 292};
constexpr RECT kGaugeRect{78, 252, 128, 292};
constexpr RECT kProgressRect{136, 266, 436, 278};
constexpr RECT kMessageRect{20, 300, 436, 325};
constexpr RECT kCounterRect{20, 340, 220, 365};
constexpr RECT kScoreRect{230, 340, 530, 365};

}  // namespace

// The listener gets two callbacks that capture this dialog: one moves the progress bar, the other
// gives Next and Record back. The count covers all pictures until StartExercise lowers it for a
// host.
CExSeeItSayIt::CExSeeItSayIt(IExerciseHost* host, int hostDriven, int noScore)
    : CExerciseDlg(kTemplate, host, noScore, GetAppString(L"TITLE")),
      m_iHostDriven(hostDriven),
      m_listener(
          this, [this](int percent) { SetProgress(percent); }, [this] { EnableAnswering(TRUE); }) {
  m_iScoreKind = kDialogKind;
  m_iExerciseType = kType;
  m_questions.BuildFromChapter(kType, kGroup);
  m_iQuestionCount = m_questions.GetCount();
  m_iLeft = m_iQuestionCount;
}

// The listener closes before the controls go, since its callbacks reach the progress bar and the
// Record button.
CExSeeItSayIt::~CExSeeItSayIt() {
  m_listener.Close();
  RemoveControls();
}

// Keeps plain pointers to the caller's buttons and never deletes them. The commands are sent with
// kHostCommandBase added, while OnExerciseCommand compares with the bare kNext and kRestart.
void CExSeeItSayIt::ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) {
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

void CExSeeItSayIt::StartExercise() {
  CExerciseDlg::StartExercise();
  if (m_iHostDriven && m_pHost) {
    // The host asks for its number of pictures, never more than there are.
    const int requested = m_pHost->GetRequestedQuestionCount();
    // With 6 pictures, a request for 10 gives 6 and one for 4 gives 4; zero or less keeps them
    // all.
    if (requested > 0) m_iQuestionCount = std::min(requested, m_questions.GetCount());
    m_iLeft = m_iQuestionCount;
  }
  if (m_pHost) m_pHost->SelectHostLibrary(1);
  if (!m_arrTexts[0]) BuildControls();
  m_bFinished = false;
  RefreshCounter();
  ShowQuestion(0);
}

// Stops the timer and the listener before the controls and questions go. With m_bCanAnswer at 0, a
// verdict still in the message queue is dropped before it looks up a question.
int CExSeeItSayIt::EndExercise() {
  m_bCanAnswer = 0;
  KillTimer(kNextTimer);
  m_listener.Close();
  RemoveControls();
  m_questions.Clear();
  return CExerciseDlg::EndExercise();
}

void CExSeeItSayIt::SRClose() { m_listener.Close(); }

// Answer texts, speaker buttons and marks start hidden until ShowQuestion or OnVerdict reveals
// them, and the score line waits for Finish. The id kFirstSound + row lets OnExerciseCommand find
// the row again.
void CExSeeItSayIt::BuildControls() {
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  const COLORREF white = GetAppColor(L"WHITE_BACKGROUND");
  m_pPicture = std::make_unique<TPicture>(0);
  m_pPicture->Create(back, kPictureRect.left, kPictureRect.top, kPictureRect.right, kPictureRect.bottom, this,
                     nullptr, 0, 1);
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const int top = kRowTop + row * kRowStep;
    const RECT text{kRowLeft, top, kRowLeft + kTextWidth, top + kRowHeight};
    auto edit = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), back, this);
    edit->Create(WS_CHILD | plat::ES_READONLY, text, this, static_cast<UINT>(kFirstText + row));
    edit->SetTextStyle(kTextStyle);
    edit->SetBackColor(back, FALSE);
    m_arrTexts[r] = std::move(edit);

    const int soundLeft = text.right + kGap;
    const RECT sound{soundLeft, top, soundLeft + kSoundSize, top + kSoundSize};
    auto button = std::make_unique<TPushButton>();
    button->CreateFromDialogItem(this, L"ANI_BUTTONS_SPEAKER", kFirstSound + row, &sound);
    button->Create(0, this, &sound, kFirstSound + row, 0, 0);
    if (button->m_hWnd) button->ShowWindow(SW_HIDE);
    m_arrSounds[r] = std::move(button);

    // The mark is 6 taller than the row, so it starts 3 higher to sit centred: in row 0 it runs
    // from 27 to 63 beside a text from 30 to 60.
    const int markLeft = sound.right + kGap;
    const RECT mark{markLeft, top - (kMarkSize - kRowHeight) / 2, markLeft + kMarkSize,
                    top - (kMarkSize - kRowHeight) / 2 + kMarkSize};
    auto picture = std::make_unique<CAnimation>(0, CAnimation::kDrawStretch);
    picture->SetVisibleOnCreate(0);
    picture->LoadAnimation(L"ANI_EXERCISE_ITEMS_SCORE", 0, 0);
    picture->CreateInPlaceOf(this, 0, &mark, 0, 0);
    picture->SetStretchRect(RECT{0, 0, kMarkSize, kMarkSize});
    m_arrMarks[r] = std::move(picture);
  }
  m_pRecord = std::make_unique<TPushButton>();
  m_pRecord->CreateFromDialogItem(this, L"ANI_SRCONTROLS_RECORD", kRecord, &kRecordRect);
  m_pRecord->Create(0, this, &kRecordRect, kRecord, 0, 0);
  m_pGauge = std::make_unique<CAnimation>(0, CAnimation::kDrawStretch);
  m_pGauge->LoadAnimation(L"ANI_SRCONTROLS_BGNOMETER", 0, 0);
  m_pGauge->CreateInPlaceOf(this, 0, &kGaugeRect, 0, 0);
  m_pProgress = std::make_unique<TProgressBar>();
  m_pProgress->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, kProgressRect, this, 0);
  m_pProgress->SetRange(0, 100);
  m_pProgress->SetStep(1);
  m_pProgress->SetBarColor(GetAppColor(L"PROGRESS_CONTROL_COLOR"));
  m_pProgress->SetBkColor(white);
  m_pMessage = std::make_unique<TEdit>(0, GetAppColor(L"RED"), white, this);
  m_pMessage->Create(WS_CHILD | WS_VISIBLE | plat::ES_READONLY, kMessageRect, this, 0);
  m_pMessage->SetTextStyle(kTextStyle);
  m_pMessage->SetTextColor(GetAppColor(L"RED"), FALSE);
  m_pMessage->SetBackColor(white, FALSE);
  m_pCounter = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), white, this);
  m_pCounter->Create(WS_CHILD | WS_VISIBLE | plat::ES_READONLY, kCounterRect, this, 0);
  m_pCounter->SetTextStyle(kTextStyle);
  m_pCounter->SetBackColor(white, FALSE);
  m_pScore = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), white, this);
  m_pScore->Create(WS_CHILD | plat::ES_READONLY, kScoreRect, this, 0);
  m_pScore->SetTextStyle(kTextStyle);
  m_pScore->SetBackColor(white, FALSE);
}

// Can run twice, from EndExercise and again from the destructor, because each pointer is reset.
// The empty first row also makes StartExercise build the controls afresh.
void CExSeeItSayIt::RemoveControls() {
  auto destroy = [](auto& window) {
    if (window && window->m_hWnd) window->DestroyWindow();
    window.reset();
  };
  for (auto& text : m_arrTexts) text.reset();
  for (auto& sound : m_arrSounds) destroy(sound);
  for (auto& mark : m_arrMarks) destroy(mark);
  destroy(m_pPicture);
  destroy(m_pRecord);
  destroy(m_pGauge);
  destroy(m_pProgress);
  m_pMessage.reset();
  m_pCounter.reset();
  m_pScore.reset();
}

// Counts from what is left: with 10 pictures and 7 left it gives 10 - 7 + 1 = 4. Finish sets
// m_iLeft to 0 without a refresh, so the line stays on the last number.
std::wstring CExSeeItSayIt::CounterText() const {
  return plat::Format(L"%d %s %d", m_iQuestionCount - m_iLeft + 1, GetAppString(L"Exercise_Of"), m_iQuestionCount);
}

void CExSeeItSayIt::RefreshCounter() {
  if (m_pCounter) m_pCounter->SetText(CounterText());
}

void CExSeeItSayIt::SetProgress(int percent) {
  if (m_pProgress && m_pProgress->m_hWnd) m_pProgress->SetPos(percent);
}

// Next and Record go on and off together, so the learner can't skip ahead while the listener works
// or a mark is on view. Record() tests the flag, not the button.
void CExSeeItSayIt::EnableAnswering(BOOL enable) {
  if (m_pNextButton) m_pNextButton->Enable(enable);
  if (m_pRecord) m_pRecord->Enable(enable);
  m_bRecordEnabled = enable != FALSE;
}

void CExSeeItSayIt::SetControlsState(BOOL enable) { EnableAnswering(enable); }

// Hides all rows first, because this picture may have fewer answers than the last one. Row n holds
// answer n, and OnVerdict relies on that when one index picks both the answer and its mark.
void CExSeeItSayIt::ShowQuestion(int index) {
  m_bCanAnswer = 1;
  m_iCurrent = index;
  SetProgress(0);
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (m_arrTexts[r]) {
      m_arrTexts[r]->ShowWindow(SW_HIDE);
      m_arrTexts[r]->SetBackColor(back, FALSE);
    }
    if (m_arrSounds[r] && m_arrSounds[r]->m_hWnd) m_arrSounds[r]->ShowWindow(SW_HIDE);
    if (m_arrMarks[r] && m_arrMarks[r]->m_hWnd) m_arrMarks[r]->ShowWindow(SW_HIDE);
  }
  // A run with no pictures lands here with index 0. Next then takes m_iLeft from 0 to -1, and
  // NextQuestion goes on to Finish.
  if (index < 0 || index >= m_questions.GetCount()) {
    // Nothing to ask: Next ends the run.
    m_bCanAnswer = 0;
    if (m_pNextButton) m_pNextButton->Enable(TRUE);
    if (m_pRecord) m_pRecord->Enable(FALSE);
    m_bRecordEnabled = false;
    return;
  }
  if (m_pHost) m_pHost->SelectHostLibrary(0);
  const QuestionGroup& group = m_questions.GetGroup(index);
  if (m_pPicture && m_pPicture->m_hWnd) m_pPicture->SetResource(group.m_strPicture, 1);
  int row = 0;
  for (const AnswerEntry& entry : group.m_arrAnswers) {
    if (row >= kRows) break;  // the first five answers have rows
    const auto r = static_cast<std::size_t>(row++);
    if (!m_arrTexts[r]) continue;
    m_arrTexts[r]->SetText(entry.Phrase());
    m_arrTexts[r]->ShowWindow(SW_SHOW);
    if (!m_iHostDriven && m_arrSounds[r] && m_arrSounds[r]->m_hWnd) m_arrSounds[r]->ShowWindow(SW_SHOW);
  }
  EnableAnswering(TRUE);
}

void CExSeeItSayIt::Record() {
  if (!m_bCanAnswer || !m_bRecordEnabled) return;
  EnableAnswering(FALSE);
  if (m_pMessage) m_pMessage->SetText(L"");
  SetProgress(0);
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  for (auto& text : m_arrTexts)
    if (text) text->SetBackColor(back, TRUE);
  // The limit of kRows keeps the phrases to the rows on screen, so the reported index can be read
  // as a row number. A result other than 0 means listening did not start.
  if (m_listener.Listen(m_questions.SpokenPhrases(m_iCurrent, kRows)) != 0) {
    // Without recognition the learner can still move on (or try again).
    EnableAnswering(TRUE);
  }
}

// An index within the visible rows settles the picture, right or wrong. One outside them, such as
// -1, allows another try and leaves the score and m_bCanAnswer alone.
void CExSeeItSayIt::OnVerdict(int index) {
  Trace(L"CExSeeItSayIt::OnSRDone %d %d\n", index, m_listener.IsListening() ? 1 : 0);
  // A result after a verdict, after the run or after hiding is dropped.
  if (!m_bCanAnswer || m_iCurrent >= m_questions.GetCount()) return;
  const QuestionGroup& group = m_questions.GetGroup(m_iCurrent);
  const int rows = std::min<int>(static_cast<int>(group.m_arrAnswers.size()), kRows);
  if (index >= 0 && index < rows) {
    // Cleared first, so a second verdict for the same picture can't score again; ShowQuestion
    // raises it for the next one.
    m_bCanAnswer = 0;
    if (m_pMessage) m_pMessage->SetText(L"");
    const bool right = group.m_arrAnswers[static_cast<std::size_t>(index)].IsCorrect();
    if (right) ++m_iCorrect;
    if (CAnimation* mark = m_arrMarks[static_cast<std::size_t>(index)].get(); mark && mark->m_hWnd) {
      mark->ShowWindow(SW_SHOW);
      mark->GotoFrame(right ? 0 : 1);
    }
    EnableAnswering(FALSE);
    RefreshCounter();
    m_listener.Stop();
    if (TWinApp* app = GetApp()) app->StopAll(kStopMicrophoneAndMovies);
    if (m_pHost) m_pHost->SelectHostLibrary(1);
    PlaySound(right ? L"SND_EX_CORRECT" : L"SND_EX_WRONG", 0, TRUE);
    // With 5 pictures the last index is 4, and 4 >= 5 - 1 ends the run without the pause.
    if (m_iCurrent >= m_iQuestionCount - 1) {
      NextQuestion();
    } else {
      SetTimer(kNextTimer, kNextDelayMs);
    }
    return;
  }
  // IsListening has to be read before Stop. A result that arrives after listening has ended brings
  // no message, but the buttons are still given back.
  if (m_listener.IsListening() && m_pMessage) m_pMessage->SetText(GetAppString(L"Exercise_Please_Try_Again"));
  m_listener.Stop();
  if (m_iLeft > 0) EnableAnswering(TRUE);
}

void CExSeeItSayIt::OnTimer(UINT_PTR id) {
  if (id == kNextTimer) {
    // Killed at its first tick, or it would go on firing and skip pictures.
    KillTimer(kNextTimer);
    NextQuestion();
    return;
  }
  CExerciseDlg::OnTimer(id);
}

// m_bFinished keeps a late timer or a repeated Next from ending the run twice. Pictures skipped
// with Next stay in m_iQuestionCount, so they lower the percentage.
void CExSeeItSayIt::NextQuestion() {
  if (m_bFinished) return;
  m_listener.Stop();
  --m_iLeft;
  if (m_iLeft > 0 && m_iCurrent + 1 < m_questions.GetCount()) {
    RefreshCounter();
    ShowQuestion(m_iCurrent + 1);
    return;
  }
  Finish();
}

// A host gets the right answers and a posted message, which it handles after this call has
// returned; that path shows and saves no percentage. Otherwise m_iNoScore suppresses both.
void CExSeeItSayIt::Finish() {
  m_bFinished = true;
  m_bCanAnswer = 0;
  m_iLeft = 0;
  if (m_pNextButton) m_pNextButton->Enable(FALSE);
  if (m_iHostDriven) {
    // StartExercise does not raise m_bAddPending again, so a second run of the same dialog adds
    // nothing more.
    if (m_bAddPending && m_pHost) m_pHost->AddToRunningTotal(m_iCorrect);
    m_bAddPending = 0;
    if (plat::CWnd* host = m_pHost ? m_pHost->GetHostWindow() : nullptr)
      host->PostMessage(WM_EXERCISE_BUTTON, kFinished, 0);
    return;
  }
  EnableAnswering(FALSE);
  // A run without pictures scores 0 % and stores nothing.
  const int percent = m_iQuestionCount > 0 ? m_iCorrect * 100 / m_iQuestionCount : 0;
  if (m_iNoScore) return;
  if (m_pScore) {
    m_pScore->SetText(plat::Format(L"%s: %d %%", GetAppString(L"Exercise_Score"), percent));
    m_pScore->ShowWindow(SW_SHOW);
  }
  if (m_iQuestionCount > 0) SaveScore(m_iCorrect, 0, m_iQuestionCount);
}

// The timer goes first, or a pause left from the old run would skip the first picture of the new
// one.
void CExSeeItSayIt::Restart() {
  KillTimer(kNextTimer);
  m_listener.Stop();
  m_bFinished = false;
  m_iCorrect = 0;
  m_iLeft = m_iQuestionCount;
  RefreshCounter();
  if (m_pScore) m_pScore->ShowWindow(SW_HIDE);
  if (m_pMessage) m_pMessage->SetText(L"");
  if (m_pNextButton) m_pNextButton->Enable(TRUE);
  ShowQuestion(0);
}

// The base class gets each command first. A result of 1 means the command was taken, even if
// nothing came of it, as with Restart in a host-driven run.
int CExSeeItSayIt::OnExerciseCommand(int command, LPARAM argument) {
  if (CExerciseDlg::OnExerciseCommand(command, argument)) return 1;
  switch (command) {
    case kRestart:
      if (!m_iHostDriven) Restart();
      return 1;
    case kNext:
      // A click replaces a pending timer, so the run moves by one picture and not two.
      KillTimer(kNextTimer);
      NextQuestion();
      return 1;
    case kRecord:
      Record();
      return 1;
    default:
      break;
  }
  if (command >= kFirstSound && command < kFirstSound + kRows) {
    const int row = command - kFirstSound;
    if (row > 3 || m_iCurrent >= m_questions.GetCount()) return 1;
    const QuestionGroup& group = m_questions.GetGroup(m_iCurrent);
    if (row >= static_cast<int>(group.m_arrAnswers.size())) return 1;
    const AnswerEntry& entry = group.m_arrAnswers[static_cast<std::size_t>(row)];
    if (!entry.m_pWord || entry.m_pWord->m_strSoundName.empty()) return 1;
    if (TWinApp* app = GetApp()) app->StopAll(kStopMicrophoneAndMovies);
    PlaySound(entry.m_pWord->m_strSoundName, 0, FALSE);
    return 1;
  }
  return 0;
}

bool CExSeeItSayIt::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // wParam is unsigned; the cast to int brings a negative index back as negative, which the range
  // test in OnVerdict needs.
  if (msg == SpokenAnswerListener::kVerdict) {
    OnVerdict(static_cast<int>(wParam));
    *result = 1;
    return true;
  }
  if (msg == WM_EXERCISE_BUTTON) {
    *result = OnExerciseCommand(static_cast<int>(wParam), lParam);
    return true;
  }
  return CExerciseDlg::OnMessage(msg, wParam, lParam, result);
}
