// The vocabulary screen's word list: the framework's owner-drawn list whose selection change is
// posted to its screen as WM_APP + 32, with the list window and which arrow key is held (1 Up,
// 2 Down, 0 neither), so that the screen can step over a heading row in the key's direction.
#pragma once

#include "framework/controls/TOwnerDrawListBox.h"

inline constexpr UINT WM_WORD_LIST_CHANGED = WM_APP + 32;

class CVocabularyListBox : public TOwnerDrawListBox {
 public:
  static constexpr LPARAM kUpHeld = 1;
  static constexpr LPARAM kDownHeld = 2;

  CVocabularyListBox() : TOwnerDrawListBox(0, 0, 0) {}

 protected:
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
