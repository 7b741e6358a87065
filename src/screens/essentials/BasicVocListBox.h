// The basic words screen's word list: an owner-drawn list that tells its screen of every change
// of the selected row (WM_APP + 32).
#pragma once

#include "framework/controls/TOwnerDrawListBox.h"

inline constexpr UINT WM_BASICVOC_WORD_SELECTED = WM_APP + 32;

class CBasicVocListBox : public TOwnerDrawListBox {
 protected:
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
