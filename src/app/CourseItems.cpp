/*
 * Searches the global CourseItems list from its start on each call and returns the first record a
 * predicate accepts. The name and title lookups share that one search; the two chapter getters
 * leave the list alone and read a variable and a string resource. The records stay owned by the
 * list, so a caller must not delete the pointer it gets.
 */
#include "app/CourseItems.h"

#include "app/lessons/LessonTypes.h"

#include "data/CDATAGCourseItems.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "platform/core/StringOps.h"
#include "platform/core/StringTable.h"

namespace {

// The string resource that names the pretest's chapter.
constexpr UINT PRETEST_CHAPID = 61280;

// An absent store or list counts as no match, and records of another class are passed over.
template <typename Match>
CDATAGCourseItems* FindItem(Match match) {
  InfoManager* store = GetInfoManager();
  if (!store) return nullptr;
  OwningRecordList* list = store->GetGlobalDataManager().GetObjectList(L"CourseItems");
  if (!list) return nullptr;
  for (const auto& record : list->Records()) {
    auto* item = dynamic_cast<CDATAGCourseItems*>(record.get());
    if (item && match(*item)) return item;
  }
  return nullptr;
}

}  // namespace

CDATAGCourseItems* FindCourseItemByName(const std::wstring& name) {
  if (name.empty()) return nullptr;
  const auto named = [&](const CDATAGCourseItems& item) { return plat::CompareNoCase(item.m_strName, name) == 0; };
  // A lesson whose type is one of the levels is preferred over a namesake.
  if (CDATAGCourseItems* item = FindItem([&](const CDATAGCourseItems& candidate) {
        return named(candidate) && FindLessonLevel(candidate.m_iLevelType) != nullptr;
      }))
    return item;
  return FindItem(named);
}

std::wstring GetCourseItemText(const std::wstring& name) {
  const CDATAGCourseItems* item = FindItem([&](const CDATAGCourseItems& candidate) {
    // Types 1, 5 and 6 pass, while 0 and 2 to 4 do not. Case matters here, unlike in
    // FindCourseItemByName.
    return candidate.m_strName == name && (candidate.m_iItemType == 1 || candidate.m_iItemType > 4);
  });
  return item ? item->m_strTitle : std::wstring();
}

std::wstring GetEssentialChapterId() { return GetAppString(L"ESSENTIAL_CHAPID"); }

std::wstring GetPretestChapterId() {
  std::wstring text;
  plat::LoadString(PRETEST_CHAPID, text);
  return text;
}
