/*
 * Fills a lesson list by walking a track's lessons with a visitor that turns levels into heading
 * rows and lessons into rows pointing at their records. The essentials row goes in after the walk,
 * at index 0, so it stands above the rest. While the pointer moves, the list tells its parent
 * which row lies under it. The item data of lesson rows are bare pointers, so the records must
 * outlive the rows.
 */
#include "app/LangEssentialListBox.h"

#include <string>

#include "app/CourseItems.h"
#include "app/lessons/TrackLessons.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGLessonType.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "platform/controls/ListBoxMessages.h"

namespace {

constexpr WORD kListStyle = 0xFFFF;

class RowFiller : public LessonVisitor {
 public:
  RowFiller(LangEssentialListBox& list, bool headings) : m_list(list), m_headings(headings) {}
  void OnLevel(const CDATAGLessonType& level) override {
    if (m_headings) LessonListBox(&m_list).AddLevelHeading(level);
  }
  void OnLesson(CDATAGCourseItems& lesson) override {
    const int row = m_list.AddItem(lesson.m_strTitle, kListStyle, 0, 0);
    m_list.SetItemData(row, reinterpret_cast<UINT_PTR>(&lesson));
  }

 private:
  LangEssentialListBox& m_list;
  bool m_headings;
};

// Compares the whole name, case included, and gives the first match; records of other types in the
// list are passed over.
CDATAGCourseItems* FindByExactName(const std::wstring& name) {
  InfoManager* store = GetInfoManager();
  if (!store) return nullptr;
  OwningRecordList* list = store->GetGlobalDataManager().GetObjectList(L"CourseItems");
  if (!list) return nullptr;
  for (const auto& record : list->Records()) {
    auto* item = dynamic_cast<CDATAGCourseItems*>(record.get());
    if (item && item->m_strName == name) return item;
  }
  return nullptr;
}

}  // namespace

LangEssentialListBox::LangEssentialListBox(int toolTips, int columns, int extraHeight)
    : TOwnerDrawListBox(toolTips, columns, extraHeight) {}

LangEssentialListBox::~LangEssentialListBox() = default;

void LangEssentialListBox::OnMouseMove(UINT flags, POINT pt) {
  int under = -1;
  for (int i = 0; i < GetCount() && under < 0; ++i) {
    RECT rc;
    if (GetItemRect(i, &rc) != plat::LB_ERR && pt.y > rc.top && pt.y < rc.bottom) under = i;
  }
  // Widening to INT_PTR first keeps the sign, so the parent can cast the value back to -1.
  if (plat::CWnd* parent = GetParent())
    parent->PostMessage(kRowUnderPointer, static_cast<WPARAM>(static_cast<INT_PTR>(under)), 0);
  TOwnerDrawListBox::OnMouseMove(flags, pt);
}

int FillLessonListBox(LangEssentialListBox& list, int track, BOOL headings, BOOL essentials) {
  RowFiller filler(list, headings != FALSE);
  int result = WalkTrackLessons(static_cast<std::uint32_t>(track), filler);
  if (!essentials) return result;
  // From here the result tells of the essentials row alone, whatever the walk gave.
  CDATAGCourseItems* item = FindByExactName(GetEssentialChapterId());
  if (!item) return 0;
  const int row = list.InsertItem(0, GetAppString(L"LANGUAGE_ESSENTIAL"), kListStyle, 0, 0);
  list.SetItemData(row, reinterpret_cast<UINT_PTR>(item));
  return 1;
}
