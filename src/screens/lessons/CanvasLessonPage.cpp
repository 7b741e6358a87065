/*
 * Runs the cycle of a generated page: a derived screen calls ShowPage, which has FillTable fill
 * three collections, builds a LessonTable from them and passes it to WritePage to be written to a
 * file and opened in the browser. A change of the browser's size repeats just the writing, from
 * the table already in memory. Clicks on links come back as WM_NOTIFY before the browser
 * navigates. Leaving the screen deletes the table but keeps the browser for the next activation.
 */
#include "screens/lessons/CanvasLessonPage.h"

#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "screens/lessons/objectives/LessonPageLink.h"
#include "screens/lessons/tables/LessonPageFile.h"

IMPLEMENT_DYNCREATE(CCanvasLessonPage, CCanvasBase)

CCanvasLessonPage::CCanvasLessonPage() = default;

CCanvasLessonPage::~CCanvasLessonPage() { DeleteTable(); }

void CCanvasLessonPage::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  // The browser is created once. If that fails the pointer is null again, the other methods do
  // without it, and the next call makes a new attempt.
  if (m_pBrowser) return;
  m_rcBrowser = BrowserRect(5);
  m_pBrowser = std::make_unique<TWebBrowser>();
  if (!m_pBrowser->Create(nullptr, L"TWebBrowser", WS_CHILD | WS_VISIBLE, m_rcBrowser, this, GetBrowserId())) {
    Trace(L"CCanvasLessonPage: the browser could not be created\n");
    m_pBrowser.reset();
  }
}

void CCanvasLessonPage::OnCanvasKillActive() {
  CCanvasBase::OnCanvasKillActive();
  DeleteTable();
}

// The table goes before the collections it was built from.
void CCanvasLessonPage::DeleteTable() {
  m_pTable.reset();
  m_pDataRows.reset();
  m_pHeadingRows.reset();
  m_pLineTitles.reset();
  m_strPage.clear();
}

RECT CCanvasLessonPage::BrowserRect(int left) {
  RECT text{};
  GetInstructionTextRect(text);
  RECT info{};
  GetInfoPaneRect(info);
  return RECT{left, text.bottom + 3, info.right - 5, info.bottom - 30};
}

void CCanvasLessonPage::ShowPage() {
  // Each activation starts with empty collections, as FillTable appends to them and would
  // otherwise repeat the earlier lines.
  DeleteTable();
  m_pHeadingRows = std::make_unique<TableRowArray>();
  m_pDataRows = std::make_unique<TableRowArray>();
  m_pLineTitles = std::make_unique<TableRow>();
  FillTable(*m_pHeadingRows, *m_pDataRows, *m_pLineTitles);
  m_pTable = std::make_unique<LessonTable>(*m_pHeadingRows, *m_pDataRows, *m_pLineTitles, GetTitleWidthFlag());
  m_pTable->SetStyleSheet(GetHTMLPath() + L"\\mystyle.css");
  WritePage();
}

// Needs a built table. It does not call FillTable, so writing again after a change of size does
// not collect the data a second time.
void CCanvasLessonPage::WritePage() {
  m_pTable->SetWidth(m_rcBrowser.right - m_rcBrowser.left);
  m_pTable->SetHeight(m_rcBrowser.bottom - m_rcBrowser.top);
  m_strPage = m_pTable->WriteLessonTablePage();
  const std::wstring path = UserDataFolder() + GetPageName();
  // A failed write is just traced; the browser is still sent to the path.
  if (!WriteLessonPageFile(path, m_strPage)) Trace(L"CCanvasLessonPage: the page %s could not be written\n", path);
  if (!m_pBrowser) return;
  m_pBrowser->Navigate(path);
  m_pBrowser->ShowWindow(SW_SHOW);
}

bool CCanvasLessonPage::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == plat::WM_NOTIFY) {
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    if (header && header->code == plat::kBeforeNavigate2Code && header->idFrom == GetBrowserId()) {
      auto* record = reinterpret_cast<plat::NMBEFORENAVIGATE2*>(header);
      // A link that FollowLessonPageLink handles is cancelled in the browser, so the program
      // changes screens and the browser stays put. Other addresses, including the page file
      // itself, have to come back false to load.
      record->cancel = FollowLessonPageLink(record->url) ? TRUE : FALSE;
      *result = 0;
      return true;
    }
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}

void CCanvasLessonPage::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  if (!m_pBrowser || !m_pBrowser->m_hWnd) return;
  // The old rectangle has to be saved before it is replaced, since the comparison below decides
  // whether the page is written again. A mere move, with the same width and height, does not
  // rewrite it.
  const RECT before = m_rcBrowser;
  m_rcBrowser = BrowserRect(8);
  m_pBrowser->MoveWindow(m_rcBrowser.left, m_rcBrowser.top, m_rcBrowser.right - m_rcBrowser.left,
                         m_rcBrowser.bottom - m_rcBrowser.top);
  // The table's columns are stretched to the browser's size when the page is written: a page
  // shown in a browser of another size is written again. The first one of a screen is made
  // before its side panel exists, so it is as wide as the whole client area.
  const bool resized = before.right - before.left != m_rcBrowser.right - m_rcBrowser.left ||
                       before.bottom - before.top != m_rcBrowser.bottom - m_rcBrowser.top;
  // Without a table, before the first ShowPage or after leaving, there is nothing to write.
  if (m_pTable && resized) WritePage();
}
