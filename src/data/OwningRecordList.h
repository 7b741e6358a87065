// The container of an ordered data list: records in list order, owned by the list.
//
// Entries may be null. Deleting the list, or DeleteAllObjects, deletes the records from
// the last to the first.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "data/CDATABase.h"

class OwningRecordList {
 public:
  OwningRecordList() = default;
  OwningRecordList(const OwningRecordList&) = delete;
  OwningRecordList& operator=(const OwningRecordList&) = delete;
  ~OwningRecordList() { DeleteAllObjects(); }

  // Appends the record and returns its 1-based position.
  std::size_t AddTail(std::unique_ptr<CDATABase> record);
  std::unique_ptr<CDATABase> RemoveTail();
  // Takes the record out of the list (its first entry) and hands it back; null when the
  // list does not hold it. The records after it move up one place.
  std::unique_ptr<CDATABase> Remove(const CDATABase* record);
  // Removes the records from the tail one at a time, deleting each.
  void DeleteAllObjects();

  std::size_t GetCount() const { return m_records.size(); }
  bool IsEmpty() const { return m_records.empty(); }
  CDATABase* GetAt(std::size_t index) const { return m_records[index].get(); }

  // The records in list order, for sorting in place.
  std::vector<std::unique_ptr<CDATABase>>& Records() { return m_records; }
  const std::vector<std::unique_ptr<CDATABase>>& Records() const { return m_records; }

 private:
  std::vector<std::unique_ptr<CDATABase>> m_records;
};
