// The lesson lists' rows: level heading rows (kind 1, no item data) appended to a lesson list,
// the walk over the lessons of a track that fills such lists, and the removal of headings with
// nothing under them.
#pragma once

#include <functional>

class CDATAGCourseItems;
class CDATAGLessonType;
class TOwnerDrawListBox;

// What a walk over a track's lessons visits: each level in order, then that level's lessons of
// the track in course order.
class LessonVisitor {
 public:
  virtual ~LessonVisitor() = default;
  virtual void OnLevel(const CDATAGLessonType& level) = 0;
  virtual void OnLesson(CDATAGCourseItems& lesson) = 0;
};

// The walk for a track value (all, current, custom or a category): the number of levels walked,
// or -1 with nothing visited when the user's track names no known category.
using LessonWalk = std::function<int(int track, LessonVisitor& visitor)>;

class LessonListBox {
 public:
  explicit LessonListBox(TOwnerDrawListBox* list) : m_pList(list) {}
  // Appends the level's heading row; the result of setting its item data.
  int AddLesson(const CDATAGLessonType& level);

 private:
  TOwnerDrawListBox* m_pList;
};
