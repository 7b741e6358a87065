/*
 * Builds the language overview page and handles its Next button. ConstructObjects lays out the
 * description, browser, picture, button and menu; the description stays empty until the message
 * posted on activation sets its text, while the browser starts loading its page as soon as it is
 * created. A click on Next comes in through OnMessage, which passes it to OnORVButtonUp, and that
 * method drives the main frame.
 */
#include "screens/essentials/CanvasLangEssenOverview.h"

#include "screens/essentials/EssentialsLayout.h"

#include "app/CourseItems.h"
#include "app/MainFrame.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButton.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPicture.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/draw/GdiTypes.h"

IMPLEMENT_DYNCREATE(CCanvasLangEssenOverview, CCanvasBase)

namespace {

constexpr RECT kMainPane{5, 42, 795, 542};
constexpr RECT kSidePanel{595, 330, 780, 380};
constexpr RECT kPaneBorder{60, 60, 530, 520};
constexpr RECT kDescription{72, 72, 472, 97};
constexpr RECT kBrowser{100, 120, 480, 490};
constexpr RECT kPicture{540, 60, 780, 300};
// Lies below the main pane: the button's top is 555 and the pane's bottom is 542.
constexpr RECT kNextButton{700, 555, 780, 577};
constexpr int kDescriptionStyle = 82;
constexpr int kNextStyles[] = {89, 90, 91};
constexpr int kNextSlices = 2;

}  // namespace

CCanvasLangEssenOverview::CCanvasLangEssenOverview() = default;

// The browser window goes first, while its object is still alive; the member is empty if creation
// failed, hence the test on the pointer as well as on the handle.
CCanvasLangEssenOverview::~CCanvasLangEssenOverview() {
  if (m_pBrowser && m_pBrowser->m_hWnd) m_pBrowser->DestroyWindow();
}

BOOL CCanvasLangEssenOverview::GetMainPaneRect(RECT& rc) {
  rc = kMainPane;
  return TRUE;
}

BOOL CCanvasLangEssenOverview::GetSidePanelRect(RECT& rc) {
  rc = kSidePanel;
  return TRUE;
}

// With a language prefix of "xx" the result is the HTML folder followed by
// "\xx_language_overview.html". The prefix is read on each call and the file's existence is not
// checked.
std::wstring CCanvasLangEssenOverview::PagePath() {
  return GetHTMLPath() + L"\\" + GetAppString(L"LanguagePrefix") + L"_language_overview.html";
}

void CCanvasLangEssenOverview::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  RECT rc = kPaneBorder;
  AddPaneBorder(PaneBorder{kPaneBorder, GetAppInt(L"PANE_BORDER_THICK"), GetAppColor(L"PANE_BORDER_COLOR")},
                CreateItem(0, 3, rc));
  rc = kDescription;
  auto layout = CreateItem(3, 1, rc);
  m_pDescription = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  m_pDescription->CreateLabel(kDescriptionStyle, L"", rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(m_pDescription.get(), std::move(layout));
  m_pDescription->ShowWindow(SW_SHOW);
  CreateBrowser();
  // CreateNextButton works on its own rectangle, so rc still holds the picture's position when
  // PlaceActivityMenu reads it at the end.
  rc = kPicture;
  layout = CreateItem(1, 5, rc);
  m_pPicture = std::make_unique<TPicture>(0);
  if (!m_pPicture->CreateFromResource(L"ANI_PICTURES_ESSENTIALHOME_LANGOVERVIEW", rc.left, rc.top, rc.right,
                                      rc.bottom, this, this, 0, 0, 0))
    Trace(L"CCanvasLangEssenOverview: no picture\n");
  m_pPicture->ShowWindow(SW_SHOW);
  AddChild(m_pPicture.get(), std::move(layout));
  CreateNextButton();
  PlaceActivityMenu(*this, rc);
}

void CCanvasLangEssenOverview::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  PostMessage(WM_SHOW_ESSENTIALS_TEXTS);
}

void CCanvasLangEssenOverview::CreateBrowser() {
  RECT rc = kBrowser;
  auto layout = CreateItem(0, 3, rc);
  m_pBrowser = std::make_unique<TWebBrowser>();
  // On failure the object is dropped and the local layout item is released on return, so no
  // windowless child gets registered. The rest of the page is still built, and GetBrowser then
  // returns null.
  if (!m_pBrowser->Create(nullptr, L"TWebBrowser", WS_CHILD | WS_VISIBLE, rc, this, kBrowserId)) {
    Trace(L"CCanvasLangEssenOverview: the browser could not be made\n");
    m_pBrowser.reset();
    return;
  }
  // Made before AddChild takes ownership of the layout item, which is empty after the move.
  auto border = CreatePaneBorder(layout.get(), -1, 0, static_cast<COLORREF>(-1), TRUE);
  AddChild(m_pBrowser.get(), std::move(layout), std::move(border));
  m_pBrowser->Navigate(PagePath());
  m_pBrowser->ShowWindow(SW_SHOW);
}

void CCanvasLangEssenOverview::CreateNextButton() {
  RECT rc = kNextButton;
  auto layout = CreateItem(3, 0, rc);
  m_pNextButton = std::make_unique<TButtonPush>();
  m_pNextButton->SetCommand(kNextCommand);
  m_pNextButton->SetNotifyMode(0);
  m_pNextButton->CreateButtonInParent(GetAppString(L"PRONC_BTN_NEXT"), this, &rc, kNextStyles[0], kNextStyles[1],
                                      kNextStyles[2], L"ANI_BUTTONS_NEXT", kNextSlices);
  AddChild(m_pNextButton.get(), std::move(layout));
  m_pNextButton->ShowWindow(SW_SHOW);
}

// Commands other than Next are handed to ForwardCanvasCommand and its result is returned. For
// Next, 1 means that the parent is missing or is not a CMainFrame and nothing was done; 0 means
// that the chapter was requested and the navigation posted.
LRESULT CCanvasLangEssenOverview::OnORVButtonUp(WPARAM id, LPARAM data) {
  if (id != kNextCommand) return ForwardCanvasCommand(id, data);
  // The pretest is asked for whether or not the chapter opened; the frame reports a failure.
  auto* frame = dynamic_cast<CMainFrame*>(GetParent());
  if (!frame) return 1;
  // The chapter is opened by a direct call and the screen change is only queued, so the frame
  // handles the change after this call has finished.
  frame->OpenChapter(GetEssentialChapterId(), TRUE);
  frame->PostMessage(WM_NAVIGATE, kPretestScreen, 0);
  return 0;
}

bool CCanvasLangEssenOverview::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The click's lParam is not passed on; OnORVButtonUp receives 0 as data, and its return value
  // becomes the message result.
  if (msg == WM_BUTTON_CLICKED) {
    *result = OnORVButtonUp(wParam, 0);
    return true;
  }
  if (msg == WM_SHOW_ESSENTIALS_TEXTS) {
    // The test covers the message arriving before the label has been created.
    if (m_pDescription) m_pDescription->SetText(GetAppString(L"ESS_OVERVIEW_DESC"));
    *result = 0;
    return true;
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}
