/*
 * Shows web resources by category: the drop-down's selection decides which rows the list holds,
 * and the row chosen there supplies the title and the page in the embedded browser. Both ways of
 * choosing a row, ShowRow and OnResourceChange, store its title and address in m_strTitle and
 * m_strAddress, which the later browser creation and the open button read instead of asking the
 * list again. Selection changes arrive through OnCommand, button clicks through OnORVButtonUp.
 */
#include "screens/home/media/CanvasNewsAndOnlineRsr.h"

#include "data/CDATAGOnlineResourceCategory.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/core/Text.h"
#include "platform/shell/ShellExecute.h"
#include "screens/home/media/NewsListBox.h"
#include "screens/home/media/WebsiteProbe.h"

IMPLEMENT_DYNCREATE(CCanvasNewsAndOnlineRsr, CCanvasBase)

namespace {

// Child, visible, vertical scroll bar, drop-down list.
constexpr DWORD kComboStyle = 0x50200003;
// Child, visible, vertical scroll bar, notify, owner-drawn rows of their own heights, strings, no
// integral height.
constexpr DWORD kListStyle = 0x50200161;
constexpr int kTitleStyle = 81;
constexpr int kButtonStyles[] = {89, 90, 90};
// These are base coordinates. CreateItem takes a local copy by reference and may adjust it to the
// window, so controls are created from the copy after that call and the copy is reloaded from its
// constant for the next control.
const RECT kMainPane{60, 50, 780, 580};
const RECT kComboRect{70, 60, 270, 120};
const RECT kListRect{70, 110, 270, 530};
const RECT kTitleRect{280, 60, 680, 90};
const RECT kBrowserRect{280, 110, 770, 510};
const RECT kButtonRect{450, 550, 600, 575};

}  // namespace

// The constructor and destructor are defined here because the header only forward-declares most of
// the control classes, and unique_ptr needs the complete type to delete one.
CCanvasNewsAndOnlineRsr::CCanvasNewsAndOnlineRsr() = default;

CCanvasNewsAndOnlineRsr::~CCanvasNewsAndOnlineRsr() = default;

BOOL CCanvasNewsAndOnlineRsr::GetMainPaneRect(RECT& rc) {
  rc = kMainPane;
  return TRUE;
}

// The order matters: CreateListControls ends by showing row 0, which needs the title label to
// exist already, and CreateBrowser then navigates to the address that this stored.
void CCanvasNewsAndOnlineRsr::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  CreateTitleAndButton();
  CreateListControls();
  CreateBrowser();
}

void CCanvasNewsAndOnlineRsr::CreateTitleAndButton() {
  RECT rc = kTitleRect;
  auto layout = CreateItem(1, 0, rc);
  m_pResourceTitle = std::make_unique<TButtonText>(0);
  m_pResourceTitle->CreateLabel(kTitleStyle, m_strTitle, rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(m_pResourceTitle.get(), std::move(layout));
  m_pResourceTitle->ShowWindow(SW_SHOW);
  rc = kButtonRect;
  layout = CreateItem(1, 0, rc);
  m_pOpenButton = std::make_unique<TButtonPush>();
  m_pOpenButton->SetCommand(kOpenWebsite);
  m_pOpenButton->SetNotifyMode(0);
  m_pOpenButton->CreateButtonInParent(GetAppString(L"OPEN_WEBSITE_BTN"), this, &rc, kButtonStyles[0],
                                      kButtonStyles[1], kButtonStyles[2], L"DEFAULT", 2);
  AddChild(m_pOpenButton.get(), std::move(layout));
  m_pOpenButton->ShowWindow(SW_SHOW);
}

// Fills the drop-down in the map's sorted order, then selects the first category and its first
// resource. With no data manager or no categories the drop-down stays empty and ProbeWebsite
// clears the list.
void CCanvasNewsAndOnlineRsr::CreateListControls() {
  RECT rc = kComboRect;
  auto layout = CreateItem(1, 0, rc);
  m_pCategories = std::make_unique<plat::CComboBox>();
  m_pCategories->Create(kComboStyle, rc, this, kCategoryId);
  AddChild(m_pCategories.get(), std::move(layout));
  InfoManager* store = GetInfoManager();
  if (const DataMap* categories = store ? store->GetGlobalDataManager().GetIdMap(L"OnlineCategories") : nullptr) {
    DataMap::Position pos = categories->GetStartPosition();
    while (pos) {
      DWORD id = 0;
      CDATABase* base = nullptr;
      categories->GetNextSorted(pos, id, base);
      const auto* category = dynamic_cast<const CDATAGOnlineResourceCategory*>(base);
      // GetNextSorted has already moved pos on, so skipping a record of another type cannot stall
      // the loop.
      if (!category) continue;
      auto entry = std::make_unique<CategoryEntry>(
          CategoryEntry{category->m_iID, category->m_iOrder, category->m_strName, category->m_strText});
      const int row = m_pCategories->AddString(entry->m_strName.c_str());
      if (row < 0) continue;
      // The row holds a bare pointer that m_arrCategories owns. Each entry has its own allocation,
      // so growth of the vector does not move it, but removing an entry would leave its row
      // dangling.
      m_pCategories->SetItemData(row, reinterpret_cast<UINT_PTR>(entry.get()));
      m_arrCategories.push_back(std::move(entry));
    }
  }
  m_pCategories->SetCurSel(0);
  rc = kListRect;
  layout = CreateItem(1, 3, rc);
  m_pResources = std::make_unique<NewsListBox>();
  m_pResources->Create(kListStyle, rc, this, kResourceListId, 1, 3, 4, 5);
  AddChild(m_pResources.get(), std::move(layout));
  ProbeWebsite();
  m_pResources->SetCurSel(0);
  ShowRow(0);
}

// If the browser window cannot be created, the pointer is cleared and the screen carries on
// without it; the other methods test m_pBrowser before navigating.
void CCanvasNewsAndOnlineRsr::CreateBrowser() {
  RECT rc = kBrowserRect;
  auto layout = CreateItem(1, 3, rc);
  m_pBrowser = std::make_unique<TWebBrowser>();
  if (!m_pBrowser->Create(nullptr, L"TWebBrowser", WS_CHILD | WS_VISIBLE, rc, this, kBrowserId)) {
    m_pBrowser.reset();
    return;
  }
  // The border is built from the layout item, so this has to come before the item is moved into
  // AddChild.
  auto border = CreatePaneBorder(layout.get(), -1, 0, static_cast<COLORREF>(-1), TRUE);
  AddChild(m_pBrowser.get(), std::move(layout), std::move(border));
  m_pBrowser->ShowWindow(SW_SHOW);
  if (!m_strAddress.empty()) m_pBrowser->Navigate(m_strAddress);
}

// Starts the site check and then refills the list from the selected category at once; the outcome
// of the check does not affect the rows. With no selection the list is emptied.
void CCanvasNewsAndOnlineRsr::ProbeWebsite() {
  if (!m_pResources || !m_pCategories) return;
  StartWebsiteProbe(plat::ToUtf8(GetAppString(L"ZENTOVA_WEBSITE")), GetAppInt(L"PORT_NUMBER"));
  const int selected = m_pCategories->GetCurSel();
  const auto* category =
      selected >= 0 ? reinterpret_cast<const CategoryEntry*>(m_pCategories->GetItemData(selected)) : nullptr;
  if (category) {
    m_pResources->FillCategory(category->m_iID);
  } else {
    m_pResources->ResetContent();
  }
}

void CCanvasNewsAndOnlineRsr::ShowRow(int row) {
  const NewsEntry* entry = m_pResources ? m_pResources->GetEntry(row) : nullptr;
  // An empty category leaves the title and the page as they were.
  if (!entry) return;
  m_strTitle = entry->m_strTitle;
  m_strAddress = entry->m_strAddress;
  if (m_pResourceTitle) {
    m_pResourceTitle->ShowWindow(SW_HIDE);
    m_pResourceTitle->SetText(m_strTitle);
    m_pResourceTitle->ShowWindow(SW_SHOW);
  }
  if (m_pBrowser) m_pBrowser->Navigate(m_strAddress);
}

void CCanvasNewsAndOnlineRsr::OnCategoryChange() {
  ProbeWebsite();
  if (!m_pResources) return;
  m_pResources->SetCurSel(0);
  ShowRow(0);
}

// Handles a row picked by the learner. Unlike ShowRow, it puts the entry's m_strRowText in the
// label, while m_strTitle still receives the entry's title.
void CCanvasNewsAndOnlineRsr::OnResourceChange() {
  if (!m_pResources) return;
  const NewsEntry* entry = m_pResources->GetEntry(m_pResources->GetCurSel());
  if (!entry) return;
  m_strTitle = entry->m_strTitle;
  m_strAddress = entry->m_strAddress;
  if (m_pResourceTitle) m_pResourceTitle->SetText(entry->m_strRowText);
  if (m_pBrowser) m_pBrowser->Navigate(m_strAddress);
}

BOOL CCanvasNewsAndOnlineRsr::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == plat::CBN_SELCHANGE && LOWORD(wParam) == kCategoryId) {
    OnCategoryChange();
    return TRUE;
  }
  if (HIWORD(wParam) == plat::LBN_SELCHANGE && LOWORD(wParam) == kResourceListId) {
    OnResourceChange();
    return TRUE;
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}

// Opens the address of the last resource shown, which is not updated if the learner follows links
// inside the embedded browser. Nothing happens until a resource has supplied an address.
LRESULT CCanvasNewsAndOnlineRsr::OnORVButtonUp(WPARAM id, LPARAM) {
  if (static_cast<int>(id) == kOpenWebsite && !m_strAddress.empty())
    plat::ShellExecute(m_hWnd, L"open", m_strAddress, L"", L"", SW_SHOWDEFAULT);
  return 0;
}
