/*
 * Appends a heading row to the list and sets its item data to 0, so no record hangs on it.
 */
#include "app/LessonListBox.h"

#include "data/CDATAGLessonType.h"
#include "framework/controls/TOwnerDrawListBox.h"

namespace {

constexpr WORD kListStyle = 0xFFFF;
constexpr int kHeadingRow = 1;

}  // namespace

int LessonListBox::AddLevelHeading(const CDATAGLessonType& level) {
  const int row = m_pList->AddItem(level.m_strName, kListStyle, kHeadingRow, 0);
  return m_pList->SetItemData(row, 0);
}
