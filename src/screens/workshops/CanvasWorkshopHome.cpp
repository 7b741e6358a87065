/*
 * Builds the workshops entry page and keeps its right-hand side in step with the list.
 * ConstructObjects creates the controls from the first row; later a posted message or a selection
 * change runs ShowSelection, which refreshes the title, description, picture and go target
 * together. The selection lives only in the list box, and SelectedItem reads it afresh each time.
 * Opening a workshop means posting its screen number to the parent window.
 */
#include "screens/workshops/CanvasWorkshopHome.h"

#include "app/AOMenu.h"
#include "app/MainFrame.h"
#include "app/SectionListBoxes.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPicture.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/draw/GdiTypes.h"

IMPLEMENT_DYNCREATE(CCanvasWorkshopHome, CCanvasBase)

namespace {

// The texts are set once the activated screen has painted (a label copies what lies behind it).
constexpr UINT WM_SHOW_WORKSHOP_TEXTS = WM_APP + 62;

// These are edges, not sizes: the main pane runs from 5 to 795 and from 42 to 572, so it is 790
// wide and 530 high.
constexpr RECT kMainPane{5, 42, 795, 572};
constexpr RECT kSidePanel{530, 330, 760, 460};
constexpr RECT kPaneBorder{60, 60, 540, 530};
constexpr RECT kList{70, 90, 290, 400};
constexpr RECT kRowTitle{310, 90, 490, 135};
constexpr RECT kRowDescription{310, 140, 490, 440};
constexpr RECT kGoButton{310, 490, 490, 512};
constexpr RECT kPicture{580, 60, 780, 260};
constexpr int kTitleStyle = 82;
constexpr int kDescriptionStyle = 85;
constexpr int kGoStyles[] = {20, 21, 21};
constexpr int kGoSlices = 2;
constexpr int kMenuGap = 10;
// Below the previous item, right edges aligned.
constexpr int kBelowRightAligned = 10;
// LBS_NOTIFY is what makes the list send the selection and double-click notifications OnCommand
// relies on; LBS_DISABLENOSCROLL keeps the scroll bar visible, though disabled, when all rows fit.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | plat::LBS_DISABLENOSCROLL |
                             plat::LBS_NOINTEGRALHEIGHT | plat::LBS_HASSTRINGS | plat::LBS_OWNERDRAWVARIABLE |
                             plat::LBS_NOTIFY;

}  // namespace

CCanvasWorkshopHome::CCanvasWorkshopHome() = default;

// The list's window is destroyed here while the page's members still exist; m_pList itself is
// released only after this body has run.
CCanvasWorkshopHome::~CCanvasWorkshopHome() {
  if (m_pList && m_pList->m_hWnd) m_pList->DestroyWindow();
}

BOOL CCanvasWorkshopHome::GetMainPaneRect(RECT& rc) {
  rc = kMainPane;
  return TRUE;
}

BOOL CCanvasWorkshopHome::GetSidePanelRect(RECT& rc) {
  rc = kSidePanel;
  return TRUE;
}

// The choice goes by position alone, so row 4, any later row and a negative one all get the
// conversation picture.
std::wstring CCanvasWorkshopHome::PictureForRow(int row) {
  switch (row) {
    case 0: return L"ANI_PICTURES_WORKSHOPS_GRAMMAR";
    case 1: return L"ANI_PICTURES_WORKSHOPS_PRONUN";
    case 2: return L"ANI_PICTURES_WORKSHOPS_CONJUGATIONS";
    case 3: return L"ANI_PICTURES_WORKSHOPS_VOCAB";
    default: return L"ANI_PICTURES_WORKSHOPS_CONVERSATION";
  }
}

// The picture must come before the menu, because PlaceActivityMenu looks up the picture's layout
// to hang the menu below it.
void CCanvasWorkshopHome::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  CreateControls();
  CreatePicture();
  PlaceActivityMenu();
}

// Posting lets activation finish first; ShowSelection runs when the message is taken from the
// queue.
void CCanvasWorkshopHome::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  PostMessage(WM_SHOW_WORKSHOP_TEXTS);
}

bool CCanvasWorkshopHome::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_SHOW_WORKSHOP_TEXTS) {
    ShowSelection();
    *result = 0;
    return true;
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}

void CCanvasWorkshopHome::CreateControls() {
  RECT rc = kPaneBorder;
  AddPaneBorder(PaneBorder{kPaneBorder, GetAppInt(L"PANE_BORDER_THICK"), GetAppColor(L"PANE_BORDER_COLOR")},
                CreateItem(0, 3, rc));
  rc = kList;
  auto layout = CreateItem(0, 3, rc);
  m_pList = std::make_unique<WorkshopListBox>(this, 0);
  m_pList->Create(kListStyle, rc, this, kListId, 1, 3, 4, 5);
  m_pList->FillItems();
  // Row 0 is selected before SelectedItem is called below, so that the labels and the go button
  // start with its data; an empty list leaves them blank and the button disabled.
  if (m_pList->GetCount() > 0) m_pList->SetCurSel(0);
  // The border needs the layout's address, so it is made before the layout is moved into AddChild;
  // after the move the pointer would be null.
  auto border = CreatePaneBorder(layout.get(), -1, 0, static_cast<COLORREF>(-1), TRUE);
  AddChild(m_pList.get(), std::move(layout), std::move(border));

  const WorkshopItem* item = SelectedItem();
  rc = kRowTitle;
  layout = CreateItem(1, 3, rc);
  m_pRowTitle = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  m_pRowTitle->CreateLabel(kTitleStyle, item ? item->m_strText : L"", rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(m_pRowTitle.get(), std::move(layout));
  m_pRowTitle->ShowWindow(SW_SHOW);
  rc = kRowDescription;
  layout = CreateItem(1, 3, rc);
  m_pRowDescription = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  m_pRowDescription->CreateLabel(kDescriptionStyle, item ? item->m_strDescription : L"", rc.left, rc.top, rc.right,
                                 rc.bottom, this);
  AddChild(m_pRowDescription.get(), std::move(layout));
  m_pRowDescription->ShowWindow(SW_SHOW);
  rc = kGoButton;
  layout = CreateItem(3, 0, rc);
  m_pGoButton = std::make_unique<TButtonPush>();
  m_pGoButton->SetNotifyMode(0);
  m_pGoButton->CreateButton(GetAppString(L"GO_TO_SELECTION"), &rc, this, kGoStyles[0], kGoStyles[1], kGoStyles[2],
                            L"ANI_BUTTONS_PUSH", kGoSlices);
  // The button carries the selected workshop's screen number as its command, or 0 without a
  // selection, so ShowSelection has to update it whenever the row changes.
  m_pGoButton->SetCommand(item ? item->m_iScreen : 0);
  if (!item) m_pGoButton->Enable(FALSE);
  AddChild(m_pGoButton.get(), std::move(layout));
  m_pGoButton->ShowWindow(SW_SHOW);
}

void CCanvasWorkshopHome::CreatePicture() {
  RECT rc = kPicture;
  auto layout = CreateItem(1, 5, rc);
  m_pPicture = std::make_unique<TPicture>(0);
  // A picture that can't be loaded is only traced, and the page is still built with the control in
  // place.
  if (!m_pPicture->CreateFromResource(PictureForRow(0), rc.left, rc.top, rc.right, rc.bottom, this, this, 0, 0, 0))
    Trace(L"CCanvasWorkshopHome: no picture %s\n", PictureForRow(0).c_str());
  m_pPicture->ShowWindow(SW_SHOW);
  AddChild(m_pPicture.get(), std::move(layout));
}

void CCanvasWorkshopHome::PlaceActivityMenu() {
  CAOMenu* menu = CreateActivityMenu(GetAppString(L"ACTIVITY_AND_OPTION"), L"", 15, 23, 18, 1);
  if (!menu) return;
  RECT rc = kSidePanel;
  // Without a picture, or without a layout registered for it, the link has nothing to hang on and
  // the fixed position at the end is used.
  if (TCtrlLayout* picture = m_pPicture ? FindChildLayout(m_pPicture.get()) : nullptr) {
    auto layout = CreateLinkedItem(0, kBelowRightAligned, picture, 0, kMenuGap, rc);
    menu->MoveWindow(rc);
    AddChild(menu, std::move(layout));
    return;
  }
  // The top of 270 equals the picture's bottom edge, 260, plus the menu gap of 10; the last two
  // sizes are width and height.
  menu->SetWindowPos(nullptr, 580, 270, 230, 130, 0);
}

// Null before the list exists or when the list has no item for the current selection, so callers
// must check the result.
const WorkshopItem* CCanvasWorkshopHome::SelectedItem() const {
  return m_pList ? m_pList->GetItem(m_pList->GetCurSel()) : nullptr;
}

void CCanvasWorkshopHome::ShowSelection() {
  const WorkshopItem* item = SelectedItem();
  // Without an item the picture falls back to that of row 0, while the texts go empty.
  const int row = item ? m_pList->GetCurSel() : 0;
  if (m_pGoButton) {
    m_pGoButton->SetCommand(item ? item->m_iScreen : 0);
    // Enable is called only when the state really changes.
    if (m_pGoButton->IsEnabled() != (item != nullptr)) m_pGoButton->Enable(item != nullptr);
  }
  if (m_pRowTitle) m_pRowTitle->SetText(item ? item->m_strText : std::wstring());
  if (m_pRowDescription) m_pRowDescription->SetText(item ? item->m_strDescription : std::wstring());
  if (m_pPicture && !m_pPicture->SetResource(PictureForRow(row), 0))
    Trace(L"CCanvasWorkshopHome: no picture %s\n", PictureForRow(row).c_str());
  // All three are repainted with their background erased, since a label copies what lies behind
  // it. The casts give the braced list one common pointer type.
  for (plat::CWnd* wnd : {static_cast<plat::CWnd*>(m_pRowTitle.get()), static_cast<plat::CWnd*>(m_pRowDescription.get()),
                          static_cast<plat::CWnd*>(m_pPicture.get())})
    if (wnd && wnd->m_hWnd) wnd->Invalidate(TRUE);
}

void CCanvasWorkshopHome::OpenSelection() {
  const WorkshopItem* item = SelectedItem();
  if (!item) return;
  // The request is posted, not sent, so the list's double-click notification returns before the
  // frame acts on it.
  if (plat::CWnd* frame = GetParent()) frame->PostMessage(WM_NAVIGATE, static_cast<WPARAM>(item->m_iScreen), 0);
}

// On a double click the list reports the selection change first, so the page already shows the row
// that OpenSelection then opens. Other notifications from the list go on to the base class.
BOOL CCanvasWorkshopHome::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kListId) {
    switch (HIWORD(wParam)) {
      case plat::LBN_SELCHANGE: ShowSelection(); return TRUE;
      case plat::LBN_DBLCLK: OpenSelection(); return TRUE;
      default: break;
    }
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}
