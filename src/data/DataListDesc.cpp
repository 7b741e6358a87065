#include "data/DataListDesc.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/storage/Archive.h"
#include "platform/storage/PointerIndex.h"

namespace {

// The smallest stored record: a 2-byte object tag.
constexpr ULONGLONG kMinObjectBytes = 2;

// Room made ahead for a list's records: the stored count only up to a bound, since a
// damaged count must not reserve a large table (the table still grows past it).
std::size_t ReserveFor(std::size_t held, ULONGLONG stored) {
  constexpr ULONGLONG kMostReserved = 1 << 20;
  return held + static_cast<std::size_t>(std::min(stored, kMostReserved));
}

// Reads one record of the list's class. A reference back to a record this list already
// holds would give it two owners, so it is refused as damaged data.
std::unique_ptr<CDATABase> ReadRecord(plat::CArchive& ar, const plat::CRuntimeClass* cls,
                                      plat::CPointerIndex& seen) {
  plat::CObject* object = ar.ReadObject(cls);
  if (!object) return nullptr;
  if (seen.Find(object)) throw plat::CArchiveException(plat::CArchiveException::badIndex);
  auto* record = dynamic_cast<CDATABase*>(object);
  if (!record) {
    delete object;
    throw plat::CArchiveException(plat::CArchiveException::badClass);
  }
  seen.Set(object, 0);
  return std::unique_ptr<CDATABase>(record);
}

}  // namespace

DataListDesc::DataListDesc(int kind, const plat::CRuntimeClass* recordClass) : m_pRecordClass(recordClass) {
  CreateList(kind);
}

void DataListDesc::CreateList(int kind) {
  ResetList();
  if (kind == kObjectList) m_pList = std::make_unique<OwningRecordList>();
  if (kind == kIdMap) m_pMap = std::make_unique<DataMap>();
  if (kind == kObjectList || kind == kIdMap) m_iKind = kind;
}

void DataListDesc::ResetList() {
  if (m_pList) m_pList->DeleteAllObjects();
  if (m_pMap) m_pMap->DeleteAll();
  m_pList.reset();
  m_pMap.reset();
  m_iKind = kNone;
  m_strSignature.clear();
  m_bLoaded = false;
}

std::size_t DataListDesc::GetCount() const {
  if (m_iKind == kObjectList && m_pList) return m_pList->GetCount();
  return m_iKind == kIdMap && m_pMap ? m_pMap->GetCount() : 0;
}

std::size_t DataListDesc::Add(std::unique_ptr<CDATABase> record, DWORD id) {
  if (m_iKind == kObjectList && m_pList) return m_pList->AddTail(std::move(record));
  if (m_iKind == kIdMap && m_pMap) {
    m_pMap->Add(id, std::move(record));
    return 1;
  }
  return 0;
}

void DataListDesc::Serialize(plat::CArchive& ar) {
  if (m_iKind == kObjectList)
    SerializeObList(ar);
  else if (m_iKind == kIdMap)
    SerializeIdMap(ar);
  // Reached only when the archive raised nothing.
  if (!ar.IsStoring()) m_bLoaded = true;
}

void DataListDesc::SerializeObList(plat::CArchive& ar) {
  if (!m_pList) return;
  if (ar.IsStoring()) {
    ar.WriteCount(m_pList->GetCount());
    for (const auto& record : m_pList->Records()) ar.WriteObject(record.get());
    return;
  }
  if (!m_pRecordClass) return;
  const ULONGLONG count = ar.ReadCount(kMinObjectBytes);
  plat::CPointerIndex seen;
  seen.Reserve(ReserveFor(m_pList->GetCount(), count));
  for (const auto& record : m_pList->Records()) seen.Set(record.get(), 0);
  for (ULONGLONG i = 0; i < count; ++i) m_pList->AddTail(ReadRecord(ar, m_pRecordClass, seen));
}

void DataListDesc::SerializeIdMap(plat::CArchive& ar) {
  if (!m_pMap) return;
  DataMap& map = *m_pMap;
  if (ar.IsStoring()) {
    ar.WriteCount(map.Order().GetCount());
    for (const auto& [key, value] : map.Order()) ar << key << value;
    ar.WriteCount(map.GetCount());
    std::vector<std::pair<DWORD, const CDATABase*>> entries;
    entries.reserve(map.GetCount());
    for (const auto& [id, record] : map.Ids()) entries.emplace_back(id, record);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      ar << it->first;
      ar.WriteObject(it->second);
    }
  } else if (m_pRecordClass) {
    map.Order().RemoveAll();
    const ULONGLONG pairs = ar.ReadCount(2 * sizeof(DWORD));
    map.Order().Reserve(static_cast<std::size_t>(pairs));
    for (ULONGLONG i = 0; i < pairs; ++i) {
      DWORD key = 0, value = 0;
      ar >> key >> value;
      map.Order()[key] = value;
    }
    const ULONGLONG count = ar.ReadCount(sizeof(DWORD) + kMinObjectBytes);
    map.Reserve(static_cast<std::size_t>(count));
    plat::CPointerIndex seen;
    seen.Reserve(ReserveFor(map.GetCount(), count));
    for (const auto& [id, record] : map.Ids()) seen.Set(record, 0);
    // A later entry for an ID replaces the earlier record. The replaced ones are deleted
    // only when the archive is done with them, since it still knows their addresses.
    std::vector<std::unique_ptr<CDATABase>> replaced;
    for (ULONGLONG i = 0; i < count; ++i) {
      DWORD id = 0;
      ar >> id;
      if (auto old = map.Store(id, ReadRecord(ar, m_pRecordClass, seen))) replaced.push_back(std::move(old));
    }
  }
  if (!map.Order().IsEmpty() && map.Order().GetCount() != map.GetCount()) map.Order().RemoveAll();
}
