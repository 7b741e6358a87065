/*
 * Plays the drag-and-match exercise in one of five types: it builds windows for the targets and
 * items of a chosen set, judges what is dropped where, and keeps the score. LoadPairs must run
 * before the dialog is initialised, because the first set is chosen there. Child windows report to
 * OnMessage, which finds them by handle. Types 13 to 16 are judged drop by drop in OnDrop, while
 * type 17 only records placements until CheckAnswer. m_arrTargets and m_arrItems own the windows;
 * the held lists and the highlight merely point to them until RemoveSet ends the set.
 */
#include "exercises/CExDragAndMatch.h"

#include <algorithm>

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACDragManager.h"
#include "data/CDATACDraggablePrompts.h"
#include "data/CDATACStaticPrompts.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "exercises/ExerciseRecordFields.h"
#include "exercises/IExerciseHost.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/TButtonPush.h"
#include "framework/drawing/DrawingHelpers.h"
#include "platform/core/Format.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/RectFunctions.h"

IMPLEMENT_DYNAMIC(CExDragAndMatch, CExerciseDlg)

namespace {

constexpr int kWordsType = 13;
constexpr int kPicturesType = 14;
constexpr int kSoundsType = 15;
constexpr int kPictureSoundsType = 16;
constexpr int kNumberedType = 17;
constexpr int kGap = 3;
constexpr int kMargin = 15;
// The long bars' column starts below the feedback picture.
constexpr int kLongTop = 62;
constexpr SIZE kLongSize{323, 25};
constexpr SIZE kShortTargetSize{65, 65};
constexpr SIZE kShortItemSize{125, 65};
constexpr POINT kShortTargetsAt{28, 15};
constexpr int kShortItemsLeft = 220;
constexpr POINT kNumberedAt{10, 5};

// Art with this text in its name is taken from the host's library 1, other art from library 0.
bool IsGlobalArt(const std::wstring& name) { return name.find(L"EXERCISE_ITEM") != std::wstring::npos; }

RECT At(int x, int y, SIZE size) { return RECT{x, y, x + size.cx, y + size.cy}; }

// The window stores its prompt as an untyped pointer, so the caller must know which kind it
// carries. BuildSetWindows gives targets the static kind and items the draggable kind, and the
// casts check nothing.
const CDATACStaticPrompts* StaticOf(const CDragAnimation& w) {
  return static_cast<const CDATACStaticPrompts*>(w.GetPrompt());
}
const CDATACDraggablePrompts* DraggableOf(const CDragAnimation& w) {
  return static_cast<const CDATACDraggablePrompts*>(w.GetPrompt());
}

}  // namespace

CExDragAndMatch::CExDragAndMatch(const RECT& area, IExerciseHost* host, int noScore)
    : CExerciseDlg(kTemplate, host, noScore, GetAppString(L"TITLE")), m_rcExercise(area) {
  CreateScreenFont(&m_font, 10, L"Arial", 400, FALSE);
}

CExDragAndMatch::~CExDragAndMatch() { RemoveSet(); }

void CExDragAndMatch::LoadPairs(int activityId, int type, int kind) {
  m_iScoreKind = kind;
  m_iType = type;
  m_iExerciseType = type;
  // Stays 0 when the store, the map or the activity cannot be found, and LoadFromChapter is still
  // called with it.
  int perSet = 0;
  if (InfoManager* store = GetInfoManager()) {
    if (const DataMap* activities = store->GetChapterDataManager().GetIdMap(L"ChapterActivitiesManager")) {
      if (const auto* activity =
              dynamic_cast<const CDATACActivitiesManager*>(activities->Lookup(static_cast<DWORD>(activityId))))
        perSet = exfields::PairsPerSet(*activity);
    }
  }
  m_pairs.LoadFromChapter(activityId, perSet);
}

// The buttons remain the host's. Their pointers are kept for SetHostButtons, which accepts null
// for either and touches visibility only once a window exists.
void CExDragAndMatch::ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) {
  m_pFirstButton = first;
  m_pSecondButton = second;
  if (second) {
    second->SetText(L"");
    if (second->m_hWnd) second->ShowWindow(SW_HIDE);
    second->Enable(TRUE);
  }
  if (first) {
    first->SetText(GetAppString(L"Exercise_Button_Begin"));
    if (first->m_hWnd) first->ShowWindow(SW_SHOW);
  }
  if (third && third->m_hWnd) third->ShowWindow(SW_HIDE);
}

void CExDragAndMatch::SetHostButtons(BOOL begun) {
  TButtonPush* first = m_pFirstButton;
  TButtonPush* second = m_pSecondButton;
  // Types 14 and 17 wait for Begin before the instruction is heard; the others offer Start New
  // from the outset.
  const bool beginFirst = m_iType == kPicturesType || m_iType == kNumberedType;
  if (!begun) {
    if (first) {
      first->SetText(GetAppString(beginFirst ? L"Exercise_Button_Begin" : L"Exercise_Button_Start_New"));
      first->SetCommand(kHostCommandBase + (beginFirst ? kBegin : kStartNew));
      if (first->m_hWnd) first->ShowWindow(SW_SHOW);
    }
    if (second) {
      second->SetCommand(kHostCommandBase + (beginFirst ? kHearAgain : kStartNew));
      if (second->m_hWnd) second->ShowWindow(SW_HIDE);
    }
    return;
  }
  if (first) {
    // After Begin the first button checks answers in type 17 and starts a new set in the other
    // types. The second button repeats the instruction.
    const bool check = m_iType == kNumberedType;
    first->SetText(GetAppString(check ? L"Exercise_Button_Check_Answer" : L"Exercise_Button_Start_New"));
    first->SetCommand(kHostCommandBase + (check ? kCheckAnswer : kStartNew));
  }
  if (second) {
    second->SetText(GetAppString(L"Exercise_Button_Hear_Again"));
    second->SetCommand(kHostCommandBase + kHearAgain);
    second->Enable(TRUE);
    if (second->m_hWnd) second->ShowWindow(SW_SHOW);
  }
}

BOOL CExDragAndMatch::OnInitDialog() {
  CExerciseDlg::OnInitDialog();
  if (m_pHost && (m_pHost->GetExerciseFlags() & (IExerciseHost::kGrammarTopicsMode | IExerciseHost::kGrammarPracticeMode)))
    m_iScoreKind = 7;
  SetHostButtons(FALSE);
  ChooseAndBuildSet();
  return TRUE;
}

void CExDragAndMatch::ChooseAndBuildSet() {
  m_set = m_pairs.ChooseUsableSet(m_iType);
  m_iRightDrops = 0;
  m_iWrongDrops = 0;
  m_iRightAtCheck = 0;
  m_bCheckArmed = FALSE;
  // A fresh set counts as changed, so that its first check is scored even though nothing was
  // checked before.
  m_bChangedSinceCheck = TRUE;
  BuildSetWindows();
}

void CExDragAndMatch::LoadArt(CDragAnimation& window, const std::wstring& name) {
  if (name.empty()) return;
  const bool global = IsGlobalArt(name);
  // The chosen library stays selected on return. BuildSetWindows puts library 1 back once the last
  // window has its art.
  if (m_pHost) m_pHost->SelectHostLibrary(global ? 1 : 0);
  if (!window.LoadPicture(name)) {
    const std::wstring text = plat::Format(GetAppString(L"MISSING_PICTURE"), name, global ? L"global" : L"chapter");
    plat::MessageBox(m_hWnd, text, nullptr, MB_OK);
  }
}

void CExDragAndMatch::BuildSetWindows() {
  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left;
  const bool longBars = m_iType == kWordsType || m_iType == kSoundsType;
  const bool pictures = m_iType == kPicturesType || m_iType == kPictureSoundsType;
  // Targets from the top downwards.
  int x = kNumberedAt.x;
  int y = m_iType == kNumberedType ? kNumberedAt.y : pictures ? kShortTargetsAt.y : kLongTop;
  int id = kFirstTargetId;
  int number = 1;
  for (const auto& member : m_set.m_arrTargets) {
    auto target = std::make_unique<CDragAnimation>(0);
    RECT rc{};
    std::wstring art;
    if (longBars) {
      // Bars are centred and stacked 28 pixels apart, height 25 plus gap 3, so their tops lie at
      // 62, 90, 118 and so on.
      rc = At((width - kLongSize.cx) / 2, y, kLongSize);
      y += kLongSize.cy + kGap;
      art = m_iType == kSoundsType ? L"ANI_EXERCISE_ITEMS_DRAGANDMATCH_SNDLONG640"
                                   : L"ANI_EXERCISE_ITEMS_DRAGANDMATCH_STATLONG640";
    } else if (pictures) {
      rc = At(kShortTargetsAt.x, y, kShortTargetSize);
      y += kShortTargetSize.cy + kGap;
      art = member.m_pPrompt->m_strPictureName.empty() ? L"ANI_EXERCISE_ITEMS_DRAGANDMATCH_STATSHORT640"
                                                        : member.m_pPrompt->m_strPictureName;
    } else {
      // A row is full when the next 65-pixel square would pass the right edge. Squares start at x
      // 10, 78, 146, and the next row is 68 pixels lower.
      if (x + kShortTargetSize.cx > width) {
        x = kNumberedAt.x;
        y += kShortTargetSize.cy + kGap;
      }
      rc = At(x, y, kShortTargetSize);
      x += kShortTargetSize.cx + kGap;
      art = L"ANI_EXERCISE_ITEMS_DRAGANDMATCH_STATSHORT640";
    }
    target->SetFont(&m_font);
    target->SetPrompt(member.m_pPrompt);
    if (!target->Create(this, rc, id++)) continue;
    LoadArt(*target, art);
    if (m_iType == kWordsType) {
      // The text is shown blanked at first; a right drop in OnDrop replaces it with the text of
      // the matched line.
      target->SetText(BlankedText(member.m_pPrompt->m_strText));
      target->SetUses(member.m_iUses);
    } else if (m_iType == kSoundsType) {
      target->SetClickable(1);
      target->SetUses(member.m_iUses);
    } else if (pictures) {
      // Text stands in only for a target without a picture of its own. No uses are set for these
      // targets, so their count stays at -1, unlimited.
      if (member.m_pPrompt->m_strPictureName.empty()) target->SetText(BlankedText(member.m_pPrompt->m_strText));
      target->SetClickable(m_iType == kPictureSoundsType ? 1 : 0);
    } else {
      target->SetText(std::to_wstring(number++));
    }
    m_arrTargets.push_back(std::move(target));
  }
  // Items from the bottom upwards (14 and 16: from the top of the targets' column).
  x = kNumberedAt.x;
  y = pictures ? kShortTargetsAt.y : client.bottom - kMargin;
  id = kFirstItemId;
  for (const auto& member : m_set.m_arrItems) {
    auto item = std::make_unique<CDragAnimation>(1);
    RECT rc{};
    std::wstring art;
    if (longBars) {
      // The height comes off before the rectangle is made and the gap after it, so the bars stack
      // upwards. With a client bottom of 400, the first bar's top is at 360 and the next one's at
      // 332.
      y -= kLongSize.cy;
      rc = At((width - kLongSize.cx) / 2, y, kLongSize);
      y -= kGap;
      art = L"ANI_EXERCISE_ITEMS_DRAGANDMATCH_DRAGLONG640";
    } else if (pictures) {
      rc = At(kShortItemsLeft, y, kShortItemSize);
      y += kShortItemSize.cy + kGap;
      art = L"ANI_EXERCISE_ITEMS_DRAGANDMATCH_DRAGSHORT640";
    } else {
      if (x + kShortTargetSize.cx > width) {
        x = kNumberedAt.x;
        y -= kShortTargetSize.cy + kGap;
      }
      // In type 17 y marks the bottom edge of the row, so each full row moves the next one up by
      // 68 pixels.
      rc = At(x, y - kShortTargetSize.cy, kShortTargetSize);
      x += kShortTargetSize.cx + kGap;
      art = member.m_pPrompt->m_strPictureName;
    }
    item->SetFont(&m_font);
    item->SetPrompt(member.m_pPrompt);
    if (!item->Create(this, rc, id++)) continue;
    LoadArt(*item, art);
    if (m_iType == kNumberedType) {
      if (member.m_pPrompt->m_strPictureName.empty()) item->SetText(member.m_pPrompt->m_strText);
      item->SetUses(member.m_iUses);
    } else {
      item->SetText(BlankedText(member.m_pPrompt->m_strText));
      // In types 14 and 16 the count is -1, so CountUse never hides an item there; OnDrop hides a
      // replaced item itself.
      item->SetUses(pictures ? -1 : member.m_iUses);
    }
    m_arrItems.push_back(std::move(item));
  }
  if (m_pHost) m_pHost->SelectHostLibrary(1);
  ShowFeedback(-1);
}

void CExDragAndMatch::RemoveSet() {
  // The highlight points into the arrays cleared below, so it is dropped first. The windows leave
  // the dialog through RemoveChild while their objects are still alive.
  m_pHighlighted = nullptr;
  for (auto& window : m_arrTargets) RemoveChild(window.get());
  for (auto& window : m_arrItems) RemoveChild(window.get());
  m_arrTargets.clear();
  m_arrItems.clear();
  m_set = DragSet{};
}

// Called before a set is discarded. Outside type 17 a set counts only when every target has had at
// least one drop, right or wrong. Five right and two wrong drops then add 7 to m_iAll and 5 to
// m_iCorrect.
void CExDragAndMatch::CountSet() {
  if (m_iType == kNumberedType) {
    CountCheckedSet(m_iRightDrops);
    return;
  }
  if (m_set.m_arrVisited.empty()) return;
  if (std::any_of(m_set.m_arrVisited.begin(), m_set.m_arrVisited.end(), [](int v) { return v == 0; })) return;
  m_iAll += m_iRightDrops + m_iWrongDrops;
  m_iCorrect += m_iRightDrops;
  m_bHasScore = 1;
  // A set counts once: its marks are cleared.
  std::fill(m_set.m_arrVisited.begin(), m_set.m_arrVisited.end(), 0);
}

// Each check after a change adds all pairs to the total but only the newly right ones to the
// correct count. With 6 pairs, a check with 4 right adds 6 and 4; a later one with 6 right adds 6
// and 2. Repeating a check without a change adds nothing.
void CExDragAndMatch::CountCheckedSet(int rightNow) {
  if (!m_bChangedSinceCheck) return;
  m_iAll += m_set.m_iPairs;
  m_iCorrect += rightNow - m_iRightAtCheck;
  m_iRightAtCheck = rightNow;
  m_bHasScore = 1;
}

int CExDragAndMatch::EndExercise() {
  // Type 17 is left out because its score already grew at each CheckAnswer.
  if (m_iType != kNumberedType) CountSet();
  if (!m_iNoScore && m_bHasScore) SaveScore(m_iCorrect, 0, m_iAll);
  return CExerciseDlg::EndExercise();
}

void CExDragAndMatch::StartNew() {
  // The set must be counted before RemoveSet empties it, since the visited marks and the number of
  // pairs are stored in it.
  CountSet();
  RemoveSet();
  ChooseAndBuildSet();
  // Type 14 goes back to its Begin button for the new set, and the repeat button is hidden until
  // then.
  if (m_iType == kPicturesType) SetHostButtons(FALSE);
}

void CExDragAndMatch::CheckAnswer() {
  int right = 0;
  for (auto& target : m_arrTargets) {
    auto& held = target->HeldItems();
    if (held.empty()) continue;
    CDragAnimation* item = held.front();
    // Only the first held item matters, because OnDrop lets a type 17 target hold no more than
    // one.
    if (m_pairs.FindPair(StaticOf(*target), DraggableOf(*item))) {
      ++right;
      continue;
    }
    target->ShowWindow(SW_SHOW);
    item->SetDraggable(1);
    item->ReturnHome();
    held.clear();
  }
  m_bCheckArmed = TRUE;
  // The scoring reads m_bChangedSinceCheck, so the flag may be cleared only after this call.
  CountCheckedSet(right);
  m_iRightDrops = right;
  m_bChangedSinceCheck = FALSE;
  // The second condition keeps an empty set, where 0 equals 0, from earning praise.
  if (right == m_set.m_iPairs && right > 0) {
    PlayPraise();
  } else {
    PlayResultSound(0);
  }
}

void CExDragAndMatch::PlayChapterSound(const std::wstring& name, BOOL async) {
  if (name.empty()) return;
  // Chapter sounds come from library 0. Library 1 is selected again afterwards, the state
  // BuildSetWindows also leaves behind.
  if (m_pHost) m_pHost->SelectHostLibrary(0);
  PlaySound(name, 1, async);
  if (m_pHost) m_pHost->SelectHostLibrary(1);
}

void CExDragAndMatch::PlayInstruction() { PlayChapterSound(m_pairs.GetInstructionSound(), TRUE); }

int CExDragAndMatch::OnExerciseCommand(int command, LPARAM argument) {
  // The base class gets each command first, and one that it handles never reaches the switch.
  if (CExerciseDlg::OnExerciseCommand(command, argument)) return 1;
  switch (command) {
    case kStartNew:
      StartNew();
      return 1;
    case kCheckAnswer:
      if (m_iType == kNumberedType) CheckAnswer();
      return 1;
    // Begin and Hear Again share one path, so hearing the instruction again also sets the buttons
    // to their begun state once more.
    case kBegin:
    case kHearAgain:
      PlayInstruction();
      SetHostButtons(TRUE);
      return 1;
    default:
      return 0;
  }
}

CDragAnimation* CExDragAndMatch::FindWindow(HWND hwnd) const {
  for (const auto& w : m_arrTargets)
    if (w->m_hWnd == hwnd) return w.get();
  for (const auto& w : m_arrItems)
    if (w->m_hWnd == hwnd) return w.get();
  return nullptr;
}

int CExDragAndMatch::TargetIndex(const CDragAnimation* target) const {
  for (std::size_t i = 0; i < m_arrTargets.size(); ++i)
    if (m_arrTargets[i].get() == target) return static_cast<int>(i);
  return -1;
}

// The point decides first; only if it lies in no target does any overlap with the item's rectangle
// count. Both passes take the first match in array order, not the largest overlap. Hidden targets
// are skipped, which keeps the occupied targets of type 17 out of reach.
CDragAnimation* CExDragAndMatch::TargetUnder(CDragAnimation* item, POINT pt) const {
  for (const auto& target : m_arrTargets) {
    if (target.get() == item || !target->IsWindowVisible() || !target->IsWindowEnabled()) continue;
    RECT rc;
    target->GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (plat::PtInRect(&rc, pt)) return target.get();
  }
  RECT itemRect;
  item->GetWindowRect(&itemRect);
  ScreenToClient(&itemRect);
  for (const auto& target : m_arrTargets) {
    if (!target->IsWindowVisible()) continue;
    RECT rc;
    target->GetWindowRect(&rc);
    ScreenToClient(&rc);
    RECT common;
    if (plat::IntersectRect(&common, &rc, &itemRect)) return target.get();
  }
  return nullptr;
}

void CExDragAndMatch::PlaceOn(CDragAnimation& item, const CDragAnimation& target) {
  RECT rc;
  target.GetWindowRect(&rc);
  ScreenToClient(&rc);
  RECT own;
  item.GetWindowRect(&own);
  // The item is never made larger than it was: one of 125 by 65 on a 65 by 65 target shrinks to 65
  // by 65, while a smaller one keeps its size and is centred.
  const int w = std::min(own.right - own.left, rc.right - rc.left);
  const int h = std::min(own.bottom - own.top, rc.bottom - rc.top);
  const int left = rc.left + ((rc.right - rc.left) - w) / 2;
  const int top = rc.top + ((rc.bottom - rc.top) - h) / 2;
  item.MoveWindow(RECT{left, top, left + w, top + h}, TRUE);
  item.SetHomeRect(RECT{left, top, left + w, top + h});
  // A placed item is locked, so a press on it no longer starts a drag.
  item.SetDraggable(0);
}

void CExDragAndMatch::OnDragMove(CDragAnimation* item, POINT pt) {
  CDragAnimation* target = TargetUnder(item, pt);
  // Moves within the same target end here, so the ring is redrawn only when the target changes.
  if (target == m_pHighlighted) return;
  if (m_pHighlighted) m_pHighlighted->SetHighlighted(FALSE);
  m_pHighlighted = target;
  if (target) target->SetHighlighted(TRUE);
}

void CExDragAndMatch::OnDrop(CDragAnimation* item, POINT pt) {
  ShowFeedback(-1);
  CDragAnimation* target = TargetUnder(item, pt);
  // Every way out of this method after the target is looked up has to run this, or the ring would
  // stay on the last target.
  auto endDrop = [this] {
    if (m_pHighlighted) m_pHighlighted->SetHighlighted(FALSE);
    m_pHighlighted = nullptr;
  };
  if (!target) {
    item->ReturnHome();
    endDrop();
    return;
  }
  auto& held = target->HeldItems();
  const bool alreadyHeld = std::find(held.begin(), held.end(), item) != held.end();
  // An item counts only once on the same target, and a type 17 target takes a single item. Neither
  // refusal counts as a wrong drop.
  if (alreadyHeld || (m_iType == kNumberedType && !held.empty())) {
    item->ReturnHome();
    endDrop();
    return;
  }
  const int index = TargetIndex(target);
  // Marked before the pair is judged, because CountSet asks whether each target was tried, not
  // whether it was solved.
  if (index >= 0 && index < static_cast<int>(m_set.m_arrVisited.size()))
    m_set.m_arrVisited[static_cast<std::size_t>(index)] = 1;
  // No verdict here: the item covers the place of the hidden target, and the changed flag lets the
  // next check be scored.
  if (m_iType == kNumberedType) {
    held.push_back(item);
    target->ShowWindow(SW_HIDE);
    PlaceOn(*item, *target);
    if (m_bCheckArmed) m_bCheckArmed = FALSE;
    m_bChangedSinceCheck = TRUE;
    endDrop();
    return;
  }
  const DragPair* pair = m_pairs.FindPair(StaticOf(*target), DraggableOf(*item));
  if (!pair) {
    ++m_iWrongDrops;
    if (m_pHost) m_pHost->SelectHostLibrary(0);
    PlaySound(L"SND_EX_WRONG", 1, TRUE);
    if (m_pHost) m_pHost->SelectHostLibrary(1);
    item->ReturnHome();
    endDrop();
    return;
  }
  const std::wstring& pairSound = pair->m_pLine->m_strSoundName;
  if (m_iType == kWordsType || m_iType == kSoundsType) {
    target->SetText(BlankedText(pair->m_pLine->m_strText));
    if (m_iType == kSoundsType) target->SetFrame(1);
    // From now on a click on this target plays the sound of the matched line, which OnTargetClick
    // prefers to the prompt's own.
    if (!pairSound.empty()) target->SetSoundName(pairSound);
  } else {
    // In types 14 and 16 a target shows one item at a time, so an earlier right one is hidden
    // before the new one takes its place.
    for (CDragAnimation* before : held)
      if (before->m_hWnd) before->ShowWindow(SW_HIDE);
    held.clear();
    PlaceOn(*item, *target);
  }
  ++m_iRightDrops;
  // The item is added before the uses are counted, because CountUse hides a window at 0 only if it
  // holds nothing. A solved target therefore stays visible, while an item that has run out
  // disappears.
  held.push_back(item);
  target->CountUse(-1);
  item->CountUse(-1);
  // The last right drop asks for its sound without the asynchronous flag, so that the praise comes
  // after it.
  const bool lastOfSet = m_iRightDrops == m_set.m_iPairs;
  if (!pairSound.empty()) {
    PlayChapterSound(pairSound, lastOfSet ? FALSE : TRUE);
  } else {
    PlaySound(L"SND_EX_CORRECT", 1, lastOfSet ? FALSE : TRUE);
  }
  if (lastOfSet) {
    ShowFeedback(3);
    PlayPraise();
  }
  // In types 13 and 15 the target takes over the matched text, so the bar goes back and can serve
  // another target while it has uses left.
  if (m_iType == kWordsType || m_iType == kSoundsType) item->ReturnHome();
  endDrop();
}

void CExDragAndMatch::OnTargetClick(CDragAnimation* target) {
  if (m_iType != kSoundsType && m_iType != kPictureSoundsType) return;
  // A sound stored by a right drop comes first; before that the prompt's own sound is used. An
  // empty name plays nothing.
  std::wstring sound = target->GetSoundName();
  if (sound.empty() && StaticOf(*target)) sound = StaticOf(*target)->m_strSoundName;
  PlayChapterSound(sound, TRUE);
}

bool CExDragAndMatch::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Each half is read as a signed short, so a point left of or above the dialog stays negative:
  // 0xFFFB becomes -5 and not 65531.
  const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (msg) {
    case WM_DRAG_DROP:
      // A drop or move from an unknown handle is still reported as handled, unlike a click, which
      // then goes on to the base class.
      if (CDragAnimation* w = FindWindow(reinterpret_cast<HWND>(wParam))) OnDrop(w, pt);
      *result = 0;
      return true;
    case WM_DRAG_MOVE:
      if (CDragAnimation* w = FindWindow(reinterpret_cast<HWND>(wParam))) OnDragMove(w, pt);
      *result = 0;
      return true;
    case WM_DRAG_CLICK:
      if (CDragAnimation* w = FindWindow(reinterpret_cast<HWND>(wParam))) {
        if (!w->IsDraggable()) OnTargetClick(w);
        *result = 0;
        return true;
      }
      break;
    default:
      break;
  }
  return CExerciseDlg::OnMessage(msg, wParam, lParam, result);
}

void CExDragAndMatch::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CExerciseDlg::OnWindowPosChanged(pos);
  RECT rc;
  GetWindowRect(&rc);
  if (plat::CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
  // Kept in the parent's client coordinates when there is a parent, so m_rcExercise follows each
  // move or resize of the dialog.
  m_rcExercise = rc;
}
