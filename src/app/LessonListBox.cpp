#include "app/LessonListBox.h"

#include "data/CDATAGLessonType.h"
#include "framework/TOwnerDrawListBox.h"

namespace {

constexpr WORD kListStyle = 0xFFFF;
constexpr int kHeadingRow = 1;

}  // namespace

int LessonListBox::AddLesson(const CDATAGLessonType& level) {
  const int row = m_pList->AddItem(level.m_strName, kListStyle, kHeadingRow, 0);
  return m_pList->SetItemData(row, 0);
}

int RemoveEmptyGroupRows(TOwnerDrawListBox& list) {
  int i = 0;
  while (i < list.GetRowCount()) {
    const bool last = i + 1 >= list.GetRowCount();
    if (list.GetItemId(i) != 0 && (last || list.GetItemId(i + 1) != 0)) {
      list.DeleteItem(i);
    } else {
      ++i;
    }
  }
  return list.GetRowCount();
}
