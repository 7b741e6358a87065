/*
 * Builds the entry page from a list, two labels, a Go button, a picture and the activity menu, and
 * keeps them in step with the selected row. ConstructObjects creates the controls with empty
 * labels; activation then posts WM_SHOW_ESSENTIALS_TEXTS, whose handler runs ShowSelection for the
 * first fill. Later selection changes arrive through OnCommand and take the same path. The list's
 * current selection is the one shared state: texts, picture and navigation target are all read
 * from it afresh, with no copy kept in the class.
 */
#include "screens/essentials/CanvasEssentialHome.h"

#include "screens/essentials/EssentialsLayout.h"

#include "app/MainFrame.h"
#include "app/SectionListBoxes.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPicture.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/draw/GdiTypes.h"

IMPLEMENT_DYNCREATE(CCanvasEssentialHome, CCanvasBase)

namespace {

constexpr RECT kMainPane{5, 42, 795, 572};
constexpr RECT kSidePanel{595, 330, 780, 380};
constexpr RECT kPaneBorder{60, 60, 520, 530};
constexpr RECT kList{70, 90, 290, 430};
constexpr RECT kRowTitle{310, 90, 490, 135};
constexpr RECT kRowDescription{310, 140, 490, 440};
constexpr RECT kGoButton{310, 490, 490, 512};
constexpr RECT kPicture{540, 60, 780, 300};
constexpr int kTitleStyle = 82;
constexpr int kDescriptionStyle = 85;
constexpr int kGoStyles[] = {20, 21, 21};
constexpr int kGoSlices = 2;
// LBS_NOTIFY is what makes the list box send the LBN_SELCHANGE and LBN_DBLCLK codes that OnCommand
// relies on; without it neither selecting nor double-clicking a row would reach this class.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | plat::LBS_NOTIFY |
                             plat::LBS_OWNERDRAWVARIABLE | plat::LBS_HASSTRINGS;

}  // namespace

CCanvasEssentialHome::CCanvasEssentialHome() = default;

// Destroys the list window while its C++ object still exists, since the unique_ptr members are
// released only after this body. The m_hWnd test skips a list whose window was not created.
CCanvasEssentialHome::~CCanvasEssentialHome() {
  if (m_pList && m_pList->m_hWnd) m_pList->DestroyWindow();
}

BOOL CCanvasEssentialHome::GetMainPaneRect(RECT& rc) {
  rc = kMainPane;
  return TRUE;
}

BOOL CCanvasEssentialHome::GetSidePanelRect(RECT& rc) {
  rc = kSidePanel;
  return TRUE;
}

// Pictures are tied to row positions, not to the items, so inserting or reordering list rows means
// changing these cases too. Row 2, rows above 7 and negative rows share the default picture; for
// example, rows 2 and 9 give the same name.
std::wstring CCanvasEssentialHome::PictureForRow(int row) {
  switch (row) {
    case 0: return L"ANI_PICTURES_ESSENTIALHOME_LANGOVERVIEW";
    case 1: return L"ANI_PICTURES_ESSENTIALHOME_PRETEST";
    case 3: return L"ANI_PICTURES_ESSENTIALHOME_ABC";
    case 4: return L"ANI_PICTURES_ESSENTIALHOME_VOW";
    case 5: return L"ANI_PICTURES_ESSENTIALHOME_VOWCOMB";
    case 6: return L"ANI_PICTURES_ESSENTIALHOME_CONS";
    case 7: return L"ANI_PICTURES_ESSENTIALHOME_CONSCOMB";
    default: return L"ANI_PICTURES_ESSENTIALHOME_BASICWORDS";
  }
}

void CCanvasEssentialHome::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  RECT rc = kPaneBorder;
  AddPaneBorder(PaneBorder{kPaneBorder, GetAppInt(L"PANE_BORDER_THICK"), GetAppColor(L"PANE_BORDER_COLOR")},
                CreateItem(0, 3, rc));
  CreateList();
  CreateRowControls();
  // From here rc must keep the picture's rectangle, as adjusted by CreateItem, because
  // PlaceActivityMenu sets the menu below its bottom edge. With the constants unscaled, bottom 300
  // plus a gap of 10 puts the menu's top at 310.
  rc = kPicture;
  auto layout = CreateItem(1, 5, rc);
  m_pPicture = std::make_unique<TPicture>(0);
  // A missing picture is only traced; the control is still added, so ShowSelection can try another
  // resource later.
  if (!m_pPicture->CreateFromResource(PictureForRow(0), rc.left, rc.top, rc.right, rc.bottom, this, this, 0, 0, 0))
    Trace(L"CCanvasEssentialHome: no picture %s\n", PictureForRow(0).c_str());
  m_pPicture->ShowWindow(SW_SHOW);
  AddChild(m_pPicture.get(), std::move(layout));
  PlaceActivityMenu(*this, rc);
}

void CCanvasEssentialHome::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  // Posted rather than called, so the texts are filled in once this activation call has returned
  // to the message loop.
  PostMessage(WM_SHOW_ESSENTIALS_TEXTS);
}

bool CCanvasEssentialHome::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_SHOW_ESSENTIALS_TEXTS) {
    ShowSelection();
    *result = 0;
    return true;
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}

void CCanvasEssentialHome::CreateList() {
  RECT rc = kList;
  auto layout = CreateItem(0, 3, rc);
  m_pList = std::make_unique<EssentialHomeListBox>(this, 0);
  m_pList->Create(kListStyle, rc, this, kListId, 1, 3, 4, 5);
  m_pList->FillItems();
  // Setting the selection from code raises no LBN_SELCHANGE in a Win32 list box, so this alone
  // leaves the labels empty until the posted message is handled.
  if (m_pList->GetCount() > 0) m_pList->SetCurSel(0);
  // The border needs the layout item, so it is made before the item is moved into AddChild.
  auto border = CreatePaneBorder(layout.get(), -1, 0, static_cast<COLORREF>(-1), TRUE);
  AddChild(m_pList.get(), std::move(layout), std::move(border));
}

void CCanvasEssentialHome::CreateRowControls() {
  RECT rc = kRowTitle;
  auto layout = CreateItem(3, 1, rc);
  m_pRowTitle = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  m_pRowTitle->CreateLabel(kTitleStyle, L"", rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(m_pRowTitle.get(), std::move(layout));
  m_pRowTitle->ShowWindow(SW_SHOW);
  rc = kRowDescription;
  layout = CreateItem(3, 3, rc);
  m_pRowDescription = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  m_pRowDescription->CreateLabel(kDescriptionStyle, L"", rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(m_pRowDescription.get(), std::move(layout));
  m_pRowDescription->ShowWindow(SW_SHOW);
  rc = kGoButton;
  layout = CreateItem(3, 0, rc);
  m_pGoButton = std::make_unique<TButtonPush>();
  m_pGoButton->SetNotifyMode(0);
  m_pGoButton->CreateButtonInParent(GetAppString(L"GO_TO_SELECTION"), this, &rc, kGoStyles[0], kGoStyles[1],
                                    kGoStyles[2], L"ANI_BUTTONS_PUSH", kGoSlices);
  AddChild(m_pGoButton.get(), std::move(layout));
  m_pGoButton->ShowWindow(SW_SHOW);
}

const EssentialsValue* CCanvasEssentialHome::SelectedItem() const {
  return m_pList ? m_pList->GetItem(m_pList->GetCurSel()) : nullptr;
}

// With no selected item the button gets command 0 and parameter 0 and both labels are cleared, so
// nothing of an earlier row remains in them. The picture is left as it was when the row is
// negative.
void CCanvasEssentialHome::ShowSelection() {
  const EssentialsValue* item = SelectedItem();
  const int row = m_pList ? m_pList->GetCurSel() : -1;
  if (m_pGoButton) {
    m_pGoButton->SetCommand(item ? item->m_iScreen : 0);
    m_pGoButton->SetParam(item ? item->m_iButtonData : 0);
  }
  if (m_pRowTitle) m_pRowTitle->SetText(item ? item->m_strText : std::wstring());
  if (m_pRowDescription) m_pRowDescription->SetText(item ? item->m_strDescription : std::wstring());
  if (m_pPicture && row >= 0 && !m_pPicture->SetResource(PictureForRow(row), 0))
    Trace(L"CCanvasEssentialHome: no picture %s\n", PictureForRow(row).c_str());
}

// Sends the frame the same screen and data pair that ShowSelection stores in the Go button, so
// both routes must keep using the same two fields. Posting lets the list's notification return
// before the frame acts on it.
void CCanvasEssentialHome::OpenSelection() {
  const EssentialsValue* item = SelectedItem();
  if (!item) return;
  if (plat::CWnd* frame = GetParent())
    frame->PostMessage(WM_NAVIGATE, static_cast<WPARAM>(item->m_iScreen), static_cast<LPARAM>(item->m_iButtonData));
}

// The low word of wParam is the control id and the high word the notification code. Other codes
// from the list, like commands from other controls, go on to the base class.
BOOL CCanvasEssentialHome::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kListId) {
    switch (HIWORD(wParam)) {
      case plat::LBN_SELCHANGE: ShowSelection(); return TRUE;
      case plat::LBN_DBLCLK: OpenSelection(); return TRUE;
      default: break;
    }
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}
