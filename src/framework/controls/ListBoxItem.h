// One row of an owner-drawn list: its kind (0 ordinary, 1 heading, other values heading colours),
// the owner's data word, one icon index per icon column (-1 for none), the text and the row's
// text-style number (0xFFFF: the list's style for the row).
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

struct ListBoxItem {
  int m_iKind = 0;
  DWORD m_dwData = 0;
  std::vector<int> m_aValues;
  std::wstring m_strText;
  WORD m_wStyle = 0xFFFF;
};
