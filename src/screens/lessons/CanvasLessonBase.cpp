/*
 * Runs the navigation around a lesson screen: it attaches an activity menu, places the Next and
 * Previous buttons and turns their clicks into menu steps or a change of lesson. Activation drops
 * the cached course item and title, sets the title line, attaches the menu and then updates the
 * buttons, which depend on the menu's position. The menu belongs to a slot of the main frame and
 * is only borrowed here; deactivation hands it back before the pointer is cleared. Layout is
 * computed from the client rectangle, with the category of the current lesson choosing between two
 * menu kinds.
 */
#include "screens/lessons/CanvasLessonBase.h"

#include "app/ActivityMenuPanel.h"
#include "app/AOMenu.h"
#include "app/CourseItems.h"
#include "app/MainFrame.h"
#include "app/lessons/LessonTypes.h"
#include "app/lessons/TrackLessons.h"
#include "data/CDATAGCourseItems.h"
#include "framework/base/AppVariables.h"
#include "framework/base/FormatReordered.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"

IMPLEMENT_DYNCREATE(CCanvasLessonBase, CCanvasBase)

namespace {

constexpr int kButtonStyles[] = {89, 90, 91};
constexpr int kButtonSlices = 2;
constexpr WORD kMenuStyles[] = {72, 73, 74, 86};
constexpr int kMenuRowHeight = 18;
constexpr int kMenuIndent = 25;
constexpr int kLessonHome = 501;
// Serves both as the command of the overview entry in the menus and as the WM_NAVIGATE target
// after a new lesson has been opened.
constexpr int kOverview = 507;

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

bool HasActivity(int type, int second = 0) { return FindChapterActivityId(type, second) != 0; }

// The rectangle of a button's current size placed by its right (or left) and bottom edges.
BOOL PlaceButton(const TButtonPush* button, int x, bool fromRight, int bottom, RECT& rc) {
  // Window rectangles are in screen coordinates, but only their differences are used, so no
  // conversion is needed. A button of 80 by 24 with x 785 from the right and bottom 595 gives 705,
  // 571, 785, 595.
  if (!button || !button->m_hWnd) return FALSE;
  RECT now;
  button->GetWindowRect(&now);
  const int width = now.right - now.left;
  const int height = now.bottom - now.top;
  rc.left = fromRight ? x - width : x;
  rc.right = rc.left + width;
  rc.bottom = bottom;
  rc.top = bottom - height;
  return TRUE;
}

}  // namespace

CCanvasLessonBase::CCanvasLessonBase() = default;

// Only the buttons are owned by the screen. The activity menu must not be deleted here, since the
// frame's slot owns it.
CCanvasLessonBase::~CCanvasLessonBase() {
  m_pPreviousButton.reset();
  m_pNextButton.reset();
}

// Lesson, chapter and title ------------------------------------------------------------------

std::wstring CCanvasLessonBase::GetCurrentLessonName() {
  CMainFrame* frame = MainFrame();
  return frame ? frame->GetCurrentChapter() : std::wstring();
}

CDATAGCourseItems* CCanvasLessonBase::GetCourseItem() {
  // Only a found item is cached; after a failed lookup the next call searches again. The default
  // lesson name stands in when the frame is missing or has no current chapter.
  if (m_pCourseItem) return m_pCourseItem;
  std::wstring name = GetCurrentLessonName();
  if (name.empty()) name = GetDefaultLessonName();
  if (name.empty()) return nullptr;
  m_pCourseItem = FindCourseItemByName(name);
  return m_pCourseItem;
}

std::wstring CCanvasLessonBase::GetChapterTitle() {
  // The fallback text is cached like a real title, so it stays until activation or deactivation
  // clears it.
  if (m_strChapterTitle.empty()) {
    const CDATAGCourseItems* item = GetCourseItem();
    m_strChapterTitle = item ? item->m_strTitle : L"Unknown Chapter";
  }
  return m_strChapterTitle;
}

BOOL CCanvasLessonBase::IsIntermediateLesson() { return GetCourseItemCategory(GetCourseItem()) == kLessonIntermediate; }

std::wstring CCanvasLessonBase::GetTitleText() {
  std::wstring title;
  if (!FormatReordered(title, GetTitleResName(), GetChapterTitle(), GetActivityItemName()))
    return L"(missing resource data)";
  return title;
}

// Geometry -----------------------------------------------------------------------------------

BOOL CCanvasLessonBase::GetMainPaneRect(RECT& rc) {
  rc = m_rcMainPane;
  return TRUE;
}

BOOL CCanvasLessonBase::GetInfoPaneRect(RECT& rc) {
  const RECT client = ClientRect();
  // The right margin of 215 leaves a gap of 15 before the menu, which starts 200 from the right
  // edge. In a client area of 800 by 600 the pane is 5, 42, 585, 595.
  rc = RECT{m_rcMainPane.left, m_rcMainPane.top, client.right - 215, client.bottom - 5};
  return TRUE;
}

BOOL CCanvasLessonBase::GetSidePanelRect(RECT& rc) {
  // Each top lies 8 below the bottom of the matching menu layout: 296 + 8 = 304 for intermediate
  // lessons, 202 + 8 = 210 for the others.
  rc = IsIntermediateLesson() ? RECT{600, 304, 785, 394} : RECT{600, 210, 785, 300};
  return TRUE;
}

BOOL CCanvasLessonBase::GetSidePanelWindowRect(RECT& rc) {
  CAOMenu* side = GetSidePanel();
  if (!side || !side->m_hWnd) return FALSE;
  ORVActivityMenuPanel* menu = GetActivityMenu();
  // Without a live activity menu there is nothing to hang the panel under, so the base class
  // places it.
  if (!menu || !menu->m_hWnd || !HasActivityMenu()) return CCanvasBase::GetSidePanelWindowRect(rc);
  RECT panel;
  side->GetWindowRect(&panel);
  RECT anchor;
  menu->GetWindowRect(&anchor);
  // The anchor supplies positions and has to be in client coordinates. The panel rectangle
  // supplies only a width and a height, so it can stay in screen coordinates.
  ScreenToClient(&anchor);
  rc.right = anchor.right;
  rc.left = anchor.right - (panel.right - panel.left);
  rc.top = anchor.bottom + 8;
  rc.bottom = rc.top + (panel.bottom - panel.top);
  return TRUE;
}

BOOL CCanvasLessonBase::GetPreviousButtonPos(RECT& rc) {
  // A provisional rectangle for creating the button; CreateNavButtons then moves it to the place
  // from GetPreviousButtonRect. An override that returns FALSE leaves the button out altogether.
  rc = RECT{600, 0, 0, 0};
  return TRUE;
}

BOOL CCanvasLessonBase::GetPreviousButtonRect(RECT& rc) {
  return PlaceButton(m_pPreviousButton.get(), ClientRect().right - 200, false, ClientRect().bottom - 5, rc);
}

BOOL CCanvasLessonBase::GetNextButtonPos(RECT& rc) {
  rc = RECT{785, 0, 0, 0};
  return TRUE;
}

BOOL CCanvasLessonBase::GetNextButtonRect(RECT& rc) {
  // Anchored by its right edge, so a wider caption grows to the left and keeps the margin of 15.
  return PlaceButton(m_pNextButton.get(), ClientRect().right - 15, true, ClientRect().bottom - 5, rc);
}

BOOL CCanvasLessonBase::GetCompMenuLayoutRect(RECT& rc) {
  const RECT client = ClientRect();
  rc = RECT{client.right - 200, 42, client.right - 15, 296};
  return TRUE;
}

BOOL CCanvasLessonBase::GetBasicMenuLayoutRect(RECT& rc) {
  const RECT client = ClientRect();
  rc = RECT{client.right - 200, 42, client.right - 15, 202};
  return TRUE;
}

BOOL CCanvasLessonBase::GetActivityMenuRect(RECT& rc) {
  return IsIntermediateLesson() ? GetCompMenuRect(rc) : GetBasicMenuRect(rc);
}

BOOL CCanvasLessonBase::GetActivityMenuLayoutRect(RECT& rc) {
  return IsIntermediateLesson() ? GetCompMenuLayoutRect(rc) : GetBasicMenuLayoutRect(rc);
}

// Activity menu ------------------------------------------------------------------------------

std::unique_ptr<ORVActivityMenuPanel> CCanvasLessonBase::CreateMenuPanel(BOOL comprehensive) {
  RECT rc{};
  if (comprehensive)
    GetCompMenuRect(rc);
  else
    GetBasicMenuRect(rc);
  auto menu = std::make_unique<ORVActivityMenuPanel>();
  menu->m_iRowHeight = kMenuRowHeight;
  menu->m_iIndent = kMenuIndent;
  menu->Create(0, WS_CHILD | WS_VISIBLE, rc, this, comprehensive ? kCompMenuId : kBasicMenuId);
  menu->SetBackColor(GetAppColor(L"ACTIVITY_MENU_BACKGROUND"));
  menu->SetSpacing(kMenuStyles[0], kMenuStyles[1], kMenuStyles[2], kMenuStyles[3]);
  menu->SetTitle(GetChapterTitle());
  CMainFrame* frame = MainFrame();
  // ShowActivityMenu compares this key with the frame's current chapter to decide whether a kept
  // menu can be reused. It must come from the same source, not from GetCurrentLessonName, which a
  // screen may override.
  menu->m_strChapterKey = frame ? frame->GetCurrentChapter() : std::wstring();
  return menu;
}

std::unique_ptr<ORVActivityMenuPanel> CCanvasLessonBase::BuildCompActivityMenu() {
  auto menu = CreateMenuPanel(TRUE);
  auto label = [](const wchar_t* name) { return GetAppString(name); };
  // Added without a test, so the menu has at least this entry; the entries guarded by HasActivity
  // depend on what the chapter contains.
  menu->AddEntry(label(L"ACTIVITY_MENU_COMP_OVERVIEW"), kOverview, 0);
  if (HasActivity(1)) menu->AddEntry(label(L"ACTIVITY_MENU_COMP_VOCAB"), 508, 0);
  if (HasActivity(2)) menu->AddEntry(label(L"ACTIVITY_MENU_COMP_VOCAB_PRACT"), 509, 0);
  if (HasActivity(3, 6) || HasActivity(4)) menu->AddEntry(label(L"ACTIVITY_MENU_COMP_STORY"), 510, 0);
  ActivityMenuEntry* practice = menu->AddEntry(label(L"ACTIVITY_MENU_COMP_STORY_PRACT"), 999, 0);
  if (HasActivity(8)) menu->AddChildEntry(practice, label(L"ACTIVITY_MENU_COMP_DIALOG"), 511, 0);
  if (HasActivity(5)) menu->AddChildEntry(practice, label(L"ACTIVITY_MENU_COMP_READING"), 512, 0);
  if (HasActivity(6) || HasActivity(7)) menu->AddEntry(label(L"ACTIVITY_MENU_COMP_GRAMMAR"), 513, 0);
  if (HasActivity(7)) menu->AddEntry(label(L"ACTIVITY_MENU_COMP_GRAMMAR_PRACT"), 514, 0);
  if (HasActivity(9)) menu->AddEntry(label(L"ACTIVITY_MENU_COMP_CONVERSATION"), 562, 0);
  // The selection is cleared before the first step, so GetNextEntry, the same call the Next button
  // makes, does not continue from an earlier entry.
  menu->ClearSelection();
  menu->GetNextEntry();
  return menu;
}

std::unique_ptr<ORVActivityMenuPanel> CCanvasLessonBase::BuildBasicActivityMenu() {
  auto menu = CreateMenuPanel(FALSE);
  auto label = [](const wchar_t* name) { return GetAppString(name); };
  menu->AddEntry(label(L"ACTIVITY_MENU_BASIC_OVERVIEW"), kOverview, 0);
  if (HasActivity(1)) {
    ActivityMenuEntry* vocabulary = menu->AddEntry(label(L"ACTIVITY_MENU_BASIC_VOCAB"), 508, 0);
    // Both children share command 508 with their parent; the last argument, 570 or 571, tells them
    // apart.
    menu->AddChildEntry(vocabulary, label(L"ACTIVITY_MENU_BASIC_VOCAB_WORDS"), 508, 570);
    menu->AddChildEntry(vocabulary, label(L"ACTIVITY_MENU_BASIC_VOCAB_EXPRESSIONS"), 508, 571);
  }
  if (HasActivity(3, 27)) menu->AddEntry(label(L"ACTIVITY_MENU_BASIC_COMM"), 550, 0);
  if (HasActivity(6) || HasActivity(7)) menu->AddEntry(label(L"ACTIVITY_MENU_BASIC_GRAMMAR"), 551, 0);
  if (HasActivity(8) || HasActivity(5)) {
    ActivityMenuEntry* exercises = menu->AddEntry(label(L"ACTIVITY_MENU_BASIC_EXERCISES"), 511, 0);
    menu->AddChildEntry(exercises, label(L"ACTIVITY_MENU_BASIC_EXERCISES_DIALOG"), 511, 0);
  }
  menu->ClearSelection();
  menu->GetNextEntry();
  return menu;
}

void CCanvasLessonBase::ShowActivityMenu(BOOL show) {
  if (!HasActivityMenu()) return;
  if (!m_pActivityMenu) {
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    const BOOL comprehensive = IsIntermediateLesson();
    // A reference to the frame's own slot, one per menu kind, so a menu built below is stored in
    // the frame and survives this screen.
    std::unique_ptr<ORVActivityMenuPanel>& slot = frame->GetActivityMenuSlot(comprehensive);
    if (slot && slot->m_hWnd && slot->m_strChapterKey == frame->GetCurrentChapter()) {
      // A kept menu was parked under the frame, so it needs this screen as its parent again, and a
      // fresh title and position.
      slot->SetParent(this);
      slot->SetTitle(GetChapterTitle());
      RECT rc;
      if (comprehensive ? GetCompMenuRect(rc) : GetBasicMenuRect(rc)) slot->MoveWindow(rc);
    } else {
      // The stale menu is destroyed before its replacement is built, so the two do not exist side
      // by side under the same control id.
      slot.reset();
      slot = comprehensive ? BuildCompActivityMenu() : BuildBasicActivityMenu();
    }
    m_pActivityMenu = slot.get();
  }
  m_pActivityMenu->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Buttons ------------------------------------------------------------------------------------

void CCanvasLessonBase::CreateNavButtons() {
  // Old buttons go first, which makes a repeated call replace the pair instead of adding a second
  // one.
  m_pPreviousButton.reset();
  m_pNextButton.reset();
  RECT rc;
  if (GetNextButtonPos(rc)) {
    m_pNextButton = std::make_unique<TButtonPush>();
    m_pNextButton->SetCommand(kNext);
    m_pNextButton->SetNotifyMode(0);
    m_pNextButton->CreateButtonInParent(GetAppString(L"BUTTON_NEXT"), this, &rc, kButtonStyles[0], kButtonStyles[1],
                                        kButtonStyles[2], L"ANI_BUTTONS_NEXT", kButtonSlices);
  }
  if (GetPreviousButtonPos(rc)) {
    m_pPreviousButton = std::make_unique<TButtonPush>();
    m_pPreviousButton->SetCommand(kPrevious);
    m_pPreviousButton->SetNotifyMode(0);
    m_pPreviousButton->CreateButtonInParent(GetAppString(L"BUTTON_PREVIOUS"), this, &rc, kButtonStyles[0],
                                            kButtonStyles[1], kButtonStyles[2], L"ANI_BUTTONS_PREVIOUS",
                                            kButtonSlices);
  }
  // Placed at once: the screen may already have its size, so no position change would move them.
  MoveButton(m_pNextButton.get(), &CCanvasLessonBase::GetNextButtonRect);
  MoveButton(m_pPreviousButton.get(), &CCanvasLessonBase::GetPreviousButtonRect);
}

void CCanvasLessonBase::ShowNextButton(int cmd) {
  if (!m_pNextButton) CreateNavButtons();
  if (m_pNextButton && m_pNextButton->m_hWnd) m_pNextButton->ShowWindow(cmd);
}

BOOL CCanvasLessonBase::UpdateNavButtons(BOOL show) {
  ORVActivityMenuPanel* menu = GetActivityMenu();
  if (!menu) {
    // Attaches the menu hidden, because the choices below need its entries. It stays null if the
    // screen has no activity menu or there is no main frame, and the result is then FALSE.
    ShowActivityMenu(FALSE);
    menu = GetActivityMenu();
  }
  if (!menu) return FALSE;
  if (!m_pNextButton && !m_pPreviousButton) CreateNavButtons();
  if (!show) {
    if (m_pNextButton && m_pNextButton->m_hWnd) m_pNextButton->ShowWindow(SW_HIDE);
    if (m_pPreviousButton && m_pPreviousButton->m_hWnd) m_pPreviousButton->ShowWindow(SW_HIDE);
    return TRUE;
  }
  if (menu->HasPrevious() && m_pPreviousButton && m_pPreviousButton->m_hWnd) m_pPreviousButton->ShowWindow(SW_SHOW);
  bool target = false;
  CAOMenu* options = GetOptionMenu();
  // While the menu has entries left, Next steps through it and the options menu stays hidden. On
  // the last entry the options menu appears, except for intermediate lessons, and Next needs
  // another target.
  if (menu->HasNext()) {
    if (m_pNextButton) m_pNextButton->SetCommand(kNext);
    if (options) options->ShowWindow(SW_HIDE);
  } else {
    if (options) options->ShowWindow(IsIntermediateLesson() ? SW_HIDE : SW_SHOW);
    int command = 0;
    // Without a sub-menu Next leads to the next lesson, even after the last one, where
    // OnORVButtonUp goes to the lesson home. A sub-menu that is not there yet or has entries left
    // keeps kNext. A finished sub-menu offers the next lesson only if there is one; otherwise the
    // command stays 0 and the button is hidden.
    if (!HasSubMenu()) {
      command = kNextLesson;
    } else if (!GetSubMenu() || GetSubMenu()->HasNext()) {
      command = kNext;
    } else if (!GetNextLessonName(GetCurrentLessonName()).empty()) {
      command = kNextLesson;
    }
    if (command != 0 && m_pNextButton) m_pNextButton->SetCommand(command);
    target = command != 0;
  }
  ShowNextButton(menu->HasNext() || target ? SW_SHOW : SW_HIDE);
  return TRUE;
}

// Returns 0 for a navigation command it handled and 1 when a step was asked for without a menu;
// other ids go to ForwardCanvasCommand.
LRESULT CCanvasLessonBase::OnORVButtonUp(WPARAM id, LPARAM data) {
  ORVActivityMenuPanel* menu = GetActivityMenu();
  ORVActivityMenuPanel* sub = HasSubMenu() ? GetSubMenu() : nullptr;
  switch (id) {
    case kNextLesson: {
      CMainFrame* frame = MainFrame();
      plat::CWnd* parent = GetParent();
      const std::wstring next = GetNextLessonName(GetCurrentLessonName());
      if (next.empty()) {
        // Posted, not sent, so the change of screen starts only after this handler has returned.
        if (parent) parent->PostMessage(WM_NAVIGATE, kLessonHome, 0);
      } else if (frame && frame->OpenChapter(next, TRUE) && parent) {
        // The overview follows only a lesson that opened: the frame has reported a failure.
        parent->PostMessage(WM_NAVIGATE, kOverview, 0);
      }
      return 0;
    }
    case kNext:
      if (!menu) return 1;
      menu->m_bStepBack = FALSE;
      // The sub-menu is used up first; the activity menu advances once the sub-menu has no next
      // entry.
      if (sub && sub->HasNext())
        sub->GetNextEntry();
      else
        menu->GetNextEntry();
      return 0;
    case kPrevious:
      if (!menu) return 1;
      if (sub && sub->HasPrevious()) {
        // The step stays inside the sub-menu, so the activity menu is not marked as moving back.
        // The flag is set only when the activity menu itself steps back.
        menu->m_bStepBack = FALSE;
        sub->GoPrevious();
      } else {
        menu->m_bStepBack = TRUE;
        menu->GoPrevious();
      }
      return 0;
    default:
      return ForwardCanvasCommand(id, data);
  }
}

// Life cycle ---------------------------------------------------------------------------------

void CCanvasLessonBase::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  CreateActivityMenu(GetAppString(L"ACTIVITY_AND_OPTION"), L"", 15, 23, 18, 1);
}

void CCanvasLessonBase::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  // Cleared before GetTitleText, which fills both caches again for the chapter that is current
  // now. Otherwise the title and the choice of menu kind could come from the previous lesson.
  m_strChapterTitle.clear();
  m_pCourseItem = nullptr;
  const std::wstring title = GetTitleText();
  if (!title.empty()) SetTitle(title);
  // Comes before UpdateNavButtons, which would otherwise attach the menu itself, and hidden.
  if (HasActivityMenu()) ShowActivityMenu(TRUE);
  UpdateNavButtons(ShowNavButtons());
}

void CCanvasLessonBase::OnCanvasKillActive() {
  CCanvasBase::OnCanvasKillActive();
  m_strChapterTitle.clear();
  m_pCourseItem = nullptr;
  if (!m_pActivityMenu) return;
  RemoveChild(m_pActivityMenu);
  if (m_pActivityMenu->m_hWnd) {
    // A child window is destroyed along with its parent, so the menu moves to the frame to outlive
    // this screen.
    if (CMainFrame* frame = MainFrame()) m_pActivityMenu->SetParent(frame);
    m_pActivityMenu->ShowWindow(SW_HIDE);
  }
  // With the pointer cleared, the next activation goes through the frame's slot again and checks
  // the chapter key.
  m_pActivityMenu = nullptr;
}

void CCanvasLessonBase::MoveButton(TButtonPush* button, BOOL (CCanvasLessonBase::*query)(RECT&)) {
  RECT rc;
  // The member pointers name virtual functions, so a derived screen's override is the one called
  // here.
  if (button && button->m_hWnd && (this->*query)(rc)) button->MoveWindow(rc);
}

void CCanvasLessonBase::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  if (!pos) return;
  RECT rc;
  if (HasActivityMenu() && m_pActivityMenu && m_pActivityMenu->m_hWnd && GetActivityMenuLayoutRect(rc))
    m_pActivityMenu->MoveWindow(rc);
  // The menu and buttons move before the base class runs, so a side panel placed through
  // GetSidePanelWindowRect is measured against the menu's new position.
  MoveButton(m_pPreviousButton.get(), &CCanvasLessonBase::GetPreviousButtonRect);
  MoveButton(m_pNextButton.get(), &CCanvasLessonBase::GetNextButtonRect);
  CCanvasBase::OnWindowPosChanged(pos);
}
