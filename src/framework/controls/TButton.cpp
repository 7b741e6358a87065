/*
 * Runs a push button from its placement to the click. CreateFromDialogItem is an optional first
 * step that gathers the rectangle, shape and help id; Create then makes the window, and BuildShape
 * derives two regions from the shape type. The window region bounds the window, the label, the
 * border and the click test, while the hit region clips the picture. The mouse handlers take the
 * capture while the cursor is over the button, and m_iCaptured, cleared when the capture is lost,
 * decides whether a release counts as a click.
 */
#include "framework/controls/TButton.h"

#include "framework/controls/AnimationCursor.h"
#include "framework/controls/ButtonShapeString.h"
#include "platform/controls/WindowContextHelp.h"
#include "platform/core/StringTable.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/draw/TextApi.h"
#include "platform/draw/DrawDib.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "resources/TResourceAnimation.h"

using plat::CWnd;
IMPLEMENT_DYNCREATE(TButton, CAnimation)

namespace {

constexpr UINT kClassStyles = 0x4000 | 0x2000 | 0x0080;  // CS_GLOBALCLASS, CS_BYTEALIGNWINDOW, CS_PARENTDC

UINT AlignFormat(int align) {
  // The index is the align value, in rows of left, centre and right: 4 is centred both ways, 8 is
  // bottom right. Values outside the table fall back to left. The vertical flags work only
  // together with DT_SINGLELINE.
  static constexpr UINT kFormats[] = {plat::DT_LEFT,
                                      plat::DT_CENTER,
                                      plat::DT_RIGHT,
                                      plat::DT_VCENTER,
                                      plat::DT_CENTER | plat::DT_VCENTER,
                                      plat::DT_RIGHT | plat::DT_VCENTER,
                                      plat::DT_BOTTOM,
                                      plat::DT_BOTTOM | plat::DT_CENTER,
                                      plat::DT_BOTTOM | plat::DT_RIGHT};
  return plat::DT_SINGLELINE | (align >= 1 && align <= 8 ? kFormats[align] : plat::DT_LEFT);
}

// The window rectangle of a child in its parent's client coordinates.
RECT ChildRect(HWND child, HWND parent) {
  RECT rc{};
  plat::GetWindowRect(child, &rc);
  POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
  plat::MapWindowPoints(nullptr, parent, corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// The region calls below write into a region that must already exist, so an empty one serves as
// their target.
std::unique_ptr<plat::CRgn> EmptyRegion() {
  auto rgn = std::make_unique<plat::CRgn>();
  rgn->CreateRectRgn(0, 0, 0, 0);
  return rgn;
}

}  // namespace

TButton::TButton(int useTimer) : CAnimation(useTimer, kDrawDib) { m_iCursorId = kHandCursor; }

// The window is destroyed while this class's handlers and members still exist.
TButton::~TButton() { DestroyWindow(); }

int TButton::CreateFromDialogItem(plat::CWnd* parent, const std::wstring& animation, int itemId, const RECT* rc) {
  LoadAnimation(animation, 0, 0);
  m_iControlId = itemId;
  m_pParent = parent;
  const HWND placeholder = parent ? plat::GetDlgItem(parent->GetSafeHwnd(), itemId) : nullptr;
  // The help id is read now because the placeholder is destroyed at the end; Create passes it on
  // to the new window.
  if (placeholder) m_iHelpId = plat::GetWindowContextHelpId(placeholder);
  std::wstring text;
  const bool found = plat::LoadString(static_cast<UINT>(itemId), text);
  // The first source that exists wins: the given rectangle, the string resource with the control's
  // id, the placeholder's place, and last an empty rectangle.
  if (rc) {
    m_pStoredRect = std::make_unique<RECT>(*rc);
  } else if (found) {
    const ButtonShape shape = ParseButtonShape(text);
    RECT stored = shape.rect;
    // A missing right or bottom edge makes the rectangle empty but keeps its corner: {20, 30, 0,
    // 0} becomes {20, 30, 20, 30}. If Create gets no rectangle and does not stretch, a first frame
    // of 80 by 25 then makes it {20, 30, 100, 55}.
    if (stored.right == 0 || stored.bottom == 0) stored = RECT{stored.left, stored.top, stored.left, stored.top};
    m_pStoredRect = std::make_unique<RECT>(stored);
    // Polygon points take precedence over an ellipse when the string holds both.
    if (!shape.points.empty()) {
      m_pPoints = shape.points;
    } else if (shape.hasEllipse) {
      m_stEllipseRect = shape.ellipse;
    }
  } else if (placeholder) {
    m_pStoredRect = std::make_unique<RECT>(ChildRect(placeholder, parent->GetSafeHwnd()));
  } else {
    m_pStoredRect = std::make_unique<RECT>();
  }
  if (placeholder) plat::DestroyWindow(placeholder);
  return 1;
}

BOOL TButton::Create(int shapeType, plat::CWnd* parent, const RECT* rc, int id, int frame, COLORREF key) {
  m_iCreated = 1;
  if (parent) m_pParent = parent;
  RECT place{};
  // A stored rectangle beats the one passed in, which counts only without a stored one and without
  // a position sequence.
  if (m_pStoredRect) {
    place = *m_pStoredRect;
  } else if (m_iPosFromSequence != 1 && rc) {
    place = *rc;
  }
  // Without a given rectangle the size normally comes from the first frame; a picture that is
  // stretched keeps its place as it is, unless a sequence sets the position.
  if (!rc && (m_iStretchDib == 0 || m_iPosFromSequence == 1)) {
    POINT corner{place.left, place.top};
    if (m_iPosFromSequence == 1) {
      corner = POINT{0, 0};
      AnimationSequence* seq = m_pAnimation ? m_pAnimation->FindSequence(m_strSequence) : nullptr;
      // The corner is read from the second frame entry of the sequence, so a sequence with fewer
      // than two entries leaves it at 0, 0.
      if (seq && seq->m_frames.size() > 1) corner = POINT{seq->m_frames[1].m_anValues[1], seq->m_frames[1].m_anValues[2]};
    }
    SIZE size{0, 0};
    // The shapes from kHitFrameOutline up keep a stored size that is not empty, since their window
    // stays a full rectangle and only the picture's region is shaped.
    if (shapeType >= kHitFrameOutline && m_pStoredRect && !plat::IsRectEmpty(m_pStoredRect.get())) {
      size = SIZE{m_pStoredRect->right - m_pStoredRect->left, m_pStoredRect->bottom - m_pStoredRect->top};
    } else if (const AnimationFrame* first = FrameAt(0)) {
      size = SIZE{first->m_nWidth, first->m_nHeight};
    }
    place = RECT{corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
  }
  if (id != 0) m_iControlId = id;
  const wchar_t* cls = plat::AfxRegisterWndClass(kClassStyles, LoadControlCursor(m_iCursorId), nullptr, nullptr);
  // OnPaint leaves the parts outside the hit region unpainted for these two shapes; the
  // transparent style lets siblings beneath paint first, so they show there.
  const DWORD exStyle = WS_EX_CONTROLPARENT | (shapeType == kHitPolygon || shapeType == kHitEllipse ? WS_EX_TRANSPARENT : 0);
  const BOOL ok = CreateEx(exStyle, cls, L"ORVButton", WS_CHILD | WS_VISIBLE, place, m_pParent,
                           static_cast<UINT>(m_iControlId));
  if (ok) {
    // BuildShape reads the client area, so it can run only once the window exists.
    if (!m_pStoredRect) m_pStoredRect = std::make_unique<RECT>(place);
    plat::SetWindowContextHelpId(m_hWnd, m_iHelpId);
    m_iShapeType = shapeType;
    BuildShape(shapeType, frame, key);
  }
  SetFrame(m_iState);
  return ok;
}

// Types 1 to 3 shape the window itself, and the hit region is then a copy of the window's region.
// Types 4 to 6 leave the window rectangular and shape only the hit region, so the click test,
// which reads m_pWindowRegion, still accepts the whole rectangle.
void TButton::BuildShape(int shapeType, int frame, COLORREF key) {
  RECT client;
  GetClientRect(&client);
  if (!m_pWindowRegion) m_pWindowRegion = EmptyRegion();
  switch (shapeType) {
    case kEllipse:
      m_pWindowRegion = std::make_unique<plat::CRgn>();
      m_pWindowRegion->CreateEllipticRgn(client.left, client.top, client.right, client.bottom);
      break;
    case kFrameOutline:
      plat::SetRectRgn(*m_pWindowRegion, client.left, client.top, client.right, client.bottom);
      BuildRegion(frame, key, 1);
      GetClientRect(&client);
      break;
    case kPolygon:
      if (auto polygon = PolygonRegion(m_pPoints.data(), static_cast<int>(m_pPoints.size()))) {
        m_pWindowRegion = std::move(polygon);
      } else {
        // Points that give no polygon leave the button rectangular.
        plat::SetRectRgn(*m_pWindowRegion, client.left, client.top, client.right, client.bottom);
      }
      break;
    default: plat::SetRectRgn(*m_pWindowRegion, client.left, client.top, client.right, client.bottom); break;
  }
  m_rgnWindow.DeleteObject();
  m_rgnWindow.CreateRectRgn(0, 0, 0, 0);
  m_rgnWindow.CombineRgn(m_pWindowRegion.get(), nullptr, plat::RGN_COPY);
  // After SetWindowRgn the system owns the handle, so it gets a copy of its own that must not be
  // used or deleted here.
  HRGN given = plat::CreateRectRgn(0, 0, 0, 0);
  plat::CombineRgn(given, m_rgnWindow, nullptr, plat::RGN_COPY);
  plat::SetWindowRgn(m_hWnd, given, TRUE);

  m_pHitRegion = std::make_unique<plat::CRgn>();
  // This one-pixel region stays when a hit shape cannot be built, for example when the ellipse
  // rectangle is empty.
  m_pHitRegion->CreateRectRgn(0, 0, 1, 1);
  plat::CRgn current;
  current.CreateRectRgn(0, 0, 0, 0);
  plat::GetWindowRgn(m_hWnd, current);
  switch (shapeType) {
    case kHitFrameOutline:
      if (auto built = BuildFrameRegion(frame, key, 0)) m_pHitRegion = std::move(built);
      break;
    case kHitPolygon:
      if (auto polygon = PolygonRegion(m_pPoints.data(), static_cast<int>(m_pPoints.size()))) {
        m_pHitRegion = std::move(polygon);
      }
      break;
    case kHitEllipse:
      if (!plat::IsRectEmpty(&m_stEllipseRect)) {
        m_pHitRegion = std::make_unique<plat::CRgn>();
        m_pHitRegion->CreateEllipticRgn(m_stEllipseRect.left, m_stEllipseRect.top, m_stEllipseRect.right,
                                        m_stEllipseRect.bottom);
      }
      break;
    default: m_pHitRegion->CombineRgn(&current, nullptr, plat::RGN_COPY); break;
  }
  // DrawBackground fits the frame into this box, so it has to follow every change of the hit
  // region.
  plat::GetRgnBox(*m_pHitRegion, &m_stRegionBox);
}

void TButton::Enable(int enable) {
  if (enable == m_iEnabled) return;
  EnableWindow(enable != 0);
  // The state is also the frame number: 0 when enabled with 1, 3 when disabled with 0. Create
  // shows the same m_iState once the window is made.
  m_iState = enable == 1 ? 0 : 3;
  m_iEnabled = enable;
  SetFrame(m_iState);
}

void TButton::DrawFrameIn(plat::CDC* dc, const RECT& rc, int frame) {
  // The draw call gets a pointer to a copy, so m_iStretchDib itself cannot be changed by it.
  int stretch = m_iStretchDib;
  DrawDibFrame(dc, Clamp(frame), &rc, &stretch);
}

void TButton::DrawBackground(plat::CDC* dc) { DrawFrameIn(dc, m_stRegionBox, m_iCurrentFrame); }

void TButton::DrawLabel(plat::CDC* dc, const RECT& rc) {
  if (m_strLabel.empty()) return;
  dc->SetTextColor(m_iTextColor);
  plat::SetBkMode(*dc, plat::TRANSPARENT);
  const HGDIOBJ old = m_pLabelFont ? dc->SelectObject(m_pLabelFont.get()) : nullptr;
  RECT box = rc;
  plat::DrawTextW(*dc, m_strLabel.c_str(), static_cast<int>(m_strLabel.size()), &box, AlignFormat(m_iTextAlign));
  if (old) dc->SelectObject(old);
}

void TButton::OnPaint() {
  plat::PAINTSTRUCT ps;
  plat::CDC dc;
  dc.Attach(plat::BeginPaint(m_hWnd, &ps));
  const int saved = dc.SaveDC();
  // This clip holds for the picture only; RestoreDC lifts it again so that the label and border
  // can use the window region, which may be larger.
  if (m_pHitRegion) plat::ExtSelectClipRgn(dc, *m_pHitRegion, plat::RGN_AND);
  // With no animation or with frame -1, the region is filled with the back colour instead.
  if (m_pAnimation && m_iCurrentFrame != -1) {
    DrawBackground(&dc);
  } else {
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_iBackColor);
  }
  dc.RestoreDC(saved);
  if (m_pWindowRegion) {
    const int labelSaved = dc.SaveDC();
    plat::ExtSelectClipRgn(dc, *m_pWindowRegion, plat::RGN_AND);
    RECT box{};
    plat::GetRgnBox(*m_pWindowRegion, &box);
    DrawLabel(&dc, box);
    dc.RestoreDC(labelSaved);
    if (m_iDrawBorder) {
      HBRUSH brush = plat::CreateSolidBrush(m_iBorderColor);
      plat::FrameRgn(dc, *m_pWindowRegion, brush, 1, 1);
      plat::DeleteObject(brush);
    }
  }
  plat::EndPaint(m_hWnd, &ps);
}

bool TButton::InWindowRegion(POINT pt) const {
  // Until BuildShape has run there is no region, and the client rectangle is tested instead.
  if (m_pWindowRegion) return m_pWindowRegion->PtInRegion(pt.x, pt.y) != 0;
  RECT rc;
  GetClientRect(&rc);
  return plat::PtInRect(&rc, pt) != 0;
}

bool TButton::IsUnderCursor(POINT clientPt) const {
  POINT screen = clientPt;
  ClientToScreen(&screen);
  // A window lying over the button at that point makes this false, even inside the button's
  // rectangle.
  return plat::WindowFromPoint(screen) == m_hWnd;
}

void TButton::Notify(UINT msg) {
  // SendMessage waits for the parent, so its handler has finished before the mouse handler that
  // called Notify returns.
  if (m_pParent) m_pParent->SendMessage(msg, static_cast<WPARAM>(m_iControlId), reinterpret_cast<LPARAM>(this));
}

void TButton::OnLButtonDown(UINT, POINT) {
  if (!m_iEnabled) return;
  m_iButtonDown = 1;
  // The capture is usually held already, because OnMouseMove takes it on hover; this covers a
  // press that comes without a move before it.
  if (plat::GetCapture() != m_hWnd) {
    SetCapture();
    m_iCaptured = 1;
  }
  Notify(WM_BUTTON_PRESSED);
}

void TButton::OnLButtonUp(UINT, POINT pt) {
  if (!m_iEnabled) return;
  m_iButtonDown = 0;
  // A release outside gives up the capture and sends no click. A release inside keeps it, as the
  // cursor is still over the button.
  if (!InWindowRegion(pt)) {
    if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
    m_iCaptured = 0;
  } else if (m_iCaptured == 1) {
    Notify(WM_BUTTON_CLICKED);
  }
}

void TButton::OnMouseMove(UINT flags, POINT pt) {
  if (!m_iEnabled) return;
  if (IsUnderCursor(pt)) {
    // Capturing on hover brings later moves here even from outside, which is how leaving is
    // noticed. During a press a lost capture is not taken again, so that press cannot become a
    // click.
    if (plat::GetCapture() != m_hWnd && !m_iButtonDown) {
      SetCapture();
      m_iCaptured = 1;
    }
    m_iHover = 1;
  } else {
    m_iHover = 0;
    // With the left button held the capture is kept outside too, so the release still arrives and
    // the cursor may come back.
    if (!(flags & MK_LBUTTON)) {
      if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
      m_iCaptured = 0;
    }
  }
  Default();
}

void TButton::OnCaptureChanged(HWND newCapture) {
  // ReleaseCapture leads here as well, with a null window, and clears the mark in the same way.
  if (newCapture != m_hWnd) m_iCaptured = 0;
  Default();
}

void TButton::OnPaletteChanged(HWND changer) {
  Default();
  if (HDC dc = plat::GetDC(changer)) {
    if (m_hDrawDib) plat::DrawDibRealize(m_hDrawDib, dc, FALSE);
    plat::ReleaseDC(changer, dc);
  }
  // The repaint comes after the palette is realized, so that the frame is drawn with the new
  // colours.
  Invalidate(TRUE);
}
