#include "data/OwningRecordList.h"

std::size_t OwningRecordList::AddTail(std::unique_ptr<CDATABase> record) {
  m_records.push_back(std::move(record));
  return m_records.size();
}

std::unique_ptr<CDATABase> OwningRecordList::RemoveTail() {
  std::unique_ptr<CDATABase> record = std::move(m_records.back());
  m_records.pop_back();
  return record;
}

void OwningRecordList::DeleteAllObjects() {
  while (!m_records.empty()) RemoveTail();
}
