// Sorting of an ordered data list in place by its records' CompareSortKeys.
#pragma once

#include "data/OwningRecordList.h"

// Records are rearranged among the list's entries. For an indexed class the position map
// is cleared first and then holds the position of every record that was moved; a list of
// one record stays unchanged and registers nothing.
void SortDataList(OwningRecordList& list);
