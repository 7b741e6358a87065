/*
 * Builds and places the furniture that screens have in common, and handles their button commands.
 * ConstructObjects asks the virtual queries for texts and rectangles and creates a control for
 * each element present. Rectangles start in the 800 x 600 design frame: layout records convert
 * some to the current client size, while OnWindowPosChanged recomputes those that follow the real
 * client edge. The bevel box is drawn into the canvas's surface, so it is drawn again after each
 * activation, resize or backdrop reload; pane borders are drawn on every paint.
 */
#include "screens/lessons/CanvasBase.h"

#include "app/AOMenu.h"
#include "app/MainFrame.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPicture.h"
#include "framework/drawing/DrawingHelpers.h"
#include "framework/drawing/TResourceBackDrop.h"
#include "framework/windows/TLayoutFocusItem.h"
#include "framework/windows/TWndFocusItem.h"
#include "framework/base/WinApp.h"
#include "platform/core/Format.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/GdiTypes.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "screens/lessons/PaneFrame.h"

IMPLEMENT_DYNCREATE(CCanvasBase, TCanvas)

namespace {

constexpr int kTitleStyle = 81;
constexpr int kSubtitleStyle = 82;
constexpr int kInstructionStyle = 92;
constexpr int kHeaderStyle = 88;
constexpr int kOptionStyle = 72;
constexpr int kOptionHoverStyle = 73;
constexpr int kButtonStyles[] = {89, 90, 91};
constexpr int kButtonSlices = 2;
constexpr int kBevelBorder = 8;
constexpr UINT kPronunciationCanvas = 751;
constexpr UINT kWorkshopRequest = 505;

std::wstring Formatted(const wchar_t* format, int id) { return plat::Format(format, id); }

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

}  // namespace

CCanvasBase::CCanvasBase()
    : m_iPaneBorderThick(GetAppInt(L"PANE_BORDER_THICK")),
      m_iPaneBorderThin(GetAppInt(L"PANE_BORDER_THIN")),
      m_crPaneBorder(GetAppColor(L"PANE_BORDER_COLOR")) {
  // Every layout record made by CreateItem and CreateLinkedItem is measured against this design
  // rectangle, so it has to be set before any furniture is built.
  const RECT design{0, 0, kDesignWidth, kDesignHeight};
  SetDesignRect(&design);
}

CCanvasBase::~CCanvasBase() {
  m_arrPaneBorders.clear();
  m_arrPaneLayouts.clear();
  m_pSectionIcon.reset();
  m_pTitle.reset();
  m_pBevel.reset();
  m_pSidePanel.reset();
  m_pSubtitle.reset();
  m_pHelpButton.reset();
  m_pInstruction.reset();
}

RECT CCanvasBase::ClientRect() {
  RECT rc{};
  // Without a window the rectangle stays all zeros, so the queries built on it can be called early
  // but give no usable position.
  if (m_hWnd) GetClientRect(&rc);
  return rc;
}

// Queries ------------------------------------------------------------------------------------

BOOL CCanvasBase::GetSectionIconRect(RECT& rc) {
  rc = RECT{5, 5, 37, 37};
  return TRUE;
}

std::wstring CCanvasBase::GetTitleText() {
  // A text from SetTitle wins. An empty one counts as no override, and the variable named by
  // GetTitleResName is used, for example TITLE_700 for canvas 700 or TITLE_007 for canvas 7.
  if (!m_strTitleOverride.empty()) return m_strTitleOverride;
  const std::wstring name = GetTitleResName();
  return name.empty() ? std::wstring() : GetAppString(name);
}

BOOL CCanvasBase::GetTitleRect(RECT& rc) {
  rc = RECT{42, 8, 592, 34};
  return TRUE;
}

std::wstring CCanvasBase::GetTitleResName() { return Formatted(L"TITLE_%03d", GetCanvasId()); }

std::wstring CCanvasBase::GetSubtitleText() {
  if (!m_strSubtitleOverride.empty()) return m_strSubtitleOverride;
  const std::wstring name = GetSubtitleResName();
  return name.empty() ? std::wstring() : GetAppString(name);
}

std::wstring CCanvasBase::GetSubtitleResName() { return Formatted(L"SUBTITLE_%03d", GetCanvasId()); }

BOOL CCanvasBase::GetSubtitleRect(RECT& rc) {
  RECT pane;
  if (!GetMainPaneRect(pane)) return FALSE;
  // With the default main pane (5, 42, 585, 595) this gives (13, 50, 577, 75).
  rc = RECT{pane.left + 8, pane.top + 8, pane.right - 8, pane.top + 33};
  return TRUE;
}

BOOL CCanvasBase::GetSubtitleTextRect(RECT& rc) {
  RECT info;
  // Top and bottom come from the design band, left and right from the information pane, so the
  // text widens with the window. When only the information pane is missing, rc still holds the
  // subtitle rectangle.
  if (!GetSubtitleRect(rc) || !GetInfoPaneRect(info)) return FALSE;
  rc.left = info.left + 8;
  rc.right = info.right - 8;
  return TRUE;
}

BOOL CCanvasBase::GetMainPaneRect(RECT& rc) {
  RECT side;
  // The pane ends 15 short of the side panel's design rectangle, by default at 600 - 15 = 585,
  // whether or not a panel has been created.
  rc = RECT{5, 42, GetSidePanelRect(side) ? side.left - 15 : 600, 595};
  return TRUE;
}

BOOL CCanvasBase::GetInfoPaneRect(RECT& rc) {
  RECT pane;
  if (!GetMainPaneRect(pane)) return FALSE;
  const RECT client = ClientRect();
  rc = RECT{pane.left, pane.top, client.right - 5, client.bottom - 5};
  RECT side;
  // Leaves 15 pixels on either side of the panel. With a client 1000 wide and a panel of 185, the
  // pane ends at 1000 - 30 - 185 = 785 and the panel covers 800 to 985.
  if (!IgnoreSidePanel() && GetSidePanelWindowRect(side)) rc.right = client.right - 30 - (side.right - side.left);
  return TRUE;
}

BOOL CCanvasBase::GetSidePanelRect(RECT& rc) {
  rc = RECT{600, 42, 785, 282};
  return TRUE;
}

BOOL CCanvasBase::GetSidePanelWindowRect(RECT& rc) {
  RECT design;
  if (!m_pSidePanel || !m_pSidePanel->m_hWnd || !GetSidePanelRect(design)) return FALSE;
  // The panel keeps its current size and height on the screen; only its horizontal place is
  // derived anew, 15 pixels from the right client edge. It needs an existing panel window, so
  // before that the query returns FALSE.
  m_pSidePanel->GetWindowRect(&rc);
  ScreenToClient(&rc);
  const int width = rc.right - rc.left;
  rc.right = ClientRect().right - 15;
  rc.left = rc.right - width;
  return TRUE;
}

std::wstring CCanvasBase::GetAOResName() { return Formatted(L"AO_%03d", GetCanvasId()); }

BOOL CCanvasBase::GetInstructionRect(RECT& rc) {
  RECT pane;
  if (!GetMainPaneRect(pane)) return FALSE;
  RECT band;
  // Below the subtitle band if the screen has one: by default 75 + 3 = 78, so the text runs from
  // 78 to 114. Without a band it starts 8 below the pane's top, at 50.
  const int top = GetSubtitleRect(band) ? band.bottom + 3 : pane.top + 8;
  rc = RECT{pane.left + 8, top, pane.right - 8, top + 36};
  return TRUE;
}

BOOL CCanvasBase::GetInstructionTextRect(RECT& rc) {
  RECT info;
  if (!GetInstructionRect(rc) || !GetInfoPaneRect(info)) return FALSE;
  rc.left = info.left + 8;
  rc.right = info.right - 8;
  return TRUE;
}

BOOL CCanvasBase::GetHelpButtonRect(RECT& rc) {
  const RECT client = ClientRect();
  rc = RECT{client.right - 37, 10, client.right - 15, 32};
  return TRUE;
}

std::wstring CCanvasBase::GetIntroSoundName() {
  std::wstring key;
  // A canvas that is not in the sound map, or whose variable is empty, has no intro sound;
  // otherwise the variable's value completes the sound's name.
  if (!GetCanvasSoundMap().Lookup(static_cast<UINT>(GetCanvasId()), key)) return {};
  const std::wstring value = GetAppString(key);
  return value.empty() ? std::wstring() : L"SND_PROMPT_SCRINTRO" + value;
}

// Furniture ----------------------------------------------------------------------------------

void CCanvasBase::CreateTitleLabel() {
  RECT rc;
  // An existing label ends the call, which is why ConstructObjects resets m_pTitle first.
  if (!m_hWnd || m_pTitle || !GetTitleRect(rc)) return;
  const std::wstring text = GetTitleText();
  if (text.empty()) return;
  // CreateItem turns rc from design coordinates into the rectangle for the current client, so the
  // label is created where it belongs. The record then goes to the canvas through AddChild.
  auto layout = CreateItem(0, 1, rc);
  m_pTitle = std::make_unique<TButtonText>(plat::DT_VCENTER);
  m_pTitle->CreateLabel(kTitleStyle, text, rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(m_pTitle.get(), std::move(layout));
  m_pTitle->ShowWindow(SW_SHOW);
}

void CCanvasBase::CreateSubtitleLabel() {
  RECT rc;
  if (!m_hWnd || m_pSubtitle || !GetSubtitleRect(rc)) return;
  const std::wstring text = GetSubtitleText();
  if (text.empty()) return;
  // The result may be ignored: GetSubtitleRect has succeeded, so on failure rc still holds its
  // rectangle.
  GetSubtitleTextRect(rc);
  m_pSubtitle = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  m_pSubtitle->CreateLabel(kSubtitleStyle, text, rc.left, rc.top, rc.right, rc.bottom, this);
  m_pSubtitle->ShowWindow(SW_SHOW);
}

void CCanvasBase::ConstructObjects() {
  // A screen that is taken apart on leaving builds everything again on its next activation.
  m_arrPaneBorders.clear();
  // Cleared together with the borders, since both vectors are matched by index. The side panel is
  // left alone here; CreateActivityMenu replaces it.
  m_arrPaneLayouts.clear();
  m_pSectionIcon.reset();
  m_pTitle.reset();
  m_pSubtitle.reset();
  m_pHelpButton.reset();
  m_pInstruction.reset();
  RECT rc;
  const std::wstring icon = GetSectionIconName();
  if (!icon.empty() && GetSectionIconRect(rc)) {
    m_pSectionIcon = std::make_unique<TPicture>(0);
    m_pSectionIcon->CreateFromResource(icon, rc.left, rc.top, rc.right, rc.bottom, this, this, 0, 0, 0);
    m_pSectionIcon->ShowWindow(SW_SHOW);
  }
  CreateTitleLabel();
  CreateSubtitleLabel();
  if (GetMainPaneRect(rc)) {
    // CreateItem overwrites the rectangle it is given, so it gets a copy: the border must keep its
    // design rectangle, from which OnPaint computes the place each time.
    RECT laid = rc;
    AddPaneBorder(PaneBorder{rc, 0, GetAppColor(L"PANE_BORDER_COLOR")}, CreateItem(0, 3, laid));
  }
  if (GetHelpButtonRect(rc)) {
    m_pHelpButton = std::make_unique<TButtonPush>();
    m_pHelpButton->SetCommand(kHelpCommand);
    m_pHelpButton->SetNotifyMode(0);
    m_pHelpButton->CreateButtonInParent(L"", this, &rc, kButtonStyles[0], kButtonStyles[1], kButtonStyles[2],
                                        L"ANI_BUTTONS_HELP", kButtonSlices);
    m_pHelpButton->ShowWindow(SW_SHOW);
  }
  const std::wstring instruction = GetInstructionText();
  if (GetInstructionRect(rc) && !instruction.empty()) {
    GetInstructionTextRect(rc);
    m_pInstruction = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
    m_pInstruction->CreateLabel(kInstructionStyle, instruction, rc.left, rc.top, rc.right, rc.bottom, this);
    m_pInstruction->ShowWindow(SW_SHOW);
  }
  // From here on SetTitle and SetSubtitle may create a label that is missing; earlier they only
  // keep the text for this method to use.
  m_bFurnished = TRUE;
}

void CCanvasBase::SetTitle(const std::wstring& text) {
  m_strTitleOverride = text;
  if (m_pTitle)
    m_pTitle->SetText(text);
  else if (m_bFurnished)
    CreateTitleLabel();
}

void CCanvasBase::SetSubtitle(const std::wstring& text) {
  m_strSubtitleOverride = text;
  if (m_pSubtitle)
    m_pSubtitle->SetText(text);
  else if (m_bFurnished)
    CreateSubtitleLabel();
}

void CCanvasBase::SetInstructionText(const std::wstring& text) {
  // The text is not kept: without a label the call does nothing, and the next ConstructObjects
  // takes the text from GetInstructionText again.
  if (m_pInstruction) m_pInstruction->SetText(text);
}

// Side panel ---------------------------------------------------------------------------------

CAOMenu* CCanvasBase::CreateActivityMenu(const std::wstring& header, const std::wstring& prefix, int menuLeft,
                                         int menuTop, int optionsTop, int) {
  RECT rc;
  if (!GetSidePanelRect(rc)) return nullptr;
  // The old menu is destroyed before the new one is created, so pointers from an earlier call or
  // from GetSidePanel become invalid here.
  m_pSidePanel.reset();
  auto menu = std::make_unique<CAOMenu>();
  menu->Create(0, WS_CHILD | WS_VISIBLE, rc, menuLeft, menuTop, this, 0);
  menu->SetBackColor(GetAppColor(L"ACTIVITY_MENU_BACKGROUND"));
  menu->AddForwardedMessage(WM_ORV_BUTTON_UP);
  // The header's rectangle is relative to the menu: for a panel 185 wide it runs from 4 to 181 and
  // ends 4 above menuTop.
  if (!header.empty())
    menu->Layout(header, RECT{4, 4, rc.right - rc.left - 4, menuTop - 4}, kHeaderStyle);
  // An empty prefix falls back to the canvas's own, such as AO_700.
  menu->FillItems(prefix.empty() ? GetAOResName() : prefix, GetLayoutKind(), optionsTop, kOptionStyle,
                  kOptionHoverStyle, kOptionStyle);
  menu->ShowWindow(SW_SHOW);
  m_pSidePanel = std::move(menu);
  // The canvas keeps ownership; the caller gets a pointer to use, not to delete.
  return m_pSidePanel.get();
}

CAOMenu* CCanvasBase::CreateSidePanel(const std::wstring& header, int sizeKind, int posKind,
                                      const std::wstring& prefix, int menuLeft, int menuTop, int optionsTop,
                                      int borderWidth, COLORREF borderColor, int extra) {
  RECT rc;
  if (!GetSidePanelRect(rc)) return nullptr;
  CAOMenu* menu = CreateActivityMenu(header, prefix, menuLeft, menuTop, optionsTop, extra);
  if (!menu) return nullptr;
  // The menu was created at the design rectangle. CreateItem changes rc to the current client
  // size, and the move that follows puts the menu there.
  auto layout = CreateItem(posKind, sizeKind, rc);
  menu->MoveWindow(rc);
  if (borderWidth > 0) menu->SetBorder(borderWidth, borderColor);
  AddChild(menu, std::move(layout));
  menu->ShowWindow(SW_SHOW);
  return menu;
}

// Layout records and borders -----------------------------------------------------------------

std::unique_ptr<TCtrlLayout> CCanvasBase::CreateItem(int posKind, int sizeKind, RECT& rc) {
  m_rcLastClient = ClientRect();
  auto layout = std::make_unique<TCtrlLayout>(this);
  // The kinds are passed in the opposite order to this method's own parameters: CreateItem takes
  // the position kind first, SetKinds the size kind.
  layout->SetKinds(sizeKind, posKind);
  // The design rectangle has to be stored before ComputeRect, which replaces the contents of rc.
  layout->SetDesignRect(GetDesignRect(), rc);
  layout->ComputeRect(rc);
  // The rectangle for the current client size is what the canvas lays out from when it binds.
  layout->SetSourceRect(rc);
  return layout;
}

std::unique_ptr<TCtrlLayout> CCanvasBase::CreateLinkedItem(int sizeKind, int anchor, TCtrlLayout* previous, int dx,
                                                           int dy, RECT& rc) {
  constexpr int kPlacedNextToSibling = 4;
  m_rcLastClient = ClientRect();
  auto layout = std::make_unique<TCtrlLayout>(this);
  layout->SetKinds(sizeKind, kPlacedNextToSibling);
  layout->SetAttach(anchor);
  layout->SetPrevious(previous);
  layout->SetOffset(dx, dy);
  // Anchor, sibling and offset are already set at this point, so ComputeRect has the whole
  // placement to work from.
  layout->SetDesignRect(GetDesignRect(), rc);
  layout->ComputeRect(rc);
  layout->SetSourceRect(rc);
  return layout;
}

std::unique_ptr<TFocusItem> CCanvasBase::CreatePaneBorder(TCtrlLayout* layout, int width, int gap, COLORREF color,
                                                          BOOL alwaysDrawn) {
  auto item = std::make_unique<TLayoutFocusItem>(layout);
  item->m_iRingCount = width == -1 ? GetPaneBorderThin() : width;
  item->m_iMargin = gap;
  // The cast makes -1 the value 0xFFFFFFFF, which no RGB colour has because its top byte is 0;
  // black, 0, can thus still be asked for.
  item->m_crColor = color == static_cast<COLORREF>(-1) ? GetPaneBorderColor() : color;
  item->m_iAlwaysVisible = alwaysDrawn;
  return item;
}

std::unique_ptr<TFocusItem> CCanvasBase::CreateControlBorder(plat::CWnd* wnd, int width, int gap, COLORREF color,
                                                             BOOL alwaysDrawn) {
  return std::make_unique<TWndFocusItem>(wnd ? wnd->m_hWnd : nullptr, width == -1 ? GetPaneBorderThin() : width,
                                         color == static_cast<COLORREF>(-1) ? GetPaneBorderColor() : color, gap,
                                         alwaysDrawn);
}

void CCanvasBase::AddPaneBorder(const PaneBorder& border, std::unique_ptr<TCtrlLayout> layout) {
  // Border and layout record share an index, so both vectors must grow together.
  m_arrPaneBorders.push_back(border);
  m_arrPaneLayouts.push_back(std::move(layout));
}

void CCanvasBase::DrawPaneBorder(plat::CDC* dc, const RECT& rc, int width, COLORREF color) {
  DrawPaneFrame(dc, rc, width, color);
}

void CCanvasBase::FillWindowFrame(COLORREF color) {
  RECT rc;
  GetRectInParent(&rc);
  HDC hdc = plat::GetWindowDC(m_hWnd);
  if (!hdc) return;
  HBRUSH brush = plat::CreateSolidBrush(color);
  plat::FillRect(hdc, &rc, brush);
  plat::DeleteObject(brush);
  plat::ReleaseDC(m_hWnd, hdc);
}

// Commands -----------------------------------------------------------------------------------

LRESULT CCanvasBase::ForwardCanvasCommand(WPARAM id, LPARAM data) {
  // Ids outside 500 to 999 are returned as 1, not handled. An id in the range gives 0 even when
  // there is no parent to post to.
  if (id < 500 || id > 999) return 1;
  if (plat::CWnd* parent = GetParent()) {
    // This one request changes on its way: 505 is posted as canvas 751 with 1, and the caller's
    // data is dropped. Both branches post instead of sending, so the button's handler returns
    // before the parent acts on the request.
    if (id == kWorkshopRequest)
      parent->PostMessage(WM_NAVIGATE, kPronunciationCanvas, 1);
    else
      parent->PostMessage(WM_NAVIGATE, id, data);
  }
  return 0;
}

LRESULT CCanvasBase::OnORVButtonUp(WPARAM id, LPARAM data) { return ForwardCanvasCommand(id, data); }

bool CCanvasBase::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The command ends here even when OnORVButtonUp returns 1: the sender gets that value, and
  // TCanvas does not see the message.
  if (msg == WM_ORV_BUTTON_UP) {
    *result = OnORVButtonUp(wParam, lParam);
    return true;
  }
  return TCanvas::OnMessage(msg, wParam, lParam, result);
}

// Drawing and layout -------------------------------------------------------------------------

void CCanvasBase::OnPaint() {
  plat::PAINTSTRUCT ps;
  HDC hdc = plat::BeginPaint(m_hWnd, &ps);
  plat::CDC dc;
  dc.Attach(hdc);
  for (std::size_t i = 0; i < m_arrPaneBorders.size() && i < m_arrPaneLayouts.size(); ++i) {
    const PaneBorder& border = m_arrPaneBorders[i];
    TCtrlLayout& layout = *m_arrPaneLayouts[i];
    // The place is computed from the design rectangle on every paint, so the border follows the
    // window's size without a step of its own in OnSize.
    layout.SetDesignRect(GetDesignRect(), border.m_rcDesign);
    RECT rc = border.m_rcDesign;
    layout.ComputeRect(rc);
    DrawPaneBorder(&dc, rc, border.m_iWidth, border.m_crColor);
  }
  FillChildAreas(&dc);
  // EndPaint needs the device context intact, so the wrapper gives it up first.
  dc.Detach();
  plat::EndPaint(m_hWnd, &ps);
}

void CCanvasBase::DrawBevelBox() {
  RECT r;
  TBackDrop* surface = GetSurface();
  if (!surface || !GetInfoPaneRect(r)) return;
  // The art is loaded on first use and kept for later drawing; ConstructObjects does not drop it.
  if (!m_pBevel) m_pBevel = std::make_unique<TResourceBackDrop>(L"BCK_BEVELBOX");
  TBackDrop* art = m_pBevel.get();
  const int w = art->m_iWidth;
  const int h = art->m_iHeight;
  constexpr int b = kBevelBorder;
  if (w <= 0 || h <= 0) return;
  // Parts as (destination, source), both top down. On a pane or a picture under 16 x 16 some parts
  // are empty: TileBlit draws nothing for those.
  const RECT parts[][2] = {
      {{r.left + b, r.top + b, r.right - b, r.bottom - b}, {b, b, w - b, h - b}},
      {{r.left, r.top + b, r.left + b, r.bottom - b}, {0, b, b, h - b}},
      {{r.right - b, r.top + b, r.right, r.bottom - b}, {w - b, b, w, h - b}},
      {{r.left + b, r.top, r.right - b, r.top + b}, {b, 0, w - b, b}},
      {{r.left + b, r.bottom - b, r.right - b, r.bottom}, {b, h - b, w - b, h}},
      {{r.left, r.top, r.left + b, r.top + b}, {0, 0, b, b}},
      {{r.right - b, r.top, r.right, r.top + b}, {w - b, 0, w, b}},
      {{r.left, r.bottom - b, r.left + b, r.bottom}, {0, h - b, b, h}},
      {{r.right - b, r.bottom - b, r.right, r.bottom}, {w - b, h - b, w, h}},
  };
  // SurfaceRows converts each top-down rectangle for its surface. The 8 x 8 corners match in size,
  // while edges and centre cover a different area than their source: on a pane of 580 x 553 the
  // centre is 564 x 537, taken from 24 x 24 if the art is 40 x 40.
  for (const auto& part : parts) TileBlit(surface, surface->SurfaceRows(part[0]), art, art->SurfaceRows(part[1]));
}

void CCanvasBase::ReloadBackDrop() {
  // The base reloads first, so that the bevel box is drawn over the new backdrop and not lost
  // under it.
  TCanvas::ReloadBackDrop();
  DrawBevelBox();
  Invalidate(TRUE);
}

void CCanvasBase::OnSize(UINT type, int cx, int cy) {
  TCanvas::OnSize(type, cx, cy);
  // The surface is brought up to date for the new size before the bevel box is drawn into it; the
  // repaint is requested last.
  UpdateRender(TRUE);
  DrawBevelBox();
  Invalidate(TRUE);
}

void CCanvasBase::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  TCanvas::OnWindowPosChanged(pos);
  RECT rc;
  // Panel, instruction, subtitle and help button depend on the real client edge, so they are moved
  // here. The title is not among them, as it was registered with a layout record.
  if (m_pSidePanel && m_pSidePanel->m_hWnd && GetSidePanelWindowRect(rc)) m_pSidePanel->MoveWindow(rc);
  if (m_pInstruction && GetInstructionTextRect(rc)) m_pInstruction->MoveWindow(rc);
  if (m_pSubtitle && GetSubtitleTextRect(rc)) m_pSubtitle->MoveWindow(rc);
  if (m_pHelpButton && m_pHelpButton->m_hWnd && GetHelpButtonRect(rc)) {
    RECT now;
    m_pHelpButton->GetWindowRect(&now);
    // Only the position comes from the query; the button keeps the size its window has now, which
    // need not be 22 x 22.
    m_pHelpButton->MoveWindow(rc.left, rc.top, now.right - now.left, now.bottom - now.top);
  }
}

void CCanvasBase::OnCanvasSetActive() {
  TCanvas::OnCanvasSetActive();
  DrawBevelBox();
  // Shifted before the new chapter is read. If the first two activations are both in chapter "3",
  // the first leaves "-1" and "3", the second "3" and "3", so equal values mean the chapter has
  // not changed. Without a main frame the chapter is empty.
  m_strPreviousChapter = m_strLastChapter;
  CMainFrame* frame = MainFrame();
  m_strLastChapter = frame ? frame->GetCurrentChapter() : std::wstring();
}
