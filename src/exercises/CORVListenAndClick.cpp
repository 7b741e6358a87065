/*
 * Runs a listening exercise in which the learner hears a word and clicks its picture. LoadWords
 * builds a run for the current chapter, ShowItem puts one item into the picture window, and Begin
 * enables the pictures and starts the sound. Each kChosen message from the picture window reaches
 * OnItemChosen, which moves through the run once and then repeats the wrong items until none is
 * left. CountRun adds a run to the totals when a new run starts or the exercise ends, and
 * StoreResult files those totals afterwards.
 */
#include "exercises/CORVListenAndClick.h"

#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATACVocabulary.h"
#include "data/DataMap.h"
#include "exercises/CListenClick.h"
#include "exercises/ExerciseAttempts.h"
#include "exercises/ExerciseShuffle.h"
#include "exercises/IExerciseHost.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/controls/TButtonPush.h"
#include "framework/windows/TFrameWindow.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Random.h"

IMPLEMENT_DYNAMIC(CORVListenAndClick, CExerciseDlg)

namespace {

constexpr RECT kPictureRect{101, 86, 403, 388};
constexpr int kUsableFlag = 0x1;
constexpr int kMargin = 25;
constexpr int kLeft = 75;

}  // namespace

CORVListenAndClick::CORVListenAndClick(IExerciseHost* host, int noScore)
    : CExerciseDlg(kTemplate, host, noScore, GetAppString(L"TITLE")) {
  m_iScoreKind = kKind;
  m_iExerciseType = kType;
}

CORVListenAndClick::~CORVListenAndClick() { ClearItems(); }

BOOL CORVListenAndClick::OnInitDialog() {
  CExerciseDlg::OnInitDialog();
  // The picture window takes over the placeholder's control id.
  if (plat::CWnd* placeholder = GetDlgItem(kPlaceholder)) placeholder->DestroyWindow();
  if (!m_pPictures) {
    m_pPictures = std::make_unique<CListenClick>();
    m_pPictures->Create(this, kPictureRect.left, kPictureRect.top, kPictureRect.right, kPictureRect.bottom,
                        kPlaceholder);
  }
  m_pPictures->SetBackColor(GetAppColor(L"WHITE_BACKGROUND"));
  const int flags = m_pHost ? m_pHost->GetExerciseFlags() : 0;
  // In either grammar mode, results are looked up and stored under kind 7 in place of kKind.
  if (flags & (IExerciseHost::kGrammarTopicsMode | IExerciseHost::kGrammarPracticeMode)) m_iScoreKind = 7;
  return TRUE;
}

void CORVListenAndClick::OnSize(UINT type, int cx, int cy) {
  CExerciseDlg::OnSize(type, cx, cy);
  // A size message can arrive before OnInitDialog has made the picture window.
  if (!m_pPictures || !m_pPictures->m_hWnd) return;
  RECT client;
  GetClientRect(&client);
  const int left = client.left + kLeft;
  const int top = client.top + kMargin;
  const int bottom = client.bottom - kMargin;
  // The window is kept square, its side being the client height less both margins: a height of 500
  // gives top 25, bottom 475 and a side of 450, so it spans 75 to 525 across.
  m_pPictures->Resize(left, top, left + (bottom - top), bottom);
}

void CORVListenAndClick::OnDestroy() {
  CExerciseDlg::OnDestroy();
  Trace(L"CORVListenAndClick Destructor\n");
  // Resetting here destroys the picture window while its parent window still exists.
  m_pPictures.reset();
  m_arrWordIds.clear();
  ClearItems();
}

void CORVListenAndClick::ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush*) {
  m_pFirst = first;
  m_pSecond = second;
  if (first) {
    first->SetText(GetAppString(L"Exercise_Button_Begin"));
    if (first->m_hWnd) {
      first->ShowWindow(SW_SHOW);
      first->Invalidate();
    }
  }
  // The second button stays hidden until Begin gives it a command and shows it.
  if (second) {
    second->SetText(L"");
    if (second->m_hWnd) {
      second->ShowWindow(SW_HIDE);
      second->Invalidate();
    }
  }
}

// The words must be loaded before ShowItem can pick one. As m_iStarted is 0 at this point, the
// item appears without its sound.
void CORVListenAndClick::StartExercise() {
  LoadWords();
  ShowItem();
  CExerciseDlg::StartExercise();
}

int CORVListenAndClick::EndExercise() {
  // The run has to be added to the totals before StoreResult reads them.
  CountRun();
  StoreResult();
  m_iStarted = 0;
  return CExerciseDlg::EndExercise();
}

void CORVListenAndClick::StopSound() {
  if (TFrameWindow* frame = GetFrame()) frame->StopFrameSound();
}

// The chapter key decides whether anything is rebuilt: showing the dialog again for the same
// chapter keeps the run and the place in the word list.
void CORVListenAndClick::LoadWords() {
  const std::wstring key = ScoreChapter();
  if (key == m_strLessonKey) return;
  InfoManager* store = GetInfoManager();
  m_pVocabulary = store ? store->GetChapterDataManager().GetIdMap(L"Vocabulary") : nullptr;
  m_iRingStart = 0;
  BuildRun();
  if (m_pFirst) {
    m_pFirst->SetText(GetAppString(L"Exercise_Button_Begin"));
    m_pFirst->SetCommand(kHostCommandBase + kBegin);
    if (m_pFirst->m_hWnd) m_pFirst->Invalidate();
  }
  if (m_pSecond) m_pSecond->SetText(GetAppString(L"Exercise_Button_Begin"));
  m_strLessonKey = key;
  // Clicks are shut out until Begin or StartNew enables the window.
  if (m_pPictures && m_pPictures->m_hWnd) m_pPictures->EnableWindow(FALSE);
  m_iStarted = 0;
}

void CORVListenAndClick::ClearItems() {
  if (!m_arrItems.empty()) {
    StopSound();
    m_arrItems.clear();
    m_iRetryMode = 0;
    m_iRetryPosition = 0;
    m_arrWrong.clear();
    // It points into m_arrItems, so it must not outlive the items.
    m_pCurrent = nullptr;
  }
}

// Collects the chapter's usable words and makes a run of items from them. A word without the
// usable flag is passed over silently, one without a picture name is reported. With fewer than
// four words the run stays empty.
void CORVListenAndClick::BuildRun() {
  ClearItems();
  m_bRunCounted = false;
  m_arrWordIds.clear();
  if (!m_pVocabulary) return;
  DataMap::Position pos = m_pVocabulary->GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* record = nullptr;
    m_pVocabulary->GetNextSorted(pos, id, record);
    const auto* word = dynamic_cast<const CDATACVocabulary*>(record);
    if (!word || !(word->m_iFlags & kUsableFlag)) continue;
    if (word->m_strPictureName.empty()) {
      plat::MessageBox(nullptr, word->m_strText + GetAppString(L"Exercise_Error_Blank_Picture"), nullptr, MB_OK);
      continue;
    }
    m_arrWordIds.push_back(word->m_iID);
  }
  const int total = static_cast<int>(m_arrWordIds.size());
  if (total < 4) return;  // four pictures need four words
  std::array<int, kItemsPerRun> drawn{};
  ShuffleIndices(drawn.data(), m_arrWordIds.data(), kItemsPerRun, m_iRingStart, total);
  for (int p = 0; p < kItemsPerRun; ++p) {
    const auto* word = dynamic_cast<const CDATACVocabulary*>(m_pVocabulary->Lookup(static_cast<DWORD>(drawn[p])));
    if (!word) continue;
    Item item;
    item.m_iPosition = p;
    // The first entry is the slot of the right picture, the other three take the distractors: {2,
    // 0, 3, 1} puts the right picture in slot 2 and the others in 0, 3 and 1.
    const std::array<int, 4> slots = ShuffleFour();
    item.m_iCorrect = slots[0];
    item.m_arrPictures[static_cast<std::size_t>(slots[0])] = word->m_strPictureName;
    item.m_strSound = word->m_strSoundName;
    const std::array<int, 3> others = ChooseDistractors(word->m_iID);
    for (std::size_t i = 0; i < 3; ++i) {
      const auto* other = dynamic_cast<const CDATACVocabulary*>(m_pVocabulary->Lookup(static_cast<DWORD>(others[i])));
      if (other) item.m_arrPictures[static_cast<std::size_t>(slots[i + 1])] = other->m_strPictureName;
    }
    m_arrItems.push_back(std::move(item));
  }
  // The next run starts where this one stopped, wrapping at the end of the list: with 12 words and
  // five items per run the starts are 0, 5, 10 and then 3.
  m_iRingStart += kItemsPerRun;
  if (m_iRingStart >= total) m_iRingStart -= total;
}

// Draws three other words without repeats: each one taken is overwritten by the last candidate and
// the list shortened. It needs at least four ids, which BuildRun ensures; with fewer, the modulus
// could reach zero.
std::array<int, 3> CORVListenAndClick::ChooseDistractors(int wordId) const {
  std::vector<int> candidates = m_arrWordIds;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i] != wordId) continue;
    candidates[i] = candidates.back();
    candidates.pop_back();
    break;
  }
  std::array<int, 3> chosen{};
  for (int& pick : chosen) {
    const std::size_t at = static_cast<std::size_t>(plat::rand()) % candidates.size();
    pick = candidates[at];
    candidates[at] = candidates.back();
    candidates.pop_back();
  }
  return chosen;
}

// Shows the item at m_iPosition or, in retry mode, the one m_arrWrong names. A retry shuffles the
// pictures again, so the learner can't answer by remembering the place.
void CORVListenAndClick::ShowItem() {
  std::array<int, 4> order{0, 1, 2, 3};
  int index = m_iPosition;
  if (m_iRetryMode) {
    if (m_iRetryPosition >= static_cast<int>(m_arrWrong.size())) return;
    index = m_arrWrong[static_cast<std::size_t>(m_iRetryPosition)];
    order = ShuffleFour();
  }
  // An index outside the run gives no current item, and the picture window is then left empty.
  m_pCurrent = index >= 0 && index < static_cast<int>(m_arrItems.size()) ? &m_arrItems[static_cast<std::size_t>(index)]
                                                                          : nullptr;
  if (!m_pPictures) return;
  m_pPictures->ClearPictures();
  if (m_pHost) m_pHost->SelectHostLibrary(0);
  if (m_pCurrent) {
    int correct = 0;
    for (int i = 0; i < 4; ++i) {
      m_pPictures->AddPicture(m_pCurrent->m_arrPictures[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
      // The right slot follows the shuffle: if the item's right picture is 2 and order is {3, 2,
      // 0, 1}, it is added second and correct becomes 1.
      if (order[static_cast<std::size_t>(i)] == m_pCurrent->m_iCorrect) correct = i;
    }
    m_pPictures->SetCorrect(correct);
    if (m_iStarted) PlayItemSound();
  }
  if (m_pHost) m_pHost->SelectHostLibrary(1);
}

void CORVListenAndClick::PlayItemSound() {
  if (!m_pCurrent) return;
  // ShowItem calls this while library 0 is still selected for the pictures, so the switch is made
  // here.
  if (m_pHost) m_pHost->SelectHostLibrary(1);
  PlaySound(m_pCurrent->m_strSound, 0, TRUE);
}

void CORVListenAndClick::EnablePictures() {
  if (m_pPictures && m_pPictures->m_hWnd && !m_pPictures->IsWindowEnabled()) m_pPictures->EnableWindow(TRUE);
}

// Turns the Begin button into Hear Again by changing its command, and enables it again after
// EndPass has disabled it.
void CORVListenAndClick::OfferHearAgain() {
  if (!m_pFirst) return;
  m_pFirst->SetText(GetAppString(L"Exercise_Button_Hear_Again"));
  m_pFirst->SetCommand(kHostCommandBase + kHearAgain);
  m_pFirst->Enable(TRUE);
  if (m_pFirst->m_hWnd) m_pFirst->Invalidate();
}

void CORVListenAndClick::Begin() {
  if (!m_pPictures || m_arrItems.empty()) return;  // no run: Begin does nothing
  StopSound();
  // From here on, ShowItem plays the sound of each item it shows.
  m_iStarted = 1;
  m_iPosition = 0;
  PlayItemSound();
  OfferHearAgain();
  if (m_pSecond) {
    m_pSecond->SetCommand(kHostCommandBase + kStartNew);
    m_pSecond->SetText(GetAppString(L"Exercise_Button_Start_New"));
    if (m_pSecond->m_hWnd) m_pSecond->ShowWindow(SW_SHOW);
  }
  EnablePictures();
}

void CORVListenAndClick::StartNew() {
  if (!m_pPictures || m_arrWordIds.size() < 4) return;
  // Must come before the tries and the wrong list are cleared, as both go into the totals.
  CountRun();
  m_iTries = 0;
  StopSound();
  m_pPictures->ClearPictures();
  m_iRetryMode = 0;
  m_iRetryPosition = 0;
  m_arrWrong.clear();
  m_iPosition = 0;
  BuildRun();
  ShowItem();
  OfferHearAgain();
  EnablePictures();
}

void CORVListenAndClick::CountRun() {
  // A run counts once, when it has five answers or more.
  if (m_bRunCounted || m_iTries < kItemsPerRun) return;
  // Every click is an attempt, while an item counts as correct once it has left the wrong list.
  // With five items and two wrong, stopping after the first pass adds 3 of 5; putting both right
  // at the next try adds 5 of 7.
  m_iAttemptsTotal += m_iTries;
  m_iCorrectTotal += kItemsPerRun - static_cast<int>(m_arrWrong.size());
  m_bRunCounted = true;
}

void CORVListenAndClick::StoreResult() {
  if (m_iNoScore || m_iAttemptsTotal == 0) return;
  const std::wstring chapter = ScoreChapter();
  // Starting at -1 lets even a result of 0 percent be stored when there is none yet. An equal
  // percentage does not replace the old one.
  int old = -1;
  int score = 0;
  int total = 0;
  if (GetExerciseScore(chapter, m_iScoreKind, kType, 0, &score, &total) && total != 0)
    old = ExerciseAttempts::Percentage(score, total);
  if (ExerciseAttempts::Percentage(m_iCorrectTotal, m_iAttemptsTotal) > old)
    RecordExerciseScore(m_iScoreKind, kType, m_iCorrectTotal, 0, m_iAttemptsTotal, 1, chapter, 0);
}

void CORVListenAndClick::OnItemChosen(int right) {
  StopSound();
  ++m_iTries;
  ShowResultMark(right);
  if (!m_iRetryMode) {
    // The item's index is kept, so this must happen before m_iPosition moves on.
    if (!right) m_arrWrong.push_back(m_iPosition);
    // The result sound is requested before ShowItem, which starts the next word's sound.
    PlayResultSound(right);
    ++m_iPosition;
    if (m_iPosition < kItemsPerRun) {
      ShowItem();
    } else {
      EndPass();
      if (!m_arrWrong.empty()) {
        m_iRetryMode = 1;
        m_iRetryPosition = 0;
        ShowItem();
        if (m_pFirst && !m_pFirst->IsEnabled()) OfferHearAgain();
      }
    }
  } else {
    if (right) {
      // Erasing brings the next wrong item to the same position, so the position stays. From {1,
      // 3, 4} at position 0, a right answer leaves {3, 4} with item 3 next; a wrong one moves on
      // to position 1.
      m_arrWrong.erase(m_arrWrong.begin() + m_iRetryPosition);
    } else {
      ++m_iRetryPosition;
    }
    PlayResultSound(right);
    if (m_iRetryPosition < static_cast<int>(m_arrWrong.size())) {
      ShowItem();
    } else {
      EndPass();
      // The pass is over: any items still wrong are gone through again from the start.
      m_iRetryPosition = 0;
      if (m_arrWrong.empty()) {
        m_iRetryMode = 0;
      } else {
        ShowItem();
        if (m_pFirst && !m_pFirst->IsEnabled()) OfferHearAgain();
      }
    }
  }
  ShowFeedback(-1);
}

void CORVListenAndClick::EndPass() {
  // Without a current item Hear Again plays nothing; ShowItem sets one again if a retry follows.
  m_pCurrent = nullptr;
  if (!m_arrWrong.empty()) return;
  PlayPraise();
  if (m_pFirst) {
    m_pFirst->SetText(L"");
    m_pFirst->Enable(FALSE);
  }
}

int CORVListenAndClick::OnExerciseCommand(int command, LPARAM argument) {
  switch (command) {
    case kBegin:
      Begin();
      break;
    case kStartNew:
      StartNew();
      break;
    case kHearAgain:
      if (m_pCurrent) PlayItemSound();
      break;
    default:
      break;
  }
  // The base receives the commands handled above as well, and its result is the one returned.
  return CExerciseDlg::OnExerciseCommand(command, argument);
}

bool CORVListenAndClick::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == CListenClick::kChosen) {
    OnItemChosen(static_cast<int>(wParam));
    *result = 0;
    return true;
  }
  return CExerciseDlg::OnMessage(msg, wParam, lParam, result);
}
