/*
 * Describes an activity record by a stored table and a text table, which list the same seven
 * members in the same order, and supplies its sort keys. A text block goes from the constructor to
 * ReadOwnTextRecord.
 */
#include "data/CDATACActivitiesManager.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACActivitiesManager> {
  using R = CDATACActivitiesManager;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iImplementationID), StoreInt(&R::m_iActivityType),
    StoreStr(&R::m_strName), StoreStr(&R::m_strText), StoreInt(&R::m_iOrder),
    StoreInt(&R::m_iValue)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iImplementationID), TextU(&R::m_iActivityType),
    TextS(&R::m_strName), TextS(&R::m_strText), TextD(&R::m_iOrder), TextD(&R::m_iValue)};
};

template class TRecord<CDATACActivitiesManager, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATACActivitiesManager, CDATABase, 1)

CDATACActivitiesManager::CDATACActivitiesManager(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// The type is the first key and the order the second, with the ID in place of an order of 0: type
// 2, order 0, ID 15 gives 2 and 15.
int CDATACActivitiesManager::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iActivityType), static_cast<DWORD>(m_iOrder ? m_iOrder : m_iID)};
  return 2;
}

int CDATACActivitiesManager::CompareSortKeys(const CDATABase& other) const {
  // The 2 must stay equal to the number of keys GetSortKeys fills.
  return CompareNumericKeys(*this, other, 2);
}
