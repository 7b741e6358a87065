/*
 * Maps lesson type numbers to categories and answers lookups over the course's global lists and
 * the chapter's data. The type numbers come from application variables, are read on first use and
 * stay in g_typeNumbers until ForgetLessonTypeNumbers resets them. The lookups scan record lists
 * from the InfoManager, skip records of another class and give 0, or null for FindLessonLevel,
 * when the store or the list is not there.
 */
#include "app/lessons/LessonTypes.h"

#include <array>

#include "app/CourseItems.h"
#include "data/CDATACActivitiesManager.h"
#include "data/CDATAGAllChaptersActivities.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGLessonType.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "platform/core/StringOps.h"

namespace {

// A number not read yet.
constexpr int kUnread = static_cast<int>(0xff000000u);

// The slots index both kTypeVariables and g_typeNumbers, so a new slot needs its variable name at
// the same position, and kSlotCount stays last.
enum TypeSlot { kSlotEssential, kSlotPretest, kSlotBeginner, kSlotIntermediate, kSlotAdvanced, kSlotCount };

constexpr std::array<const wchar_t*, kSlotCount> kTypeVariables = {
    L"LESSON_TYPE_ID_ESSENTIAL", L"LESSON_TYPE_ID_PRETEST", L"LESSON_TYPE_ID_BEGINNER",
    L"LESSON_TYPE_ID_INTERMIDATE", L"LESSON_TYPE_ID_ADVANCED"};

std::array<int, kSlotCount> g_typeNumbers = {kUnread, kUnread, kUnread, kUnread, kUnread};

int TypeNumber(TypeSlot slot) {
  // Read at first use and not at start-up, so the variables need to be loaded only before the
  // first question about a type.
  if (g_typeNumbers[slot] == kUnread) g_typeNumbers[slot] = GetAppInt(kTypeVariables[slot]);
  return g_typeNumbers[slot];
}

// Null when there is no InfoManager; callers test the result before walking the list.
OwningRecordList* GlobalList(const wchar_t* name) {
  InfoManager* store = GetInfoManager();
  return store ? store->GetGlobalDataManager().GetObjectList(name) : nullptr;
}

}  // namespace

int GetLessonTypePretest() { return TypeNumber(kSlotPretest); }
int GetLessonTypeBeginner() { return TypeNumber(kSlotBeginner); }
int GetLessonTypeIntermediate() { return TypeNumber(kSlotIntermediate); }

// Needed after the variables change, because numbers already read are otherwise kept.
void ForgetLessonTypeNumbers() { g_typeNumbers.fill(kUnread); }

int GetLessonCategory(int lessonType) {
  struct Rule {
    TypeSlot slot;
    int category;
  };
  // The order decides when two variables hold the same number: if intermediate and pretest were
  // both 3, type 3 would give kLessonIntermediate.
  static constexpr Rule kOrder[] = {{kSlotIntermediate, kLessonIntermediate},
                                    {kSlotAdvanced, kLessonAdvanced},
                                    {kSlotBeginner, kLessonBeginner},
                                    {kSlotEssential, kLessonEssential},
                                    {kSlotPretest, kLessonPretest}};
  for (const Rule& rule : kOrder)
    if (lessonType == TypeNumber(rule.slot)) return rule.category;
  return kLessonNone;
}

int GetCourseItemCategory(const CDATAGCourseItems* item) {
  return item ? GetLessonCategory(item->m_iLevelType) : kLessonNone;
}

int GetLessonCategoryByName(const std::wstring& name) { return GetCourseItemCategory(FindCourseItemByName(name)); }

// Compares the name exactly, including case, and takes the first match; 0 stands for no such
// level.
int GetLessonLevelId(const std::wstring& name) {
  const CDATAGLessonType* level = nullptr;
  if (OwningRecordList* levels = GlobalList(L"LessonLevels")) {
    for (const auto& record : levels->Records()) {
      const auto* candidate = dynamic_cast<const CDATAGLessonType*>(record.get());
      if (candidate && candidate->m_strName == name) {
        level = candidate;
        break;
      }
    }
  }
  return level ? level->m_iID : 0;
}

// The record still belongs to the list, so the caller must not delete it.
CDATAGLessonType* FindLessonLevel(int id) {
  OwningRecordList* levels = GlobalList(L"LessonLevels");
  if (!levels) return nullptr;
  for (const auto& record : levels->Records()) {
    auto* level = dynamic_cast<CDATAGLessonType*>(record.get());
    if (level && level->m_iID == id) return level;
  }
  return nullptr;
}

unsigned GetMaxCourseItemId() {
  unsigned largest = 0;
  if (OwningRecordList* items = GlobalList(L"CourseItems")) {
    for (const auto& record : items->Records()) {
      const auto* item = dynamic_cast<const CDATAGCourseItems*>(record.get());
      // Compared as unsigned, so a negative id counts as very large: -1 would become 4294967295
      // and win over every ordinary id.
      if (item && static_cast<unsigned>(item->m_iID) > largest) largest = static_cast<unsigned>(item->m_iID);
    }
  }
  return largest;
}

// Searches the chapter's own activities and gives the id of the first record of the type. An
// implementationId of 0 accepts any implementation; another value has to match exactly.
int FindChapterActivityId(int activityType, int implementationId) {
  InfoManager* store = GetInfoManager();
  if (!store) return 0;
  ChapterDataManager& chapter = store->GetChapterDataManager();
  if (const DataMap* activities = chapter.GetIdMap(L"ChapterActivitiesManager")) {
    for (const auto& [id, record] : activities->Ids()) {
      const auto* activity = dynamic_cast<const CDATACActivitiesManager*>(record);
      if (!activity || activity->m_iActivityType != activityType) continue;
      if (implementationId == 0 || activity->m_iImplementationID == implementationId) return activity->m_iID;
    }
  }
  constexpr int kGrammar = 6;
  constexpr int kGrammarActionsOnly = 99;
  // Reached only when no activity record matched. A chapter with grammar actions but no matching
  // record of type 6 still gets 99, whatever implementationId was asked for; other types give 0.
  if (activityType == kGrammar) {
    const OwningRecordList* actions = chapter.GetObjectList(L"GrammarAction");
    if (actions && !actions->IsEmpty()) return kGrammarActionsOnly;
  }
  return 0;
}

// Works from the global list of activities, so the chapter is picked by name, without regard to
// case, and its own data is not consulted. Unlike FindChapterActivityId it has no substitute for
// grammar actions: 1 needs a matching record.
int HasChapterActivity(const std::wstring& chapter, int activityType, int implementationId) {
  OwningRecordList* activities = GlobalList(L"AllChaptersActivities");
  if (!activities) return 0;
  for (const auto& record : activities->Records()) {
    const auto* activity = dynamic_cast<const CDATAGAllChaptersActivities*>(record.get());
    if (!activity || plat::CompareNoCase(activity->m_strName, chapter) != 0) continue;
    if (activity->m_iActivityType != activityType) continue;
    // As above, 0 accepts any implementation: a record of the right type with implementation 4
    // matches a request for 0 or 4, but not for 5.
    if (implementationId == 0 || activity->m_iImplementationID == implementationId) return 1;
  }
  return 0;
}
