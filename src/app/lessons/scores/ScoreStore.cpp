/*
 * Files exercise results in the learner's progress and works out chapter scores from them.
 * WalkChapter is the core: it takes the chapter's exercises from ChapterActivities, numbers
 * repeated types, fetches each result through GetExerciseScore and adds up points and totals. The
 * public questions differ in the kinds they pass, in whether type 17 counts and in how they read
 * the sums. The one shared state here is the chapter source, which RecordExerciseScore asks when
 * it gets no chapter.
 */
#include "app/lessons/scores/ScoreStore.h"

#include <cstdint>
#include <cwchar>
#include <ctime>
#include <vector>

#include "data/CDATAGAllChaptersActivities.h"
#include "data/CDATAUsrProgress.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/NumberText.h"
#include "platform/core/StringOps.h"

namespace {

CurrentChapterSource g_currentChapter = nullptr;

constexpr int kConversationKind = 9;
constexpr int kConversationType = 31;
constexpr int kDialogAndReading = 3;
constexpr int kAllKinds[] = {2, 8, 5, 7, 9};
constexpr int kDialogThenReading[] = {8, 5};

// "MM/DD/YY HH:MM", the local time of the store's clock.
std::wstring DateText(const std::tm& t) {
  // tm counts months from 0 and years from 1900, so 7 March 2025, 09:05, has month 2 and year 125
  // and gives "03/07/25 09:05".
  wchar_t text[32];
  std::swprintf(text, std::size(text), L"%02d/%02d/%02d %02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year % 100,
                t.tm_hour, t.tm_min);
  return text;
}

struct Sums {
  std::int64_t m_iScore = 0;
  std::int64_t m_iTotal = 0;
};

// kMissingFirst means that the first occurrence of some exercise type has no result; the sums are
// then incomplete and must not be used.
enum class WalkEnd { kFinished, kMissingFirst };

// Types 6 and 7 never count, type 17 only when the caller allows it, and a type without a text of
// its own, such as "Exercise12" for 12, is left out too.
bool Excluded(int type, bool excludeType17) {
  if (type == 6 || type == 7) return true;
  if (type == 17 && excludeType17) return true;
  return GetAppString(L"Exercise" + std::to_wstring(type)).empty();
}

// The chapter's records of "AllChaptersActivities": the run of them that starts at the first
// one (chapter compared without regard to case) and ends before the next record of another chapter.
std::vector<const CDATAGAllChaptersActivities*> ChapterActivities(const std::wstring& chapter) {
  std::vector<const CDATAGAllChaptersActivities*> run;
  InfoManager* store = GetInfoManager();
  OwningRecordList* list = store ? store->GetGlobalDataManager().GetObjectList(L"AllChaptersActivities") : nullptr;
  if (!list) return run;
  for (const auto& record : list->Records()) {
    const auto* activity = dynamic_cast<const CDATAGAllChaptersActivities*>(record.get());
    // A record of another class is passed over without ending the run.
    if (!activity) continue;
    if (plat::CompareNoCase(activity->m_strName, chapter) == 0) {
      run.push_back(activity);
    } else if (!run.empty()) {
      break;
    }
  }
  return run;
}

// Results are keyed by the occurrence of a type within its kind: types 4, 4, 12 are looked up as
// items 0, 1 and 0. A missing result for the second 4 is skipped and adds nothing to the total,
// while one for the first 4 or for 12 ends the walk.
template <std::size_t N>
WalkEnd WalkChapter(const std::wstring& chapter, const int (&kinds)[N], bool excludeType17, Sums& sums) {
  const auto activities = ChapterActivities(chapter);
  for (const int kind : kinds) {
    std::vector<int> takenTypes;
    for (const CDATAGAllChaptersActivities* activity : activities) {
      if (activity->m_iActivityType != kind || Excluded(activity->m_iImplementationID, excludeType17)) continue;
      // Conversation results are looked up under one type whatever the implementation, so the
      // conversations of a chapter are numbered together as items 0, 1, 2. The exclusion test
      // above still uses the real implementation.
      const int type = kind == kConversationKind ? kConversationType : activity->m_iImplementationID;
      int item = 0;
      for (const int taken : takenTypes) item += taken == type ? 1 : 0;
      takenTypes.push_back(type);
      int score = 0;
      int total = 0;
      if (GetExerciseScore(chapter, kind, type, item, &score, &total)) {
        sums.m_iScore += score;
        sums.m_iTotal += total;
      } else if (item == 0) {
        return WalkEnd::kMissingFirst;
      }
    }
  }
  return WalkEnd::kFinished;
}

// Pools the points instead of averaging percentages: 7 of 10 and 8 of 12 make 15 of 22, or 68. A
// zero total, as with no counted exercise, gives -1 and avoids the division.
int Percentage(const Sums& sums) {
  if (sums.m_iTotal == 0) return -1;
  const float percent = static_cast<float>(static_cast<double>(sums.m_iScore) * 100.0 / static_cast<double>(sums.m_iTotal));
  return RoundFloat(percent);
}

}  // namespace

CurrentChapterSource SetCurrentChapterSource(CurrentChapterSource source) {
  const CurrentChapterSource previous = g_currentChapter;
  g_currentChapter = source;
  return previous;
}

void RecordExerciseScore(int kind, int type, int score, int item, int total, int saveNow, const std::wstring& chapter,
                         int reserved) {
  InfoManager* store = GetInfoManager();
  if (!store) return;
  std::wstring filedUnder = chapter;
  if (filedUnder.empty() && g_currentChapter) filedUnder = g_currentChapter();
  if (score > 100) score = 100;
  if (score < 0) score = 0;
  store->GetUserDataManager().AddProgress(filedUnder, reserved, kind, type, score, DateText(store->Clock().LocalNow()),
                                          item, saveNow, total);
}

// The first match in list order wins. The reserved value is not compared, so results that differ
// only in it are not told apart.
int GetExerciseScore(const std::wstring& chapter, int kind, int type, int item, int* score, int* total) {
  InfoManager* store = GetInfoManager();
  OwningRecordList* list = store ? store->GetUserDataManager().GetObjectList(L"Progress") : nullptr;
  if (!list) return 0;
  for (const auto& record : list->Records()) {
    const auto* result = dynamic_cast<const CDATAUsrProgress*>(record.get());
    // The record's m_iExerciseType holds the activity kind and m_iActivityID the exercise type.
    if (result && result->m_strChapter == chapter && result->m_iActivityID == type &&
        result->m_iExerciseType == kind && result->m_iItem == item) {
      if (score) *score = result->m_iScore;
      if (total) *total = result->m_iValueExtra;
      return 1;
    }
  }
  return 0;
}

// Only the end of the walk matters, so a kind without counted exercises also gives 1.
int GetChapterActivityScore(const std::wstring& chapter, int kind) {
  Sums sums;
  const WalkEnd end = kind == kDialogAndReading ? WalkChapter(chapter, kDialogThenReading, true, sums)
                                                : WalkChapter(chapter, {kind}, true, sums);
  return end == WalkEnd::kFinished ? 1 : 0;
}

int GetChapterScore(const std::wstring& chapter) {
  Sums sums;
  if (WalkChapter(chapter, kAllKinds, true, sums) == WalkEnd::kMissingFirst) return -1;
  return Percentage(sums);
}

// Type 17 counts here, unlike in GetChapterScore. Kind 9 returns before the percentage, so without
// counted exercises it gives 0 and not -1.
int GetChapterKindScore(const std::wstring& chapter, int kind) {
  Sums sums;
  const WalkEnd end = kind == kDialogAndReading ? WalkChapter(chapter, kDialogThenReading, false, sums)
                                                : WalkChapter(chapter, {kind}, false, sums);
  if (end == WalkEnd::kMissingFirst) return -1;
  if (kind == kConversationKind) return static_cast<int>(sums.m_iScore);
  return Percentage(sums);
}

// A score of 0 is still a score.
int HasChapterScore(const std::wstring& chapter) { return GetChapterScore(chapter) != -1 ? 1 : 0; }
