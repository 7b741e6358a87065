/*
 * Turns the chapter's grammar list and activity map into menu entries and a table of per-type
 * numbers, then finds objective scores through both. Build refills all three members, while
 * NumberAt and ObjectiveScore only read them, so Build has to run again after another chapter is
 * loaded. Each entry keeps its record position in m_iIndex, which ties the sorted entries to the
 * table that stays in record order.
 */
#include "screens/lessons/objectives/ChapterActivities.h"

#include <algorithm>
#include <map>

#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATACActivitiesManager.h"
#include "data/CDATACGrammarManager.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/NumberText.h"
#include "framework/base/Trace.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringTable.h"

namespace {

// The exercise types numbered one by one within the chapter; 18 always has the number 0.
constexpr int kCountedTypes[] = {4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr int kSingleType = 18;

bool IsCountedType(int type) {
  return std::find(std::begin(kCountedTypes), std::end(kCountedTypes), type) != std::end(kCountedTypes);
}

}  // namespace

void ChapterActivities::Build() {
  m_arrItems.clear();
  m_arrNumbers.fill(-1);
  m_iUnknownTypes = 0;
  InfoManager* store = GetInfoManager();
  if (!store) return;
  ChapterDataManager& chapter = store->GetChapterDataManager();
  const OwningRecordList* grammar = chapter.GetObjectList(L"ChapterGrammarManager");
  const DataMap* activities = chapter.GetIdMap(L"ChapterActivitiesManager");
  if (!grammar || !activities) return;
  std::map<int, int> counters;
  // Starts one below the first position because the loop counts up before its checks: a skipped
  // record still uses up its position.
  int position = kFirstPosition - 1;
  for (const auto& record : grammar->Records()) {
    ++position;
    const auto* entry = dynamic_cast<const CDATACGrammarManager*>(record.get());
    if (!entry) continue;
    const auto* activity =
        dynamic_cast<const CDATACActivitiesManager*>(activities->Lookup(static_cast<DWORD>(entry->m_iActivityID)));
    if (!activity || activity->m_iImplementationID == 0) continue;
    const int type = activity->m_iImplementationID;
    auto item = std::make_unique<CExerciseMenuItem>();
    item->m_iID = entry->m_iActivityID;
    item->m_iSubID = entry->m_iGrammarID;
    item->m_iExerciseType = type;
    item->m_iIndex = position;
    m_arrItems.push_back(std::move(item));
    int number = -1;
    if (IsCountedType(type)) {
      // The first activity of type 4 gets 0, the next of type 4 gets 1, whatever other types lie
      // between them.
      number = counters[type]++;
    } else if (type == kSingleType) {
      number = 0;
    } else {
      // The entry is already in the list at this point; only its place in the number table stays
      // -1.
      ++m_iUnknownTypes;
      std::wstring text;
      plat::LoadString(kUnknownTypeMessage, text);
      plat::MessageBox(nullptr, text, nullptr, MB_OK);
      continue;
    }
    if (position < kPositions)
      m_arrNumbers[static_cast<std::size_t>(position)] = number;
    else
      Trace(L"ChapterActivities: activity %d past position %d has no number\n", entry->m_iActivityID, kPositions - 1);
  }
  // Sorted after the numbering, so numbers follow record order; entries with equal grammar ids
  // keep that order too.
  std::stable_sort(m_arrItems.begin(), m_arrItems.end(),
                   [](const auto& a, const auto& b) { return a->m_iSubID < b->m_iSubID; });
}

int ChapterActivities::NumberAt(int position) const {
  if (position < 0 || position >= kPositions) return -1;
  return m_arrNumbers[static_cast<std::size_t>(position)];
}

int ChapterActivities::ObjectiveScore(const std::wstring& lesson, int reference) const {
  if (reference <= 0) return -1;
  if (reference <= 0xFF) return GetChapterKindScore(lesson, reference);
  // Reference 0x1203 names activity 0x12 (18) and kind 3.
  const int id = reference >> 8;
  const auto found =
      std::find_if(m_arrItems.begin(), m_arrItems.end(), [id](const auto& item) { return item->m_iID == id; });
  int type = 0;
  int number = 0;
  if (found != m_arrItems.end()) {
    type = (*found)->m_iExerciseType;
    number = NumberAt((*found)->m_iIndex);
  }
  int score = 0;
  int total = 0;
  // A total of 0 is turned away before the division below.
  if (!GetExerciseScore(lesson, reference & 0xFF, type, number, &score, &total) || total == 0) return -1;
  return RoundFloat(static_cast<float>(static_cast<double>(score) / total * 100.0));
}
