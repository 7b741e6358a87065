/*
 * Shows a catalogue web page in the screen's own browser and turns its download links into a
 * lesson download window. Each activation builds the catalogue address anew and navigates to it.
 * The browser announces a navigation before it happens; OnMessage passes that to OnBeforeNavigate,
 * which either lets the page load or cancels it and hands the link to StartDownload. The go-back
 * button is judged against m_strCatalogue, so that address must be set before navigating. Layout
 * records are dropped on deactivation and made again on the next activation, while the child
 * objects stay in their members.
 */
#include "screens/lessons/CanvasLessonsDownload.h"

#include "app/UserPreferences.h"
#include "app/download/LessonDownloadDlg.h"
#include "app/download/TInternetManager.h"
#include "data/CDATAUsrPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonFlex.h"
#include "framework/windows/TCtrlLayout.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "screens/lessons/download/CatalogueAddress.h"

IMPLEMENT_DYNCREATE(CCanvasLessonsDownload, TCanvas)

namespace {

constexpr int kButtonStyle = 20;
constexpr int kButtonHighlightStyle = 21;
constexpr int kPanelStates = 1;
constexpr int kGoBackStates = 4;
constexpr int kFillBoth = 10;
constexpr int kFixedPosition = 0;
constexpr int kScaledWidth = 1;
constexpr int kNextToSibling = 4;
// Attach values for records of kind kNextToSibling: 1 puts the panel under the browser, 0 puts the
// button to the right of the panel.
constexpr int kBelowSibling = 1;
constexpr int kRightOfSibling = 0;
constexpr wchar_t kVersion[] = L"9.0";

}  // namespace

// The browser object exists from here on, but its window only after CreateBrowser succeeds, so the
// other methods test m_hWnd and not the pointer.
CCanvasLessonsDownload::CCanvasLessonsDownload() : m_pBrowser(std::make_unique<TWebBrowser>()) {}

CCanvasLessonsDownload::~CCanvasLessonsDownload() {
  // The download window goes first, since it was created with this screen as its parent.
  m_pDownload.reset();
  m_pPanel.reset();
  m_pGoBack.reset();
  if (m_pBrowser && m_pBrowser->m_hWnd) m_pBrowser->DestroyWindow();
}

std::wstring CCanvasLessonsDownload::GetIntroSoundName() {
  return L"SND_PROMPT_SCRINTRO" + GetAppString(L"DownloadLesson");
}

// Construction and activation ----------------------------------------------------------------

void CCanvasLessonsDownload::ConstructObjects() {
  // The two guards keep what already exists, so a second call makes no second set of controls, and
  // a browser window that could not be made is tried again.
  if (!m_pBrowser->m_hWnd) CreateBrowser();
  if (!m_pPanel) CreateButtons();
  AddLaidOutChildren();
}

void CCanvasLessonsDownload::CreateBrowser() {
  // A failure is only traced: the window handle stays null, and layout, navigation and go-back
  // then leave the browser out.
  if (!m_pBrowser->Create(nullptr, L"browser", WS_CHILD | WS_VISIBLE, m_rcBrowser, this, kBrowserId))
    Trace(L"CCanvasLessonsDownload: the browser could not be made\n");
}

void CCanvasLessonsDownload::CreateButtons() {
  m_pPanel = std::make_unique<TButtonFlex>();
  m_pPanel->CreateButton(L"", m_rcPanel.left, m_rcPanel.top, m_rcPanel.right, m_rcPanel.bottom, this, kButtonStyle,
                         kButtonHighlightStyle, kPanelStates, L"ANI_BUTTONS_PANEL", L"", 0);
  m_pGoBack = std::make_unique<TButtonFlex>();
  m_pGoBack->CreateButton(GetAppString(L"Tuvora_Button_Go_Back"), m_rcGoBack.left, m_rcGoBack.top, m_rcGoBack.right,
                          m_rcGoBack.bottom, this, kButtonStyle, kButtonHighlightStyle, kGoBackStates, L"DEFAULT", L"",
                          0);
  // The command comes back as the wParam of WM_TOY_CLICKED, where OnMessage compares it.
  m_pGoBack->SetCommand(kGoBackCommand);
  m_pGoBack->SetNotifyMode(0);
  // The catalogue is the first page, so there is nothing to go back to until OnBeforeNavigate sees
  // another address.
  m_pGoBack->Enable(FALSE);
  m_pPanel->ShowWindow(SW_SHOW);
  m_pGoBack->ShowWindow(SW_SHOW);
}

// The three children follow the screen's size from the design area: the browser keeps its
// margins, the panel sits under it and the button beside the panel up to the browser's right.
void CCanvasLessonsDownload::AddLaidOutChildren() {
  const RECT design{0, 0, kDesignWidth, kDesignHeight};
  // Each record is linked before its rectangle is computed, so a chained one is placed against
  // its sibling's current rectangle; the child is moved there at once.
  auto add = [&](plat::CWnd* child, RECT rc, int sizeKind, int posKind, auto&& link) {
    auto layout = std::make_unique<TCtrlLayout>(this);
    layout->SetKinds(sizeKind, posKind);
    link(*layout);
    layout->SetDesignRect(design, rc);
    layout->ComputeRect(rc);
    layout->SetSourceRect(rc);
    child->MoveWindow(rc);
    // The pointer is taken before the record is moved into AddChild, because later records are
    // linked to this one through it. It may be used only while the child stays added.
    TCtrlLayout* added = layout.get();
    AddChild(child, std::move(layout));
    return added;
  };
  auto none = [](TCtrlLayout&) {};
  TCtrlLayout* browser = nullptr;
  if (m_pBrowser->m_hWnd) browser = add(m_pBrowser.get(), m_rcBrowser, kFillBoth, kFixedPosition, none);
  // The panel and the button are made together; the button's record needs the panel's, so neither
  // is laid out without the other.
  if (!m_pPanel || !m_pGoBack) return;
  TCtrlLayout* panel = add(m_pPanel.get(), m_rcPanel, kScaledWidth, kNextToSibling, [&](TCtrlLayout& layout) {
    layout.SetAttach(kBelowSibling);
    layout.SetPrevious(browser);
    layout.SetOffset(0, 0);
  });
  add(m_pGoBack.get(), m_rcGoBack, kScaledWidth, kNextToSibling, [&](TCtrlLayout& layout) {
    layout.SetAttach(kRightOfSibling);
    layout.SetPrevious(panel);
    layout.SetReference(browser);
    layout.SetOffset(0, 0);
  });
}

void CCanvasLessonsDownload::OnCanvasSetActive() {
  TCanvas::OnCanvasSetActive();
  // OnCanvasKillActive removed the records, so a return to the screen has to lay the children out
  // again. After ConstructObjects they are still there and must not be added twice.
  if (!FindChildLayout(m_pBrowser.get())) AddLaidOutChildren();
  // Built on each activation, so a change of user or server since the last visit reaches the
  // address.
  m_strCatalogue = BuildAddress();
  if (m_pBrowser->m_hWnd) m_pBrowser->Navigate(m_strCatalogue);
  m_strCurrent = m_strCatalogue;
}

void CCanvasLessonsDownload::OnCanvasKillActive() {
  TCanvas::OnCanvasKillActive();
  RemoveChild(m_pBrowser.get());
  if (m_pPanel) RemoveChild(m_pPanel.get());
  if (m_pGoBack) RemoveChild(m_pGoBack.get());
}

std::wstring CCanvasLessonsDownload::BuildAddress() const {
  CatalogueRequest request;
  request.m_strServer = GetServerName();
  request.m_strClientId = GetClientID();
  CDATAUsrPreferences preferences;
  if (GetUserPreferences(&preferences)) request.m_strSignInName = preferences.m_strUserText;
  // This edition names its program by language prefix and native language code joined with an
  // underscore: "EN" and "DE" would give "EN_DE". Other editions take the second info text, and
  // with fewer than two texts the program is left as the request was constructed.
  if (GetAppString(L"Version") == L"Phrases Edition") {
    request.m_strProgram = GetAppString(L"LanguagePrefix") + L"_" + GetAppString(L"Native_Language_Code");
  } else {
    std::vector<std::wstring> texts;
    if (InfoManager* store = GetInfoManager()) store->GetGlobalDataManager().GetInfoTexts({0}, texts, TRUE);
    if (texts.size() >= 2) request.m_strProgram = texts[1];
  }
  request.m_strVersion = kVersion;
  return BuildCatalogueAddress(request);
}

// Navigation and the download window ---------------------------------------------------------

void CCanvasLessonsDownload::OnBeforeNavigate(const std::wstring& url, BOOL& cancel) {
  cancel = FALSE;
  // The marker is looked for anywhere in the address and in capitals only. Such a navigation is
  // cancelled, so the browser stays on its page and m_strCurrent is unchanged.
  if (url.find(L"FTP=") != std::wstring::npos) {
    cancel = TRUE;
    StartDownload(url);
    return;
  }
  m_strCurrent = url;
  // The comparison is by exact text: the button is off only on the very address that activation
  // built.
  if (m_pGoBack) m_pGoBack->Enable(url != m_strCatalogue);
}

void CCanvasLessonsDownload::StartDownload(const std::wstring& link) {
  // The link's address is what is fetched: only a page of the lesson server may name it.
  const std::wstring page = m_pBrowser->m_hWnd ? plat::BrowserPageAddress(m_pBrowser->m_hWnd) : std::wstring();
  if (!IsOnLessonServer(page, GetServerName())) {
    Trace(L"CCanvasLessonsDownload: download link on a page not of the lesson server ignored: %s (page %s)\n", link,
          page);
    return;
  }
  const auto address = LessonFtpAddress(link);
  if (!address) {
    Trace(L"CCanvasLessonsDownload: download link without a plain lesson address ignored: %s\n", link);
    return;
  }
  if (DownloadWindowOpen()) {
    Trace(L"CCanvasLessonsDownload: a lesson download is still open; %s not started\n", link);
    m_pDownload->ShowWindow(SW_SHOW);
    m_pDownload->SetActiveWindow();
    return;
  }
  // What is left here is a window that was closed or hidden, so it can be destroyed before a new
  // one is made.
  m_pDownload.reset();
  auto dialog = std::make_unique<CLessonDownloadDlg>(this);
  // The dialog stays local until its window exists, so a failed creation leaves m_pDownload empty.
  if (!dialog->Create(CLessonDownloadDlg::kTemplate, this)) {
    Trace(L"CCanvasLessonsDownload: the download window could not be made\n");
    return;
  }
  dialog->ShowWindow(SW_SHOWNORMAL);
  m_pDownload = std::move(dialog);
  m_pDownload->StartDownload(*address);
}

bool CCanvasLessonsDownload::DownloadWindowOpen() const {
  // A hidden window counts as closed, which lets the next link replace it.
  return m_pDownload && m_pDownload->m_hWnd && m_pDownload->IsWindowVisible();
}

bool CCanvasLessonsDownload::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_TOY_CLICKED) {
    // Clicks with other commands do nothing, yet all are reported as handled and do not reach the
    // base class.
    if (static_cast<int>(wParam) == kGoBackCommand && GetMainFrame() && m_pBrowser->m_hWnd) m_pBrowser->GoBack();
    *result = 0;
    return true;
  }
  if (msg == plat::WM_NOTIFY) {
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    // Both the code and the control id must match; other notifications go on to the base class.
    if (header && header->code == plat::kBeforeNavigate2Code && header->idFrom == kBrowserId) {
      auto* record = reinterpret_cast<plat::NMBEFORENAVIGATE2*>(header);
      // The cancel field is passed by reference, so the answer is written into the browser's own
      // record before the notification returns.
      OnBeforeNavigate(record->url, record->cancel);
      *result = 0;
      return true;
    }
  }
  return TCanvas::OnMessage(msg, wParam, lParam, result);
}
