// The pairs of a drag-and-match activity and the sets the learner plays them in. The pairs are
// the chapter's drag-manager lines, in order, whose static and draggable prompts both exist and
// both belong to the activity's drag-and-match record. A set takes up to pairs-per-set pairs from
// the set start, wrapping once to the first pair; each static prompt becomes one target and each
// draggable prompt one item (in types 14 and 16 one item per pair), counting their uses, and the
// targets go to the head or tail by plat::rand() (type 17 keeps their order). The visited marks
// belong to the set: one per target of the set being played.
#pragma once

#include <string>
#include <vector>

class CDATACDraggablePrompts;
class CDATACDragManager;
class CDATACStaticPrompts;
class DataMap;
class OwningRecordList;

struct DragPair {
  const CDATACStaticPrompts* m_pStatic = nullptr;
  const CDATACDraggablePrompts* m_pDraggable = nullptr;
  const CDATACDragManager* m_pLine = nullptr;
};

template <typename Prompt>
struct SetMember {
  const Prompt* m_pPrompt = nullptr;
  int m_iUses = 0;
};

struct DragSet {
  std::vector<SetMember<CDATACStaticPrompts>> m_arrTargets;
  std::vector<SetMember<CDATACDraggablePrompts>> m_arrItems;
  int m_iPairs = 0;
  std::vector<int> m_arrVisited;  // one mark per target
};

class DragAndMatchPairs {
 public:
  // Loads the pairs of the activity from the lists given (any may be null: no pairs).
  void Load(const DataMap* dragAndMatch, const DataMap* statics, const DataMap* draggables,
            const OwningRecordList* lines, int activityId, int pairsPerSet);
  // The same from the open chapter's lists.
  void LoadFromChapter(int activityId, int pairsPerSet);

  int GetDragAndMatchID() const { return m_iDragAndMatchID; }
  const std::wstring& GetInstructionSound() const { return m_strInstructionSound; }
  const std::vector<DragPair>& Pairs() const { return m_arrPairs; }
  int GetPairsPerSet() const { return m_iPairsPerSet; }
  int GetSetStart() const { return m_iSetStart; }

  // The next set from the set start, which moves on by the pairs per set.
  DragSet ChooseSet(int type);
  // Up to three tries until a set has more than one target.
  DragSet ChooseUsableSet(int type);
  // The pair of a target and an item, or null.
  const DragPair* FindPair(const CDATACStaticPrompts* target, const CDATACDraggablePrompts* item) const;

 private:
  int m_iDragAndMatchID = 0;
  std::wstring m_strInstructionSound;
  std::vector<DragPair> m_arrPairs;
  int m_iPairsPerSet = 0;
  int m_iSetStart = 0;
};

// A prompt text with its "[...]" part shown as "___" (a text without a closed pair of brackets
// is shown as it is).
std::wstring BlankedText(const std::wstring& text);
