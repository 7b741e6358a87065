// CMainFrame's navigation: the command table of WM_APP + 64 requests, the screen request, the
// size choices of the card game and the conversation, help, menu commands and targets.
#include "app/CourseDisks.h"
#include "app/CourseItems.h"
#include "app/HomeScreen.h"
#include "app/LoginDlg.h"
#include "app/MainFrame.h"
#include "app/ORVApp.h"
#include "app/UserPreferences.h"
#include "data/CDATAUsrPreferences.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/windows/TCanvas.h"
#include "platform/core/MessageBox.h"
#include "platform/shell/ShellExecute.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"

namespace {

// Matched against the request id as it arrives. The 0 is also what menu command 61440 becomes once
// OnMenuCommand has taken off kMenuBase.
constexpr UINT kIgnored[] = {0, 61941, 61960, 62040, 62080, 62139, 62241};

// The wait cursor while a request runs.
class WaitCursor {
 public:
  // SetCursor returns the cursor it replaces; the destructor puts that one back on whichever
  // return path the request takes.
  WaitCursor() : m_hOld(plat::SetCursor(plat::LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { plat::SetCursor(m_hOld); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR m_hOld;
};

// Both parts are joined with "&", so the application string named by the variable must already
// contain the "?" that starts the query.
std::wstring WebAddress(const wchar_t* variable) {
  return GetAppString(variable) + L"&sku=" + GetAppString(L"PRODUCT_SKU") + L"&build=" + GetAppString(L"BUILD_NUM");
}

}  // namespace

INT_PTR CMainFrame::RunSignIn(CLoginDlg& dialog) { return dialog.DoModal(); }

INT_PTR CMainFrame::OpenText(const std::wstring& text) {
  return plat::ShellExecute(m_hWnd, L"open", text, L"", L"", SW_SHOW);
}

void CMainFrame::OpenAddress(const wchar_t* variable) { OpenText(WebAddress(variable)); }

// Filters out the restore request and the ignored ids, then runs the command table. Ids without a
// case of their own go to ScreenRequest, the one source of a 1; commands carried out here, such as
// sign-in or opening an address, answer 0 even when they succeed.
int CMainFrame::ActivateCanvasDef(UINT id, UINT data) {
  Trace(L"OnToolbarButtonDown(): Button ID: %d\n", static_cast<int>(id));
  if (id == 9999 && data == 9999) {
    ShowWindow(SW_RESTORE);
    return 0;
  }
  for (const UINT ignored : kIgnored)
    if (id == ignored) return 0;
  switch (id) {
    case 804:
      ShowAboutBox();
      return 0;
    case 603:
      OpenAddress(L"URL_ONLINE_RESOURCE");
      return 0;
    case 645:
      OpenAddress(L"URL_ONLINE_GAMES");
      return 0;
    case 803:
      OpenAddress(L"URL_HOME");
      return 0;
    case 805:
      OpenAddress(L"URL_SUPPORT");
      return 0;
    case 700:
      OpenText(GetAppPath() + L"\\" + GetAppString(L"URL_ORIENTATION"));
      return 0;
    case 850:
      OpenText(GetAppPath() + L"\\" + GetAppString(L"URL_TRAVELDOC"));
      return 0;
    case 604:
      if (OpenText(GetWorkbookPath() + L"\\" + L"workbook.pdf") == plat::kShellErrorNoAssociation)
        plat::MessageBox(m_hWnd, GetAppString(L"ADOBE_READER_INSTALL"), nullptr, MB_OK);
      return 0;
    // The data word packs three flags: bit 0 automatic sign-in, bit 1 single user, bit 2 startup.
    // A value of 5 (binary 101) sets the first and the last. Any result but IDOK leaves the home
    // screen and the window placement as they were.
    case 800: {
      CLoginDlg dialog(this);
      dialog.SetAutoSignIn(data & 1);
      dialog.SetSingleUserSignIn((data >> 1) & 1);
      dialog.SetStartupMode((data >> 2) & 1);
      if (RunSignIn(dialog) == IDOK) AfterSignIn();
      return 0;
    }
    case 516: {
      const std::wstring chapter = GetUserCurrentChapter();
      if (!chapter.empty()) {
        OpenChapter(chapter, TRUE);
        // Posted, not called, so screen 507 is a request of its own that runs after this one has
        // returned.
        PostMessage(WM_NAVIGATE, 507, 0);
      }
      return 0;
    }
    case 901:
      SizeChoice(id, data);
      return 0;
    case 601: {
      TWinApp* app = GetApp();
      if (!app) return 0;
      m_strContentKey = L"CULTURAL";
      app->GetCDPathOfApp().m_nDisk = GetDiskNumber(L"CULTURAL", nullptr);
      // With the key empty, the next OpenChapter cannot take its early return and loads its
      // chapter again.
      m_strContentKey.clear();
      return ScreenRequest(id, data);
    }
    case 328:
      if (!OpenChapter(GetPretestChapterId(), TRUE)) return 0;
      return ScreenRequest(id, data);
    default:
      return ScreenRequest(id, data);
  }
}

// Marks ids 500 to 999 as current before the switch and takes the mark back if the switch fails.
// Only then are the ids without a screen tried as size choices or help.
int CMainFrame::ScreenRequest(UINT id, UINT data) {
  m_bBusy = FALSE;
  WaitCursor wait;
  const UINT shown = m_nCurrentCanvasId;
  if (id >= 500 && id <= 999) {
    if (id == m_nCurrentCanvasId) return 1;
    // 801 and 802 ask for help on the screen shown, so they must not replace the id that
    // ShowContextHelp hands to the viewer.
    if (id != 801 && id != 802) m_nCurrentCanvasId = id;
  }
  Trace(L"CMainFrame::ActivateCanvasDef( BtnID=%i BtnData=%i)\n", static_cast<int>(id), static_cast<int>(data));
  if (SwitchToCanvas(id, data)) {
    // A screen below 500 (the lesson download screen) is the one shown too: without this a
    // request for the screen shown before it would count as already shown and change nothing.
    if (const TCanvas* canvas = GetCurrentCanvas(); canvas && canvas->GetCanvasId() == static_cast<int>(id))
      m_nCurrentCanvasId = id;
    m_bBusy = FALSE;
    return 1;
  }
  // The screen shown stays current: an id without a screen must not hide it on the next request.
  m_nCurrentCanvasId = shown;
  Trace(L"CMainFrame::ActivateCanvasDef: no screen for %d\n", static_cast<int>(id));
  switch (id) {
    case 562:
    case 643:
      SizeChoice(id, data);
      break;
    case 801:
      ShowContextHelp();
      break;
    case 802:
      ShowHelpContents();
      break;
    default:
      break;
  }
  m_bBusy = FALSE;
  return 0;
}

void CMainFrame::AfterSignIn() {
  // The cast gives null when there is no home canvas or it is of another class; the placement is
  // still applied then.
  if (auto* home = dynamic_cast<CHomeScreen*>(m_pHomeCanvas)) home->Refresh();
  ApplyUserPlacement();
}

void CMainFrame::ApplyUserPlacement() {
  auto preferences = std::make_unique<CDATAUsrPreferences>();
  GetUserPreferences(preferences.get());
  const RECT stored = preferences->m_rcWindow;  // left, top, width, height
  // A zero width or height, or a corner at (-4, -4), counts as no usable placement: the window is
  // maximised and the result stored in its place.
  if (stored.right == 0 || stored.bottom == 0 || (stored.left == -4 && stored.top == -4)) {
    ShowWindow(SW_SHOWMAXIMIZED);
    RECT rc{};
    GetWindowRect(&rc);
    // Measured after maximising and turned into the stored form: edges 10, 20, 810, 620 become
    // left 10, top 20, width 800, height 600.
    preferences->m_rcWindow = RECT{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
    SetUserPreferences(std::move(preferences));
    return;
  }
  // A negative top is raised to 0, which keeps the title bar from starting above the screen; a
  // negative left is kept.
  MoveWindow(stored.left, stored.top < 0 ? 0 : stored.top, stored.right, stored.bottom);
}

// Maximises the window if it is too small, then posts the request for the screen that fits.
// "small" looks at the height of the whole screen, the other tests at this window.
void CMainFrame::SizeChoice(UINT id, UINT data) {
  const SIZE screen = GetScreenSize();
  RECT rc{};
  GetWindowRect(&rc);
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  const int minWidth = GetAppInt(L"GOFISH_MIN_WIDTH");
  const int minHeight = GetAppInt(L"GOFISH_MIN_HEIGHT");
  const bool small = screen.cy < minHeight;
  // Equality counts here, unlike in the 643 test below: with a minimum width of 800, a window
  // exactly 800 wide is maximised for 560 but not, on that account, for 642.
  const bool atMost = width <= minWidth || height <= minHeight;
  if (id == 901) {
    if (m_bEmbeddedOpen && m_hEmbeddedFrame) {
      // An open embedded frame gets the request instead, with data 1, and this window keeps its
      // size.
      plat::PostMessageW(m_hEmbeddedFrame, WM_NAVIGATE, 560, 1);
      return;
    }
    if (atMost) ShowWindow(SW_SHOWMAXIMIZED);
    PostMessage(WM_NAVIGATE, 560, 0);
    return;
  }
  // For 562 and 643, data other than 0 ends the request without a change.
  if (data != 0) return;
  if (id == 643) {
    if (small) {
      PostMessage(WM_NAVIGATE, 644, 0);
      return;
    }
    if (width < minWidth || height < minHeight) ShowWindow(SW_SHOWMAXIMIZED);
    PostMessage(WM_NAVIGATE, 642, 0);
    return;
  }
  if (small) {
    PostMessage(WM_NAVIGATE, 561, 0);
    return;
  }
  if (atMost) ShowWindow(SW_SHOWMAXIMIZED);
  PostMessage(WM_NAVIGATE, 560, 0);
}

// Commands from kMenuFirst to kMenuLast (61940 to 62439) become ids 500 to 999, the range
// ScreenRequest tracks as current.
void CMainFrame::OnMenuCommand(UINT commandId) {
  Trace(L"MenuItem ID: %d -> %d\n", static_cast<int>(commandId), static_cast<int>(commandId - kMenuBase));
  PostMessage(WM_NAVIGATE, commandId - kMenuBase, 0);
}

void CMainFrame::GoToTarget(NavTarget* target) {
  // A reference, so the fallback to canvas 500 after a failed chapter is written into the caller's
  // target, or into m_stNavTarget when null was passed. An empty or already current content key
  // skips the opening.
  NavTarget& goal = target ? *target : m_stNavTarget;
  if (!goal.m_strContentKey.empty() && goal.m_strContentKey != m_strContentKey &&
      !OpenChapter(goal.m_strContentKey, TRUE))
    goal.m_nCanvasId = 500;
  PostMessage(WM_NAVIGATE, static_cast<WPARAM>(goal.m_nCanvasId), 0);
}

std::wstring CMainFrame::HelpFile() const {
  const TWinApp* app = GetApp();
  return (app ? app->GetHelpFolder() : std::wstring()) + L"\\ORVA.chm";
}

// The current canvas id serves as the help context number, so the help file's context ids have to
// match the canvas ids.
void CMainFrame::ShowContextHelp() { CallHelp(HelpFile(), kHelpContext, m_nCurrentCanvasId); }

void CMainFrame::ShowHelpContents() { CallHelp(HelpFile(), kHelpTopic, 0); }
