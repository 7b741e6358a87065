/*
 * Creates a plain child window and, on each paint, renders a picture that its creator owns and
 * must keep alive as long as the window.
 */
#include "screens/home/media/PictureWnd.h"

#include "platform/draw/CDC.h"
#include "platform/draw/Gdi.h"
#include "platform/window/PaintApi.h"

BOOL CPictureWnd::Create(const RECT& rc, plat::CWnd* parent, UINT id) {
  return CreateEx(0, plat::AfxRegisterWndClass(0), L"", WS_CHILD, rc, parent, id);
}

void CPictureWnd::OnPaint() {
  plat::PAINTSTRUCT ps;
  HDC hdc = plat::BeginPaint(m_hWnd, &ps);
  RECT rc{};
  GetClientRect(&rc);
  if (m_bHasPicture) {
    plat::CDC dc;
    dc.Attach(hdc);
    m_picture.Render(&dc, rc, nullptr);
    // Detached because the device context belongs to BeginPaint and EndPaint, not to the local
    // wrapper.
    dc.Detach();
  }
  plat::EndPaint(m_hWnd, &ps);
}
