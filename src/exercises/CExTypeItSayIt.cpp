/*
 * Runs one pass over a chapter's list of phrases, takes a spoken or typed answer for each and
 * scores the pass at its end. Showing the dialog leads to StartExercise, which loads the items and
 * fills the recognizer, but answering stays off until Begin. From then on a recording score and
 * the Return key lead to the same steps: lock the input, set m_iCorrect, show the result, test for
 * the last item. m_iCurrent is the shared cursor and becomes -1 when a pass has ended; m_iCorrect
 * holds the latest answer until NextItem or CheckLastItem files a miss in m_arrMissed.
 */
#include "exercises/CExTypeItSayIt.h"

#include <algorithm>

#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATACHowDoYouSay.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/NormalizePhrase.h"
#include "data/OwningRecordList.h"
#include "exercises/CAnswerModeRadio.h"
#include "exercises/ExerciseAttempts.h"
#include "exercises/IExerciseHost.h"
#include "exercises/TypedAnswer.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "framework/controls/CAnimation.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/windows/TFrameWindow.h"
#include "platform/controls/EditControlMessages.h"
#include "speech/TSpeechRec.h"

IMPLEMENT_DYNAMIC(CExTypeItSayIt, CExerciseDlg)

namespace {

constexpr int kStopSoundsAndMovies = 3;
constexpr int kRadioStyle = 39;
constexpr int kRadioHighlightStyle = 41;
constexpr int kTextStyle = 63;
constexpr RECT kPictureRect{10, 30, 160, 180};
constexpr RECT kRecordRect{10, 190, 148, 249};
constexpr RECT kQuestionRect{172, 44, 400, 113};
constexpr RECT kTypingRect{172, 127, 400, 187};
constexpr RECT kAnswerRect{172, 201, 400, 290};
constexpr RECT kTypeItRect{172, 300, 262, 322};
constexpr RECT kSayItRect{270, 300, 370, 322};

}  // namespace

CExTypeItSayIt::CExTypeItSayIt(IExerciseHost* host, int noScore)
    : CExerciseDlg(kTemplate, host, noScore, GetAppString(L"TITLE")) {
  m_iScoreKind = kDialogKind;
  m_iExerciseType = kType;
}

CExTypeItSayIt::~CExTypeItSayIt() = default;

// Replaces a template control with a read-only TEdit in the same place; the fixed rectangle serves
// when the template has no such control. The id also picks the member that takes ownership, so an
// id other than kQuestionId ends up in m_pAnswer.
TEdit* CExTypeItSayIt::BindBox(int id) {
  RECT rc = id == kQuestionId ? kQuestionRect : kAnswerRect;
  if (plat::CWnd* placeholder = GetDlgItem(id)) {
    placeholder->GetWindowRect(&rc);
    ScreenToClient(&rc);
    placeholder->DestroyWindow();
  }
  const COLORREF back = GetAppColor(L"EXERCISE_BACKGROUND");
  auto box = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), back, this);
  box->Create(WS_CHILD | WS_VISIBLE | plat::ES_MULTILINE | plat::ES_READONLY, rc, this, static_cast<UINT>(id));
  box->SetTextStyle(kTextStyle);
  box->SetBackColor(back, FALSE);
  (id == kQuestionId ? m_pQuestion : m_pAnswer) = std::move(box);
  return id == kQuestionId ? m_pQuestion.get() : m_pAnswer.get();
}

BOOL CExTypeItSayIt::OnInitDialog() {
  CExerciseDlg::OnInitDialog();
  if (plat::CWnd* placeholder = GetDlgItem(kPictureId)) placeholder->DestroyWindow();
  m_pPicture = std::make_unique<CAnimation>(0, CAnimation::kDrawStretch);
  m_pPicture->SetVisibleOnCreate(0);
  m_pPicture->CreateInPlaceOf(this, 0, &kPictureRect, 0, 0);
  // The stretch rectangle is relative to the picture itself: 10, 30, 160, 180 becomes 0, 0, 150,
  // 150.
  m_pPicture->SetStretchRect(RECT{0, 0, kPictureRect.right - kPictureRect.left, kPictureRect.bottom - kPictureRect.top});

  auto record = std::make_unique<TSpeechRec>();
  if (plat::CWnd* placeholder = GetDlgItem(kRecordId)) placeholder->DestroyWindow();
  // The control is handed over only once its window exists. Otherwise m_pSpeechRec stays null,
  // which is why later uses test it, and typing still works.
  if (record->CreateRecWindow(this, 0, &kRecordRect)) {
    record->CreateCompact(L"ANI_SRCONTROLS_BGNOMETER", L"ANI_SRCONTROLS_RECORD");
    record->SetDuration(kRecordMs);
    record->Enable(FALSE);
    SetSpeechRec(std::move(record));
  }

  BindBox(kQuestionId);
  BindBox(kAnswerId);
  const COLORREF white = GetAppColor(L"WHITE_BACKGROUND");
  m_pTyping = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), white, this);
  // Created without WS_VISIBLE because the dialog starts in speaking mode; ToggleAnswerMode shows
  // the box.
  m_pTyping->Create(WS_CHILD | WS_VSCROLL | plat::ES_MULTILINE, kTypingRect, this, kTypingId);
  m_pTyping->SetBackColor(white, FALSE);
  m_pTyping->EnableWindow(FALSE);

  auto radio = [this](const wchar_t* variable, const RECT& rc, int command) {
    auto button = std::make_unique<CAnswerModeRadio>();
    button->CreateButton(kRadioStyle, GetAppString(variable), rc.left, rc.top, rc.right, rc.bottom, this, 6,
                         kRadioHighlightStyle, 1, L"ANI_BUTTONS_RADIO");
    button->SetCommand(command);
    button->SetNotifyMode(0);
    if (button->m_hWnd) button->ShowWindow(SW_HIDE);
    return button;
  };
  m_pTypeIt = radio(L"BUTTON_TYPE_IT", kTypeItRect, kTypeIt);
  m_pSayIt = radio(L"BUTTON_SPEAK_IT", kSayItRect, kSayIt);
  m_pSayIt->SetChecked(1);
  // The radio of the active mode is never clickable, and ToggleAnswerMode relies on this.
  m_pSayIt->SetClickable(0);
  m_pTypeIt->SetChecked(0);
  m_pTypeIt->SetClickable(1);
  m_iSpeaking = 1;
  return TRUE;
}

// The base goes first and releases the recording control and the feedback picture; the controls
// created here follow.
void CExTypeItSayIt::OnDestroy() {
  CExerciseDlg::OnDestroy();
  m_arrMissed.clear();
  m_arrAccepted.clear();
  m_pPicture.reset();
  m_pTypeIt.reset();
  m_pSayIt.reset();
  m_pTyping.reset();
  m_pQuestion.reset();
  m_pAnswer.reset();
}

// The buttons belong to the caller and are kept as plain pointers. They carry the command plus
// kHostCommandBase, while OnExerciseCommand matches the bare number.
void CExTypeItSayIt::ShowControls(TButtonPush* main, TButtonPush* hearAgain, TButtonPush*) {
  m_pMain = main;
  m_pHearAgain = hearAgain;
  if (main) {
    main->SetText(GetAppString(L"Exercise_Button_Begin"));
    main->SetCommand(kHostCommandBase + kBegin);
    if (main->m_hWnd) main->ShowWindow(SW_SHOW);
  }
  if (hearAgain) {
    hearAgain->SetText(L"");
    hearAgain->SetCommand(kHostCommandBase + kHearAgain);
    hearAgain->Enable(FALSE);
    if (hearAgain->m_hWnd) hearAgain->ShowWindow(SW_HIDE);
  }
}

// Returns null past either end and for a record of another type, so callers can use it as both
// range check and loop condition.
const CDATACHowDoYouSay* CExTypeItSayIt::ItemAt(int index) const {
  if (!m_pItems || index < 0 || index >= static_cast<int>(m_pItems->Records().size())) return nullptr;
  return dynamic_cast<const CDATACHowDoYouSay*>(m_pItems->Records()[static_cast<std::size_t>(index)].get());
}

// LoadPhrases has to run before the count is taken, since it sets m_pItems and puts m_iCurrent
// back to 0. The base call comes last and activates the recognizer that LoadPhrases left inactive.
void CExTypeItSayIt::StartExercise() {
  if (m_pSpeechRec) m_pSpeechRec->RegisterClient();
  LoadPhrases();
  m_iCount = m_pItems ? static_cast<int>(m_pItems->Records().size()) : 0;
  m_pItem = ItemAt(m_iCurrent);
  m_bFinished = false;
  CExerciseDlg::StartExercise();
}

int CExTypeItSayIt::EndExercise() {
  if (m_pSpeechRec) m_pSpeechRec->UnregisterClient();
  if (m_bCharBar && m_pHost) {
    m_pHost->ShowCharBar(FALSE, m_ptCharBar);
    m_bCharBar = 0;
  }
  return CExerciseDlg::EndExercise();
}

// The host library is switched to 0 just for the load and set to 1 straight after, so the two
// calls must stay paired.
void CExTypeItSayIt::LoadPicture(const std::wstring& name) {
  if (name.empty() || !m_pPicture) return;
  if (m_pHost) m_pHost->SelectHostLibrary(0);
  m_pPicture->LoadAnimation(name, 0, 0);
  if (m_pHost) m_pHost->SelectHostLibrary(1);
  if (m_pPicture->m_hWnd) {
    m_pPicture->ShowWindow(SW_SHOW);
    m_pPicture->GotoFrame(0);
  }
}

// Gives the recognizer the answers of all items as its vocabulary, once per showing; ShowItem
// later narrows it to the phrases of one item. If the recognizer does not open, the items and the
// first picture are already in place.
void CExTypeItSayIt::LoadPhrases() {
  InfoManager* store = GetInfoManager();
  m_pItems = store ? store->GetChapterDataManager().GetObjectList(L"HowDoYouSay") : nullptr;
  if (m_pHearAgain) m_pHearAgain->Enable(FALSE);
  m_arrMissed.clear();
  m_iCorrect = 0;
  m_iCurrent = 0;
  m_pItem = ItemAt(0);
  if (m_pItem) LoadPicture(m_pItem->m_strPictureName);
  if (!m_pSpeechRec || m_pSpeechRec->OpenRecognizer(L"tempo", 1) != 0) return;
  m_pSpeechRec->Deactivate();
  std::vector<std::wstring> added;
  for (int i = 0; const CDATACHowDoYouSay* item = ItemAt(i); ++i) {
    for (std::wstring answer : SplitAcceptedAnswers(item->m_strText3)) {
      NormalizePhrase(answer);
      // Compared after NormalizePhrase, so two answers that become equal there are added once.
      if (std::find(added.begin(), added.end(), answer) != added.end()) continue;
      if (m_pSpeechRec->AddWord(answer) != 0) return;  // the words added so far stay
      added.push_back(answer);
    }
  }
}

void CExTypeItSayIt::EnableAnswering(BOOL enable) {
  if (m_pSpeechRec) m_pSpeechRec->Enable(enable);
  if (m_pTyping) m_pTyping->EnableWindow(enable);
}

// UpdateWindow paints the text at once. This matters in ShowYouMightSay, where a sound played
// without the async flag follows.
void CExTypeItSayIt::SetBoxText(TEdit* box, const std::wstring& text) {
  if (!box) return;
  box->SetReadOnly(FALSE);
  box->SetText(text);
  box->SetReadOnly(TRUE);
  box->UpdateWindow();
}

// Serves both the first start and Start New, so it resets everything a finished pass leaves
// behind. The answer mode survives from the last pass, because the radios are set from
// m_iSpeaking.
void CExTypeItSayIt::Begin() {
  if (m_iCount == 0) return;  // no items: Begin does nothing
  if (m_pHearAgain) m_pHearAgain->SetText(GetAppString(L"Exercise_Button_Hear_Again"));
  if (m_pTypeIt) m_pTypeIt->SetClickable(m_iSpeaking);
  if (m_pSayIt) m_pSayIt->SetClickable(!m_iSpeaking);
  EnableAnswering(TRUE);
  if (m_pTyping && m_pTyping->IsWindowVisible()) m_pTyping->SetFocus();
  if (m_pTyping) m_pTyping->SetText(L"");
  SetBoxText(m_pAnswer.get(), L"");
  if (m_pTypeIt && m_pTypeIt->m_hWnd) m_pTypeIt->ShowWindow(SW_SHOW);
  if (m_pSayIt && m_pSayIt->m_hWnd) m_pSayIt->ShowWindow(SW_SHOW);
  m_arrMissed.clear();
  m_bFinished = false;
  m_iCorrect = 0;
  m_iCurrent = 0;
  ShowItem(1);
  if (m_pHearAgain) {
    if (m_pHearAgain->m_hWnd) m_pHearAgain->ShowWindow(SW_SHOW);
    m_pHearAgain->Enable(TRUE);
  }
  ShowFeedback(-1);
  if (m_pMain) {
    m_pMain->SetText(GetAppString(L"Exercise_Button_Next"));
    m_pMain->SetCommand(kHostCommandBase + kNext);
    // With a single item, 0 < 0 is false and Next is off from the start.
    m_pMain->Enable(m_iCurrent < m_iCount - 1);
  }
}

// Makes the item at m_iCurrent the active one. m_pItem and m_arrAccepted must change together, as
// the checks and the sounds read them later.
void CExTypeItSayIt::ShowItem(int play) {
  const CDATACHowDoYouSay* item = ItemAt(m_iCurrent);
  if (!item) return;
  m_pItem = item;
  LoadPicture(item->m_strPictureName);
  SetBoxText(m_pQuestion.get(), item->m_strText);
  if (TWinApp* app = GetApp()) app->StopAll(kStopSoundsAndMovies);
  m_arrAccepted = SplitAcceptedAnswers(item->m_strText3);
  if (m_pSpeechRec) {
    m_pSpeechRec->Activate();
    // Phrases of the previous item would still be recognized if they were not cleared first.
    m_pSpeechRec->ClearPhrases();
    for (const std::wstring& answer : m_arrAccepted) m_pSpeechRec->AddPhrase(answer);
  }
  if (play) HearAgain();
}

void CExTypeItSayIt::HearAgain() {
  if (!m_pItem || m_pItem->m_strSoundName.empty()) return;
  TFrameWindow* frame = GetFrame();
  if (!frame) return;
  frame->StopFrameSound();
  if (m_pHost) m_pHost->SelectHostLibrary(0);
  frame->PlayFrameSound(m_pItem->m_strSoundName, 0, TRUE, TRUE);
  if (m_pHost) m_pHost->SelectHostLibrary(1);
}

// Unlike HearAgain, this plays without the async flag. A nonzero prompt picks the question's
// sound, 0 the second sound of the item.
void CExTypeItSayIt::PlayItemSound(int prompt) {
  if (!m_pItem) return;
  TFrameWindow* frame = GetFrame();
  if (!frame) return;
  frame->StopFrameSound();
  if (m_pHost) m_pHost->SelectHostLibrary(0);
  frame->PlayFrameSound(prompt ? m_pItem->m_strSoundName : m_pItem->m_strSoundName2, 0, FALSE, TRUE);
  if (m_pHost) m_pHost->SelectHostLibrary(1);
}

// Flips the mode whichever radio was pressed, then moves the character bar, the input control and
// the radios to match.
void CExTypeItSayIt::ToggleAnswerMode() {
  const bool toTyping = m_iSpeaking != 0;
  if (toTyping) {
    if (m_pHost) {
      // Converted on a copy, because m_ptCharBar has to stay in client coordinates for the next
      // switch.
      POINT at = m_ptCharBar;
      ClientToScreen(&at);
      m_pHost->ShowCharBar(TRUE, at);
    }
    m_bCharBar = 1;
    if (m_pSpeechRec) {
      // Recording is stopped before its control is hidden, or it would run on with nothing to stop
      // it by.
      if (m_pSpeechRec->IsRecording()) m_pSpeechRec->StopRecording(0);
      if (m_pSpeechRec->m_hWnd) m_pSpeechRec->ShowWindow(SW_HIDE);
    }
    if (m_pTyping) {
      m_pTyping->ShowWindow(SW_SHOW);
      m_pTyping->SetFocus();
    }
  } else {
    if (m_bCharBar && m_pHost) m_pHost->ShowCharBar(FALSE, m_ptCharBar);
    m_bCharBar = 0;
    // Takes the focus off the typing box before that box is hidden.
    SetFocus();
    if (m_pTyping) m_pTyping->ShowWindow(SW_HIDE);
    if (m_pSpeechRec && m_pSpeechRec->m_hWnd) m_pSpeechRec->ShowWindow(SW_SHOW);
  }
  if (m_pTypeIt) {
    m_pTypeIt->SetChecked(toTyping);
    m_pTypeIt->SetClickable(!toTyping);
  }
  if (m_pSayIt) {
    m_pSayIt->SetChecked(!toTyping);
    m_pSayIt->SetClickable(toTyping);
  }
  m_iSpeaking = toTyping ? 0 : 1;
  // Two pixels more on each side, 170, 125 to 402, 189, so that the surroundings of the box are
  // repainted too.
  const RECT around{kTypingRect.left - 2, kTypingRect.top - 2, kTypingRect.right + 2, kTypingRect.bottom + 2};
  InvalidateRect(&around);
}

void CExTypeItSayIt::CheckTypedAnswer() {
  if (!m_pItem || m_iCurrent < 0) return;
  EnableAnswering(FALSE);
  // Has to come before CheckLastItem: on the last item this disables the button, and Finish then
  // enables it as Start New.
  if (m_pMain) m_pMain->Enable(m_iCurrent < m_iCount - 1);
  m_iCorrect = IsAcceptedTypedAnswer(m_pTyping ? m_pTyping->GetWindowText() : std::wstring(), m_arrAccepted) ? 1 : 0;
  ShowYouMightSay(m_iCorrect);
  CheckLastItem();
}

// A score of 35 is right and 34 is wrong. After the last item m_iCurrent is -1, so a late score
// changes neither the result nor the missed list.
void CExTypeItSayIt::OnSpeechScore(int percent) {
  if (m_pMain) m_pMain->Enable(m_iCurrent < m_iCount - 1);
  EnableAnswering(FALSE);
  if (m_iCount == 0 || !m_pItem || m_iCurrent < 0) return;
  m_iCorrect = percent >= kPassPercent ? 1 : 0;
  ShowYouMightSay(m_iCorrect);
  CheckLastItem();
}

// Two accepted answers give three lines: the heading and one line each, parted by the CR LF that a
// multiline edit control needs. The text is set before the model answer plays, so the learner can
// read along.
void CExTypeItSayIt::ShowYouMightSay(int correct) {
  std::wstring text;
  if (!m_arrAccepted.empty()) {
    text = GetAppString(L"Exercise_You_Might_Say");
    for (const std::wstring& answer : m_arrAccepted) text += L"\r\n" + answer;
  }
  ShowResultMark(correct);
  PlayResultSound(correct);
  SetBoxText(m_pAnswer.get(), text);
  if (!correct) PlayItemSound(0);
}

// Keeps each index once, since Finish subtracts the size of the list from the item count.
void CExTypeItSayIt::AddMissed(int index) {
  if (std::find(m_arrMissed.begin(), m_arrMissed.end(), index) == m_arrMissed.end()) m_arrMissed.push_back(index);
}

void CExTypeItSayIt::NextItem() {
  // Next is disabled on the last item: its answer ends the pass.
  if (m_iCurrent < 0 || m_iCurrent >= m_iCount - 1) return;
  EnableAnswering(TRUE);
  if (m_pTyping && m_pTyping->IsWindowVisible()) m_pTyping->SetFocus();
  // m_iCorrect is 0 until an answer is judged right, so an item skipped with Next counts as
  // missed.
  if (!m_iCorrect) AddMissed(m_iCurrent);
  ++m_iCurrent;
  if (m_iCurrent < m_iCount) {
    ShowFeedback(-1);
    if (m_pTyping) m_pTyping->SetText(L"");
    SetBoxText(m_pAnswer.get(), L"");
    ShowItem(1);
    if (m_iCurrent == m_iCount - 1 && m_pMain) m_pMain->Enable(FALSE);
  }
  m_iCorrect = 0;
}

// Order matters: the last miss must be listed before Finish counts, and the list is cleared only
// afterwards. The -1 then blocks NextItem and both checks until Begin.
void CExTypeItSayIt::CheckLastItem() {
  if (m_iCurrent != m_iCount - 1) return;
  if (!m_iCorrect) AddMissed(m_iCurrent);
  Finish();
  m_arrMissed.clear();
  if (m_pHearAgain) m_pHearAgain->Enable(FALSE);
  m_iCurrent = -1;
}

void CExTypeItSayIt::Finish() {
  m_bFinished = true;
  if (m_pTypeIt) m_pTypeIt->SetClickable(0);
  if (m_pMain) {
    m_pMain->SetText(GetAppString(L"Exercise_Button_Start_New"));
    m_pMain->SetCommand(kHostCommandBase + kBegin);
    m_pMain->Enable(TRUE);
    if (m_pMain->m_hWnd) m_pMain->ShowWindow(SW_SHOW);
  }
  PlayPraise();
  if (m_iCount == 0) return;
  const std::wstring chapter = ScoreChapter();
  const int item = m_iItemNumber;  // looked up and stored under the host's item number
  // Below any real percentage, so a first result is stored even with no right answer.
  int old = -1;
  int score = 0;
  int total = 0;
  if (GetExerciseScore(chapter, m_iScoreKind, kType, item, &score, &total) && total != 0)
    old = ExerciseAttempts::Percentage(score, total);
  // With 8 items and 2 missed this is 6 of 8, which replaces a stored 4 of 8; an equal share is
  // not stored again.
  const int correct = m_iCount - static_cast<int>(m_arrMissed.size());
  if (ExerciseAttempts::Percentage(correct, m_iCount) > old)
    RecordExerciseScore(m_iScoreKind, kType, correct, item, m_iCount, 1, chapter, 0);
}

int CExTypeItSayIt::OnExerciseCommand(int command, LPARAM argument) {
  switch (command) {
    case kTypeIt:
    // Both commands toggle, which gives the right mode because the active radio cannot be clicked.
    case kSayIt:
      ToggleAnswerMode();
      break;
    case kNext:
      NextItem();
      break;
    case kBegin:
      Begin();
      break;
    case kHearAgain:
      HearAgain();
      break;
    default:
      break;
  }
  return CExerciseDlg::OnExerciseCommand(command, argument);
}

// Return is swallowed even when the box is disabled, so it never adds a line break and an answer
// cannot be checked twice.
BOOL CExTypeItSayIt::PreTranslateMessage(plat::MSG* msg) {
  if (msg->message == WM_KEYDOWN && m_pTyping && m_pTyping->m_hWnd && msg->hwnd == m_pTyping->m_hWnd) {
    if (msg->wParam == VK_RETURN) {
      if (m_pTyping->IsWindowEnabled()) CheckTypedAnswer();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) {
      m_pTyping->SetText(L"");
      // The message goes on as Tab, so the base class does not see an Escape here.
      msg->wParam = VK_TAB;
    }
  }
  return CExerciseDlg::PreTranslateMessage(msg);
}

bool CExTypeItSayIt::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == MSG_RECOBJ_SCORE) {
    OnSpeechScore(static_cast<int>(wParam));
    *result = 0;
    return true;
  }
  if (msg == WM_EXERCISE_BUTTON) {
    *result = OnExerciseCommand(static_cast<int>(wParam), lParam);
    return true;
  }
  return CExerciseDlg::OnMessage(msg, wParam, lParam, result);
}
