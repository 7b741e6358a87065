/*
 * Sets the arrow unless a hot-spot flag is set; TRUE ends cursor handling either way, so the
 * default cannot replace the screen's cursor.
 */
#include "screens/home/gofish/CGoFishArrowCursorWnd.h"

#include "platform/window/InputApi.h"

BOOL CGoFishArrowCursorWnd::OnSetCursor(HWND, UINT, UINT) {
  if (!m_bOverRusty && !m_bOverGoFish) plat::SetCursor(plat::LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}
