// The descriptor of one data list: its kind, its record class and its container.
//
// Kind 1 is an ordered list (OwningRecordList), kind 2 an ID map (DataMap); a descriptor
// whose list was not created holds neither. The stored form of a list is one archive:
// kind 1 a count and the records; kind 2 the order map's pairs, a count and the
// (ID, record) entries in the reverse of the map's iteration order, so that reading them
// back in file order restores that order.
#pragma once

#include <memory>

#include "data/DataMap.h"
#include "data/OwningRecordList.h"

namespace plat {
class CArchive;
struct CRuntimeClass;
}  // namespace plat

class DataListDesc {
 public:
  enum Kind { kNone = 0, kObjectList = 1, kIdMap = 2 };

  DataListDesc() = default;
  DataListDesc(int kind, const plat::CRuntimeClass* recordClass);

  // Creates the container of the descriptor's kind, when it has none.
  void CreateList();

  // Kind 1: appends the record and returns its 1-based position. Kind 2: stores it under
  // the ID, deleting a record it replaces, and returns 1. Otherwise, or without a list,
  // the record is deleted and 0 returned. The list owns what it takes.
  std::size_t Add(std::unique_ptr<CDATABase> record, DWORD id);

  // Runs the encoding of the descriptor's kind; archive errors reach the caller.
  void Serialize(plat::CArchive& ar);
  void SerializeObList(plat::CArchive& ar);
  void SerializeIdMap(plat::CArchive& ar);

  int m_iKind = kNone;
  const plat::CRuntimeClass* m_pRecordClass = nullptr;
  std::unique_ptr<OwningRecordList> m_pList;
  std::unique_ptr<DataMap> m_pMap;
};
