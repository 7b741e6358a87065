/*
 * Joins the static and draggable prompts of an activity into pairs and deals these out in sets.
 * Load comes first: it fills the pair list and puts the set start back to 0. ChooseSet then takes
 * a run of pairs and moves the start on, so repeated calls go round the list in a circle. Pairs
 * and sets hold bare pointers to the prompt records, which must outlive them.
 */
#include "exercises/DragAndMatchSets.h"

#include <algorithm>

#include "data/CDATACDragAndMatch.h"
#include "data/CDATACDragManager.h"
#include "data/CDATACDraggablePrompts.h"
#include "data/CDATACStaticPrompts.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "framework/base/Trace.h"
#include "platform/core/Random.h"

namespace {

constexpr int kNumberedType = 17;
constexpr int kPictureType = 14;
constexpr int kPictureSoundType = 16;
constexpr int kSetTries = 3;

// A null map and a record of another type both give null, so the caller has one case to test.
template <typename Record>
const Record* Find(const DataMap* map, int id) {
  return map ? dynamic_cast<const Record*>(map->Lookup(static_cast<DWORD>(id))) : nullptr;
}

// Prompts are matched by address, not by text. The pointer returned goes into the vector and is
// good only until the next insertion.
template <typename Prompt>
SetMember<Prompt>* FindMember(std::vector<SetMember<Prompt>>& list, const Prompt* prompt) {
  auto it = std::find_if(list.begin(), list.end(), [prompt](const auto& m) { return m.m_pPrompt == prompt; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Only the first pair counts, and a "]" before the "[" is ignored: "He [goes;go] home" becomes "He
// ___ home".
std::wstring BlankedText(const std::wstring& text) {
  const std::size_t open = text.find(L'[');
  if (open == std::wstring::npos) return text;
  const std::size_t close = text.find(L']', open);
  if (close == std::wstring::npos) return text;
  return text.substr(0, open) + L"___" + text.substr(close + 1);
}

void DragAndMatchPairs::Load(const DataMap* dragAndMatch, const DataMap* statics, const DataMap* draggables,
                             const OwningRecordList* lines, int activityId, int pairsPerSet) {
  // Everything is reset before the search, so a load that finds nothing leaves no pairs of the
  // previous activity behind.
  m_arrPairs.clear();
  m_iDragAndMatchID = 0;
  m_strInstructionSound.clear();
  m_iSetStart = 0;
  m_iPairsPerSet = pairsPerSet > 0 ? pairsPerSet : 0;
  if (dragAndMatch && !dragAndMatch->IsEmpty()) {
    DataMap::Position pos = dragAndMatch->GetStartPosition();
    while (pos) {
      DWORD id = 0;
      CDATABase* record = nullptr;
      dragAndMatch->GetNextSorted(pos, id, record);
      const auto* entry = dynamic_cast<const CDATACDragAndMatch*>(record);
      if (entry && entry->m_iActivityID == activityId) {
        m_iDragAndMatchID = entry->m_iID;
        m_strInstructionSound = entry->m_strSoundName;
        // The first record of the activity in sorted order wins.
        break;
      }
    }
  }
  // An id of 0 stands for no record found.
  if (m_iDragAndMatchID == 0 || !lines) return;
  for (const auto& base : lines->Records()) {
    const auto* line = dynamic_cast<const CDATACDragManager*>(base.get());
    if (!line) continue;
    const auto* target = Find<CDATACStaticPrompts>(statics, line->m_iStaticPromptID);
    const auto* item = Find<CDATACDraggablePrompts>(draggables, line->m_iDraggablePromptID);
    // A bad line costs only its own pair; the remaining lines are still read.
    if (!target || !item || target->m_iDragAndMatchID != m_iDragAndMatchID ||
        item->m_iDragAndMatchID != m_iDragAndMatchID) {
      Trace(L"DragAndMatch: pair %d names a missing or foreign prompt and is skipped\n", line->m_iID);
      continue;
    }
    m_arrPairs.push_back(DragPair{target, item, line});
  }
}

void DragAndMatchPairs::LoadFromChapter(int activityId, int pairsPerSet) {
  InfoManager* store = GetInfoManager();
  if (!store) {
    // Going through Load with null lists clears the old pairs as well.
    Load(nullptr, nullptr, nullptr, nullptr, activityId, pairsPerSet);
    return;
  }
  ChapterDataManager& chapter = store->GetChapterDataManager();
  Load(chapter.GetIdMap(L"DragAndMatch"), chapter.GetIdMap(L"StaticPrompts"), chapter.GetIdMap(L"DraggablePrompts"),
       chapter.GetObjectList(L"DragManager"), activityId, pairsPerSet);
}

// With 5 pairs and 3 per set, the first call takes pairs 0, 1, 2 and the second 3, 4, 0; the start
// then stands at (3 + 3) % 5 = 1.
DragSet DragAndMatchPairs::ChooseSet(int type) {
  DragSet set;
  const int count = static_cast<int>(m_arrPairs.size());
  if (count == 0) {
    m_iSetStart = 0;
    return set;
  }
  int index = m_iSetStart % count;
  for (int taken = 0; taken < m_iPairsPerSet; ++taken) {
    const DragPair& pair = m_arrPairs[static_cast<std::size_t>(index)];
    SetMember<CDATACStaticPrompts>* target = FindMember(set.m_arrTargets, pair.m_pStatic);
    if (!target) {
      const SetMember<CDATACStaticPrompts> added{pair.m_pStatic, 0};
      // The random number is drawn before the type is tested, so type 17 uses up as many draws as
      // the other types.
      if (plat::rand() % 2 == 0 && type != kNumberedType) {
        set.m_arrTargets.insert(set.m_arrTargets.begin(), added);
        // The pointer is taken after the insertion, which may move the elements.
        target = &set.m_arrTargets.front();
      } else {
        set.m_arrTargets.push_back(added);
        target = &set.m_arrTargets.back();
      }
    }
    ++target->m_iUses;
    SetMember<CDATACDraggablePrompts>* item =
        (type == kPictureType || type == kPictureSoundType) ? nullptr : FindMember(set.m_arrItems, pair.m_pDraggable);
    if (!item) {
      const SetMember<CDATACDraggablePrompts> added{pair.m_pDraggable, 0};
      if (plat::rand() % 2 == 1) {
        set.m_arrItems.push_back(added);
        item = &set.m_arrItems.back();
      } else {
        set.m_arrItems.insert(set.m_arrItems.begin(), added);
        item = &set.m_arrItems.front();
      }
    }
    ++item->m_iUses;
    ++set.m_iPairs;
    index = (index + 1) % count;
    // Back at the start, the set ends early so that no pair is taken twice: 4 pairs with 6 per set
    // give a set of 4.
    if (index == m_iSetStart % count) break;
  }
  m_iSetStart = (m_iSetStart + m_iPairsPerSet) % count;
  // The marks are sized last, once the number of targets is final.
  set.m_arrVisited.assign(set.m_arrTargets.size(), 0);
  return set;
}

DragSet DragAndMatchPairs::ChooseUsableSet(int type) {
  DragSet set;
  // Each try moves the set start on, so a rejected set is passed over. After the third try the set
  // is returned even with one target or none.
  for (int tries = 0; tries < kSetTries; ++tries) {
    set = ChooseSet(type);
    if (set.m_arrTargets.size() > 1) break;
  }
  return set;
}

// Should two lines join the same prompts, the earlier one is returned.
const DragPair* DragAndMatchPairs::FindPair(const CDATACStaticPrompts* target,
                                            const CDATACDraggablePrompts* item) const {
  for (const DragPair& pair : m_arrPairs) {
    if (pair.m_pStatic == target && pair.m_pDraggable == item) return &pair;
  }
  return nullptr;
}
