#include "data/DataMap.h"

#include <vector>

#include "data/SortSlots.h"

CDATABase* DataMap::Lookup(DWORD id) const {
  CDATABase* const* found = m_ids.Find(id);
  return found ? *found : nullptr;
}

bool DataMap::IsOrderComplete() const { return !m_order.IsEmpty() && m_order.GetCount() == m_ids.GetCount(); }

std::unique_ptr<CDATABase> DataMap::Store(DWORD id, std::unique_ptr<CDATABase> record) {
  CDATABase*& slot = m_ids[id];
  std::unique_ptr<CDATABase> old(slot);
  slot = record.release();
  return old;
}

std::unique_ptr<CDATABase> DataMap::Add(DWORD id, std::unique_ptr<CDATABase> record) {
  const std::size_t countBefore = m_ids.GetCount();
  const bool orderWasComplete = m_order.GetCount() == countBefore;
  std::unique_ptr<CDATABase> old = Store(id, std::move(record));
  if (m_ids.GetCount() != countBefore && orderWasComplete) m_order[id] = id;
  return old;
}

bool DataMap::RemoveId(DWORD id, bool bDelete, std::unique_ptr<CDATABase>* pRemoved) {
  for (const auto& [key, value] : m_order) {
    if (value == id) {
      m_order.RemoveKey(key);
      break;
    }
  }
  CDATABase* const* found = m_ids.Find(id);
  if (!found) return false;
  std::unique_ptr<CDATABase> record(*found);
  m_ids.RemoveKey(id);
  if (!bDelete && pRemoved)
    *pRemoved = std::move(record);
  else if (!bDelete)
    record.release();
  return true;
}

void DataMap::DeleteAll() {
  // The ID map's own walk meets each record once, whatever the order map says: a damaged
  // order map may name one record for several keys.
  for (const auto& [key, record] : m_ids) delete record;
  m_ids.RemoveAll();
  m_order.RemoveAll();
}

void DataMap::BuildSortedOrder() {
  std::vector<SortSlot> slots;
  std::vector<DWORD> keys;
  slots.reserve(m_ids.GetCount());
  keys.reserve(m_ids.GetCount());
  CDATABase* remembered = nullptr;
  for (const auto& [key, record] : m_ids) {
    if (slots.empty() && record && record->IsIndexed()) {
      record->ClearIDMap();
      remembered = record;
    }
    keys.push_back(key);
    slots.push_back({record, false});
  }
  ShellSortSlots(slots);
  // The order map is made anew: the keys in the ID map's walk order, each with the ID of the
  // record placed in its slot, or with itself.
  m_order.Refill(keys, [&](std::size_t i) {
    const bool placed = slots[i].bPlaced && slots[i].pRecord;
    return placed ? static_cast<DWORD>(slots[i].pRecord->GetRecordID()) : keys[i];
  });
  // The single record of an indexed class is registered at position 1.
  if (m_ids.GetCount() == 1 && remembered) remembered->RegisterID(remembered->GetRecordID(), 1);
}

void DataMap::GetNextSorted(Position& pos, DWORD& id, CDATABase*& record) const {
  const auto& [key, walked] = *pos.m_it;
  ++pos.m_it;
  if (!IsOrderComplete()) {
    id = key;
    record = walked;
    return;
  }
  record = nullptr;
  const DWORD* target = m_order.Find(key);
  if (!target) {
    id = static_cast<DWORD>(-1);
    return;
  }
  id = *target;
  record = Lookup(id);
}
