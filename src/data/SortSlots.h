// The gapped insertion sort that orders data lists, over an array of slots.
//
// Slot i keeps position i; records move between slots. Each placement of a record into a
// slot registers it, through the class of the record the slot held before, at that slot's
// position, so that an indexed class's position map ends up holding the sorted order.
#pragma once

#include <vector>

#include "data/CDATABase.h"

struct SortSlot {
  CDATABase* pRecord = nullptr;
  bool bPlaced = false;  // a record was written to the slot
};

// Ascending by CompareSortKeys; a record moves only past records it is strictly less than,
// so the procedure is safe with comparisons that are no consistent order (a random one).
void ShellSortSlots(std::vector<SortSlot>& slots);
