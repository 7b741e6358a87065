/*
 * Shows a push button by copying one of six prepared state images to its surface and turns mouse
 * and keyboard input into state changes and clicks. The creation methods load the art through
 * Create, which may also settle the button's size, then pass to CreateCommon, which makes the
 * control and builds the images. BuildStateImages fills, composes and labels all six, and is run
 * again when text, size or label position changes. The input handlers keep m_bHover, m_bPressed
 * and m_iFocused and derive the state to show from them; a completed press or the Return key ends
 * in Fire.
 */
#include "framework/controls/TButtonPush.h"

#include <algorithm>

#include "framework/controls/ControlArt.h"
#include "framework/text/TTextManager.h"
#include "framework/windows/TWnd.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/InputApi.h"
#include "platform/window/WindowApi.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

namespace {

constexpr int kBorder = 8;
constexpr int kStateTotal = 6;

// The tables below are indexed by state number; style is an index into the styles array of
// BuildStateImages.
struct ImagePlan {
  int frame;
  int style;  // 0 normal, 1 hover, 2 disabled
};
// Four-frame art shares frames between states and tells them apart by text style. State 5 takes
// frame 3 with the hover style here, but frame 5 from six-frame art.
constexpr ImagePlan kFourFrames[kStateTotal] = {{0, 0}, {0, 1}, {1, 1}, {2, 2}, {3, 0}, {3, 1}};
constexpr ImagePlan kSixFrames[kStateTotal] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 0}, {5, 1}};

}  // namespace

TButtonPush::TButtonPush() : m_pTextManager(GetTextManager()), m_pResources(GetResourceManager()) {
  m_iLabelPos = 4;
  m_stKeyBlit.m_iMode = TBlitOptions::kModeMasked;
}

TButtonPush::~TButtonPush() {
  m_arStateImages.clear();
  if (m_pArt && m_pResources) m_pResources->ReleaseResource(m_pArt);
}

void TButtonPush::CreateCommon(const std::wstring& label, const RECT& rc, plat::CWnd* parent, int normalStyle,
                               int hoverStyle, int disabledStyle, int threeSlice) {
  if (m_pTextManager) {
    // A negative number leaves that style as it is, null on a new control, and DrawLabel then
    // draws nothing for the states that use it.
    if (normalStyle >= 0) m_pNormalStyle = m_pTextManager->GetStyle(normalStyle);
    if (hoverStyle >= 0) m_pHoverStyle = m_pTextManager->GetStyle(hoverStyle);
    if (disabledStyle >= 0) m_pDisabledStyle = m_pTextManager->GetStyle(disabledStyle);
  }
  m_strLabel = label;
  SetStateCount(kStateTotal);
  m_stClientRect = RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top};
  TToy::Create(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, parent);
  SetBlitDepth(GetSurface(), m_stKeyBlit);
  // Set before BuildStateImages, because ComposeFace chooses its tiling by it.
  m_iThreeSlice = threeSlice;
  BuildStateImages();
  m_bLaidOut = 1;
}

// Keeps the caller's rectangle: the art size from Create is not used. With both caps at 0,
// three-slice mode draws the art once, unrepeated.
void TButtonPush::CreateButton(const std::wstring& label, RECT* rc, plat::CWnd* parent, int normalStyle, int hoverStyle,
                               int disabledStyle, const std::wstring& art, int threeSlice) {
  m_strArtName = art;
  m_iLeftCap = m_iRightCap = 0;
  // Stays in force only if Create finds no key in the art; otherwise the key index replaces it.
  m_iFillIndex = 28;
  int w = 0;
  int h = 0;
  Create(0, &w, &h, art, 1);
  CreateCommon(label, *rc, parent, normalStyle, hoverStyle, disabledStyle, threeSlice);
}

void TButtonPush::CreateButtonWithStyles(const std::wstring& label, RECT* rc, plat::CWnd* parent, int normalStyle,
                                         int hoverStyle, int disabledStyle, int leftCap, int rightCap,
                                         const std::wstring& art, int threeSlice) {
  m_strArtName = art;
  m_iLeftCap = leftCap;
  m_iRightCap = rightCap;
  int w = 0;
  int h = 0;
  // The width is the caller's and the height the art's, since three-slice tiling repeats only
  // sideways. The caller's rectangle is updated too, and is left alone if loading fails.
  if (Create(0, &w, &h, art, 1)) rc->bottom = rc->top + h;
  CreateCommon(label, *rc, parent, normalStyle, hoverStyle, disabledStyle, threeSlice);
}

void TButtonPush::CreateButtonInParent(const std::wstring& label, plat::CWnd* parent, RECT* rc, int normalStyle,
                                       int hoverStyle, int disabledStyle, const std::wstring& art, int threeSlice) {
  m_strArtName = art;
  m_iLeftCap = m_iRightCap = 0;
  int w = 0;
  int h = 0;
  // Only the origin of the caller's rectangle counts here; both sizes come from the art and are
  // written back.
  if (Create(0, &w, &h, art, 1)) *rc = RECT{rc->left, rc->top, rc->left + w, rc->top + h};
  CreateCommon(label, *rc, parent, normalStyle, hoverStyle, disabledStyle, threeSlice);
}

void TButtonPush::CreateButtonFromResource(plat::CWnd* parent, RECT* rc, const std::wstring& art, int threeSlice) {
  CreateButtonInParent(L"", parent, rc, -1, -1, -1, art, threeSlice);
}

int TButtonPush::Create(int frame, int* width, int* height, const std::wstring& art, int load) {
  // With load at 0 this reports success without touching the art or the width and height outputs.
  if (!load) return 1;
  static constexpr ControlArtTraces kTraces{L"TButtonPush::Create Failed.  No Animation Resource",
                                            L"TButtonPush: Could not Load Frames", L"(TButtonPush: No Resource Data"};
  TResourceAnimation* animation =
      LoadControlArt(m_pResources, art == L"DEFAULT" ? L"ANI_BUTTONS_PUSH" : art, kTraces, frame);
  if (!animation) return 0;
  // The old art is released only once the new one has loaded, so a failed load leaves the button
  // with what it had.
  if (m_pArt) m_pResources->ReleaseResource(m_pArt);
  m_pArt = animation;
  AnimationFrame& f = (*m_pArt->GetFrames())[static_cast<std::size_t>(frame)];
  const int fw = f.m_nWidth;
  const int fh = f.m_nHeight;
  m_stArtRect = RECT{0, 0, fw, fh};
  if (width) *width = fw;
  if (height) *height = fh;
  BYTE key = 0;
  if (ControlArtKey(*m_pArt, f, key)) {
    std::fill(std::begin(m_abKey), std::end(m_abKey), key);
    m_stKeyBlit.m_pKey = m_abKey;
    // Filling with the key makes any pixel the art does not cover transparent when ShowState
    // copies the image. m_crFill is the same key as a colour, for images deeper than 8 bits.
    m_iFillIndex = key;
    m_crFill = FrameTableColour(f, key);
  }
  m_stArtDib.SetHeader(reinterpret_cast<plat::BITMAPINFO*>(f.m_info.data()), f.m_bits.data(), key);
  m_stArtDib.m_iDepth = 8;
  m_stArtDib.m_iRowBytes = f.m_nRowBytes;
  m_stCornerTL = RECT{0, 0, kBorder, kBorder};
  m_stCornerTR = RECT{fw - kBorder, 0, fw, kBorder};
  m_stCornerBL = RECT{0, fh - kBorder, kBorder, fh};
  m_stCornerBR = RECT{fw - kBorder, fh - kBorder, fw, fh};
  return 1;
}

int TButtonPush::ArtFrameCount() const {
  return m_pArt && m_pArt->GetFrames() ? static_cast<int>(m_pArt->GetFrames()->size()) : 0;
}

// Skips empty source rectangles, so callers need not test them. The state image must already
// exist: the index is not checked.
void TButtonPush::Copy(int image, int x, int y, const RECT& src) {
  if (src.right <= src.left || src.bottom <= src.top) return;
  m_arStateImages[static_cast<std::size_t>(image)]->BlitFrame(x, y, &m_stArtDib, &src, &m_stKeyBlit);
}

void TButtonPush::BuildStateImages() {
  m_arStateImages.clear();
  const int count = ArtFrameCount();
  // The plans cover four and six frames only. Any other count leaves no state images, and
  // ShowState then draws just the background.
  if (!m_pArt || (count != 4 && count != 6)) return;
  const ImagePlan* plan = count == 4 ? kFourFrames : kSixFrames;
  // Measured once before the loop, because DrawLabel places every state's text in this same
  // rectangle.
  MeasureLabel();
  const int depth = GetSurface() ? GetSurface()->m_iDepth : 8;
  TTextStyle* styles[] = {m_pNormalStyle, m_pHoverStyle, m_pDisabledStyle};
  for (int i = 0; i < kStateTotal; ++i) {
    const COLORREF fill = depth == 8 ? static_cast<COLORREF>(m_iFillIndex) : m_crFill;
    m_arStateImages.push_back(std::make_unique<TBackDrop>(m_stClientRect.right, m_stClientRect.bottom, fill, depth));
    // A deeper face is shown masked by the key's colour (the palette face by the key's index),
    // not by whatever colour its first pixel has.
    if (depth != 8) m_arStateImages.back()->m_iMaskKey = static_cast<int>(m_crFill & 0xFFFFFFu);
    ComposeFace(plan[i].frame, i);
    if (!m_strLabel.empty()) DrawLabel(i, styles[plan[i].style]);
  }
  // Forced, because the state number is unchanged while its image is new.
  ShowState(m_iState, TRUE);
}

// Fills a state image from one art frame, either as cap, repeated middle, cap at the art's height,
// or as a grid with 8-pixel borders repeated both ways. Pieces are repeated or cut, not stretched.
void TButtonPush::ComposeFace(int frame, int image) {
  std::vector<AnimationFrame>* frames = m_pArt ? m_pArt->GetFrames() : nullptr;
  if (!frames || frame < 0 || frame >= static_cast<int>(frames->size())) return;
  AnimationFrame& f = (*frames)[static_cast<std::size_t>(frame)];
  m_stArtDib.SetHeader(reinterpret_cast<plat::BITMAPINFO*>(f.m_info.data()), f.m_bits.data(), m_abKey[0]);
  m_stArtDib.m_iDepth = 8;
  m_stArtDib.m_iRowBytes = f.m_nRowBytes;
  const int fw = m_stArtRect.right;
  const int fh = m_stArtRect.bottom;
  const int W = m_stClientRect.right;
  const int H = m_stClientRect.bottom;
  if (m_iThreeSlice) {
    const int L = m_iLeftCap;
    const int R = m_iRightCap;
    if (L == 0 && R == 0) {
      Copy(image, 0, 0, m_stArtRect);
      return;
    }
    if (L > 0) Copy(image, 0, 0, RECT{0, 0, L, fh});
    const int middle = fw - R - L;
    if (middle > 0) {
      // The last piece is cut to fit. With art 50 wide, caps of 10 and W = 100, the middle is 30:
      // pieces start at 10, 40 and 70, and the last is 20 wide, ending at the right cap.
      for (int x = L; x < W - R; x += middle) Copy(image, x, 0, RECT{L, 0, L + std::min(middle, W - R - x), fh});
    }
    if (R > 0) Copy(image, W - R, 0, RECT{fw - R, 0, fw, fh});
    return;
  }
  // The smaller of art and button limits the centre, so a button narrower than its art uses a cut
  // centre. A button 16 pixels or less in either direction has no centre, and the test below
  // leaves the image at its fill and avoids dividing by zero.
  const RECT centre{kBorder, kBorder, std::min(fw, W) - kBorder, std::min(fh, H) - kBorder};
  const int cw = centre.right - centre.left;
  const int ch = centre.bottom - centre.top;
  if (cw <= 0 || ch <= 0) return;
  const int nx = (W - 2 * kBorder) / cw;
  const int ny = (H - 2 * kBorder) / ch;
  // For art 40 wide and W = 100 the centre is 24 wide: 84 / 24 gives 3 whole pieces and 12 pixels
  // over. The pieces start at 8, 32 and 56, and the rest runs from 80 to 92, where the right
  // border begins.
  const int restW = W - 2 * kBorder - nx * cw;
  const int restH = H - 2 * kBorder - ny * ch;
  // Interior: whole rows, then the rest row.
  for (int j = 0; j <= ny; ++j) {
    const int rowH = j < ny ? ch : restH;
    if (rowH <= 0) continue;
    const int y = kBorder + j * ch;
    for (int i = 0; i < nx; ++i) Copy(image, kBorder + i * cw, y, RECT{centre.left, centre.top, centre.right, centre.top + rowH});
    if (restW > 0) Copy(image, kBorder + nx * cw, y, RECT{centre.left, centre.top, centre.left + restW, centre.top + rowH});
  }
  // Left and right edges.
  for (int j = 0; j <= ny; ++j) {
    // The pass j == ny handles the rest row; when the height divides evenly it is 0 and skipped.
    const int rowH = j < ny ? ch : restH;
    if (rowH <= 0) continue;
    const int y = kBorder + j * ch;
    Copy(image, 0, y, RECT{0, kBorder, kBorder, kBorder + rowH});
    Copy(image, W - kBorder, y, RECT{fw - kBorder, kBorder, fw, kBorder + rowH});
  }
  // Top and bottom edges.
  for (int i = 0; i <= nx; ++i) {
    const int colW = i < nx ? cw : restW;
    if (colW <= 0) continue;
    const int x = kBorder + i * cw;
    Copy(image, x, 0, RECT{kBorder, 0, kBorder + colW, kBorder});
    Copy(image, x, H - kBorder, RECT{kBorder, fh - kBorder, kBorder + colW, fh});
  }
  // The edge strips stop 8 pixels short of both ends, so the corners fill free space and do not
  // depend on being drawn last.
  Copy(image, 0, 0, m_stCornerTL);
  Copy(image, W - kBorder, 0, m_stCornerTR);
  Copy(image, 0, H - kBorder, m_stCornerBL);
  Copy(image, W - kBorder, H - kBorder, m_stCornerBR);
}

// Only the normal style is measured, and the other two share its box. Without that style the last
// rectangle stays.
void TButtonPush::MeasureLabel() {
  if (!m_pNormalStyle || !m_pTextManager) return;
  const SIZE size = m_pTextManager->MeasureTextSize(m_pNormalStyle, m_strLabel, m_iLabelFormat);
  m_stLabelRect = RECT{0, 0, size.cx + 1, size.cy + 1};
}

void TButtonPush::DrawLabel(int image, TTextStyle* style) {
  if (!style || !m_pTextManager || image < 0 || image >= GetStateImageCount()) return;
  const int W = m_stClientRect.right;
  const int H = m_stClientRect.bottom;
  const int lw = m_stLabelRect.right;
  const int lh = m_stLabelRect.bottom;
  const int xs[3] = {kBorder, (W - lw) / 2, W - lw - kBorder};
  const int ys[3] = {kBorder, (H - lh) / 2, H - lh - kBorder};
  // Modes 0 to 8 form a 3 by 3 grid: mode 7 is column 1, row 2. With W = 120 and a label 50 wide
  // the columns start at 8, 35 and 62.
  const int mode = m_iLabelPos >= 0 && m_iLabelPos <= 8 ? m_iLabelPos : 4;
  int x = xs[mode % 3];
  int y = ys[mode / 3];
  // Only the pressed state moves its text, by one pixel each way.
  if (image == kStatePressed) {
    --x;
    --y;
  }
  m_pTextManager->DrawTextInRect(m_arStateImages[static_cast<std::size_t>(image)].get(), style, m_strLabel, x, y,
                                 x + lw, y + lh, m_iLabelFormat, nullptr);
}

void TButtonPush::ShowState(int state, BOOL force) {
  if (!m_pArt || (state == m_iState && !force) || state >= m_iStateCount || state < 0) return;
  if (!GetSurface()) return;
  // The copy below is masked, so the background is redrawn first; otherwise the previous state
  // would show through the transparent pixels.
  DrawBackground(nullptr);
  if (TBackDrop* image = GetStateImage(state)) GetSurface()->Blit(0, 0, image, &m_stClientRect, &m_stKeyBlit);
  m_iState = state;
  if (m_hWnd) Invalidate(FALSE);
}

void TButtonPush::SetText(const std::wstring& text) {
  if (text == m_strLabel) return;
  m_strLabel = text;
  BuildStateImages();
  if (m_hWnd) Invalidate(FALSE);
}

void TButtonPush::SetLabelPos(int mode) {
  if (mode == m_iLabelPos) return;
  m_iLabelPos = mode;
  BuildStateImages();
}

void TButtonPush::Resize(int width, int height, int flags) {
  TToy::Resize(width, height, flags);
  if (!m_pArt) return;
  m_stClientRect = RECT{0, 0, width, height};
  BuildStateImages();
}

// m_bLaidOut is set at the end of CreateCommon, so size messages that arrive during creation do
// not draw a half-built button.
void TButtonPush::OnSizeRefresh() {
  if (m_bLaidOut) ShowState(m_iState, TRUE);
}

void TButtonPush::Fire() {
  SendClick();
  m_bFired = 0;
}

// Posted, not sent, so the parent handles the notice later from its queue and not inside the mouse
// handler.
void TButtonPush::PostToParent(UINT msg) {
  if (m_pParentWnd) m_pParentWnd->PostMessage(msg, static_cast<WPARAM>(m_nCommand), static_cast<LPARAM>(m_nParam));
}

void TButtonPush::OnLButtonDown(UINT flags, POINT pt) {
  // Focus is taken before the base class handles the press, so a state shown by OnSetFocus comes
  // before any the press brings.
  if (m_bEnabled && plat::PtInRect(&m_stClientRect, pt)) SetFocus();
  TToy::OnLButtonDown(flags, pt);
}

void TButtonPush::OnPress(int, int, UINT) {
  // Hover must have been set by OnTrack or OnMouseEnter first. m_iFocused is set here as well, so
  // that dragging out shows the focused image.
  if (!m_bHover) return;
  m_bPressed = 1;
  ShowState(kStatePressed, FALSE);
  m_iFocused = 1;
}

void TButtonPush::OnRelease(int, int, UINT) {
  // Releasing over the button clicks; releasing after dragging off only ends the press. Clearing
  // m_bHover means the pointer has to be tracked over the button again before OnPress accepts
  // another press.
  if (m_bHover) {
    ShowState(kStateFocused, FALSE);
    Fire();
    LoseCapture();
    m_bPressed = 0;
    m_bHover = 0;
    Invalidate(FALSE);
  } else {
    LoseCapture();
    m_bPressed = 0;
  }
}

void TButtonPush::OnTrack(int x, int y) {
  if (!m_bEnabled) {
    plat::SetCursor(m_hArrowCursor);
    LoseCapture();
    m_bPressed = 0;
    m_iFocused = 0;
    return;
  }
  // The first move over the button takes the capture, so later moves outside it still arrive here
  // and leaving can be noticed.
  if (!m_bCaptured) {
    plat::SetCapture(m_hWnd);
    m_bCaptured = 1;
    OnMouseEnter(x, y);
    return;
  }
  POINT pt{x, y};
  // The point arrives relative to this window, while m_rcWindow is compared in the parent's
  // coordinates.
  plat::MapWindowPoints(m_hWnd, SafeHwnd(m_pParentWnd), &pt, 1);
  if (plat::PtInRect(&m_rcWindow, pt)) {
    if (m_bHover) return;
    m_bHover = 1;
    // Reached when a drag comes back over the button: a held press looks pressed again, and
    // otherwise focus decides between the two hover images.
    ShowState(m_bPressed ? kStatePressed : m_iFocused ? kStateFocusedHover : kStateHover, FALSE);
    return;
  }
  // During a press the capture is kept, so the release is still received and the pointer can
  // return.
  if (!m_bPressed) LoseCapture();
  OnMouseLeave(x, y);
}

void TButtonPush::OnMouseEnter(int, int) {
  m_bHover = 1;
  ShowState(m_bPressed ? kStatePressed : m_iFocused ? kStateFocusedHover : kStateHover, FALSE);
  if (m_bHandCursor && m_bEnabled) plat::SetCursor(m_hHandCursor);
  PostToParent(WM_PUSH_HOVER_ENTERED);
}

// m_bPressed is left set, so the button looks released while the pointer is away but the press is
// not over.
void TButtonPush::OnMouseLeave(int, int) {
  m_bHover = 0;
  ShowState(m_iFocused ? kStateFocused : kStateNormal, FALSE);
  if (m_bHandCursor) plat::SetCursor(m_hArrowCursor);
  PostToParent(WM_PUSH_HOVER_LEFT);
}

void TButtonPush::OnSetFocus(HWND) {
  m_iFocused = 1;
  // Pressed needs both flags: a press dragged off the button shows the plain focused image.
  ShowState(m_bHover && m_bPressed ? kStatePressed : m_bHover ? kStateFocusedHover : kStateFocused, FALSE);
}

void TButtonPush::OnKillFocus(HWND) {
  m_iFocused = 0;
  if (m_bEnabled) {
    ShowState(m_bHover ? kStateHover : kStateNormal, FALSE);
  } else {
    ShowState(kStateDisabled, FALSE);
  }
}

void TButtonPush::OnKeyDown(UINT vk, UINT, UINT) {
  // Key repeat asks for the same state again, which ShowState ignores. m_bPressed stays untouched,
  // so the keyboard does not disturb mouse tracking.
  if (m_bEnabled && vk == VK_RETURN) ShowState(kStatePressed, FALSE);
}

void TButtonPush::OnKeyUp(UINT vk, UINT, UINT) {
  if (!m_bEnabled || vk != VK_RETURN) return;
  // The click is sent on release, so a held key gives one click however often it repeats. The
  // state is back to focused before Fire runs.
  ShowState(kStateFocused, FALSE);
  Fire();
}
