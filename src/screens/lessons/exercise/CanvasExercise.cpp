/*
 * Runs the exercise screen: a list of exercises, a player or content page for the chosen entry,
 * and the action buttons that player uses. Activation rebuilds the list when the chapter has
 * changed and posts the first entry that is not a heading; the message comes back through
 * OnMessage and OnORVButtonUp to OpenItem. OpenItem closes what was open, makes new action buttons
 * and then the player, which receives raw pointers to them. A player must therefore be closed
 * before its buttons are deleted, an order the closing paths here keep. Deactivation drops the
 * player, buttons, page and list, so the next activation starts afresh.
 */
#include "screens/lessons/exercise/CanvasExercise.h"

#include "app/AOMenu.h"
#include "app/ActivityMenuEntry.h"
#include "app/ActivityMenuPanel.h"
#include "app/MainFrame.h"
#include "app/download/TInternetManager.h"
#include "data/CDATACActivitiesManager.h"
#include "data/CDATAGActivitiesImplementation.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "exercises/CExDragAndMatch.h"
#include "exercises/CExFillInBlank.h"
#include "exercises/CExMultipleChoice.h"
#include "exercises/CExerciseDlg.h"
#include "exercises/ExerciseDialogFactory.h"
#include "exercises/ExerciseCharBar.h"
#include "exercises/ExerciseRecordFields.h"
#include "framework/base/AppVariables.h"
#include "framework/base/FormatReordered.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/windows/TCtrlLayout.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/core/MessageBox.h"
#include "platform/window/InputApi.h"

IMPLEMENT_DYNCREATE(CCanvasExercise, CCanvasLessonBase)

namespace {

constexpr int kDragAndMatchFirst = 13;
constexpr int kDragAndMatchLast = 17;
constexpr int kMultipleChoiceType = 30;
constexpr int kCommunicationType = 27;
constexpr int kMatchItType = 29;
constexpr int kDialogKind = 8;
constexpr int kGroupTopicType = 0;
constexpr int kNameStyle = 92;
constexpr int kNameFlags = 16;
constexpr int kOptionsHeaderStyle = 88;
constexpr int kOptionStyle = 72;
constexpr int kOptionHoverStyle = 73;
constexpr int kButtonGap = 10;
constexpr int kButtonTopGap = 5;
constexpr int kAnchorBelowRight = 10;
constexpr int kAnchorLeftOfSibling = 5;

// Both ends are included. The value is compared as a signed int, so a negative number carried in a
// WPARAM stays below a positive range instead of becoming a huge one.
bool InRange(WPARAM value, int low, int high) {
  return static_cast<int>(value) >= low && static_cast<int>(value) <= high;
}

}  // namespace

// The value is kept just to be handed to the constructor or factory of whichever player is made
// later.
CCanvasExercise::CCanvasExercise(int constructionValue) : m_iConstructionValue(constructionValue) {}

// The player goes first because it was given raw pointers to the action buttons. The content page
// is let go through CloseContentPanel, since this canvas does not own it.
CCanvasExercise::~CCanvasExercise() {
  CloseExercisePlayer();
  DeleteActionButtons();
  CloseContentPanel();
}

// Modes and furniture --------------------------------------------------------------------------

void CCanvasExercise::OnSelect(UINT canvasId, UINT) {
  // The canvas id is remembered besides the mode, because GetActivityItemName and the grammar
  // branch of OnORVButtonUp test the id itself.
  m_nCanvasShown = canvasId;
  switch (canvasId) {
    case 328: m_iOptionWord = kAllGroupsNoNameMode; break;
    case 333: m_iOptionWord = kAllGroupsMode; break;
    case 509: m_iOptionWord = kVocabularyMode; break;
    case 511: m_iOptionWord = kDialogMode; break;
    case 512: m_iOptionWord = kReadingMode; break;
    case 513: m_iOptionWord = kGrammarTopicsMode; break;
    case 514: m_iOptionWord = kGrammarPracticeMode; break;
    // An id not listed leaves the previous mode in force.
    default: break;
  }
}

void CCanvasExercise::InitCanvas() {
  CCanvasLessonBase::InitCanvas();
  m_crBackground = GetAppColor(L"EXERCISE_BACKGROUND");
  // Lets OnWindowPosChanged start moving the side panels.
  m_bRelayout = TRUE;
}

void CCanvasExercise::ConstructObjects() {
  CCanvasLessonBase::ConstructObjects();
  CreateOptionsMenu(GetAppString(L"ACTIVITY_AND_OPTION"), GetAppString(L"EXERCISE_AO_PREFIX"), 15, 23, 18);
}

// Replaces the options menu and returns a borrowed pointer; the canvas keeps ownership. When no
// rectangle can be worked out it returns null before touching the existing menu, so the old one
// stays.
CAOMenu* CCanvasExercise::CreateOptionsMenu(const std::wstring& header, const std::wstring& prefix, int menuLeft,
                                            int menuTop, int optionsTop) {
  RECT rc;
  if (!GetOptionsMenuRect(rc)) return nullptr;
  m_pOptionsMenu.reset();
  auto menu = std::make_unique<CAOMenu>();
  menu->Create(0, WS_CHILD | WS_VISIBLE, rc, menuLeft, menuTop, this, 0);
  menu->SetBackColor(GetAppColor(L"ACTIVITY_MENU_BACKGROUND"));
  menu->AddForwardedMessage(WM_ORV_BUTTON_UP);
  // The header fills the space above the items: with menuTop 23 it runs from 4 to 19.
  if (!header.empty()) menu->Layout(header, RECT{4, 4, rc.right - rc.left - 4, menuTop - 4}, kOptionsHeaderStyle);
  // An empty prefix falls back to the resource name of the canvas.
  menu->FillItems(prefix.empty() ? GetAOResName() : prefix, GetLayoutKind(), optionsTop, kOptionStyle,
                  kOptionHoverStyle, kOptionStyle);
  menu->ShowWindow(SW_SHOW);
  m_pOptionsMenu = std::move(menu);
  return m_pOptionsMenu.get();
}

std::wstring CCanvasExercise::GetSubtitleText() { return m_strPanelTitle + L": " + m_strExerciseTitle; }

std::wstring CCanvasExercise::GetActivityItemName() {
  switch (m_nCanvasShown) {
    case 509: return GetAppString(L"ACTIVITY_MENU_COMP_VOCAB_PRACT");
    case 511:
      // The same canvas serves two kinds of lesson, so the lesson level picks the name here.
      if (!IsIntermediateLesson()) return GetAppString(L"ACTIVITY_MENU_BASIC_EXERCISES");
      return GetAppString(L"ACTIVITY_MENU_COMP_STORY_PRACT");
    case 512: return GetAppString(L"ACTIVITY_MENU_COMP_STORY_PRACT");
    case 513: return GetAppString(L"ACTIVITY_MENU_COMP_GRAMMAR");
    case 514: return GetAppString(L"ACTIVITY_MENU_COMP_GRAMMAR_PRACT");
    default: return L"Unknown Exercises";
  }
}

BOOL CCanvasExercise::GetHeaderRect(RECT& rc) {
  rc = kHeaderRect;
  return TRUE;
}

BOOL CCanvasExercise::GetPlayerRect(RECT& rc) {
  rc = m_rcPlayer;
  return TRUE;
}

BOOL CCanvasExercise::GetNameRect(RECT& rc) {
  RECT info{};
  GetHeaderRect(rc);
  // The name stops 8 short of the info pane's right edge. Without an info pane it keeps the full
  // header rectangle.
  if (GetInfoPaneRect(info)) rc.right = info.right - 8;
  return TRUE;
}

// Places the panel 8 below the activity menu and makes it 110 high: a menu ending at 300 gives 308
// to 418. Without an activity menu there is no place to derive, hence FALSE.
BOOL CCanvasExercise::GetSubMenuRect(RECT& rc) {
  if (!GetActivityMenuRect(rc)) return FALSE;
  const int bottom = rc.bottom;
  rc.top = bottom + 8;
  rc.bottom = bottom + 118;
  return TRUE;
}

// Unlike GetSubMenuRect, which gives the initial place, this starts from the live window and keeps
// its size and top. The panel is pushed to 15 from the client's right edge: in a client 800 wide,
// a panel 150 wide spans 635 to 785.
BOOL CCanvasExercise::GetSubMenuLayoutRect(RECT& rc) {
  if (!m_pSubMenu || !m_pSubMenu->m_hWnd) return FALSE;
  m_pSubMenu->GetWindowRect(&rc);
  ScreenToClient(&rc);
  RECT client;
  GetClientRect(&client);
  const int width = rc.right - rc.left;
  rc.right = client.right - 15;
  rc.left = rc.right - width;
  return TRUE;
}

// Gives the menu an initial height of 90, starting 5 below the sub-menu's initial rectangle.
BOOL CCanvasExercise::GetOptionsMenuRect(RECT& rc) {
  RECT sub;
  if (!GetSubMenuRect(sub)) return FALSE;
  rc = RECT{sub.left, sub.bottom + 5, sub.right, sub.bottom + 95};
  return TRUE;
}

// Follows the live sub-menu but keeps the options menu's own current height, so a menu that is no
// longer 90 high is not cut or stretched.
BOOL CCanvasExercise::GetOptionsMenuLayoutRect(RECT& rc) {
  if (!m_pOptionsMenu || !m_pOptionsMenu->m_hWnd) return FALSE;
  RECT sub;
  if (!GetSubMenuLayoutRect(sub)) return FALSE;
  RECT own;
  m_pOptionsMenu->GetWindowRect(&own);
  rc = RECT{sub.left, sub.bottom + 5, sub.right, sub.bottom + 5 + (own.bottom - own.top)};
  return TRUE;
}

void CCanvasExercise::ShowExerciseText(const std::wstring& text) {
  m_strNameText = text;
  // The label is made on first use and kept; later calls change its text and leave its place to
  // OnWindowPosChanged.
  if (!m_pNameLabel) {
    RECT rc;
    GetNameRect(rc);
    m_pNameLabel = std::make_unique<TButtonText>(kNameFlags);
    m_pNameLabel->CreateLabel(kNameStyle, text, rc.left, rc.top, rc.right, rc.bottom, this);
  }
  m_pNameLabel->SetText(text);
}

// Shows the exercise's name and returns the mode word unchanged. The chapter's own name is
// preferred; when it is empty, the text of the exercise type in the global data is used. If the
// lookups find nothing the label is set to an empty text, so the previous exercise's name does not
// linger.
int CCanvasExercise::SetExerciseItem(int exerciseNumber) {
  // This is a bit test, and with the bit set the label is neither made nor changed.
  if (m_iOptionWord & kAllGroupsNoNameMode) return m_iOptionWord;
  std::wstring name;
  if (InfoManager* store = GetInfoManager()) {
    const DataMap* activities = store->GetChapterDataManager().GetIdMap(L"ChapterActivitiesManager");
    const auto* activity =
        activities ? dynamic_cast<const CDATACActivitiesManager*>(activities->Lookup(static_cast<DWORD>(exerciseNumber)))
                   : nullptr;
    if (activity) {
      name = activity->m_strName;
      if (name.empty()) {
        const DataMap* types = store->GetGlobalDataManager().GetIdMap(L"ChapterActivitiesImplementations");
        if (const auto* global = types ? dynamic_cast<const CDATAGActivitiesImplementation*>(
                                             types->Lookup(static_cast<DWORD>(exfields::ExerciseType(*activity))))
                                       : nullptr)
          name = global->m_strText;
      }
    }
  }
  ShowExerciseText(name);
  return m_iOptionWord;
}

void CCanvasExercise::ShowCharBar(BOOL show, POINT at) {
  if (auto* frame = dynamic_cast<CMainFrame*>(GetMainFrame())) ShowExerciseCharBar(*frame, show, at);
}

// Life cycle -----------------------------------------------------------------------------------

void CCanvasExercise::OnCanvasSetActive() {
  // Rebuilds the list just when the frame's chapter differs from the remembered key. Without a
  // main frame the key is empty, which is compared like any other.
  CCanvasLessonBase::OnCanvasSetActive();
  BuildSubMenuPanel();
  const auto* frame = dynamic_cast<const CMainFrame*>(GetMainFrame());
  const std::wstring key = frame ? frame->GetCurrentChapter() : std::wstring();
  if (key != m_strLessonKey) {
    m_strLessonKey = key;
    // The open player and its buttons belong to the old chapter, so they go before the list is
    // rebuilt.
    CloseExercisePlayer();
    DeleteActionButtons();
    SelectLibrary(0);
    BuildExerciseList();
    // Makes OpenItem build the exercise buttons again for the new list.
    m_bButtonsBuilt = FALSE;
  }
  SelectLibrary(1);
  m_iCurrentItem = 0;
  if (!m_pOutsideContext) {
    int first = 0;
    // Headings are skipped, and the bound stops the scan at the end of a list that is empty or
    // holds nothing but headings.
    while (first < static_cast<int>(m_menu.m_arrItems.size()) &&
           m_menu.m_arrItems[static_cast<std::size_t>(first)]->m_iExerciseType == CExerciseMenuItem::kHeadingType)
      ++first;
    // The list index travels as the command id. Posting it lets activation finish before OpenItem
    // starts making windows.
    PostMessage(WM_ORV_BUTTON_UP, static_cast<WPARAM>(first), 0);
  }
  m_bRelayout = TRUE;
}

void CCanvasExercise::OnCanvasKillActive() {
  CCanvasLessonBase::OnCanvasKillActive();
  // Resizing an inactive canvas is then left to the base class until OnCanvasSetActive turns this
  // on again.
  m_bRelayout = FALSE;
  CloseExercisePlayer();
  DeleteActionButtons();
  CloseContentPanel();
  m_iSelectedId = 0;
  // DeleteMenu below drops the list, so the key must change too. Otherwise returning to the same
  // chapter would look unchanged in OnCanvasSetActive and the list would stay empty.
  m_strLessonKey = L"00";
  m_iCategoryFilter = 0;
  DeleteMenu();
}

void CCanvasExercise::DeleteMenu() {
  m_menu = exmenu::Menu{};
  if (m_pSubMenu) {
    // The panel is taken out of the child list while its pointer is still valid, and freed after
    // that.
    RemoveChild(m_pSubMenu.get());
    m_pSubMenu.reset();
  }
  m_bButtonsBuilt = FALSE;
}

void CCanvasExercise::OnDestroy() {
  // The player's window is taken down before the base class handles the destruction of the canvas.
  CloseExercisePlayer();
  CCanvasLessonBase::OnDestroy();
}

// Does nothing when no player is open, so the closing paths can call it repeatedly. The exercise
// is paused while its window still exists, then unlinked from the layout, and the object is freed
// last.
void CCanvasExercise::CloseExercisePlayer() {
  if (!m_pPlayer) return;
  m_pPlayer->PauseExercise();
  RemoveChild(m_pPlayer.get());
  if (m_pPlayer->m_hWnd) m_pPlayer->DestroyWindow();
  m_pPlayer.reset();
}

void CCanvasExercise::ShowContentPanel(const RECT& rc) {
  TInternetManager* manager = GetInternetManager();
  if (!manager) return;
  // The page comes from the internet manager and is held as a raw pointer, so it is never deleted
  // here. Without a manager the pointer stays as it was.
  m_pContentPage = manager->ShowBrowser(this, rc.left, rc.top, rc.right, rc.bottom);
  if (m_pContentPage && m_pContentPage->m_hWnd) m_pContentPage->SetFocus();
}

void CCanvasExercise::CloseContentPanel() {
  if (!m_pContentPage) return;
  RemoveChild(m_pContentPage);
  // The browser is hidden only while this canvas is still its host; otherwise closing here would
  // take the page away from another canvas that shows it.
  if (TInternetManager* manager = GetInternetManager(); manager && manager->GetHostCanvas() == this)
    manager->HideBrowser();
  m_pContentPage = nullptr;
}

// The command handler --------------------------------------------------------------------------

bool CCanvasExercise::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Handled before the base class, so the message reaches the OnORVButtonUp of this canvas and its
  // result is passed back.
  if (msg == WM_ORV_BUTTON_UP) {
    *result = OnORVButtonUp(wParam, lParam);
    return true;
  }
  return CCanvasLessonBase::OnMessage(msg, wParam, lParam, result);
}

// Sorts one message into several kinds of command, so the order of the tests counts. Sub-menu
// entries and category choices are taken before the base class sees them; the base then gets its
// turn, and a result of 0 from it ends the handling. What is left is the finish command, a command
// for the player, or a list index.
LRESULT CCanvasExercise::OnORVButtonUp(WPARAM id, LPARAM data) {
  if (InRange(id, kSubMenuBase, kSubMenuBase + 199)) {
    SelectSubMenuEntry(static_cast<int>(id));
    return 0;
  }
  if (id == 514 && InRange(static_cast<WPARAM>(data), kCategoryBase, kCategoryLast)) {
    ShowCategory(static_cast<int>(data));
    if (ORVActivityMenuPanel* menu = GetActivityMenu()) menu->m_bStepBack = FALSE;
    return 0;
  }
  if (id == 513 && InRange(static_cast<WPARAM>(data), kCategoryBase, kCategoryLast)) {
    // Coming from another canvas, the base class is asked first, and its 0 ends the matter here.
    // On canvas 513 itself the category can be shown at once.
    if (m_nCanvasShown != 513 && CCanvasLessonBase::OnORVButtonUp(id, data) == 0) return 0;
    ShowGrammarCategory(static_cast<int>(data));
    if (ORVActivityMenuPanel* menu = GetActivityMenu()) menu->m_bStepBack = FALSE;
    return 0;
  }
  if (CCanvasLessonBase::OnORVButtonUp(id, data) == 0) return 0;
  if (id == CExerciseDlg::kFinished) {
    OnExerciseCommand99();
    return 0;
  }
  // The offset is taken off again for the player: an id of kHostCommandBase + 3 arrives there as
  // command 3. An id equal to the base is not a player command.
  if (id > static_cast<WPARAM>(CExerciseDlg::kHostCommandBase)) {
    // A command for the running player; one that arrives after it closed is dropped.
    if (m_pPlayer) m_pPlayer->OnExerciseCommand(static_cast<int>(id) - CExerciseDlg::kHostCommandBase, data);
    return 1;
  }
  // Choosing the open entry again does not reopen it, so an exercise in progress is not thrown
  // away.
  if (static_cast<int>(id) == m_iSelectedId) {
    m_iCurrentItem = static_cast<int>(id);
    return 0;
  }
  OpenItem(static_cast<int>(id));
  return 0;
}

// Opens one list entry. The old player and page are closed first, then the buttons are renewed,
// and the entry ends in either a content page or a player.
void CCanvasExercise::OpenItem(int index) {
  m_rcExerciseArea = m_rcPlayer;
  m_iSelectedId = index;
  CloseExercisePlayer();
  CloseContentPanel();
  RECT area = m_rcExerciseArea;
  // Made before there is a window to hold, because the action buttons are anchored to it. It later
  // moves into AddChild with the page or the player.
  auto layout = CreateItem(0, 3, area);
  if (!m_bButtonsBuilt) BuildExerciseButtons();
  // An index outside the list opens nothing; the previous player and page are already closed by
  // then.
  if (index < 0 || index >= static_cast<int>(m_menu.m_arrItems.size())) return;
  m_iCurrentItem = index;
  const CExerciseMenuItem& item = *m_menu.m_arrItems[static_cast<std::size_t>(index)];
  UpdateNavButtons(TRUE);
  UpdateExerciseButtons(m_iCurrentItem);
  // Must come after CloseExercisePlayer, since it deletes the old buttons, and before
  // CreateExercisePlayer, which hands the new ones to the player.
  CreateActionButtons(layout.get());
  // An entry without an exercise id that is a topic or a heading has nothing to play, so it shows
  // its category page instead.
  if (item.m_iID == 0 && (item.m_iExerciseType == kGroupTopicType || item.m_iExerciseType == CExerciseMenuItem::kHeadingType)) {
    ShowContentPanel(area);
    if (m_pContentPage) AddChild(m_pContentPage, std::move(layout));
    ShowCategoryPage(item.m_iSubID);
    m_strExerciseTitle = item.m_strTitle;
    SetSubtitle(GetSubtitleText());
    return;
  }
  m_pPlayer = CreateExercisePlayer(item);
  // The factory may return null, for instance when a dialog cannot be created; just the subtitle
  // is refreshed then.
  if (m_pPlayer && m_pPlayer->m_hWnd) {
    m_pPlayer->MoveWindow(area, TRUE);
    m_pPlayer->SetRect(&m_rcExerciseArea);
    // A negative sequence number is raised to 0 before it reaches the player.
    m_pPlayer->SetItemNumber(std::max(0, m_menu.SequenceAt(item.m_iIndex)));
    m_pPlayer->ShowWindow(SW_SHOW);
    m_pPlayer->SetFocus();
    // The layout gets a borrowed pointer; m_pPlayer remains the owner, so CloseExercisePlayer must
    // unlink it before the reset.
    AddChild(m_pPlayer.get(), std::move(layout));
    SetExerciseItem(item.m_iID);
  }
  SetSubtitle(GetSubtitleText());
}

// The players ----------------------------------------------------------------------------------

std::unique_ptr<CExerciseDlg> CCanvasExercise::CreateFurtherPlayer(const CExerciseMenuItem& item) {
  // Fill-in-blank types use the four buttons differently: the first two are attached, and the
  // first, third and fourth serve as controls. The other players take the first three.
  if (item.m_iExerciseType >= CExFillInBlank::kFirstType && item.m_iExerciseType <= CExFillInBlank::kLastType) {
    auto fill = std::make_unique<CExFillInBlank>(this, item.m_iSubID, item.m_iExerciseType, m_iConstructionValue);
    fill->AttachButtons(m_arrActionButtons[0].get(), m_arrActionButtons[1].get());
    fill->SetExerciseSet(item.m_iID);
    fill->ShowControls(m_arrActionButtons[0].get(), m_arrActionButtons[2].get(), m_arrActionButtons[3].get());
    // Buttons and exercise set are in place before the window is made. On failure the unique_ptr
    // frees the player and the caller gets null.
    if (!fill->Create(CExFillInBlank::kTemplate, this)) return nullptr;
    return fill;
  }
  const UINT resource = ExerciseDialogTemplate(item.m_iExerciseType);
  auto player = CreateExerciseDialog(item.m_iExerciseType, this, 0, m_iConstructionValue);
  // A type without a dialog object or without a template yields no player.
  if (!player || resource == 0) return nullptr;
  player->ShowControls(m_arrActionButtons[0].get(), m_arrActionButtons[1].get(), m_arrActionButtons[2].get());
  if (!player->Create(resource, this)) return nullptr;
  return player;
}

// Picks the player class by exercise type, sets it up and creates its window. The action buttons
// must already exist, as CreateActionButtons leaves them, because their pointers are read at once.
// The result is a player with its window made, or null.
std::unique_ptr<CExerciseDlg> CCanvasExercise::CreateExercisePlayer(const CExerciseMenuItem& item) {
  m_iExerciseType = item.m_iExerciseType;
  const int type = item.m_iExerciseType;
  TButtonPush* first = m_arrActionButtons[0].get();
  TButtonPush* second = m_arrActionButtons[1].get();
  TButtonPush* third = m_arrActionButtons[2].get();
  std::unique_ptr<CExerciseDlg> player;
  UINT resource = 0;
  if (type >= kDragAndMatchFirst && type <= kDragAndMatchLast) {
    auto drag = std::make_unique<CExDragAndMatch>(m_rcExerciseArea, this, m_iConstructionValue);
    drag->SetRect(&m_rcPlayer);
    drag->ShowControls(first, second, third);
    // The pairs are loaded before the window is created further down.
    drag->LoadPairs(item.m_iID, type, kDialogKind);
    drag->SetBackColor(GetAppColor(L"EXERCISE_BACKGROUND"));
    resource = CExDragAndMatch::kTemplate;
    player = std::move(drag);
  } else if (type == kMultipleChoiceType) {
    auto choice = std::make_unique<CExMultipleChoice>(this, 0, m_iConstructionValue);
    SetSpeechHint(0);
    choice->ShowControls(first, second, third);
    resource = CExMultipleChoice::kTemplate;
    player = std::move(choice);
  } else if (type == kCommunicationType) {
    // This type and the next have no player; the user gets a message and OpenItem receives null.
    plat::MessageBox(m_hWnd, L"Communication needs to be removed from the database", nullptr, MB_OK);
    return nullptr;
  } else if (type == kMatchItType) {
    plat::MessageBox(m_hWnd, L"Match It needs to be removed from the database", nullptr, MB_OK);
    return nullptr;
  } else {
    // Returns directly because CreateFurtherPlayer makes the window itself; the shared Create
    // below must not run a second time.
    return CreateFurtherPlayer(item);
  }
  if (!player->Create(resource, this)) return nullptr;
  // Clipping keeps the dialog's own painting out of the areas its child windows cover.
  if (type >= kDragAndMatchFirst && type <= kDragAndMatchLast)
    player->ModifyStyle(0, WS_CLIPCHILDREN);
  return player;
}

// Action buttons -------------------------------------------------------------------------------

void CCanvasExercise::DeleteActionButtons() {
  for (auto& button : m_arrActionButtons) {
    if (!button) continue;
    // Unlinked before it is freed, so the child list does not keep a pointer to a deleted button.
    RemoveChild(button.get());
    button.reset();
  }
}

// Links the buttons in a chain from the exercise area: the first hangs on the area, the second on
// the first, the third on the second. The fourth goes back to the second, with no gap, instead of
// following the third. Existing buttons are deleted first, so no player may still hold them.
void CCanvasExercise::CreateActionButtons(TCtrlLayout* area) {
  DeleteActionButtons();
  struct Initial {
    int command;
    int param;
  };
  static constexpr Initial kInitial[kActionButtons] = {{1, 1061}, {1061, 2}, {3, 1061}, {3, 1061}};
  TCtrlLayout* previous = area;
  TCtrlLayout* second = nullptr;
  for (int i = 0; i < kActionButtons; ++i) {
    auto button = std::make_unique<TButtonPush>();
    RECT rc{0, 0, 80, 24};
    const int anchor = i == 0 ? kAnchorBelowRight : kAnchorLeftOfSibling;
    const int dx = i == 0 ? kButtonGap : (i == 3 ? 0 : kButtonGap);
    const int dy = i == 0 ? kButtonTopGap : 0;
    auto layout = CreateLinkedItem(0, anchor, i == 3 ? second : previous, dx, dy, rc);
    button->CreateButtonInParent(L"", this, &rc, 89, 90, i == 3 ? 6 : 4, L"ANI_BUTTONS_CONTENTLEVEL", 2);
    button->SetCommand(kInitial[i].command);
    button->SetParam(kInitial[i].param);
    // The plain pointer is taken before the item is moved into AddChild, because the following
    // buttons still need it as their anchor.
    TCtrlLayout* placed = layout.get();
    AddChild(button.get(), std::move(layout));
    if (i == 1) second = placed;
    previous = placed;
    m_arrActionButtons[static_cast<std::size_t>(i)] = std::move(button);
  }
}

void CCanvasExercise::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  // While the canvas is inactive the base class alone handles the change.
  if (!m_bRelayout) {
    CCanvasLessonBase::OnWindowPosChanged(pos);
    return;
  }
  CCanvasLessonBase::OnWindowPosChanged(pos);
  RECT rc;
  // The sub-menu moves first, since the options menu's rectangle is worked out from the sub-menu's
  // live window; the other way round it would follow the old position.
  if (HasActivityMenu() && m_pSubMenu && GetSubMenuLayoutRect(rc)) m_pSubMenu->MoveWindow(rc, TRUE);
  if (m_pOptionsMenu && GetOptionsMenuLayoutRect(rc)) m_pOptionsMenu->MoveWindow(rc, TRUE);
  if (m_pNameLabel && m_pNameLabel->m_hWnd && GetNameRect(rc)) m_pNameLabel->MoveWindow(rc, TRUE);
  BuildPalette();
}
