#include "data/SortSlots.h"

namespace {

void Place(std::vector<SortSlot>& slots, CDATABase* record, std::size_t s) {
  CDATABase* old = slots[s].pRecord;
  if (old && old->IsIndexed() && record) old->RegisterID(record->GetRecordID(), static_cast<int>(s));
  slots[s].pRecord = record;
  slots[s].bPlaced = true;
}

}  // namespace

void ShellSortSlots(std::vector<SortSlot>& slots) {
  const std::size_t n = slots.size();
  std::size_t gap = n / 2;
  while (gap > 0) {
    for (std::size_t i = gap; i < n; ++i) {
      CDATABase* record = slots[i].pRecord;
      std::size_t j = i;
      while (j >= gap) {
        CDATABase* previous = slots[j - gap].pRecord;
        if (!record || !previous || record->CompareSortKeys(*previous) >= 0) break;
        Place(slots, previous, j);
        j -= gap;
      }
      Place(slots, record, j);
    }
    gap = gap == 2 ? 1 : static_cast<std::size_t>(static_cast<double>(gap) * (1 / 2.2));
  }
}
