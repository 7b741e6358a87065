// The dictionary's search field: a framework edit field whose Enter asks its parent for the next
// match, posting WM_APP + 11 with the field's control id.
#pragma once

#include "framework/controls/TEdit.h"

class CDictionarySearchEdit : public TEdit {
 public:
  static constexpr UINT kFindNext = WM_APP + 11;

  CDictionarySearchEdit(COLORREF textColour, COLORREF backColour) : TEdit(0, textColour, backColour, nullptr) {}

  void OnEnter() override;
};
