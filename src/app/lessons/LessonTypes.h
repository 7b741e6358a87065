// The course's lesson types, levels and tracks: lookups over the global lists LessonLevels,
// LessonCategories and AllChaptersActivities and the open chapter's activities.
//
// The five lesson type numbers are course variables, read once on first use and kept for
// the rest of the run.
#pragma once

#include <string>

class CDATAGCourseItems;
class CDATAGLessonType;

// Lesson categories of the lesson type numbers; 0 is none of them.
enum LessonCategory : int {
  kLessonNone = 0,
  kLessonEssential = 1,
  kLessonPretest = 2,
  kLessonBeginner = 3,
  kLessonIntermediate = 4,
  kLessonAdvanced = 5,
};

int GetLessonTypePretest();
int GetLessonTypeBeginner();
int GetLessonTypeIntermediate();
// Reads the lesson type variables again on their next use (a new course's variables).
void ForgetLessonTypeNumbers();

// The category of a lesson type number; where two variables hold the same number the
// order intermediate, advanced, beginner, essential, pretest decides.
int GetLessonCategory(int lessonType);
// The category of the item's lesson type; 0 for none.
int GetCourseItemCategory(const CDATAGCourseItems* item);
// The category of the lesson found by FindCourseItemByName; 0 when there is none.
int GetLessonCategoryByName(const std::wstring& name);
// The ID of the first level named exactly so; 0 when none.
int GetLessonLevelId(const std::wstring& name);
// The first level with that ID; null when none.
CDATAGLessonType* FindLessonLevel(int id);
// The largest course item ID as an unsigned number; 0 without items.
unsigned GetMaxCourseItemId();
// The open chapter's first activity of that type (and implementation, when not 0); 99 for
// a grammar activity the chapter has only as grammar actions; 0 when none.
int FindChapterActivityId(int activityType, int implementationId);
// 1 when the chapter (its number text, any case) has an activity of that type (and
// implementation, when not 0) in AllChaptersActivities; else 0.
int HasChapterActivity(const std::wstring& chapter, int activityType, int implementationId);
