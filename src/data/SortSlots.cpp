#include "data/SortSlots.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <typeinfo>

namespace {

void Place(std::vector<SortSlot>& slots, CDATABase* record, std::size_t s) {
  CDATABase* old = slots[s].pRecord;
  if (old && old->IsIndexed() && record) old->RegisterID(record->GetRecordID(), static_cast<int>(s));
  slots[s].pRecord = record;
  slots[s].bPlaced = true;
}

// The gapped insertion sort. Each slot has a key that moves with its record; NotBelow(a,
// keyA, b, keyB) tells whether record a with its key may stay behind record b.
template <class Key, class NotBelow>
void GappedInsertionSort(std::vector<SortSlot>& slots, std::vector<Key>& keys, NotBelow notBelow) {
  const std::size_t n = slots.size();
  std::size_t gap = n / 2;
  while (gap > 0) {
    for (std::size_t i = gap; i < n; ++i) {
      CDATABase* record = slots[i].pRecord;
      const Key key = keys[i];
      std::size_t j = i;
      while (j >= gap) {
        CDATABase* previous = slots[j - gap].pRecord;
        if (!record || !previous || notBelow(*record, key, *previous, keys[j - gap])) break;
        Place(slots, previous, j);
        keys[j] = keys[j - gap];
        j -= gap;
      }
      Place(slots, record, j);
      keys[j] = key;
    }
    gap = gap == 2 ? 1 : static_cast<std::size_t>(static_cast<double>(gap) * (1 / 2.2));
  }
}

// The records' folded sort texts, when every slot holds a record of one and the same class
// that compares by such a text; empty otherwise.
std::vector<std::wstring_view> FoldedTexts(const std::vector<SortSlot>& slots, std::wstring& pool) {
  std::vector<std::wstring_view> texts;
  if (slots.empty() || !slots.front().pRecord) return texts;
  const std::type_info& type = typeid(*slots.front().pRecord);
  std::vector<std::size_t> ends;
  ends.reserve(slots.size());
  for (const SortSlot& slot : slots) {
    if (!slot.pRecord || typeid(*slot.pRecord) != type || !slot.pRecord->AppendFoldedSortText(pool)) return texts;
    ends.push_back(pool.size());
  }
  // The views are taken once the pool has stopped growing.
  texts.reserve(slots.size());
  std::size_t begin = 0;
  for (const std::size_t end : ends) {
    texts.push_back(std::wstring_view(pool).substr(begin, end - begin));
    begin = end;
  }
  return texts;
}

}  // namespace

void ShellSortSlots(std::vector<SortSlot>& slots) {
  // Records that compare by one folded text compare their texts, copied side by side, in
  // the order their CompareSortKeys gives: the moves and registrations are the same.
  std::wstring pool;
  std::vector<std::wstring_view> texts = FoldedTexts(slots, pool);
  if (!texts.empty()) {
    GappedInsertionSort(slots, texts,
                        [](const CDATABase&, std::wstring_view a, const CDATABase&, std::wstring_view b) {
                          const std::size_t n = std::min(a.size(), b.size());
                          for (std::size_t i = 0; i < n; ++i)
                            if (a[i] != b[i]) return a[i] > b[i];
                          return a.size() >= b.size();
                        });
    return;
  }
  std::vector<char> none(slots.size());
  GappedInsertionSort(slots, none, [](const CDATABase& a, char, const CDATABase& b, char) {
    return a.CompareSortKeys(b) >= 0;
  });
}
