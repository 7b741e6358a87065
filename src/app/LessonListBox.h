// The lesson lists' level heading rows (kind 1, no item data), appended to a lesson list.
#pragma once

class CDATAGLessonType;
class TOwnerDrawListBox;

class LessonListBox {
 public:
  explicit LessonListBox(TOwnerDrawListBox* list) : m_pList(list) {}
  // Appends the level's heading row; the result of setting its item data.
  int AddLevelHeading(const CDATAGLessonType& level);

 private:
  TOwnerDrawListBox* m_pList;
};
