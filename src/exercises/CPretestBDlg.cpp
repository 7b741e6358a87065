/*
 * Runs a question part answered by voice: Record hands the phrases of the current question to the
 * listener, whose verdict comes back as a message with the index of the phrase heard. OnVerdict
 * either scores that answer and moves on, or lets the learner try again. The answerable flag ties
 * the steps together: ShowQuestion sets it, an accepted verdict clears it, and late results or an
 * ended recording are ignored while it is 0. NextQuestion shows questions until none remain, then
 * gives the score to the host and posts that the part is finished.
 */
#include "exercises/CPretestBDlg.h"

#include <algorithm>

#include "data/CDATACVocabulary.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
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

IMPLEMENT_DYNAMIC(CPretestBDlg, CExerciseDlg)

namespace {

constexpr int kAnswerStyle = 63;
constexpr int kTitleStyle = 81;
constexpr int kInstructionStyle = 92;
constexpr int kStopMicrophoneAndMovies = 1;
constexpr int kChapterLibrary = 0;
constexpr int kHostLibrary = 1;
constexpr int kVocabularyGrammar = 25;
constexpr int kNextStyles[3] = {89, 90, 4};
constexpr int kButtonSlices = 2;
// Places in the pretest screen's design rectangle.
constexpr RECT kTitleRect{5, 5, 305, 35};
constexpr RECT kInstructionRect{10, 30, 770, 90};
constexpr RECT kCounterRect{620, 80, 770, 110};
constexpr RECT kNextRect{650, 540, 770, 562};
constexpr RECT kPictureRect{40, 120, 290, 370};
constexpr RECT kRecordRect{40, 390, 90, 430};
constexpr RECT kGaugeRect{98, 390, 148, 430};
constexpr RECT kProgressRect{156, 404, 456, 416};
constexpr RECT kMessageRect{40, 445, 560, 475};
// Row n starts at y = 130 + 60n. Row 1 is at y = 190, with the text from x = 320 to 620, the
// speaker from 630 to 660 and the mark from 670 to 710.
constexpr int kRowLeft = 320;
constexpr int kRowTop = 130;
constexpr int kRowStep = 60;
constexpr int kRowWidth = 300;
constexpr int kRowHeight = 40;
constexpr int kGap = 10;
constexpr int kSoundSize = 30;
constexpr int kMarkSize = 40;

}  // namespace

// The listener gets two callbacks that hold this dialog, one for progress and one for the end of
// listening; verdicts come separately, through OnMessage. The remaining count starts at this
// part's own number of questions, while the total comes from the host at the start.
CPretestBDlg::CPretestBDlg(IExerciseHost* host)
    : CExerciseDlg(kTemplate, host, 1, GetAppString(L"TITLE")),
      m_listener(
          this, [this](int percent) { SetProgress(percent); }, [this] { OnListenEnded(); }) {
  m_iScoreKind = kDialogKind;
  m_iExerciseType = kType;
  m_questions.BuildFromChapter(kType, kGroup);
  m_iRemaining = m_questions.GetCount();
}

// The listener is closed first because its callbacks reach into the controls removed next.
CPretestBDlg::~CPretestBDlg() {
  m_listener.Close();
  RemoveControls();
}

void CPretestBDlg::ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) {
  // The dialog has its own Next button: the host's stay hidden.
  for (TButtonPush* button : {first, second, third})
    if (button && button->m_hWnd) button->ShowWindow(SW_HIDE);
}

void CPretestBDlg::StartExercise() {
  CExerciseDlg::StartExercise();
  // The host's total covers more than this part, which is why the first number shown here need not
  // be 1.
  if (m_pHost) m_iTotal = m_pHost->GetRequestedQuestionCount();
  // The rows are empty before the first start and after EndExercise; otherwise the existing
  // controls are reused.
  if (!m_arrRows[0]) BuildControls();
  if (m_questions.GetCount() == 0) {
    // A part without questions hands over at once.
    m_iRemaining = 0;
    NextQuestion();
    return;
  }
  ShowQuestion(0);
}

// Answering is closed before the listener, so a verdict or end callback that still arrives finds
// the flag at 0 and is dropped.
int CPretestBDlg::EndExercise() {
  m_bAnswerable = 0;
  KillTimer(kNextTimer);
  m_listener.Close();
  RemoveControls();
  return CExerciseDlg::EndExercise();
}

// Ends listening but leaves the question, its controls and the answerable flag as they are.
void CPretestBDlg::PauseExercise() {
  m_listener.Close();
  CExerciseDlg::PauseExercise();
}

// Builds the controls once; ShowQuestion fills the picture, rows and counter for each question.
void CPretestBDlg::BuildControls() {
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  const COLORREF white = GetAppColor(L"WHITE_BACKGROUND");
  const COLORREF black = GetAppColor(L"BLACK_TEXT");
  // The extra style is what separates the callers: title and instruction wrap over several lines,
  // the counter is centred and the message is a plain single line.
  auto makeText = [this](const RECT& rc, int style, DWORD extra, COLORREF colour, COLORREF backColour) {
    auto edit = std::make_unique<TEdit>(0, colour, backColour, this);
    edit->Create(WS_CHILD | WS_VISIBLE | plat::ES_READONLY | extra, rc, this, 0);
    edit->SetTextStyle(static_cast<WORD>(style));
    edit->SetBackColor(backColour, FALSE);
    return edit;
  };
  m_pTitle = makeText(kTitleRect, kTitleStyle, plat::ES_MULTILINE, black, back);
  m_pTitle->SetText(GetAppString(L"Basic_Pretest_Part_B"));
  m_pInstruction = makeText(kInstructionRect, kInstructionStyle, plat::ES_MULTILINE, black, back);
  m_pInstruction->SetText(GetAppString(L"Basic_Pretest_Instruction_B"));
  m_pPicture = std::make_unique<TPicture>(0);
  m_pPicture->Create(back, kPictureRect.left, kPictureRect.top, kPictureRect.right, kPictureRect.bottom, this, nullptr,
                     0, 1);
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const int top = kRowTop + row * kRowStep;
    const RECT text{kRowLeft, top, kRowLeft + kRowWidth, top + kRowHeight};
    auto edit = std::make_unique<TEdit>(0, black, back, this);
    // The rows have id 0 because they are only read here; an answer comes from the listener, not
    // from a click.
    edit->Create(WS_CHILD | plat::ES_READONLY | plat::ES_MULTILINE, text, this, 0);
    edit->SetTextStyle(kAnswerStyle);
    edit->SetBackColor(back, FALSE);
    m_arrRows[r] = std::move(edit);

    const int soundLeft = text.right + kGap;
    const RECT sound{soundLeft, top, soundLeft + kSoundSize, top + kSoundSize};
    auto button = std::make_unique<TPushButton>();
    button->CreateFromDialogItem(this, L"ANI_BUTTONS_SPEAKER", kFirstSound + row, &sound);
    button->Create(0, this, &sound, kFirstSound + row, 0, 0);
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
  m_pRecord = std::make_unique<TPushButton>();
  m_pRecord->CreateFromDialogItem(this, L"ANI_SRCONTROLS_RECORD", kRecord, &kRecordRect);
  m_pRecord->Create(0, this, &kRecordRect, kRecord, 0, 0);
  m_pGauge = std::make_unique<CAnimation>(0, CAnimation::kDrawStretch);
  m_pGauge->LoadAnimation(L"ANI_SRCONTROLS_BGNOMETER", 0, 0);
  m_pGauge->CreateInPlaceOf(this, 0, &kGaugeRect, 0, 0);
  m_pProgress = std::make_unique<TProgressBar>();
  m_pProgress->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, kProgressRect, this, 99);
  // Matches the percentage that the listener's progress callback passes to SetProgress.
  m_pProgress->SetRange(0, 100);
  m_pProgress->SetStep(1);
  m_pProgress->SetBarColor(GetAppColor(L"PROGRESS_CONTROL_COLOR"));
  m_pProgress->SetBkColor(white);
  m_pMessage = makeText(kMessageRect, kAnswerStyle, 0, GetAppColor(L"RED"), white);
  m_pMessage->SetTextColor(GetAppColor(L"RED"), FALSE);
  m_pCounter = makeText(kCounterRect, kAnswerStyle, plat::ES_CENTER, black, white);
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

// The window checks and emptied pointers let this run twice, once from EndExercise and once from
// the destructor.
void CPretestBDlg::RemoveControls() {
  auto destroy = [](auto& window) {
    if (window && window->m_hWnd) window->DestroyWindow();
    window.reset();
  };
  for (auto& row : m_arrRows) row.reset();
  for (auto& sound : m_arrSounds) destroy(sound);
  for (auto& mark : m_arrMarks) destroy(mark);
  destroy(m_pPicture);
  destroy(m_pRecord);
  destroy(m_pGauge);
  destroy(m_pProgress);
  destroy(m_pNext);
  m_pTitle.reset();
  m_pInstruction.reset();
  m_pMessage.reset();
  m_pCounter.reset();
}

// Gives the right number only while the remaining count still includes the question being shown,
// so ShowQuestion refreshes the counter before counting down.
std::wstring CPretestBDlg::CounterText() const {
  return plat::Format(L"%s %d %s %d", GetAppString(L"Exercise_Question"), m_iTotal - m_iRemaining + 1,
                      GetAppString(L"Exercise_Of"), m_iTotal);
}

void CPretestBDlg::RefreshCounter() {
  if (m_pCounter) m_pCounter->SetText(CounterText());
}

// The listener's callback can come when no bar exists, before the start or after the end, so the
// window is checked.
void CPretestBDlg::SetProgress(int percent) {
  if (m_pProgress && m_pProgress->m_hWnd) m_pProgress->SetPos(percent);
}

// The flag is kept beside the button because Record tests it: a record command can arrive by
// another way than a click on the enabled button.
void CPretestBDlg::EnableRecord(BOOL enable) {
  if (m_pRecord) m_pRecord->Enable(enable);
  m_bRecordEnabled = enable != FALSE;
}

void CPretestBDlg::EnableNext(BOOL enable) {
  if (m_pNext) m_pNext->Enable(enable);
  m_bNextEnabled = enable != FALSE;
}

// Builds the name of the recognition context from the chapter's grammar name and a letter for the
// question's kind. An empty grammar name is returned without the letter, so that Record can see
// that there is no context.
std::wstring CPretestBDlg::ContextName() const {
  std::wstring name;
  if (InfoManager* store = GetInfoManager()) store->GetChapterDataManager().GetGrammarName(name, kVocabularyGrammar);
  if (name.empty()) return name;
  return name + (m_iContextKind == 0 ? L"a" : m_iContextKind == 1 ? L"b" : L"c");
}

// Puts up a question and works out its context. It must run once per question, in order, since
// each call takes one off the remaining count.
void CPretestBDlg::ShowQuestion(int index) {
  m_bAnswerable = 1;
  if (m_pMessage) m_pMessage->SetText(L"");
  RefreshCounter();
  // From here on the count means questions still to come, which is what NextQuestion tests. With a
  // total of 20 and 10 questions here, the first shows 20 - 10 + 1 = 11 and leaves 9.
  --m_iRemaining;
  m_iCurrent = index;
  SetProgress(0);
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (m_arrRows[r]) {
      m_arrRows[r]->ShowWindow(SW_HIDE);
      m_arrRows[r]->SetBackColor(back, FALSE);
    }
    if (m_arrSounds[r] && m_arrSounds[r]->m_hWnd) m_arrSounds[r]->ShowWindow(SW_HIDE);
    if (m_arrMarks[r] && m_arrMarks[r]->m_hWnd) m_arrMarks[r]->ShowWindow(SW_HIDE);
  }
  if (index < 0 || index >= m_questions.GetCount()) return;
  const QuestionGroup& group = m_questions.GetGroup(index);
  // The verdict sound left the host library selected, so the chapter library is selected again
  // before the picture is set.
  if (m_pHost) m_pHost->SelectHostLibrary(kChapterLibrary);
  if (m_pPicture && m_pPicture->m_hWnd) m_pPicture->SetResource(group.m_strPicture, 1);
  int row = 0;
  // Answer i is shown in row i, the same index that a verdict carries. Answers without a row are
  // traced and skipped.
  for (const AnswerEntry& entry : group.m_arrAnswers) {
    if (row >= kRows) {
      Trace(L"CPretestBDlg: question %d has more than four answers; answer %d is not shown\n", group.m_iQuestionID,
            entry.m_pWord ? entry.m_pWord->m_iID : 0);
      continue;
    }
    const auto r = static_cast<std::size_t>(row++);
    if (!m_arrRows[r]) continue;
    m_arrRows[r]->SetText(entry.Phrase());
    m_arrRows[r]->ShowWindow(SW_SHOW);
    if (m_arrSounds[r] && m_arrSounds[r]->m_hWnd) m_arrSounds[r]->ShowWindow(SW_SHOW);
  }
  // The context follows the kind of the question's last answer (kinds 1 and 4 share one).
  const AnswerEntry& last = group.m_arrAnswers.back();
  const int kind = last.m_pWord ? last.m_pWord->m_iValue : 0;
  // Kind 1 gives 0 and the letter a, kind 2 gives 1 and b, kind 3 gives 2 and c; kind 4 is taken
  // as 1 and gives a. A last answer without a word gives -1, which ends up as c.
  m_iContextKind = (kind == 4 ? 1 : kind) - 1;
  EnableRecord(TRUE);
  EnableNext(TRUE);
}

// Starts one attempt. Record and Next are disabled while it runs and come back through
// OnListenEnded, OnVerdict or the failure branch below.
void CPretestBDlg::Record() {
  if (!m_bAnswerable || !m_bRecordEnabled) return;
  EnableRecord(FALSE);
  EnableNext(FALSE);
  if (m_pMessage) m_pMessage->SetText(L"");
  SetProgress(0);
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  for (auto& row : m_arrRows)
    if (row) row->SetBackColor(back, TRUE);
  const std::wstring context = ContextName();
  Trace(L"CPretestBDlg ==> SROpen: %s\n", context);
  // The context is set before Listen, which starts the recognition for it.
  m_listener.SetContextName(context);
  // An empty context skips Listen altogether, and a result other than 0 means that listening did
  // not start; both end in the same message.
  if (context.empty() || m_listener.Listen(m_questions.SpokenPhrases(m_iCurrent, kRows)) != 0) {
    // Nothing listens: the learner may try again or move on.
    if (m_pMessage) m_pMessage->SetText(GetAppString(L"Exercise_Please_Try_Again"));
    EnableRecord(TRUE);
    EnableNext(TRUE);
  }
}

// Listening can end without a verdict, and the learner must then be able to record again. After an
// accepted verdict the flag is 0, so Record stays disabled.
void CPretestBDlg::OnListenEnded() {
  if (!m_bAnswerable) return;
  EnableRecord(TRUE);
  EnableNext(TRUE);
}

// An index that matches a shown answer settles the question, right or wrong; any other index
// leaves it open for another attempt.
void CPretestBDlg::OnVerdict(int index) {
  Trace(L"CPretestBDlg::OnSRDone %d %d\n", index, m_listener.IsListening() ? 1 : 0);
  // One verdict a question: a result after it, after the run or after hiding is dropped.
  if (!m_bAnswerable || m_iCurrent >= m_questions.GetCount()) return;
  const QuestionGroup& group = m_questions.GetGroup(m_iCurrent);
  // Limits verdicts to answers on screen: with three answers, 0 to 2 are accepted, while -1 and 3
  // lead to the retry below.
  const int rows = std::min<int>(static_cast<int>(group.m_arrAnswers.size()), kRows);
  if (index >= 0 && index < rows) {
    // Cleared before the listener is stopped, so an end callback during Stop cannot enable Record
    // again.
    m_bAnswerable = 0;
    if (m_pMessage) m_pMessage->SetText(L"");
    const bool right = group.m_arrAnswers[static_cast<std::size_t>(index)].IsCorrect();
    if (right) ++m_iCorrect;
    if (CAnimation* mark = m_arrMarks[static_cast<std::size_t>(index)].get(); mark && mark->m_hWnd) {
      mark->ShowWindow(SW_SHOW);
      mark->GotoFrame(right ? 0 : 1);
    }
    m_listener.Stop();
    EnableRecord(FALSE);
    // Next is enabled during the delay, so the learner need not wait for the timer.
    EnableNext(TRUE);
    RefreshCounter();
    if (TWinApp* app = GetApp()) app->StopAll(kStopMicrophoneAndMovies);
    if (m_pHost) m_pHost->SelectHostLibrary(kHostLibrary);
    PlaySound(right ? L"SND_EX_CORRECT" : L"SND_EX_WRONG", 0, TRUE);
    // The last question has nothing to wait for and hands over at once.
    if (m_iCurrent < m_questions.GetCount() - 1) {
      SetTimer(kNextTimer, kNextDelayMs);
    } else {
      NextQuestion();
    }
    return;
  }
  // Asked before Stop, because the message is meant for an attempt that was still listening.
  if (m_listener.IsListening() && m_pMessage) m_pMessage->SetText(GetAppString(L"Exercise_Please_Try_Again"));
  m_listener.Stop();
  EnableRecord(TRUE);
  EnableNext(TRUE);
}

void CPretestBDlg::OnTimer(UINT_PTR id) {
  if (id == kNextTimer) {
    // Killed first because a Windows timer keeps firing and would advance again.
    KillTimer(kNextTimer);
    NextQuestion();
    return;
  }
  CExerciseDlg::OnTimer(id);
}

// Reached from the timer, from Next and from the last verdict. Next without a verdict leaves the
// score as it was.
void CPretestBDlg::NextQuestion() {
  // Stopped first, so an attempt for the old question does not run on into the new one.
  m_listener.Stop();
  // With three questions the count is 2, 1 and 0 while they are on screen, so the call made from
  // the third goes on to the hand-over.
  if (m_iRemaining > 0) {
    ShowQuestion(m_iCurrent + 1);
    return;
  }
  m_bAnswerable = 0;
  EnableRecord(FALSE);
  // The flag lets the score be added once, even if Next is pressed again after the end and the
  // message below is posted again.
  if (m_bReportPending && m_pHost) m_pHost->AddToRunningTotal(m_iCorrect);
  m_bReportPending = 0;
  if (plat::CWnd* host = m_pHost ? m_pHost->GetHostWindow() : nullptr) host->PostMessage(WM_EXERCISE_BUTTON, kFinished, 0);
}

// Commands go to the base class first; here remain Record, Next and the speakers. A speaker
// without an answer or sound still counts as handled.
int CPretestBDlg::OnExerciseCommand(int command, LPARAM argument) {
  if (CExerciseDlg::OnExerciseCommand(command, argument)) return 1;
  if (command == kRecord) {
    Record();
    return 1;
  }
  if (command == kNext) {
    // Stops the delay of an accepted verdict, which would otherwise skip the question shown next.
    KillTimer(kNextTimer);
    NextQuestion();
    return 1;
  }
  if (command >= kFirstSound && command < kFirstSound + kRows) {
    if (m_iCurrent >= m_questions.GetCount()) return 1;
    const QuestionGroup& group = m_questions.GetGroup(m_iCurrent);
    const int answer = command - kFirstSound;
    if (answer >= static_cast<int>(group.m_arrAnswers.size())) return 1;
    const AnswerEntry& entry = group.m_arrAnswers[static_cast<std::size_t>(answer)];
    if (!entry.m_pWord || entry.m_pWord->m_strSoundName.empty()) return 1;
    if (TWinApp* app = GetApp()) app->StopAll(kStopMicrophoneAndMovies);
    if (m_pHost) m_pHost->SelectHostLibrary(kChapterLibrary);
    PlaySound(entry.m_pWord->m_strSoundName, 0, FALSE);
    return 1;
  }
  return 0;
}

// The listener's verdict comes as a window message and is reported as handled even when OnVerdict
// drops it. Button messages carry the command number in wParam.
bool CPretestBDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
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
