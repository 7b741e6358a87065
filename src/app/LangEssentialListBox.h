// The lesson list of the lesson home, lesson plan and completion screens: level heading rows and
// lesson rows (item data: the course item, not owned), and at the top, when asked, the
// essentials row. The row under the pointer is reported to the parent as WM_APP + 3943
// (row index, or -1 over no row).
#pragma once

#include <memory>
#include <vector>

#include "app/LessonListBox.h"
#include "framework/controls/TOwnerDrawListBox.h"

class CDATAGCourseItems;

class LangEssentialListBox : public TOwnerDrawListBox {
 public:
  static constexpr UINT kRowUnderPointer = WM_APP + 3943;

  LangEssentialListBox(int toolTips, int columns, int extraHeight);
  ~LangEssentialListBox() override;

  std::vector<std::unique_ptr<CDATAGCourseItems>>& GetExtraList() { return m_arrExtra; }

 protected:
  void OnMouseMove(UINT flags, POINT pt) override;

 private:
  std::vector<std::unique_ptr<CDATAGCourseItems>> m_arrExtra;
};

// Lists the lessons of the track (a track selector of app/lessons/TrackLessons.h) level by level,
// with level headings when asked; with the essentials flag, adds the essentials row at the top
// and gives 1 when its course item was found, else 0. Without it, the number of levels walked,
// or -1 with nothing listed for an unknown track.
int FillLessonListBox(LangEssentialListBox& list, int track, BOOL headings, BOOL essentials);
