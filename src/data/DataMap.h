// The container of an ID-map data list.
//
// The ID map holds the records by 32-bit ID and owns them. The order map gives, for the
// key at which a plain walk of the ID map stands, the ID of the record to hand out there,
// so that GetNextSorted yields the records in sorted order. It counts as complete when it
// holds exactly as many entries as the ID map; otherwise walks are unsorted. Both maps are
// the platform's hash map with 17 buckets, whose iteration order the stored form keeps.
#pragma once

#include <memory>

#include "data/CDATABase.h"
#include "platform/storage/Map.h"

class DataMap {
 public:
  using IdMap = plat::CMap<DWORD, CDATABase*>;
  using OrderMap = plat::CMap<DWORD, DWORD>;

  // A walk position; false once the walk is over.
  class Position {
   public:
    explicit operator bool() const { return m_it != m_end; }

   private:
    friend class DataMap;
    Position(IdMap::const_iterator it, IdMap::const_iterator end) : m_it(it), m_end(end) {}
    IdMap::const_iterator m_it;
    IdMap::const_iterator m_end;
  };

  DataMap() = default;
  DataMap(const DataMap&) = delete;
  DataMap& operator=(const DataMap&) = delete;
  ~DataMap() { DeleteAll(); }

  std::size_t GetCount() const { return m_ids.GetCount(); }
  bool IsEmpty() const { return m_ids.IsEmpty(); }
  CDATABase* Lookup(DWORD id) const;
  bool IsOrderComplete() const;

  // Stores the record under the ID and returns the record it replaced.
  std::unique_ptr<CDATABase> Store(DWORD id, std::unique_ptr<CDATABase> record);
  // Store, and a new ID enters the order map with itself as value when the order map held
  // as many keys as the ID map before, so that a complete order stays complete.
  std::unique_ptr<CDATABase> Add(DWORD id, std::unique_ptr<CDATABase> record);

  // Removes the ID's order entry and its record; the record is deleted when bDelete is set
  // and otherwise handed back. Returns whether the ID was in the map.
  bool RemoveId(DWORD id, bool bDelete, std::unique_ptr<CDATABase>* pRemoved = nullptr);

  // Room for that many more IDs in the ID map, before a load.
  void Reserve(std::size_t count) { m_ids.Reserve(m_ids.GetCount() + count); }

  // Deletes every record once and empties both maps.
  void DeleteAll();

  // Rebuilds the order map by the records' CompareSortKeys (see SortSlots.h).
  void BuildSortedOrder();

  Position GetStartPosition() const { return Position(m_ids.begin(), m_ids.end()); }
  // The next step of the sorted walk: the ID and record to hand out (-1 and null for a
  // key that the complete order map lacks).
  void GetNextSorted(Position& pos, DWORD& id, CDATABase*& record) const;

  const IdMap& Ids() const { return m_ids; }
  const OrderMap& Order() const { return m_order; }
  OrderMap& Order() { return m_order; }

 private:
  IdMap m_ids;
  OrderMap m_order;
};
