// The row of a list box whose rectangle holds a height strictly between its top and bottom; -1
// for none. The media lists tell their owners the row under the mouse by it.
#pragma once

#include "platform/controls/ListBox.h"

inline int ListRowUnderMouse(plat::CListBox& list, int y) {
  for (int row = 0; row < list.GetCount(); ++row) {
    RECT rc{};
    if (list.GetItemRect(row, &rc) != plat::LB_ERR && rc.top < y && y < rc.bottom) return row;
  }
  return -1;
}
