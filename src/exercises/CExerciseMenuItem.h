// One entry of an activity or exercise menu (the lesson's exercise menus, the objectives page's
// list of a chapter's activities): its title, the ids of its activity, its exercise type, its
// group and order, the two buttons a menu shows it with, and its position in the walk that made
// it. The buttons are made without windows; a menu that shows the entry creates them, and they
// go with the entry.
#pragma once

#include <string>

#include "framework/controls/TButtonText.h"
#include "framework/controls/TPushButton.h"

class CExerciseMenuItem {
 public:
  static constexpr int kHeadingType = 99;  // the exercise type of a heading entry

  CExerciseMenuItem() : m_ctrlLabel(0) {}
  CExerciseMenuItem(const CExerciseMenuItem&) = delete;
  CExerciseMenuItem& operator=(const CExerciseMenuItem&) = delete;

  std::wstring m_strTitle;
  int m_iID = 0;             // the activity's id (for the objectives page, the chapter activity id)
  int m_iSubID = 0;          // the activity group (for the objectives page, the global activity id)
  int m_iExerciseType = 0;
  int m_iGroupKind = 0;
  int m_iOrder = 0;
  TButtonText m_ctrlLabel;
  TPushButton m_ctrlButton;
  int m_iIndex = 0;          // the position of its record in the walk
};
