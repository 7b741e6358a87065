#include "data/SortSlots.h"

#include <algorithm>
#include <cstdint>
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
// keyA, b, keyB) tells whether record a with its key may stay behind record b, and
// place(slot, record, key) puts a record into a slot.
template <class Key, class NotBelow, class PlaceFn>
void GappedInsertionSort(std::vector<SortSlot>& slots, std::vector<Key>& keys, NotBelow notBelow, PlaceFn place) {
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
        place(j, previous, keys[j - gap]);
        keys[j] = keys[j - gap];
        j -= gap;
      }
      place(j, record, key);
      keys[j] = key;
    }
    gap = gap == 2 ? 1 : static_cast<std::size_t>(static_cast<double>(gap) * (1 / 2.2));
  }
}

// A record's folded sort text and its ID, taken once before the sort.
struct TextKey {
  std::wstring_view text;
  int id = 0;
};

// The records' folded sort texts and IDs, when every slot holds a record of one and the
// same class that compares by such a text; empty otherwise.
std::vector<TextKey> FoldedTexts(const std::vector<SortSlot>& slots, std::wstring& pool) {
  std::vector<TextKey> texts;
  if (slots.empty() || !slots.front().pRecord) return texts;
  const std::type_info& type = typeid(*slots.front().pRecord);
  std::vector<std::size_t> ends;
  for (const SortSlot& slot : slots) {
    if (!slot.pRecord || typeid(*slot.pRecord) != type || !slot.pRecord->AppendFoldedSortText(pool)) return texts;
    // Once the class is known to give texts: room for most of them without growing.
    if (ends.empty()) {
      pool.reserve(slots.size() * 12);
      ends.reserve(slots.size());
    }
    ends.push_back(pool.size());
  }
  // The views are taken once the pool has stopped growing.
  texts.reserve(slots.size());
  std::size_t begin = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    texts.push_back({std::wstring_view(pool).substr(begin, ends[i] - begin), slots[i].pRecord->GetRecordID()});
    begin = ends[i];
  }
  return texts;
}

bool TextBelow(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return a.size() < b.size();
}

// The slots' order by text, when no two texts are equal; empty otherwise.
std::vector<std::uint32_t> DistinctTextOrder(const std::vector<TextKey>& texts) {
  std::vector<std::uint32_t> order(texts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return TextBelow(texts[a].text, texts[b].text); });
  for (std::size_t k = 1; k < order.size(); ++k)
    if (!TextBelow(texts[order[k - 1]].text, texts[order[k]].text)) return {};
  return order;
}

// With distinct texts the gapped sort's outcome is known without running it: the records end
// in the order of their texts; its last pass (gap 1) places every slot but the first, and the
// first only takes a record strictly below the one it holds, so it took one exactly when it
// did not hold the least record from the start.
void PlaceInOrder(std::vector<SortSlot>& slots, std::vector<TextKey>& texts, const std::vector<std::uint32_t>& order) {
  std::vector<SortSlot> sorted(slots.size());
  std::vector<TextKey> keys(texts.size());
  for (std::size_t s = 0; s < order.size(); ++s) {
    sorted[s] = {slots[order[s]].pRecord, s > 0 || order[0] != 0};
    keys[s] = texts[order[s]];
  }
  slots.swap(sorted);
  texts.swap(keys);
}

bool DistinctIds(const std::vector<TextKey>& keys) {
  std::vector<int> ids;
  ids.reserve(keys.size());
  for (const TextKey& key : keys) ids.push_back(key.id);
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

}  // namespace

void ShellSortSlots(std::vector<SortSlot>& slots) {
  // Records that compare by one folded text compare their texts, copied side by side, in
  // the order their CompareSortKeys gives: the moves and registrations are the same.
  // The records' IDs are taken once too, and as all records are of one class, any of them
  // registers a move as the record it replaces would. Such a comparison never reads the
  // positions, so with distinct IDs the registrations wait for the end: a record's last
  // placement is the slot it ends in, and a slot that took a placement holds the record
  // placed there last.
  std::wstring pool;
  std::vector<TextKey> texts = FoldedTexts(slots, pool);
  if (!texts.empty()) {
    CDATABase* const registrar = slots.front().pRecord;
    const bool indexed = registrar->IsIndexed();
    const bool atTheEnd = indexed && DistinctIds(texts);
    const std::vector<std::uint32_t> order =
        slots.size() >= 2 && (!indexed || atTheEnd) ? DistinctTextOrder(texts) : std::vector<std::uint32_t>();
    if (!order.empty()) {
      PlaceInOrder(slots, texts, order);
      if (indexed)
        for (std::size_t s = 0; s < slots.size(); ++s)
          if (slots[s].bPlaced) registrar->RegisterID(texts[s].id, static_cast<int>(s));
      return;
    }
    GappedInsertionSort(
        slots, texts,
        [](const CDATABase&, const TextKey& keyA, const CDATABase&, const TextKey& keyB) {
          const std::wstring_view a = keyA.text, b = keyB.text;
          const std::size_t n = std::min(a.size(), b.size());
          for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return a[i] > b[i];
          return a.size() >= b.size();
        },
        [&](std::size_t s, CDATABase* record, const TextKey& key) {
          if (indexed && !atTheEnd) registrar->RegisterID(key.id, static_cast<int>(s));
          slots[s].pRecord = record;
          slots[s].bPlaced = true;
        });
    if (atTheEnd)
      for (std::size_t s = 0; s < slots.size(); ++s)
        if (slots[s].bPlaced) registrar->RegisterID(texts[s].id, static_cast<int>(s));
    return;
  }
  std::vector<char> none(slots.size());
  GappedInsertionSort(
      slots, none, [](const CDATABase& a, char, const CDATABase& b, char) { return a.CompareSortKeys(b) >= 0; },
      [&](std::size_t s, CDATABase* record, char) { Place(slots, record, s); });
}
