/*
 * Builds the panel's pixels in an off-screen surface, which OnPaint copies to the window. A change
 * of position or size drives the rest: OnWindowPosChanged replaces a surface of the wrong size,
 * redraws the picture or the background with its border, then re-applies the children's layouts.
 * m_bFromResource and m_bSolidBack choose where the pixels come from; with neither set they are
 * taken from the parent if it has any to give. The surface can be null after a failed allocation,
 * so it is tested before drawing.
 */
#include "framework/windows/TPanel.h"

#include <algorithm>
#include <vector>

#include "framework/controls/CAnimation.h"
#include "framework/windows/TDialog.h"
#include "framework/windows/TLayoutFocusItem.h"
#include "framework/drawing/TResourceBackDrop.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "resources/ResourceType.h"
#include "resources/TResourceAnimation.h"

IMPLEMENT_DYNCREATE(TPanel, TWnd)
IMPLEMENT_DYNCREATE(TSingleWndPanel, TPanel)

namespace {

constexpr COLORREF kPaletteWhite = 0x02FFFFFF;
constexpr COLORREF kDefaultFace = 0x02C8D0D4;

// Copies the part of an animated control's current frame that lies under a child rectangle
// (top down, in the control's client coordinates) into the child's surface; false when the
// control shows no 8-bit frame.
bool CopyFrameUnder(CAnimation& parent, TBackDrop& target, const RECT& under) {
  TResourceAnimation* art = parent.GetAnimation();
  std::vector<AnimationFrame>* frames = art ? art->GetFrames() : nullptr;
  const int index = parent.GetCurrentFrame();
  if (!frames || index < 0 || index >= static_cast<int>(frames->size())) return false;
  AnimationFrame& f = (*frames)[static_cast<std::size_t>(index)];
  if (!f.Header() || f.Header()->biBitCount != 8 || f.m_bits.empty()) return false;
  // The child can stick out of the frame, so its rectangle is clipped to the frame first. An empty
  // overlap still counts as success, because the control does show a frame and there is merely
  // nothing to copy.
  const RECT cut{std::max<LONG>(under.left, 0), std::max<LONG>(under.top, 0), std::min<LONG>(under.right, f.m_nWidth),
                 std::min<LONG>(under.bottom, f.m_nHeight)};
  if (cut.right <= cut.left || cut.bottom <= cut.top) return true;
  TFrameImage image;
  image.SetHeader(reinterpret_cast<plat::BITMAPINFO*>(f.m_info.data()), f.m_bits.data(), 0);
  image.m_iDepth = 8;
  image.m_iRowBytes = f.m_nRowBytes;
  TBlitOptions opaque;
  opaque.m_iMode = TBlitOptions::kModeOpaque;
  opaque.m_iDepth = target.m_iDepth;
  // The frame keeps its rows bottom first, as the surface does.
  const RECT rows{cut.left, f.m_nHeight - cut.bottom, cut.right, f.m_nHeight - cut.top};
  // Both row positions count from the bottom. For a frame 100 high and a child from 10 to 30,
  // source rows 70 to 90 go to row 20 - (30 - 10) = 0. If the child starts at -5 and ends at 15,
  // the 15 copied rows also begin at 0, and its top 5 rows keep their fill.
  target.BlitFrame(cut.left - under.left, target.m_iHeight - (cut.bottom - under.top), &image, &rows, &opaque);
  return true;
}

}  // namespace

TPanel::TPanel() { m_stBlit.m_iMode = TBlitOptions::kModeOpaque; }

// Destroying the window here, while the object is still a TPanel, lets messages sent during
// destruction find the forward list and the child list alive.
TPanel::~TPanel() { DestroyWindow(); }

BOOL TPanel::Create(DWORD exStyle, DWORD style, const RECT& rc, plat::CWnd* parent, int ctrlId, int reserved) {
  if (!TWnd::Create(exStyle, style, rc, parent, ctrlId, reserved)) return FALSE;
  return CreateSurface(m_iWidth, m_iHeight, TRUE);
}

// Returns FALSE, with the old pixels kept, when a surface of this size exists and force is not
// set. Otherwise the new surface holds only the fill colour and any animated parent's pixels, so
// the caller has to draw a picture or border again.
BOOL TPanel::CreateSurface(int width, int height, BOOL force) {
  if (m_pSurface && width == GetWidth() && height == GetHeight() && !force) return FALSE;
  int depth = 24;
  COLORREF fill = m_bSolidBack ? m_crBack : kDefaultFace;
  plat::CWnd* parent = GetParent();
  if (!parent) {
    depth = 8;
    fill = 255;
  } else if (auto* wnd = dynamic_cast<TWnd*>(parent)) {
    // The depth follows the parent's surface, with 24 when it has none. The fill has to suit that
    // depth: 255 is a palette index on an 8-bit surface, while kPaletteWhite is a colour value for
    // a deeper one.
    TBackDrop* surface = wnd->GetSurface();
    depth = surface ? surface->m_iDepth : 24;
    fill = m_bSolidBack ? m_crBack : depth == 8 ? 255 : kPaletteWhite;
  } else if (auto* dialog = dynamic_cast<TDialog*>(parent)) {
    fill = m_bSolidBack ? m_crBack : dialog->GetBackColor();
  }
  m_stBlit.m_iDepth = depth;
  AllocSurface(width, height, fill, force, depth);
  // This must come after AllocSurface, which discards the previous pixels.
  CopyAnimatedParent();
  return TRUE;
}

// A solid colour or a resource picture takes precedence, so neither is overwritten by the parent's
// frame.
bool TPanel::CopyAnimatedParent() {
  auto* animation = dynamic_cast<CAnimation*>(GetParent());
  if (!animation || !m_pSurface || m_bSolidBack || m_bFromResource) return false;
  RECT rc;
  GetWindowRect(&rc);
  animation->ScreenToClient(&rc);
  return CopyFrameUnder(*animation, *m_pSurface, rc);
}

// Switches the panel to a solid background for good: later surfaces are filled with this colour
// and PaintBorder stops copying from the parent. The fill also covers border lines already drawn.
void TPanel::SetBackColor(COLORREF color) {
  m_bSolidBack = TRUE;
  m_crBack = color;
  if (m_pSurface) m_pSurface->FillRect(0, 0, m_pSurface->m_iWidth, m_pSurface->m_iHeight, color);
  Invalidate(TRUE);
}

// Stores width and colour only; insets and spacings stay as they are, and the lines appear at the
// next PaintBorder.
void TPanel::SetBorder(int width, COLORREF color) {
  for (BorderSide& side : m_stBorder) {
    side.m_iWidth = width;
    side.m_crColor = color;
  }
}

SIZE TPanel::DrawResource(const std::wstring& name) {
  TResourceBackDrop picture(name, Animation);
  if (!picture.HasPixels()) return SIZE{0, 0};
  const SIZE size{picture.GetFrames()->GetFrameHeader(0)->bmiHeader.biWidth, picture.m_iHeight};
  if (m_pSurface) {
    TBlitOptions options;
    options.m_iMode = TBlitOptions::kModeOpaque;
    const RECT src{0, 0, size.cx, size.cy};
    m_pSurface->Blit(0, 0, &picture, &src, &options);
  }
  return size;
}

BOOL TPanel::CreateFromResource(DWORD exStyle, DWORD style, RECT& rc, plat::CWnd* parent, int ctrlId, int reserved,
                                const std::wstring& resourceName) {
  // Set before the window is created, so that CreateSurface does not copy an animated parent's
  // frame into a panel that shows its own picture.
  m_bFromResource = TRUE;
  {
    TResourceBackDrop picture(resourceName, Animation);
    // When the picture is missing, rc keeps the caller's size. With rc.left at 10 and a frame 200
    // wide, rc.right becomes 210.
    if (picture.HasPixels()) {
      rc.right = rc.left + picture.GetFrames()->GetFrameHeader(0)->bmiHeader.biWidth;
      rc.bottom = rc.top + picture.m_iHeight;
    }
  }
  BOOL created = TWnd::Create(exStyle, style, rc, parent, ctrlId, reserved);
  if (created) CreateSurface(m_iWidth, m_iHeight, TRUE);
  DrawResource(resourceName);
  m_strResource = resourceName;
  return created;
}

void TPanel::ReloadResource() { DrawResource(m_strResource); }

// Restores the background before drawing the lines, since a border from an earlier size or colour
// would otherwise remain in the surface. Under a dialog without a solid colour there is no parent
// surface to copy, and the existing fill stays.
void TPanel::PaintBorder() {
  plat::CWnd* parent = GetParent();
  if (!parent || !m_pSurface) return;
  if (m_bSolidBack) {
    SetBackColor(m_crBack);
  } else if (!m_bFromResource && !dynamic_cast<TDialog*>(parent)) {
    auto* wnd = dynamic_cast<TWnd*>(parent);
    TBackDrop* under = wnd ? wnd->GetSurface() : nullptr;
    if (under) {
      RECT rc;
      GetWindowRect(&rc);
      parent->ScreenToClient(&rc);
      TBlitOptions options = m_stBlit;
      options.m_iDepth = under->m_iDepth;
      m_pSurface->BlitStrip(under, rc, &options);
    }
    CopyAnimatedParent();
  }
  RECT client;
  GetClientRect(&client);
  const int w = client.right;
  const int h = client.bottom;
  const BorderSide& l = m_stBorder[kLeft];
  const BorderSide& t = m_stBorder[kTop];
  const BorderSide& r = m_stBorder[kRight];
  const BorderSide& b = m_stBorder[kBottom];
  // Insets count from the panel's edge and widths grow inwards. With a client width of 100, a
  // right inset of 2 and a width of 3, the right side fills columns 97, 96 and 95. A width of 0
  // draws nothing.
  for (int i = 0; i < l.m_iWidth; ++i) m_pSurface->VLine(l.m_iInset + i, t.m_iInset, h - b.m_iInset, l.m_crColor);
  for (int i = 0; i < r.m_iWidth; ++i) m_pSurface->VLine(w - r.m_iInset - i - 1, t.m_iInset, h - b.m_iInset, r.m_crColor);
  for (int i = 0; i < t.m_iWidth; ++i) m_pSurface->HLine(l.m_iInset, w - r.m_iInset, t.m_iInset + i, t.m_crColor);
  for (int i = 0; i < b.m_iWidth; ++i) m_pSurface->HLine(l.m_iInset, w - r.m_iInset, h - b.m_iInset - i - 1, b.m_crColor);
}

BOOL TPanel::ShowWindow(int cmd) {
  const BOOL result = TWnd::ShowWindow(cmd);
  for (ToyList::Node* node = m_pToyList->First(); node; node = node->Next()) {
    if (plat::CWnd* child = node->Layout()->GetChild(); child && child->m_hWnd) child->ShowWindow(cmd);
  }
  return result;
}

ToyList::Node* TPanel::AddChild(plat::CWnd* child, std::unique_ptr<TCtrlLayout> layout,
                                std::unique_ptr<TFocusItem> item) {
  return AddLayoutChild(*m_pToyList, m_pItemList, child, std::move(layout), std::move(item));
}

// The child must already have its window and its place, because the layout starts from its current
// rectangle, converted to the panel's client coordinates. SetKinds takes the size kind first, the
// reverse of this method's parameters.
ToyList::Node* TPanel::AddChildWithLayout(plat::CWnd* child, int posKind, int sizeKind, int ringCount,
                                          COLORREF ringColor) {
  if (!child) return nullptr;
  auto layout = std::make_unique<TCtrlLayout>(this);
  layout->SetKinds(sizeKind, posKind);
  RECT rc;
  child->GetWindowRect(&rc);
  ScreenToClient(&rc);
  layout->SetSourceRect(rc);
  layout->SetDesignRect(m_rcDesign, rc);
  layout->ComputeRect(rc);
  std::unique_ptr<TFocusItem> item;
  if (ringCount > 0) {
    // The focus item keeps a bare pointer to the layout. Moving the unique_ptr into AddChild does
    // not change the address, but the item must not outlive the record.
    item = std::make_unique<TLayoutFocusItem>(layout.get());
    item->m_iRingCount = ringCount;
    item->m_crColor = ringColor;
  }
  return AddChild(child, std::move(layout), std::move(item));
}

// Existing layout records are dropped first. Each side moves in by inset, width and spacing: with
// 2, 1 and 3 on both sides, a client area 100 wide leaves the child 6 to 94. A null child still
// resets the records and the design rectangle.
void TPanel::FitChild(plat::CWnd* child) {
  m_pToyList->RemoveAll();
  RECT rc;
  GetClientRect(&rc);
  rc.left += m_stBorder[kLeft].m_iInset + m_stBorder[kLeft].m_iWidth + m_stBorder[kLeft].m_iSpacing;
  rc.top += m_stBorder[kTop].m_iInset + m_stBorder[kTop].m_iWidth + m_stBorder[kTop].m_iSpacing;
  rc.right -= m_stBorder[kRight].m_iInset + m_stBorder[kRight].m_iWidth + m_stBorder[kRight].m_iSpacing;
  rc.bottom -= m_stBorder[kBottom].m_iInset + m_stBorder[kBottom].m_iWidth + m_stBorder[kBottom].m_iSpacing;
  m_rcDesign = rc;
  if (!child) return;
  // The child is moved first because AddChildWithLayout reads its rectangle from the window.
  child->MoveWindow(rc);
  AddChildWithLayout(child, 3, 3, 0, kPaletteWhite);
}

BOOL TPanel::RemoveChild(plat::CWnd* child) {
  if (!m_hWnd || !child) return FALSE;
  ToyList::Node* node = m_pToyList->Find(child->m_hWnd);
  if (!node) return FALSE;
  // The focus item goes before the node, as it may point to the layout record the node holds.
  RemoveFocusItem(m_pItemList, child);
  m_pToyList->Remove(node);
  return TRUE;
}

void TPanel::AddForwardedMessage(UINT message) {
  if (!IsForwarded(message)) m_arrForward.push_back(message);
}

BOOL TPanel::IsForwarded(UINT message) const {
  return std::find(m_arrForward.begin(), m_arrForward.end(), message) != m_arrForward.end();
}

// A forwarded message skips the panel's own handling entirely, and the parent's result is
// returned. The parameters pass unchanged, so client coordinates in them remain relative to the
// panel.
LRESULT TPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsForwarded(msg)) {
    plat::CWnd* parent = GetParent();
    return parent ? parent->SendMessage(msg, wParam, lParam) : 0;
  }
  return TWnd::WindowProc(msg, wParam, lParam);
}

void TPanel::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  TWnd::OnWindowPosChanged(pos);
  RECT rc;
  GetWindowRect(&rc);
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  if (!m_pSurface || m_pSurface->m_iWidth != width || m_pSurface->m_iHeight != height)
    CreateSurface(width, height, FALSE);
  if (m_bFromResource) {
    ReloadResource();
  } else {
    PaintBorder();
  }
  for (ToyList::Node* node = m_pToyList->First(); node; node = node->Next())
    node->Layout()->Apply(node->Layout()->GetChild());
  Invalidate(TRUE);
}

void TPanel::OnPaint() {
  plat::PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even without a surface; otherwise the area would stay invalid and
  // WM_PAINT would keep coming.
  plat::BeginPaint(m_hWnd, &ps);
  if (m_pSurface) {
    plat::CDC dc;
    dc.Attach(ps.hdc);
    HPALETTE old = dc.SelectPalette(GetPalette(), FALSE);
    dc.RealizePalette();
    m_pSurface->Draw(&dc, 0, 0, m_pSurface->m_iWidth, m_pSurface->m_iHeight, 0, 0, m_pSurface->m_iWidth,
                     m_pSurface->m_iHeight);
    if (old) dc.SelectPalette(old, TRUE);
    // The device context belongs to EndPaint, so the wrapper lets go of it first.
    dc.Detach();
  }
  plat::EndPaint(m_hWnd, &ps);
}
