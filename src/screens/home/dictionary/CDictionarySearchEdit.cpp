/*
 * Turns Enter into a queued message, so key handling ends before the parent reacts; without a
 * parent nothing happens.
 */
#include "screens/home/dictionary/CDictionarySearchEdit.h"

#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

void CDictionarySearchEdit::OnEnter() {
  if (const HWND parent = plat::GetParent(m_hWnd))
    plat::PostMessageW(parent, kFindNext, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}
