/*
 * Shows four pictures, follows the mouse over them and reports one answer per round. The owner
 * creates the window, adds four pictures and then calls SetCorrect, which opens the round. One
 * slot index links the pictures, their rectangles, the hover and the right answer. Mouse moves set
 * the hovered slot, the button's release takes that slot as the answer, and the reveal locks the
 * window until SetCorrect is called again. Frames are drawn at once on a change and again by
 * OnPaint from the same state.
 */
#include "exercises/CListenClick.h"

#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "framework/drawing/FramePalette.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringTable.h"
#include "platform/draw/Gdi.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "resources/AnimationFrame.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

using plat::CWnd;
IMPLEMENT_DYNCREATE(CListenClick, CWnd)

namespace {

constexpr UINT kGlobalClass = 0x4000;  // CS_GLOBALCLASS
constexpr UINT kBackgroundPalette = 0x0200;  // DDF_BACKGROUNDPAL
constexpr int kStringDrawDibFailed = 161;

}  // namespace

CListenClick::CListenClick() {
  m_hDrawDib = plat::DrawDibOpen();
  if (m_hDrawDib) return;
  std::wstring text;
  plat::LoadString(kStringDrawDibFailed, text);
  plat::MessageBox(nullptr, text, nullptr, MB_OK);
}

// The DrawDib handle is closed last because OnPaint draws with it for as long as the window
// exists.
CListenClick::~CListenClick() {
  ClearPictures();
  if (m_hWnd) DestroyWindow();
  if (m_hDrawDib) plat::DrawDibClose(m_hDrawDib);
}

// For a 302 by 302 window, a and b are 142, so the slots start at 2 and 157 and end at 144 and
// 299. The margin of 2 leaves room for the frame around the outer edges.
std::array<RECT, 4> CListenClick::SlotRects(int width, int height) {
  const int a = (width - 17) / 2;
  const int b = (height - 17) / 2;
  return {RECT{2, 2, 2 + a, 2 + b}, RECT{a + 15, 2, 2 * a + 15, 2 + b}, RECT{2, b + 15, 2 + a, 2 * b + 15},
          RECT{a + 15, b + 15, 2 * a + 15, 2 * b + 15}};
}

BOOL CListenClick::Create(plat::CWnd* parent, int left, int top, int right, int bottom, int id) {
  m_iControlId = id;
  m_arrSlots = SlotRects(right - left, bottom - top);
  return CreateEx(WS_EX_CONTROLPARENT, plat::AfxRegisterWndClass(kGlobalClass), L"ORVButton", WS_CHILD | WS_VISIBLE,
                  RECT{left, top, right, bottom}, parent, 0);
}

// The order of adding decides the slot. A picture that is kept holds its resource until
// ClearPictures releases it; one that fails to load is released here.
void CListenClick::AddPicture(const std::wstring& name) {
  TResourceManager* resources = GetResourceManager();
  TResource* resource = resources ? resources->GetResource(1, name, FALSE, 1) : nullptr;
  auto* picture = dynamic_cast<TResourceAnimation*>(resource);
  if (!picture || !picture->Load(1, 1, 1)) {
    if (resource) resources->ReleaseResource(resource);
    plat::MessageBox(nullptr, GetAppString(L"Exercise_Error_No_Load_Art") + name, nullptr, MB_OK);
    return;
  }
  m_arrPictures.push_back(picture);
  if (m_arrPictures.size() == 4 && m_hWnd) Invalidate(FALSE);
}

void CListenClick::ClearPictures() {
  TResourceManager* resources = GetResourceManager();
  for (TResourceAnimation* picture : m_arrPictures)
    if (resources) resources->ReleaseResource(picture);
  m_arrPictures.clear();
  if (m_hWnd) Invalidate(FALSE);
}

// With the hover cleared, a click counts only after the mouse has moved onto a slot again.
void CListenClick::SetCorrect(int slot) {
  m_iCorrect = slot;
  m_bRevealed = false;
  m_iHover = -1;
  m_bCaptured = false;
}

void CListenClick::Resize(int left, int top, int right, int bottom) {
  m_arrSlots = SlotRects(right - left, bottom - top);
  if (m_hWnd) {
    MoveWindow(left, top, right - left, bottom - top, TRUE);
    Invalidate(FALSE);
  }
}

BOOL CListenClick::PreTranslateMessage(plat::MSG* msg) {
  if (msg->message == WM_KEYDOWN) return TRUE;  // keys never reach the pictures
  return plat::CWnd::PreTranslateMessage(msg);
}

int CListenClick::SlotAt(POINT pt) const {
  for (int slot = 0; slot < 4; ++slot) {
    const RECT& rc = m_arrSlots[static_cast<std::size_t>(slot)];
    if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom) return slot;
  }
  return -1;  // the gaps belong to no slot
}

void CListenClick::OnMouseMove(UINT, POINT pt) {
  if (m_bRevealed || m_arrPictures.size() != 4) return;
  RECT client;
  GetClientRect(&client);
  const bool inside = pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom;
  int slot = -1;
  if (inside) {
    // Capture keeps the mouse messages coming once the pointer has left the window, so the hover
    // frame can be taken away.
    if (!m_bCaptured) {
      SetCapture();
      m_bCaptured = true;
    }
    slot = SlotAt(pt);
  } else {
    if (m_bCaptured) plat::ReleaseCapture();
    m_bCaptured = false;
    if (m_iHover < 0) return;
  }
  if (slot == m_iHover) return;
  HDC dc = GetDC();
  // The old frame is painted over in the background colour. DrawFrame ignores slot -1, so moving
  // into or out of a gap needs no special case.
  DrawFrame(dc, m_iHover, m_crBack);
  DrawFrame(dc, slot, kHoverColor);
  ReleaseDC(dc);
  m_iHover = slot;
}

// The answer is the slot last framed by OnMouseMove, not the point of the click.
void CListenClick::OnLButtonUp(UINT, POINT) {
  if (m_bRevealed || m_iHover < 0) return;
  if (m_bCaptured) plat::ReleaseCapture();
  m_bCaptured = false;
  const bool right = m_iHover == m_iCorrect;
  HDC dc = GetDC();
  Reveal(dc);
  ReleaseDC(dc);
  // Posted, not sent, so this method has finished before the parent reacts and perhaps loads the
  // next pictures into this window.
  if (plat::CWnd* parent = GetParent()) parent->PostMessage(kChosen, right ? 1 : 0, 0);
}

void CListenClick::Reveal(HDC dc) {
  // The flag must be set first, as DrawFrames picks its colours by it.
  m_bRevealed = true;
  DrawFrames(dc);
}

void CListenClick::DrawFrames(HDC dc) const {
  if (m_bRevealed) {
    for (int slot = 0; slot < 4; ++slot) DrawFrame(dc, slot, slot == m_iCorrect ? kCorrectColor : kWrongColor);
  } else {
    DrawFrame(dc, m_iHover, kHoverColor);
  }
}

void CListenClick::DrawFrame(HDC dc, int slot, COLORREF colour) const {
  if (slot < 0 || slot > 3 || !dc) return;
  const RECT& rc = m_arrSlots[static_cast<std::size_t>(slot)];
  const int w = kFrameWidth;
  // The strips lie wholly outside the slot, so drawing or erasing a frame leaves the picture
  // intact. A slot of 2 to 144 both ways gets a top strip from (0, 0) to (146, 2).
  const RECT strips[4] = {{rc.left - w, rc.top - w, rc.right + w, rc.top},
                          {rc.left - w, rc.bottom, rc.right + w, rc.bottom + w},
                          {rc.left - w, rc.top, rc.left, rc.bottom},
                          {rc.right, rc.top, rc.right + w, rc.bottom}};
  for (const RECT& strip : strips) plat::FillSolidRect(dc, &strip, colour);
}

void CListenClick::OnPaint() {
  plat::PAINTSTRUCT ps;
  HDC dc = plat::BeginPaint(m_hWnd, &ps);
  plat::CPalette* palette = GetFramePalette();
  const HPALETTE old = palette ? plat::SelectPalette(dc, *palette, TRUE) : nullptr;
  if (palette) plat::RealizePalette(dc);
  RECT client;
  GetClientRect(&client);
  plat::FillSolidRect(dc, &client, m_crBack);
  if (m_arrPictures.size() == 4 && m_hDrawDib) {
    for (std::size_t slot = 0; slot < 4; ++slot) {
      std::vector<AnimationFrame>* frames = m_arrPictures[slot]->GetFrames();
      // A picture without a usable first frame leaves its slot in the background colour.
      if (!frames || frames->empty() || !(*frames)[0].Header()) continue;
      AnimationFrame& frame = (*frames)[0];
      const RECT& rc = m_arrSlots[slot];
      if (plat::CPalette* own = m_arrPictures[slot]->GetPalette()) plat::DrawDibSetPalette(m_hDrawDib, *own);
      plat::DrawDibRealize(m_hDrawDib, dc, TRUE);
      plat::DrawDibDraw(m_hDrawDib, dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, frame.Header(),
                        frame.m_bits.data(), 0, 0, -1, -1, kBackgroundPalette);
    }
  }
  // Frames come last because the background fill above has wiped them.
  DrawFrames(dc);
  if (old) plat::SelectPalette(dc, old, TRUE);
  plat::EndPaint(m_hWnd, &ps);
}
