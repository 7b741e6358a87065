/*
 * Sizes a dialog window to a background picture plus five frame pieces and paints both while the
 * background is erased. SetBackground loads the picture and sets the back mode; showing the window
 * then computes its size from the picture, and erasing puts the picture in the rectangle that
 * DrawFramePieces leaves free. The palette used for erasing is made in OnCreate, so it exists once
 * the window does. Child layouts are records in one list that is walked again when the client
 * rectangle changes.
 */
#include "framework/windows/TDialog.h"

#include <cstdlib>
#include <vector>

#include "framework/base/AppVariables.h"
#include "framework/controls/CAnimation.h"
#include "framework/drawing/FramePalette.h"
#include "framework/drawing/PaletteCopy.h"
#include "framework/base/Trace.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/PaintApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "resources/TResourceAnimation.h"

using plat::CDialog;
IMPLEMENT_DYNCREATE(TDialog, CDialog)

namespace {

constexpr UINT kNcLButtonUp = 0x00A2;

}  // namespace

TDialog::TDialog() : TDialog(kDefaultTemplate, nullptr, std::wstring(), std::wstring(), 0, 0) {}

TDialog::TDialog(UINT templateId, plat::CWnd* parent, const std::wstring& background, const std::wstring& name2,
                 int dragBody, int option)
    : CDialog(templateId, parent), m_bDragBody(dragBody), m_iOption(option), m_strBack(background),
      m_strName2(name2) {
  SetBackColor(GetAppColor(L"WHITE"));
  if (!background.empty()) SetBackground(background);
}

// The window goes in this destructor's body, while the palette, brush and picture its handlers use
// still exist and virtual calls still reach this class.
TDialog::~TDialog() { DestroyWindow(); }

void TDialog::SetBackground(const std::wstring& name) {
  // The resource pointer is borrowed from the animation, so the two are cleared and set together;
  // otherwise BackPictureSize could read frames of a picture that is gone.
  m_pBackAnim.reset();
  m_pBackResource = nullptr;
  auto picture = std::make_unique<CAnimation>(0, CAnimation::kDrawDib);
  if (picture->LoadAnimation(name, 0, 0) || picture->LoadAnimation(name + L"_800", 0, 0)) {
    m_pBackAnim = std::move(picture);
    m_pBackResource = m_pBackAnim->GetAnimation();
  }
  // A picture without frames cannot size or fill the dialog.
  if (BackPictureSize().cx <= 0) {
    m_pBackAnim.reset();
    m_pBackResource = nullptr;
  }
  // Mode 0 leaves erasing to the base class; the erase and caption code compares the mode with 0
  // and nothing else.
  m_iBackMode = m_pBackAnim ? 2 : 0;
  if (m_hWnd) Invalidate(TRUE);
}

SIZE TDialog::BackPictureSize() const {
  if (!m_pBackResource || !m_pBackResource->GetFrames() || m_pBackResource->GetFrames()->empty()) return SIZE{0, 0};
  const plat::BITMAPINFOHEADER* header = m_pBackResource->GetFrames()->front().Header();
  if (!header) return SIZE{0, 0};
  // A bitmap header has a negative height when its rows run from the top down: 640 by -480 gives a
  // size of 640 by 480.
  return SIZE{header->biWidth, std::abs(header->biHeight)};
}

void TDialog::SetBackColor(COLORREF color) {
  m_crBack = color;
  // The old brush is released before a new one is made, as OnCtlColorDlg hands out whatever this
  // member holds. If creation fails, the colour is still kept and used as the text background.
  m_backBrush.DeleteObject();
  if (!m_backBrush.CreateSolidBrush(color))
    TraceError(L"TDialog::TDialog - CreateSolidBrush failed. Enhancements will not work.\n");
}

// Just the differences of the rectangle's edges count, not its position, and an index outside 0 to
// 4 is ignored. Nothing is resized here: a new size takes effect the next time the dialog is shown
// or erased.
void TDialog::SetFramePiece(int index, const RECT& rc) {
  if (index >= 0 && index < 5) m_arrFrame[index] = rc;
}

void TDialog::SetFramePieceBitmaps(int index, HBITMAP active, HBITMAP inactive) {
  const auto object = [](HBITMAP bitmap) { return static_cast<HGDIOBJ>(static_cast<void*>(bitmap)); };
  // The dialog takes over both bitmaps even when the index is out of range, so they are deleted
  // here rather than left to the caller.
  if (index < 0 || index >= 5) {
    if (active) plat::DeleteObject(object(active));
    if (inactive) plat::DeleteObject(object(inactive));
    return;
  }
  m_arrFrameBitmaps[index][0].Attach(object(active));
  m_arrFrameBitmaps[index][1].Attach(object(inactive));
  if (m_hWnd) Invalidate(TRUE);
}

// Each piece takes its space from the client area whether or not it has a bitmap. With a client
// area of 400 by 300, top strips 20 and 10 high, sides 8 wide and a bottom strip 15 high, inner
// becomes (8, 30) to (392, 285). With all pieces at zero size, inner is the whole client area.
void TDialog::DrawFramePieces(plat::CDC* dc, const RECT& client, RECT* inner) {
  const auto width = [this](int i) { return m_arrFrame[i].right - m_arrFrame[i].left; };
  const auto height = [this](int i) { return m_arrFrame[i].bottom - m_arrFrame[i].top; };
  const int top = client.top + height(0) + height(1);
  const int bottom = client.bottom - height(4);
  const RECT areas[5] = {
      {client.left, client.top, client.right, client.top + height(0)},
      {client.left, client.top + height(0), client.right, top},
      {client.left, top, client.left + width(2), bottom},
      {client.right - width(3), top, client.right, bottom},
      {client.left, bottom, client.right, client.bottom},
  };
  *inner = RECT{areas[2].right, top, areas[3].left, bottom};
  plat::CDC memory;
  memory.CreateCompatibleDC(dc);
  for (int i = 0; i < 5; ++i) {
    const plat::CBitmap* bitmap = &m_arrFrameBitmaps[i][m_bNcActive ? 0 : 1];
    if (!bitmap->GetSafeHandle()) bitmap = &m_arrFrameBitmaps[i][0];
    const RECT& area = areas[i];
    plat::BITMAP bm{};
    if (!bitmap->GetSafeHandle() || !bitmap->GetBitmap(&bm) || plat::IsRectEmpty(&area)) continue;
    const HGDIOBJ old = memory.SelectObject(bitmap);
    dc->StretchBlt(area.left, area.top, area.right - area.left, area.bottom - area.top, &memory, 0, 0, bm.bmWidth,
                   bm.bmHeight, plat::SRCCOPY);
    // A bitmap can be selected into one device context at a time, so each is taken out again
    // before the next piece and before the memory context goes.
    memory.SelectObject(old);
  }
}

int TDialog::OnCreate(plat::CREATESTRUCTW* cs) {
  if (CDialog::OnCreate(cs) == -1) return -1;
  // The main frame palette's entries, the system palette's without one.
  m_pDlgPalette = CopyPalette(GetFramePalette());
  HDC hdc = GetDC();
  plat::SelectPalette(hdc, *m_pDlgPalette, TRUE);
  ReleaseDC(hdc);
  Invalidate(TRUE);
  return 0;
}

BOOL TDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

BOOL TDialog::PreTranslateMessage(plat::MSG* msg) {
  // Returning TRUE ends the handling of the key, so Enter does not press a default button and
  // Escape does not cancel. The target window is not compared, so keys meant for a child control
  // are swallowed too when they pass through here.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

HBRUSH TDialog::OnCtlColorDlg(HDC hdc) {
  if (plat::CPalette* palette = GetFramePalette()) {
    // TRUE selects the palette as a background one, so realizing it does not take system colours
    // away from the active window.
    plat::SelectPalette(hdc, *palette, TRUE);
    plat::RealizePalette(hdc);
  }
  plat::SetBkColor(hdc, m_crBack);
  plat::SetTextColor(hdc, GetAppColor(L"WHITE_TEXT"));
  return m_backBrush;
}

HBRUSH TDialog::OnCtlColor(UINT msg, HDC hdc, HWND control) {
  if (msg == plat::WM_CTLCOLORDLG) return OnCtlColorDlg(hdc);
  return CDialog::OnCtlColor(msg, hdc, control);
}

BOOL TDialog::OnEraseBkgnd(HDC hdc) {
  // Frame pieces are drawn on the path below and nowhere else, so a dialog without a picture shows
  // none even if their bitmaps are set.
  if (m_iBackMode == 0 || !m_pBackAnim) return CDialog::OnEraseBkgnd(hdc);
  RECT rc;
  GetClientRect(&rc);
  plat::CDC dc;
  dc.Attach(hdc);
  HPALETTE old = dc.SelectPalette(m_pDlgPalette.get(), TRUE);
  dc.RealizePalette();
  RECT inner;
  DrawFramePieces(&dc, rc, &inner);
  int stretch = 1;
  if (!plat::IsRectEmpty(&inner)) m_pBackAnim->DrawFrame(&dc, m_pBackAnim->GetCurrentFrame(), &inner, &stretch);
  if (old) dc.SelectPalette(old, TRUE);
  // The context belongs to the sender of the message, so the wrapper gives it up before going out
  // of scope, after the previous palette is back in place.
  dc.Detach();
  return TRUE;
}

void TDialog::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (!show) return;
  if (m_pBackAnim) {
    const SIZE picture = BackPictureSize();
    const int w = picture.cx;
    const int h = picture.cy;
    // Of the placement just the corner is used when there is a picture; the size comes from the
    // picture and the pieces.
    RECT start = m_rcPlacement;
    if (plat::IsRectEmpty(&start)) {
      GetWindowRect(&start);
      // GetWindowRect answers in screen coordinates, but a child window is moved in its parent's
      // client coordinates.
      if (plat::CWnd* parent = GetParent(); parent && (GetStyle() & WS_CHILD)) parent->ScreenToClient(&start);
    }
    // Pieces 3 and 4 widen the window, pieces 1, 2 and 5 make it taller.
    const auto pieceWidth = [this](int piece) { return m_arrFrame[piece - 1].right - m_arrFrame[piece - 1].left; };
    const auto pieceHeight = [this](int piece) { return m_arrFrame[piece - 1].bottom - m_arrFrame[piece - 1].top; };
    const int width = w + pieceWidth(3) + pieceWidth(4);
    const int height = h + pieceHeight(1) + pieceHeight(2) + pieceHeight(5);
    int x = start.left;
    int y = start.top;
    // A pop-up ignores the corner and is centred on its owner, or on the screen without one. A 640
    // by 480 picture with sides of 8 and strips of 20, 10 and 15 needs 656 by 525; over an owner
    // from (100, 100) to (900, 700) it lands at x = 100 + 144 / 2 = 172 and y = 100 + 75 / 2 =
    // 137.
    if (GetStyle() & WS_POPUP) {
      RECT area{0, 0, plat::GetScreenSize().cx, plat::GetScreenSize().cy};
      if (plat::CWnd* owner = GetOwnerWindow(); owner && owner->m_hWnd) owner->GetWindowRect(&area);
      x = area.left + ((area.right - area.left) - width) / 2;
      y = area.top + ((area.bottom - area.top) - height) / 2;
    }
    MoveWindow(x, y, width, height, FALSE);
  } else if (!plat::IsRectEmpty(&m_rcPlacement)) {
    MoveWindow(m_rcPlacement);
  }
  // The close box is placed after the move because it hangs on the new right edge: in a client
  // area 656 wide it covers x 641 to 650.
  if (m_pCloseBox && m_pCloseBox->m_hWnd) {
    RECT client;
    GetClientRect(&client);
    m_pCloseBox->MoveWindow(client.right - 15, 4, 9, 9);
  }
}

LRESULT TDialog::OnNcHitTest(POINT screenPt) {
  // Answering HTCAPTION lets the system drag the window from any point of the body, so presses
  // there arrive as non-client mouse messages.
  if (m_bDragBody && (GetStyle() & WS_POPUP)) return HTCAPTION;
  return CDialog::OnNcHitTest(screenPt);
}

BOOL TDialog::OnNcActivate(BOOL active) {
  Trace(active ? L"ORVDialog:  1.  Active" : L"ORVDialog:  1.  Not Active");
  BOOL state = active;
  // A disabled dialog is drawn with the inactive caption even while it is being activated.
  if (!IsWindowEnabled()) state = FALSE;
  CDialog::OnNcActivate(state);
  // Frame pieces with an inactive bitmap change with the caption state.
  bool redraw = false;
  for (const auto& piece : m_arrFrameBitmaps) redraw = redraw || piece[1].GetSafeHandle();
  // The old state is compared before it is overwritten, so a repeated message with the same state
  // causes no repaint.
  redraw = redraw && m_bNcActive != state && m_iBackMode != 0;
  m_bNcActive = state;
  if (redraw) Invalidate(TRUE);
  Trace(active ? L"ORVDialog:  2.  Active" : L"ORVDialog:  2.  Not Active");
  SendMessage(WM_NCPAINT);
  // TRUE lets the change of activation go on; FALSE would refuse a deactivation.
  return TRUE;
}

void TDialog::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CDialog::OnWindowPosChanged(pos);
  RECT rc;
  GetClientRect(&rc);
  // Client rectangles start at (0, 0), so a plain move changes nothing here and the layouts are
  // not run again.
  if (plat::EqualRect(&rc, &m_rcClient)) return;
  m_rcClient = rc;
  if (!m_bApplyLayouts) return;
  for (ToyList::Node* node = m_pToyList->First(); node; node = node->Next())
    node->Layout()->Apply(node->Layout()->GetChild());
}

bool TDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_SHAPED_BUTTON_CLICKED) {
    if (wParam == kCloseCommand) OnCancel();
    *result = 0;
    return true;
  }
  return CDialog::OnMessage(msg, wParam, lParam, result);
}

LRESULT TDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A click on the non-client area is not passed on (the caption is drawn by the dialog).
  if (msg == kNcLButtonUp) return 0;
  return CDialog::WindowProc(msg, wParam, lParam);
}

// The design rectangle from SetRect has to be in place first, since the layout relates rc to it.
// ComputeRect comes last because rc is also the output: the source and design steps need the value
// the caller passed in.
std::unique_ptr<TCtrlLayout> TDialog::AddChildWithLayout(int posKind, int sizeKind, RECT& rc) {
  auto layout = std::make_unique<TCtrlLayout>(this);
  layout->SetKinds(sizeKind, posKind);
  layout->SetSourceRect(rc);
  layout->SetDesignRect(GetRect(), rc);
  layout->ComputeRect(rc);
  return layout;
}

ToyList::Node* TDialog::AddChild(plat::CWnd* child, std::unique_ptr<TCtrlLayout> layout,
                                 std::unique_ptr<TFocusItem> item) {
  return AddLayoutChild(*m_pToyList, m_pItemList, child, std::move(layout), std::move(item));
}

BOOL TDialog::RemoveChild(plat::CWnd* child) {
  // The record is found by window handle, so a child has to be removed before its window is
  // destroyed. A child with a focus item but no layout record gets FALSE and keeps its focus item.
  if (!child || !child->m_hWnd) return FALSE;
  ToyList::Node* node = m_pToyList->Find(child->m_hWnd);
  if (!node) return FALSE;
  RemoveFocusItem(m_pItemList, child);
  m_pToyList->Remove(node);
  return TRUE;
}

void TDialog::AddFocusItem(plat::CWnd* child, std::unique_ptr<TFocusItem> item) {
  SetFocusItem(m_pItemList, child, std::move(item));
}

void TDialog::DrawFrames(plat::CDC* dc) { DrawFocusItems(m_pItemList, dc); }

TCtrlLayout* TDialog::FindChildLayout(plat::CWnd* child) {
  ToyList::Node* node = child ? m_pToyList->Find(child->m_hWnd) : nullptr;
  return node ? node->Layout() : nullptr;
}
