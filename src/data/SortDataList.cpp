/*
 * Sorts a list by lending its record pointers to ShellSortSlots and taking them back, entry by
 * entry, in the new order.
 */
#include "data/SortDataList.h"

#include "data/SortSlots.h"

void SortDataList(OwningRecordList& list) {
  auto& records = list.Records();
  std::vector<SortSlot> slots(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    slots[i].pRecord = records[i].release();
    // One record is enough to clear the map its whole class shares.
    if (i == 0 && slots[0].pRecord && slots[0].pRecord->IsIndexed()) slots[0].pRecord->ClearIDMap();
  }
  ShellSortSlots(slots);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].reset(slots[i].pRecord);
}
