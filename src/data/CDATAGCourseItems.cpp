/*
 * Describes how a lesson is stored, how it is read from a text block and how lessons are ordered,
 * by m_iOrder alone. The number derived from the name is set by a step in the text table and
 * refreshed before storing.
 */
#include "data/CDATAGCourseItems.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

namespace {

void NameNumberStep(CDATAGCourseItems& rec, TextScratch&) { rec.m_iNameNumber = ScanSigned(rec.m_strName); }

}  // namespace

template <>
struct RecordLayout<CDATAGCourseItems> {
  using R = CDATAGCourseItems;
  static constexpr int kVersion = 4;
  // The number after a member is the layout version that brought it in; fields without one belong
  // to every version.
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iItemType), StoreStr(&R::m_strName),
    StoreInt(&R::m_iOrder), StoreInt(&R::m_iValue), StoreStr(&R::m_strTitle),
    StoreInt(&R::m_iItemVersion, 2), StoreInt(&R::m_iLevelType, 2), StoreArray(&R::m_arrTracks, 2),
    StoreArray(&R::m_arrValues, 2), StoreStr(&R::m_strGoals, 3), StoreInt(&R::m_iLevel, 4),
    StoreInt(&R::m_iReserved, 4)};
  // NameNumberStep has to follow m_strName, whose text it scans. Title comes before value here,
  // the reverse of kStored.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextD(&R::m_iItemType), TextS(&R::m_strName), TextStep<R>(&NameNumberStep),
    TextD(&R::m_iOrder), TextS(&R::m_strTitle), TextD(&R::m_iValue),
    TextDrop<R>(TextKind::DropText), TextDrop<R>(TextKind::DropFlag)};
  static void BeforeStore(R& rec) { rec.m_iNameNumber = ScanSigned(rec.m_strName); }
  // Older items have no level of their own: they take their type's.
  static void AfterLoad(R& rec, int version) {
    // A version 3 record with level type 2 therefore gets level 2.
    if (version < 4) rec.m_iLevel = rec.m_iLevelType;
  }
};

template class TRecord<CDATAGCourseItems, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATAGCourseItems, CDATABase, 1)

CDATAGCourseItems::CDATAGCourseItems(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

int CDATAGCourseItems::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iOrder)};
  return 1;
}

int CDATAGCourseItems::CompareSortKeys(const CDATABase& other) const {
  return CompareSingleNumericKey(*this, other);
}
