/*
 * Turns the list's own selection-change notification into a message posted to its parent, which
 * handles it after the list is done; every other notification goes to the base class.
 */
#include "screens/lessons/vocabulary/VocabularyListBox.h"

#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

BOOL CVocabularyListBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg != WM_COMMAND || HIWORD(wParam) != plat::LBN_SELCHANGE)
    return TOwnerDrawListBox::OnChildNotify(msg, wParam, lParam, result);
  LPARAM keys = 0;
  // Up is tested first, so it wins when both arrows are held.
  if (plat::GetKeyState(VK_UP) < 0)
    keys = kUpHeld;
  else if (plat::GetKeyState(VK_DOWN) < 0)
    keys = kDownHeld;
  if (const HWND parent = plat::GetParent(m_hWnd))
    plat::PostMessageW(parent, WM_WORD_LIST_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), keys);
  *result = 0;
  return TRUE;
}
