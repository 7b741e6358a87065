// The descriptor of one data list: its kind, its record class and its container.
//
// Kind 1 is an ordered list (OwningRecordList), kind 2 an ID map (DataMap); a descriptor
// whose list was not created holds neither. The stored form of a list is one archive:
// kind 1 a count and the records; kind 2 the order map's pairs, a count and the
// (ID, record) entries in the reverse of the map's iteration order, so that reading them
// back in file order restores that order.
#pragma once

#include <memory>
#include <string>

#include "data/DataMap.h"
#include "data/OwningRecordList.h"

namespace plat {
class CArchive;
struct CRuntimeClass;
}  // namespace plat

class DataManager;

class DataListDesc {
 public:
  enum Kind { kNone = 0, kObjectList = 1, kIdMap = 2 };

  DataListDesc() = default;
  DataListDesc(int kind, const plat::CRuntimeClass* recordClass);
  DataListDesc(const DataListDesc&) = delete;
  DataListDesc& operator=(const DataListDesc&) = delete;
  ~DataListDesc() { ResetList(); }

  // ResetList, then a new empty container of the kind (1 or 2); any other kind leaves no
  // list and kind 0.
  void CreateList(int kind);
  // Deletes every record and the container; kind 0, the field signature emptied.
  void ResetList();

  // The records the list holds (0 without a list).
  std::size_t GetCount() const;

  // True when the last load read the list's stream (cleared when the list is emptied).
  bool IsLoaded() const { return m_bLoaded; }
  void SetLoaded(bool bLoaded) { m_bLoaded = bLoaded; }

  // Kind 1: appends the record and returns its 1-based position. Kind 2: stores it under
  // the ID, deleting a record it replaces, and returns 1. Otherwise, or without a list,
  // the record is deleted and 0 returned. The list owns what it takes.
  std::size_t Add(std::unique_ptr<CDATABase> record, DWORD id);

  // Runs the encoding of the descriptor's kind; archive errors reach the caller.
  void Serialize(plat::CArchive& ar);
  void SerializeObList(plat::CArchive& ar);
  void SerializeIdMap(plat::CArchive& ar);

  const plat::CRuntimeClass* m_pRecordClass = nullptr;
  DataManager* m_pOwner = nullptr;
  std::unique_ptr<OwningRecordList> m_pList;
  std::unique_ptr<DataMap> m_pMap;
  int m_iKind = kNone;
  std::wstring m_strListName;
  std::wstring m_strSignature;

 private:
  bool m_bLoaded = false;
};
