/*
 * Shows the chapter's pictures one at a time and takes the word for each, typed or spoken.
 * LoadAnswers collects the usable word ids, BuildRound draws a round from them and ShowItem puts
 * up one item. Typed text comes in through PreTranslateMessage and spoken scores through
 * OnMessage; both meet in Answered, which leads to FinishFirstPass or FinishReview. Missed items
 * are asked again, pass after pass, until none is left. m_pCurrent points into m_arrItems and
 * m_arrMissed holds positions in it, so both must be reset whenever that array is rebuilt.
 */
#include "exercises/CExSeeItTypeIt.h"

#include <array>

#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATACVocabulary.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "exercises/CAnswerModeRadio.h"
#include "exercises/ExerciseAttempts.h"
#include "exercises/ExerciseShuffle.h"
#include "exercises/IExerciseHost.h"
#include "exercises/TypedAnswer.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/CAnimation.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/windows/TFrameWindow.h"
#include "platform/core/MessageBox.h"
#include "speech/TSpeechRec.h"

IMPLEMENT_DYNAMIC(CExSeeItTypeIt, CExerciseDlg)

namespace {

constexpr int kRadioStyle = 39;
constexpr int kRadioHighlightStyle = 41;
constexpr RECT kPictureRect{20, 30, 220, 230};
constexpr RECT kRecordRect{240, 120, 378, 179};
constexpr RECT kAnswerRect{240, 120, 500, 150};
constexpr RECT kTypeItRect{240, 200, 330, 222};
constexpr RECT kSayItRect{340, 200, 440, 222};

// The article belongs to the answer: "der" and "Hund" give "der Hund", while a word without an
// article stands alone.
std::wstring AnswerOf(const CDATACVocabulary& word) {
  return word.m_strArticle.empty() ? word.m_strWord : word.m_strArticle + L" " + word.m_strWord;
}

}  // namespace

CExSeeItTypeIt::CExSeeItTypeIt(IExerciseHost* host, int noScore)
    : CExerciseDlg(kTemplate, host, noScore, GetAppString(L"TITLE")) {
  m_iScoreKind = kKind;
  m_iExerciseType = kType;
}

CExSeeItTypeIt::~CExSeeItTypeIt() = default;

// Swaps the template's placeholders for the program's own controls. The recorder is handed over
// only if its window could be created, so the other methods check m_pSpeechRec before they use it.
BOOL CExSeeItTypeIt::OnInitDialog() {
  CExerciseDlg::OnInitDialog();
  if (plat::CWnd* placeholder = GetDlgItem(kPictureId)) placeholder->DestroyWindow();
  m_pPicture = std::make_unique<CAnimation>(0, CAnimation::kDrawStretch);
  m_pPicture->SetVisibleOnCreate(0);
  m_pPicture->CreateInPlaceOf(this, 0, &kPictureRect, 0, 0);
  m_pPicture->SetStretchRect(RECT{0, 0, kPictureRect.right - kPictureRect.left, kPictureRect.bottom - kPictureRect.top});

  if (plat::CWnd* placeholder = GetDlgItem(kRecordId)) placeholder->DestroyWindow();
  auto record = std::make_unique<TSpeechRec>();
  if (record->CreateRecWindow(this, 0, &kRecordRect)) {
    record->CreateCompact(L"ANI_SRCONTROLS_BGNOMETER", L"ANI_SRCONTROLS_RECORD");
    record->SetDuration(kRecordMs);
    SetSpeechRec(std::move(record));
  }

  // The field takes over the placeholder's place and id. GetWindowRect gives screen coordinates,
  // so they are converted before the new child is created; kAnswerRect serves only when there is
  // no placeholder.
  RECT field = kAnswerRect;
  if (plat::CWnd* placeholder = GetDlgItem(kAnswerId)) {
    placeholder->GetWindowRect(&field);
    ScreenToClient(&field);
    placeholder->DestroyWindow();
  }
  const COLORREF white = GetAppColor(L"WHITE_BACKGROUND");
  m_pAnswer = std::make_unique<TEdit>(0, GetAppColor(L"BLACK_TEXT"), white, this);
  m_pAnswer->Create(WS_CHILD | WS_BORDER, field, this, kAnswerId);
  m_pAnswer->SetBackColor(white, FALSE);

  auto radio = [this](const wchar_t* variable, const RECT& rc, int command) {
    auto button = std::make_unique<CAnswerModeRadio>();
    button->CreateButton(kRadioStyle, GetAppString(variable), rc.left, rc.top, rc.right, rc.bottom, this, 6,
                         kRadioHighlightStyle, 1, L"ANI_BUTTONS_RADIO");
    button->SetCommand(command);
    button->SetNotifyMode(0);
    if (button->m_hWnd) button->ShowWindow(SW_SHOW);
    return button;
  };
  m_pTypeIt = radio(L"BUTTON_TYPE_IT", kTypeItRect, kTypeIt);
  m_pSayIt = radio(L"BUTTON_SPEAK_IT", kSayItRect, kSayIt);
  // The dialog opens in speaking mode, with the answer field created hidden. The radio of the
  // current mode can't be clicked, so a click always means a change.
  m_pSayIt->SetChecked(1);
  m_pSayIt->SetClickable(0);
  if (m_pStartNew) m_pStartNew->SetCommand(kHostCommandBase + kStartNew);
  return TRUE;
}

void CExSeeItTypeIt::OnDestroy() {
  CExerciseDlg::OnDestroy();
  m_pPicture.reset();
  m_pTypeIt.reset();
  m_pSayIt.reset();
  m_pAnswer.reset();
}

// Show Answer starts hidden because it belongs to typing; SetSpeaking shows and hides it with the
// answer field.
void CExSeeItTypeIt::ShowControls(TButtonPush* startNew, TButtonPush* showAnswer, TButtonPush*) {
  m_pStartNew = startNew;
  m_pShowAnswer = showAnswer;
  if (startNew) {
    startNew->SetText(GetAppString(L"Exercise_Button_Start_New"));
    startNew->SetCommand(kHostCommandBase + kStartNew);
    if (startNew->m_hWnd) startNew->ShowWindow(SW_SHOW);
  }
  if (showAnswer) {
    showAnswer->SetText(GetAppString(L"Exercise_Button_Show_Answer"));
    showAnswer->SetCommand(kHostCommandBase + kShowAnswer);
    if (showAnswer->m_hWnd) showAnswer->ShowWindow(SW_HIDE);
  }
}

void CExSeeItTypeIt::StartExercise() {
  if (m_pSpeechRec) m_pSpeechRec->RegisterClient();
  LoadAnswers();
  m_iStarted = m_arrItems.empty() ? 0 : 1;
  if (m_pPicture && m_pPicture->m_hWnd && m_pCurrent) m_pPicture->ShowWindow(SW_SHOW);
  CExerciseDlg::StartExercise();
}

// Moves the round's answers into the total and stores a result only from kPerRound answers on.
// UnregisterClient pairs with RegisterClient in StartExercise.
int CExSeeItTypeIt::EndExercise() {
  // The answers of the round count once (a second hide added them again).
  m_iAnsweredTotal += m_iAnsweredInRound;
  m_iAnsweredInRound = 0;
  if (!m_iNoScore && m_iAnsweredTotal >= kPerRound) StoreResult();
  if (m_pSpeechRec) {
    m_pSpeechRec->Deactivate();
    m_pSpeechRec->UnregisterClient();
  }
  if (m_bCharBar && m_pHost) m_pHost->ShowCharBar(FALSE, m_ptCharBar);
  m_bCharBar = 0;
  return CExerciseDlg::EndExercise();
}

// Rebuilds the id list from the chapter's vocabulary and starts the first round. Without a chapter
// the lists stay empty, and StartExercise then leaves m_iStarted at 0. The recorder is inactive
// while words are added and is activated again at the end.
void CExSeeItTypeIt::LoadAnswers() {
  m_arrIds.clear();
  m_arrItems.clear();
  m_pCurrent = nullptr;
  if (ScoreChapter().empty()) {
    plat::MessageBox(nullptr, GetAppString(L"Exercise_Error_Invalid_Chapter"), nullptr, MB_OK);
    return;
  }
  InfoManager* store = GetInfoManager();
  m_pVocabulary = store ? store->GetChapterDataManager().GetIdMap(L"Vocabulary") : nullptr;
  const bool listening = m_pSpeechRec && m_pSpeechRec->OpenRecognizer(L"tempo", 1) == 0;
  if (m_pSpeechRec) m_pSpeechRec->Deactivate();
  // The first word the recognizer refuses ends the adding, but not the loop: later words still get
  // into m_arrIds and can be asked.
  bool adding = listening;
  if (m_pVocabulary) {
    DataMap::Position pos = m_pVocabulary->GetStartPosition();
    while (pos) {
      DWORD id = 0;
      CDATABase* record = nullptr;
      m_pVocabulary->GetNextSorted(pos, id, record);
      const auto* word = dynamic_cast<const CDATACVocabulary*>(record);
      if (!word || word->m_strPictureName.empty() || !(word->m_iFlags & kUsableFlag)) continue;
      if (adding && m_pSpeechRec->AddWord(SpokenWordPhrase(AnswerOf(*word))) != 0) adding = false;
      m_arrIds.push_back(word->m_iID);
    }
  }
  m_iNextStart = 0;
  BuildRound();
  ShowItem();
  m_strSaved.clear();
  if (m_pSpeechRec) m_pSpeechRec->Activate();
}

// Clears the old round before drawing, since m_pCurrent would otherwise point into a list that has
// been emptied. With fewer than four ids the round stays empty and ShowItem shows nothing.
void CExSeeItTypeIt::BuildRound() {
  m_arrItems.clear();
  m_arrMissed.clear();
  m_pCurrent = nullptr;
  m_iReview = 0;
  m_iPosition = 0;
  m_iReviewPosition = 0;
  const int total = static_cast<int>(m_arrIds.size());
  if (total < 4 || !m_pVocabulary) return;  // fewer than four words make no round
  std::array<int, kPerRound> drawn{};
  ShuffleIndices(drawn.data(), m_arrIds.data(), kPerRound, m_iNextStart, total);
  for (int i = 0; i < kPerRound; ++i) {
    const auto* word = dynamic_cast<const CDATACVocabulary*>(m_pVocabulary->Lookup(static_cast<DWORD>(drawn[i])));
    if (!word) continue;
    m_arrItems.push_back(Item{i, AnswerOf(*word), word->m_strSoundName, word->m_strPictureName});
  }
  // The next round starts where this one stopped and wraps at the end. If kPerRound were 10 with
  // 25 words, the starts would be 0, 10, 20 and then 30 - 25 = 5.
  m_iNextStart += kPerRound;
  if (m_iNextStart >= total) m_iNextStart -= total;
}

// In review the position goes through m_arrMissed: with {2, 5} and review position 1 the item
// shown is number 5. Past the end m_pCurrent stays null, which makes the answer handlers ignore
// input.
void CExSeeItTypeIt::ShowItem() {
  m_pCurrent = nullptr;
  if (m_iReview) {
    if (m_iReviewPosition >= static_cast<int>(m_arrMissed.size())) return;
    m_pCurrent = &m_arrItems[static_cast<std::size_t>(m_arrMissed[static_cast<std::size_t>(m_iReviewPosition)])];
  } else if (m_iPosition < static_cast<int>(m_arrItems.size())) {
    m_pCurrent = &m_arrItems[static_cast<std::size_t>(m_iPosition)];
  }
  if (!m_pCurrent) return;
  if (m_pPicture) {
    if (m_pHost) m_pHost->SelectHostLibrary(0);
    m_pPicture->LoadAnimation(m_pCurrent->m_strPicture, 0, 0);
    if (m_pHost) m_pHost->SelectHostLibrary(1);
    if (m_pPicture->m_hWnd) m_pPicture->GotoFrame(0);
  }
  if (m_pSpeechRec) m_pSpeechRec->SetPhrase(SpokenWordPhrase(m_pCurrent->m_strAnswer));
  if (m_pAnswer) m_pAnswer->SetReadOnly(FALSE);
}

// Enter is not judged while the answer is on show. The saved text is cleared along with the field,
// or the next switch to typing would bring the old word back.
void CExSeeItTypeIt::CheckTypedAnswer() {
  ++m_iAnsweredInRound;
  if (m_arrItems.empty() || !m_iStarted || !m_pCurrent || m_iAnswerShown) return;
  Answered(IsRightTypedWord(m_pAnswer ? m_pAnswer->GetWindowText() : std::wstring(), m_pCurrent->m_strAnswer));
  m_strSaved.clear();
  if (m_pAnswer) m_pAnswer->SetText(L"");
}

void CExSeeItTypeIt::OnSpeechScore(int percent) {
  ++m_iAnsweredInRound;
  if (m_arrItems.empty() || !m_iStarted || !m_pCurrent) return;
  Answered(percent >= kPassPercent);
}

// The field is locked before the pass moves on, because ShowItem unlocks it for the next item;
// with no next item it stays locked. Answers in review count too, so a word missed once and then
// right makes 1 of 2.
void CExSeeItTypeIt::Answered(bool right) {
  // Typed and spoken right answers both count.
  if (right) ++m_iCorrect;
  ShowResultMark(right ? 1 : 0);
  if (m_pAnswer) m_pAnswer->SetReadOnly(TRUE);
  if (m_iReview) {
    FinishReview(right);
  } else {
    FinishFirstPass(right);
  }
  ShowFeedback(-1);
}

void CExSeeItTypeIt::PlayWordSound(const Item& item) {
  if (item.m_strSound.empty()) return;
  if (m_pHost) m_pHost->SelectHostLibrary(0);
  PlaySound(item.m_strSound, 0, FALSE);
  if (m_pHost) m_pHost->SelectHostLibrary(1);
}

// The missed position is noted and the word played before m_iPosition moves and ShowItem or
// EndRound changes m_pCurrent.
void CExSeeItTypeIt::FinishFirstPass(bool right) {
  PlayResultSound(right ? 1 : 0);
  if (!right) {
    m_arrMissed.push_back(m_iPosition);
    PlayWordSound(*m_pCurrent);
  }
  ++m_iPosition;
  if (m_iPosition < kPerRound) {
    ShowItem();
    return;
  }
  EndRound();
  if (!m_arrMissed.empty()) {
    m_iReview = 1;
    m_iReviewPosition = 0;
    ShowItem();
    return;
  }
  if (m_pSpeechRec) m_pSpeechRec->Enable(FALSE);
  // Has to come before the lines below: switching to speaking makes the Type It radio clickable,
  // and here it must end up blank and not clickable until StartNew restores it.
  SetSpeaking(true);
  if (m_pShowAnswer) {
    m_pShowAnswer->Enable(FALSE);
    m_pShowAnswer->SetText(L"");
  }
  if (m_pTypeIt) {
    m_pTypeIt->SetClickable(0);
    m_pTypeIt->SetText(L"");
  }
}

// A right answer is erased and the next one slides into its place, so the position stays; a wrong
// one moves the position on. From {2, 5, 7} at 0, a right answer leaves {5, 7} and asks 5, and a
// wrong one asks 5 at position 1. At the end the remaining items start again from 0.
void CExSeeItTypeIt::FinishReview(bool right) {
  PlayResultSound(right ? 1 : 0);
  if (right) {
    m_arrMissed.erase(m_arrMissed.begin() + m_iReviewPosition);
  } else {
    PlayWordSound(*m_pCurrent);
    ++m_iReviewPosition;
  }
  if (m_iReviewPosition < static_cast<int>(m_arrMissed.size())) {
    ShowItem();
    return;
  }
  EndRound();
  if (!m_arrMissed.empty()) {
    m_iReviewPosition = 0;
    ShowItem();
    return;
  }
  m_iReview = 0;
  if (m_pSpeechRec) m_pSpeechRec->Enable(FALSE);
}

// Runs at the end of each pass, but praises and stops the round only when nothing is left in
// m_arrMissed. The callers start the next pass themselves.
void CExSeeItTypeIt::EndRound() {
  if (m_arrMissed.empty()) {
    if (m_pShowAnswer) m_pShowAnswer->Enable(FALSE);
    m_iStarted = 0;
    PlayPraise();
  }
  if (m_pTypeIt) m_pTypeIt->SetClickable(0);
  m_pCurrent = nullptr;
  m_iPosition = 0;
  m_iReviewPosition = 0;
}

// The old round's answers go into the total first, so EndExercise scores all rounds together. The
// recorder is switched on again because a completed round disables it.
void CExSeeItTypeIt::StartNew() {
  m_iAnsweredTotal += m_iAnsweredInRound;
  m_iAnsweredInRound = 0;
  if (m_arrIds.size() < 4) return;  // no round to start
  if (m_pSpeechRec) {
    if (m_pSpeechRec->IsRecording()) m_pSpeechRec->StopRecording(0);
    m_pSpeechRec->Enable(TRUE);
  }
  BuildRound();
  m_iStarted = 1;
  ShowItem();
  if (m_pPicture && m_pPicture->m_hWnd) m_pPicture->ShowWindow(SW_SHOW);
  m_strSaved.clear();
  // Comes after m_strSaved is cleared, since hiding the answer writes that text back into the
  // field.
  if (m_iAnswerShown) ShowAnswer(false);
  if (!m_iSpeaking) SetSpeaking(true);
  if (m_pTypeIt) {
    m_pTypeIt->SetText(GetAppString(L"Exercise_Button_Type"));
    m_pTypeIt->SetClickable(1);
  }
  if (m_pAnswer) m_pAnswer->SetReadOnly(FALSE);
}

// Showing keeps the learner's text in m_strSaved, disables the field and moves the focus to the
// dialog. Hiding enables the field before focusing it, as a disabled window can't take the focus.
void CExSeeItTypeIt::ShowAnswer(bool show) {
  if (!m_pAnswer) return;
  if (show) {
    m_strSaved = m_pAnswer->GetWindowText();
    m_pAnswer->SetText(ExpectedTypedWord(m_pCurrent ? m_pCurrent->m_strAnswer : std::wstring()));
    m_pAnswer->EnableWindow(FALSE);
    SetFocus();
    if (m_pShowAnswer) m_pShowAnswer->SetText(GetAppString(L"Exercise_Button_Hide_Answer"));
  } else {
    m_pAnswer->EnableWindow(TRUE);
    m_pAnswer->SetFocus();
    m_pAnswer->SetText(m_strSaved);
    if (m_pShowAnswer) m_pShowAnswer->SetText(GetAppString(L"Exercise_Button_Show_Answer"));
  }
  m_iAnswerShown = show ? 1 : 0;
}

void CExSeeItTypeIt::ToggleAnswer() {
  if (!m_pCurrent) return;
  ShowAnswer(!m_iAnswerShown);
}

// Takes a shown answer away first, so the expected word does not stay in the field across the
// switch. A running recording is stopped in both directions, and the character bar is open only
// while typing.
void CExSeeItTypeIt::SetSpeaking(bool speaking) {
  if (m_iAnswerShown) ShowAnswer(false);
  if (!speaking) {
    if (m_pHost) {
      POINT at = m_ptCharBar;
      ClientToScreen(&at);
      m_pHost->ShowCharBar(TRUE, at);
    }
    m_bCharBar = 1;
    if (m_pSpeechRec) {
      if (m_pSpeechRec->IsRecording()) m_pSpeechRec->StopRecording(0);
      if (m_pSpeechRec->m_hWnd) m_pSpeechRec->ShowWindow(SW_HIDE);
    }
    if (m_pAnswer) {
      m_pAnswer->ShowWindow(SW_SHOW);
      m_pAnswer->EnableWindow(TRUE);
      m_pAnswer->SetFocus();
      m_pAnswer->SetText(m_strSaved);
    }
    if (m_pShowAnswer && m_pShowAnswer->m_hWnd) m_pShowAnswer->ShowWindow(SW_SHOW);
  } else {
    if (m_bCharBar && m_pHost) m_pHost->ShowCharBar(FALSE, m_ptCharBar);
    m_bCharBar = 0;
    if (m_pAnswer) {
      m_pAnswer->SetText(L"");
      m_pAnswer->ShowWindow(SW_HIDE);
    }
    if (m_pSpeechRec) {
      if (m_pSpeechRec->IsRecording()) m_pSpeechRec->StopRecording(0);
      if (m_pSpeechRec->m_hWnd) m_pSpeechRec->ShowWindow(SW_SHOW);
    }
    if (m_pShowAnswer && m_pShowAnswer->m_hWnd) m_pShowAnswer->ShowWindow(SW_HIDE);
  }
  if (m_pTypeIt) {
    m_pTypeIt->SetChecked(!speaking);
    m_pTypeIt->SetClickable(speaking);
  }
  if (m_pSayIt) {
    m_pSayIt->SetChecked(speaking);
    m_pSayIt->SetClickable(!speaking);
  }
  m_iSpeaking = speaking ? 1 : 0;
  Invalidate();
}

void CExSeeItTypeIt::ToggleAnswerMode() { SetSpeaking(!m_iSpeaking); }

// Writes only a better percentage. With nothing on record old is -1, so even 0 percent is stored
// the first time; with 8 of 10 on record, 12 of 15 is also 80 percent and changes nothing.
void CExSeeItTypeIt::StoreResult() {
  if (m_iAnsweredTotal == 0) return;
  const std::wstring chapter = ScoreChapter();
  int old = -1;
  int score = 0;
  int total = 0;
  if (GetExerciseScore(chapter, m_iScoreKind, kType, 0, &score, &total) && total != 0)
    old = ExerciseAttempts::Percentage(score, total);
  if (ExerciseAttempts::Percentage(m_iCorrect, m_iAnsweredTotal) > old)
    RecordExerciseScore(m_iScoreKind, kType, m_iCorrect, 0, m_iAnsweredTotal, 1, chapter, 0);
}

// Both radios lead to the same toggle, which works because only the one for the other mode is
// clickable. The base class then sees each command too, and its result is returned.
int CExSeeItTypeIt::OnExerciseCommand(int command, LPARAM argument) {
  switch (command) {
    case kTypeIt:
    case kSayIt:
      ToggleAnswerMode();
      break;
    case kToggleAnswer:
    case kShowAnswer:
      ToggleAnswer();
      break;
    case kStartNew:
      StartNew();
      break;
    default:
      break;
  }
  return CExerciseDlg::OnExerciseCommand(command, argument);
}

BOOL CExSeeItTypeIt::PreTranslateMessage(plat::MSG* msg) {
  if (msg->message == WM_KEYDOWN && m_pAnswer && m_pAnswer->m_hWnd && msg->hwnd == m_pAnswer->m_hWnd) {
    // Returning TRUE uses up the key, so the dialog's default button does not react to it.
    if (msg->wParam == VK_RETURN) {
      CheckTypedAnswer();
      return TRUE;
    }
    // Escape empties the field and goes on to the base class as Tab, so it is not taken as the
    // dialog's usual cancel key.
    if (msg->wParam == VK_ESCAPE) {
      m_pAnswer->SetText(L"");
      msg->wParam = VK_TAB;
    }
  }
  return CExerciseDlg::PreTranslateMessage(msg);
}

bool CExSeeItTypeIt::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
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
