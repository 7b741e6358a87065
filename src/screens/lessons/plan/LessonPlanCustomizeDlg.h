// The Customize dialog of the lesson plan (template 380): every lesson of the course under its
// level's heading, each with a box the learner ticks for the own track. Beginner lessons are
// always in it (no box); the lessons shown on the lesson plan screen start ticked. Saving asks
// first whether the own track is to be replaced, then records the marked lessons as the
// learner's track, writing the learner's file once, at the last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/MessageBox.h"
#include "screens/lessons/plan/PaneDialog.h"

class LangEssentialListBox;
class TOwnerDrawListBox;
class CDATAGCourseItems;

class CLessonPlanCustomizeDlg : public CPaneDialog {
 public:
  static constexpr UINT kTemplate = 380;
  static constexpr UINT kListId = 700;
  static constexpr int kSaveCommand = 0;
  static constexpr int kCancelCommand = 1;
  static constexpr int kSaved = 0;
  // A lesson row's mark (column 0): always in the track, unticked, ticked.
  static constexpr int kFixed = -1;
  static constexpr int kUnticked = 0;
  static constexpr int kTicked = 1;

  explicit CLessonPlanCustomizeDlg(plat::CWnd* parent);
  ~CLessonPlanCustomizeDlg() override;

  // The lesson list of the lesson plan screen: its lessons start ticked.
  void SetShownLessons(TOwnerDrawListBox* shown) { m_pShown = shown; }

  BOOL OnInitDialog() override;

  LangEssentialListBox* GetLessonList() const { return m_pList.get(); }
  int GetMarkedCount() const { return m_iMarked; }
  // Toggles the selected row (a heading or a fixed lesson stays as it is).
  void ToggleSelection();
  // Command 0: the replace question, then the track recorded and the dialog ended with 0.
  void Save();

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillList();
  void MarkRows();
  CDATAGCourseItems* LessonOfRow(int row) const;

  std::unique_ptr<LangEssentialListBox> m_pList;
  std::vector<std::wstring> m_arrMarkImages{L"IDB_UNCHECKED", L"IDB_CHECKED"};
  TOwnerDrawListBox* m_pShown = nullptr;
  int m_iMarked = 0;
};
