// The lessons of a track, walked level by level: the one walk behind the lesson lists, the
// user's track and the next lesson.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CDATAGCourseItems;
class CDATAGLessonType;

// Track selectors: a LessonCategories ID, or one of these.
constexpr std::uint32_t kTrackUnknown = 0x10000;   // the user's track names no known category
constexpr std::uint32_t kTrackComplete = 0x20000;  // the complete curriculum
constexpr std::uint32_t kTrackCurrent = 0x40000;   // the user's current track
constexpr std::uint32_t kTrackCustom = 0x80000;    // the user's own track (the Track map's keys)

// The records stay in their lists; the list only points at them.
using TrackLessonList = std::vector<CDATAGCourseItems*>;

// What the walk over a track's lessons visits: each level in order, then that level's lessons
// of the track in course order.
class LessonVisitor {
 public:
  virtual ~LessonVisitor() = default;
  virtual void OnLevel(const CDATAGLessonType& level) = 0;
  virtual void OnLesson(CDATAGCourseItems& lesson) = 0;
};

// The selector of the user's track: the complete curriculum for none or its name, the
// custom track by CUSTOM_TRACK_NAME, a category by its name (any case), else kTrackUnknown.
std::uint32_t GetCurrentTrackMask();
// The walk: for each level in LessonLevels order, the level, then its CourseItems of the track in
// list order. kTrackCurrent is first resolved; an unknown track visits nothing and gives -1.
// Otherwise the number of levels walked.
int WalkTrackLessons(std::uint32_t selector, LessonVisitor& visitor);
// Appends the track's lessons as the walk visits them; the walk's result.
int CountTrackLessons(TrackLessonList& list, std::uint32_t selector);
// CountTrackLessons of the user's current track.
int CollectTrackLessons(TrackLessonList& list);
// The lesson after the named one in the user's track; for a lesson outside the track, the
// first lesson after it in the complete curriculum that is in the track; else empty.
std::wstring GetNextLessonName(const std::wstring& name);
