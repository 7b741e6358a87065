/*
 * Lays out the home screen around the to-do panel and keeps it in step with the learner who is
 * signed in. Start-up runs through posted messages: the notes page is written first, then the
 * sign-in request goes to the main frame, and the greeting may play only after that. Refresh later
 * renews the texts, the pages and the panel in place. Two flags steer this: m_bFirstActivation
 * holds the sign-in to one run, and m_bNewsLoaded separates the news page's own load from links
 * followed in it.
 */
#include "screens/home/CanvasHome.h"

#include "app/AOMenu.h"
#include "app/CourseItems.h"
#include "app/IconList.h"
#include "app/MainFrame.h"
#include "app/SharedLayout.h"
#include "app/UserPreferences.h"
#include "data/CDATAGCourseItems.h"
#include "framework/base/AppVariables.h"
#include "framework/base/FormatReordered.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/base/VariableMap.h"
#include "framework/controls/TButtonText.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/core/Format.h"
#include "platform/shell/ShellExecute.h"
#include "resources/TImageButton.h"
#include "screens/home/HomeIcons.h"
#include "screens/home/HomeLinks.h"
#include "screens/home/HomeNotes.h"

IMPLEMENT_DYNCREATE(CCanvasHome, CCanvasBase)

namespace {

constexpr wchar_t kMissingTitle[] = L"(missing resource data)";
constexpr int kPanelWidth = 185;
constexpr int kPanelHeight = 240;
constexpr int kEdge = 15;
constexpr int kPaneTop = 42;
constexpr int kNotesHeight = 130;
constexpr int kNotesTopFromBottom = 145;
constexpr int kOptionRowHeight = 18;
constexpr int kOptionStyle = 72;
constexpr int kOptionHoverStyle = 73;

// Null when there is no main window or it is of another class; callers have to check.
CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

void PostToMainWindow(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (plat::CWnd* main = GetMainFrame()) main->PostMessage(msg, wParam, lParam);
}

RECT ClientOf(const plat::CWnd& wnd) {
  RECT rc{};
  wnd.GetClientRect(&rc);
  return rc;
}

}  // namespace

// The row length is read once here, so a rebuilt icon grid keeps the same number of columns for
// the life of the screen.
CCanvasHome::CCanvasHome() : m_iIconsPerRow(GetIconsPerRow()) {}

CCanvasHome::~CCanvasHome() = default;

// Activation ---------------------------------------------------------------------------------

void CCanvasHome::ActivateCanvas(BOOL activate) {
  CCanvasBase::ActivateCanvas(activate);
  // Posted, so the dialog opens only after activation has returned. The flag stays set until
  // OnSignInRequest has run; the two argument values differ in the lowest bit alone (7 is 6 plus
  // 1).
  if (activate && m_bFirstActivation) PostMessage(WM_HOME_SIGN_IN, kSignInCheck, UseLastUserSetting() ? 7 : 6);
}

void CCanvasHome::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  // The panel comes first because the news and notes rectangles are computed from m_rcToDo, which
  // this call fills in.
  CreateToDoPanel();
  if (!m_pNews) CreateNewsBrowser();
  if (!m_pNotes) {
    CreateNotesBrowser();
    // Posted before the sign-in request, so the page still comes before the dialog.
    PostMessage(WM_HOME_SHOW_NOTES);
  }
  CreateIconList();
}

void CCanvasHome::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  // The line is rebuilt on each activation and removed on deactivation, so a current chapter
  // changed on another screen shows up on return.
  CreateLessonLine();
}

void CCanvasHome::OnCanvasKillActive() {
  CCanvasBase::OnCanvasKillActive();
  DeleteLessonLine();
}

void CCanvasHome::Refresh() {
  ShowNotesPage();
  // Must be cleared before the navigation: otherwise OpenExternalLink would take the reloaded news
  // page for a followed link and cancel it.
  m_bNewsLoaded = FALSE;
  NavigateNews();
  SetTitle(GetTitleText());
  CreateLessonLine();
  RefreshToDoPanel();
}

// Texts and rectangles -----------------------------------------------------------------------

std::wstring CCanvasHome::GetTitleText() {
  const CMainFrame* frame = MainFrame();
  std::wstring name = frame ? frame->GetCurrentUser() : std::wstring();
  // A missing frame and an unnamed user both fall back to the default name. If that is empty too
  // the title is empty, while a missing or unusable format text gives the placeholder title.
  if (name.empty()) name = GetAppString(L"HOME_DEFAULT_USER");
  if (name.empty()) return {};
  std::wstring title;
  if (GetAppString(L"HOME_TITLE").empty() || !FormatReordered(title, L"HOME_TITLE", name)) return kMissingTitle;
  return title;
}

BOOL CCanvasHome::GetTitleRect(RECT& rc) {
  rc = m_rcTitle;
  return TRUE;
}

BOOL CCanvasHome::GetMainPaneRect(RECT& rc) {
  rc = m_rcMainPane;
  return TRUE;
}

BOOL CCanvasHome::GetInfoPaneRect(RECT& rc) {
  const RECT client = ClientOf(*this);
  // Follows the client size: a client area of 800 x 600 gives left 5, top 42, right 585, bottom
  // 440.
  rc = RECT{5, kPaneTop, client.right - 215, client.bottom - 160};
  return TRUE;
}

BOOL CCanvasHome::GetSidePanelRect(RECT& rc) {
  rc = m_rcToDo;
  return TRUE;
}

std::wstring CCanvasHome::GetAOResName() {
  const CMainFrame* frame = MainFrame();
  // Without a main frame the learner counts as new. For canvas id 500 the names are AO_NEW_500 and
  // AO_500.
  const bool newUser = !frame || frame->IsNewUser();
  return plat::Format(newUser ? L"AO_NEW_%03d" : L"AO_%03d", GetCanvasId());
}

RECT CCanvasHome::IconListRect() {
  RECT rc{};
  GetInfoPaneRect(rc);
  return RECT{rc.left + kEdge, rc.top + 30, rc.right - kEdge, rc.bottom - kEdge};
}

// The screen's parts -------------------------------------------------------------------------

void CCanvasHome::CreateToDoPanel() {
  const RECT client = ClientOf(*this);
  // GetSidePanelRect hands out this member, so it is set before the menu is made. In an 800 x 600
  // client area it is 600, 42, 785, 282.
  m_rcToDo = RECT{client.right - kPanelWidth - kEdge, kPaneTop, client.right - kEdge, kPaneTop + kPanelHeight};
  CreateActivityMenu(GetAppString(L"HOME_TODO_LIST_TITLE"), GetAOResName(), 15, 23, kOptionRowHeight, 1);
}

void CCanvasHome::RefreshToDoPanel() {
  CAOMenu* panel = GetSidePanel();
  if (!panel) {
    CreateToDoPanel();
    return;
  }
  // Refills the existing panel instead of making another; the resource name is asked for again
  // because a sign-in can change whether the learner is new.
  panel->FillItems(GetAOResName(), GetLayoutKind(), kOptionRowHeight, kOptionStyle, kOptionHoverStyle, kOptionStyle);
  panel->ShowWindow(SW_SHOW);
}

void CCanvasHome::CreateNewsBrowser() {
  const RECT client = ClientOf(*this);
  m_rcNews = RECT{m_rcToDo.left, m_rcToDo.bottom + kEdge, m_rcToDo.right, client.bottom - kEdge};
  m_pNews = std::make_unique<TWebBrowser>();
  if (!m_pNews->Create(nullptr, L"TWebBrowser", WS_CHILD | WS_VISIBLE, m_rcNews, this, kNewsBrowserId)) {
    Trace(L"CCanvasHome: the news browser could not be made\n");
    // Dropping the failed object leaves the member null, which lets NavigateNews try again at the
    // next Refresh.
    m_pNews.reset();
  }
}

void CCanvasHome::CreateNotesBrowser() {
  const RECT client = ClientOf(*this);
  const int panelWidth = m_rcToDo.right - m_rcToDo.left;
  // With the 185-pixel panel and an 800 x 600 client area this is 5, 455, 585, 585: a strip 130
  // pixels high that ends 15 pixels short of the panel's left edge.
  m_rcNotes = RECT{5, client.bottom - kNotesTopFromBottom, client.right - (panelWidth + 30), client.bottom - kEdge};
  m_pNotes = std::make_unique<TWebBrowser>();
  if (!m_pNotes->Create(nullptr, L"TWebBrowser", WS_CHILD | WS_VISIBLE, m_rcNotes, this, kNotesBrowserId)) {
    Trace(L"CCanvasHome: the notes browser could not be made\n");
    m_pNotes.reset();
  }
}

void CCanvasHome::CreateIconList() {
  // The old grid goes before the new one is made. The new one is stored only once it is filled, so
  // a failure leaves the screen with no grid and the member null.
  m_pIcons.reset();
  int size[2] = {};
  GetLayoutPoint(size);
  auto icons = std::make_unique<ORVIconList>();
  if (!icons->Create(WS_CHILD | WS_VISIBLE, kIconCells, m_iIconsPerRow, POINT{size[0], size[1]}, IconListRect(), this,
                     0)) {
    Trace(L"CCanvasHome: the icon grid could not be made\n");
    return;
  }
  for (const HomeIcon& icon : ShownHomeIcons())
    icons->AddIcon(icon.m_pszAnimation, GetAppString(icon.m_pszCaption), L"", icon.m_iCommand, kIconCaptionStyle);
  icons->ShowWindow(SW_SHOW);
  m_pIcons = std::move(icons);
}

void CCanvasHome::CreateLessonLine() {
  // Both OnCanvasSetActive and Refresh come here, possibly with a line already up; removing it
  // first also clears the tail label, which the lesson form of the line does not use.
  DeleteLessonLine();
  const std::wstring chapter = GetUserCurrentChapter();
  const CDATAGCourseItems* item = chapter.empty() ? nullptr : FindCourseItemByName(chapter);
  const int top = kLessonLineTop;
  const int bottom = top + kLessonLineHeight;
  m_pLessonLabel = std::make_unique<TButtonText>(0);
  m_pLessonLink = std::make_unique<TImageButton>(0);
  // A current chapter that names no course item has no title to offer: the orientation instead.
  if (!item) {
    m_pLessonLabel->CreateLabel(kLessonLineStyle, GetAppString(L"HOME_SUBTITLE_NO_LESSON_1"), 10, top, 65, bottom, this);
    m_pLessonLink->Create(GetAppString(L"HOME_SUBTITLE_NO_LESSON_2"), 70, top, 140, bottom, this, kLessonLineStyle,
                          kLessonLineStyle, kLessonLineStyle);
    // This command is passed on to the base class by OnORVButtonUp, whereas kOpenLessonCommand is
    // handled on this screen.
    m_pLessonLink->SetCommand(kOrientationCommand);
    m_pLessonTail = std::make_unique<TButtonText>(0);
    m_pLessonTail->CreateLabel(kLessonLineStyle, GetAppString(L"HOME_SUBTITLE_NO_LESSON_3"), 145, top, 365, bottom, this);
    m_pLessonTail->ShowWindow(SW_SHOW);
  } else {
    m_pLessonLabel->CreateLabel(kLessonLineStyle, GetAppString(L"HOME_SUBTITLE_LESSON_1"), 10, top, 175, bottom, this);
    m_pLessonLink->Create(item->m_strTitle, 180, top, 565, bottom, this, kLessonLineStyle, kLessonLineStyle,
                          kLessonLineStyle);
    m_pLessonLink->SetCommand(kOpenLessonCommand);
  }
  m_pLessonLink->SetNotifyMode(0);
  m_pLessonLabel->ShowWindow(SW_SHOW);
  m_pLessonLink->ShowWindow(SW_SHOW);
}

void CCanvasHome::DeleteLessonLine() {
  m_pLessonLabel.reset();
  m_pLessonLink.reset();
  m_pLessonTail.reset();
}

void CCanvasHome::ShowNotesPage() {
  const CMainFrame* frame = MainFrame();
  const std::wstring path = UserDataFolder() + kNotesFileName;
  // The page is written before the browser is pointed at it, so that it loads the text for the
  // present learner. The file is written even when there is no browser to show it.
  if (!WriteNotesPage(path, !frame || frame->IsNewUser()))
    Trace(L"CCanvasHome: the notes page %s could not be written\n", path);
  if (!m_pNotes) return;
  m_pNotes->Navigate(path);
  m_pNotes->ShowWindow(SW_SHOW);
}

void CCanvasHome::NavigateNews() {
  // Gives a browser that could not be made earlier a second chance; if that fails as well, there
  // is nothing to navigate.
  if (!m_pNews) {
    CreateNewsBrowser();
    Invalidate();
    if (!m_pNews) return;
  }
  const std::wstring address = GetAppString(L"URL_HOME_LIEVENEWS");
  if (address.empty()) {
    Trace(L"CCanvasHome: no news address\n");
    return;
  }
  // The parameters are joined with "&", so the configured address has to contain its "?" and a
  // first parameter already.
  m_pNews->Navigate(address + L"&sku=" + GetAppString(L"PRODUCT_SKU") + L"&build=" + GetAppString(L"BUILD_NUM"));
  m_pNews->ShowWindow(SW_SHOW);
}

// Commands and messages ----------------------------------------------------------------------

LRESULT CCanvasHome::OnORVButtonUp(WPARAM id, LPARAM data) {
  if (id == kOpenLessonCommand) {
    OpenCurrentLesson();
    return 0;
  }
  return CCanvasBase::OnORVButtonUp(id, data);
}

void CCanvasHome::OpenCurrentLesson() {
  CMainFrame* frame = MainFrame();
  const std::wstring chapter = GetUserCurrentChapter();
  if (!frame || chapter.empty()) return;
  // The overview follows only a chapter that opened: after a failure it would show no lesson.
  if (frame->OpenChapter(chapter, TRUE)) frame->PostMessage(WM_NAVIGATE, kOverviewCommand, 0);
}

void CCanvasHome::OnSignInRequest(WPARAM check, LPARAM flags) {
  // Once the flag is cleared, further requests are ignored, as is a message that lacks the check
  // value.
  if (!m_bFirstActivation || check != kSignInCheck) return;
  // Sent, not posted: the call returns only when the frame has handled the command. The flag is
  // cleared after it, so an intro sound message handled in the meantime is still held back by
  // OnPlayIntroSound.
  if (plat::CWnd* main = GetMainFrame()) main->SendMessage(WM_NAVIGATE, kSignInCommand, flags);
  m_bFirstActivation = FALSE;
  // Closing the dialog at start-up closes the main window, and this screen's window with it.
  if (m_hWnd) PostMessage(WM_CANVAS_INTRO_SOUND);
}

void CCanvasHome::OnPlayIntroSound() {
  // Before the sign-in the greeting would play under the dialog.
  if (m_bFirstActivation) return;
  const AppVariables* store = ::GetAppVariables();
  if (store && store->m_bAudioMessages) OnIntroSound();
}

void CCanvasHome::OpenExternalLink(const std::wstring& url, BOOL& cancel) {
  // The first navigation after a Refresh sets the flag and loads in place; the second and later
  // ones fall through and are cancelled here.
  if (!m_bNewsLoaded) {
    m_bNewsLoaded = TRUE;
    cancel = FALSE;
    return;
  }
  // Set before the address is examined, so a dropped link does not replace the news page either.
  cancel = TRUE;
  if (!IsWebAddress(url)) {
    Trace(L"CCanvasHome: news link dropped: %s\n", url);
    return;
  }
  PostToMainWindow(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  plat::CWnd* main = GetMainFrame();
  plat::ShellExecute(main ? main->m_hWnd : nullptr, L"open", url, L"", L"", SW_SHOWDEFAULT);
}

void CCanvasHome::OnHomeBeforeNavigate(const std::wstring& url, BOOL& cancel) {
  // The default lets ordinary links load in the notes page; only a link that parses as a screen
  // request is cancelled, after its canvas and argument have been posted to the frame.
  cancel = FALSE;
  const auto link = ParseScreenLink(url);
  if (!link) return;
  PostToMainWindow(WM_NAVIGATE, link->m_nCanvasId, static_cast<LPARAM>(link->m_nArgument));
  cancel = TRUE;
}

bool CCanvasHome::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_HOME_SIGN_IN) {
    OnSignInRequest(wParam, lParam);
    *result = 0;
    return true;
  }
  if (msg == WM_HOME_SHOW_NOTES) {
    ShowNotesPage();
    *result = 0;
    return true;
  }
  if (msg == WM_CANVAS_INTRO_SOUND) {
    OnPlayIntroSound();
    *result = 0;
    return true;
  }
  if (msg == plat::WM_NOTIFY) {
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    // The code is checked before the cast because only this notification carries the larger
    // record. The handlers get its cancel field by reference, so their answer goes back through
    // the record.
    if (header && header->code == plat::kBeforeNavigate2Code &&
        (header->idFrom == kNewsBrowserId || header->idFrom == kNotesBrowserId)) {
      auto* record = reinterpret_cast<plat::NMBEFORENAVIGATE2*>(header);
      if (header->idFrom == kNewsBrowserId)
        OpenExternalLink(record->url, record->cancel);
      else
        OnHomeBeforeNavigate(record->url, record->cancel);
      *result = 0;
      return true;
    }
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}

// Layout -------------------------------------------------------------------------------------

void CCanvasHome::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  CAOMenu* panel = GetSidePanel();
  // The other parts are placed from the panel's size, so without a panel window none of them is
  // moved.
  if (!panel || !panel->m_hWnd) return;
  const RECT client = ClientOf(*this);
  // The panel's current size is used, not the starting constants. For a 1000 x 700 client area and
  // a 185 x 240 panel, the panel goes to 800, 42, 985, 282, the news to 800, 302, 985, 685 and the
  // notes to 5, 555, 785, 685.
  const RECT size = ClientOf(*panel);
  const int w = size.right;
  const int h = size.bottom;
  m_rcToDo = RECT{client.right - w - kEdge, kPaneTop, client.right - kEdge, h + kPaneTop};
  panel->MoveWindow(m_rcToDo);
  if (m_pIcons && m_pIcons->m_hWnd) m_pIcons->MoveWindow(IconListRect());
  m_rcNews = RECT{m_rcToDo.left, m_rcToDo.bottom + 20, m_rcToDo.right, client.bottom - kEdge};
  if (m_pNews && m_pNews->m_hWnd) m_pNews->MoveWindow(m_rcNews);
  m_rcNotes = RECT{5, client.bottom - kNotesTopFromBottom, client.right - w - 30,
                   client.bottom - kNotesTopFromBottom + kNotesHeight};
  if (m_pNotes && m_pNotes->m_hWnd) m_pNotes->MoveWindow(m_rcNotes);
}
