/*
 * Moves records into and out of a vector of owning pointers, so a record taken out belongs to the
 * caller.
 */
#include "data/OwningRecordList.h"

#include <algorithm>

std::size_t OwningRecordList::AddTail(std::unique_ptr<CDATABase> record) {
  m_records.push_back(std::move(record));
  return m_records.size();
}

// The list must not be empty: back() and pop_back() need an element, which DeleteAllObjects checks
// before each call.
std::unique_ptr<CDATABase> OwningRecordList::RemoveTail() {
  std::unique_ptr<CDATABase> record = std::move(m_records.back());
  m_records.pop_back();
  return record;
}

std::unique_ptr<CDATABase> OwningRecordList::Remove(const CDATABase* record) {
  const auto it = std::find_if(m_records.begin(), m_records.end(),
                               [record](const std::unique_ptr<CDATABase>& r) { return r.get() == record; });
  if (it == m_records.end()) return nullptr;
  std::unique_ptr<CDATABase> removed = std::move(*it);
  m_records.erase(it);
  return removed;
}

void OwningRecordList::DeleteAllObjects() {
  while (!m_records.empty()) RemoveTail();
}
