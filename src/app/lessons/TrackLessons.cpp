/*
 * Selects the lessons of a track by walking the global levels and, for each, the course items.
 * WalkTrackLessons resolves the selector, through GetCurrentTrackMask for the current track, and
 * reports to a visitor; InTrack decides on each item. The list functions are visitors that gather
 * pointers, and GetNextLessonName searches two such lists.
 */
#include "app/lessons/TrackLessons.h"

#include <algorithm>

#include "app/UserPreferences.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGLessonCategory.h"
#include "data/CDATAGLessonType.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "platform/core/StringOps.h"

namespace {

// The two special selectors are tested first; any other value is looked up among the item's own
// track IDs. Without a Track map the custom track has no lessons.
bool InTrack(const CDATAGCourseItems& item, std::uint32_t selector, const DataMap* customTrack) {
  if (selector == kTrackComplete) return true;
  if (selector == kTrackCustom) return customTrack && customTrack->Lookup(static_cast<DWORD>(item.m_iID)) != nullptr;
  return std::find(item.m_arrTracks.begin(), item.m_arrTracks.end(), selector) != item.m_arrTracks.end();
}

}  // namespace

// The complete and custom names are compared before the categories, so a category of the same name
// is not reached.
std::uint32_t GetCurrentTrackMask() {
  const std::wstring track = GetCurrentTrackName();
  if (track.empty() || plat::CompareNoCase(track, GetAppString(L"COMPLETE_CURRICULUM_NAME")) == 0)
    return kTrackComplete;
  if (plat::CompareNoCase(track, GetAppString(L"CUSTOM_TRACK_NAME")) == 0) return kTrackCustom;
  InfoManager* store = GetInfoManager();
  if (OwningRecordList* categories = store ? store->GetGlobalDataManager().GetObjectList(L"LessonCategories") : nullptr) {
    for (const auto& record : categories->Records()) {
      const auto* category = dynamic_cast<const CDATAGLessonCategory*>(record.get());
      if (category && plat::CompareNoCase(category->m_strName, track) == 0)
        return static_cast<std::uint32_t>(category->m_iID);
    }
  }
  return kTrackUnknown;
}

int WalkTrackLessons(std::uint32_t selector, LessonVisitor& visitor) {
  // Must precede the unknown test, since the user's track may itself resolve to kTrackUnknown.
  if (selector == kTrackCurrent) selector = GetCurrentTrackMask();
  if (selector == kTrackUnknown) return -1;
  InfoManager* store = GetInfoManager();
  if (!store) return 0;
  GlobalDataManager& global = store->GetGlobalDataManager();
  OwningRecordList* levels = global.GetObjectList(L"LessonLevels");
  OwningRecordList* items = global.GetObjectList(L"CourseItems");
  const DataMap* customTrack = store->GetUserDataManager().GetIdMap(L"Track");
  if (!levels) return 0;
  int walked = 0;
  for (const auto& levelRecord : levels->Records()) {
    const auto* level = dynamic_cast<const CDATAGLessonType*>(levelRecord.get());
    if (!level) continue;
    // A level counts and is visited even when none of its lessons is in the track.
    ++walked;
    visitor.OnLevel(*level);
    if (!items) continue;
    for (const auto& itemRecord : items->Records()) {
      auto* item = dynamic_cast<CDATAGCourseItems*>(itemRecord.get());
      if (item && item->m_iLevel == level->m_iID && InTrack(*item, selector, customTrack)) visitor.OnLesson(*item);
    }
  }
  return walked;
}

// The result is the walk's number of levels, or -1, not the number of lessons; those are added
// behind what the list already holds.
int CountTrackLessons(TrackLessonList& list, std::uint32_t selector) {
  class Appender : public LessonVisitor {
   public:
    explicit Appender(TrackLessonList& list) : m_list(list) {}
    void OnLevel(const CDATAGLessonType&) override {}
    void OnLesson(CDATAGCourseItems& lesson) override { m_list.push_back(&lesson); }

   private:
    TrackLessonList& m_list;
  } appender(list);
  return WalkTrackLessons(selector, appender);
}

int CollectTrackLessons(TrackLessonList& list) { return CountTrackLessons(list, kTrackCurrent); }

// With the curriculum A, B, C, D and the track A, D, the lesson after A is D. B is not in the
// track, so the search goes on in the curriculum, passes C and also gives D. After D comes the
// empty text. An unknown track leaves the first list empty, so nothing matches.
std::wstring GetNextLessonName(const std::wstring& name) {
  TrackLessonList track;
  CountTrackLessons(track, kTrackCurrent);
  const auto named = [&](const CDATAGCourseItems* item) { return item->m_strName == name; };
  if (auto at = std::find_if(track.begin(), track.end(), named); at != track.end())
    return ++at == track.end() ? std::wstring() : (*at)->m_strName;
  TrackLessonList all;
  CountTrackLessons(all, kTrackComplete);
  auto at = std::find_if(all.begin(), all.end(), named);
  if (at == all.end()) return std::wstring();
  for (++at; at != all.end(); ++at) {
    const std::wstring& candidate = (*at)->m_strName;
    if (std::any_of(track.begin(), track.end(), [&](const CDATAGCourseItems* item) { return item->m_strName == candidate; }))
      return candidate;
  }
  return std::wstring();
}
