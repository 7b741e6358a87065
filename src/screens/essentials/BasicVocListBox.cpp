/*
 * Lets the base class handle the notification first, then posts the selection change, so the
 * screen reacts after the list has finished.
 */
#include "screens/essentials/BasicVocListBox.h"

#include "platform/controls/ListBoxMessages.h"

BOOL CBasicVocListBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const BOOL handled = TOwnerDrawListBox::OnChildNotify(msg, wParam, lParam, result);
  if (msg == WM_COMMAND && HIWORD(wParam) == plat::LBN_SELCHANGE) {
    if (plat::CWnd* parent = GetParent()) parent->PostMessage(WM_BASICVOC_WORD_SELECTED);
    return TRUE;
  }
  return handled;
}
