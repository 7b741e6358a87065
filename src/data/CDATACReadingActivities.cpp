/*
 * Maps a piece of reading text to its stored and text forms, which hold the same four members in
 * different orders, and sorts it by one numeric key.
 */
#include "data/CDATACReadingActivities.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACReadingActivities> {
  using R = CDATACReadingActivities;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iOrder), StoreStr(&R::m_strText), StoreStr(&R::m_strText2)};
  // The order number comes last here but second in the stored table, so neither list can be copied
  // over the other.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strText2), TextD(&R::m_iOrder)};
};

template class TRecord<CDATACReadingActivities>;

IMPLEMENT_SERIAL(CDATACReadingActivities, CDATABase, 1)

CDATACReadingActivities::CDATACReadingActivities(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// An order of 0 falls back to the ID: order 0 with ID 12 gives 12.
int CDATACReadingActivities::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iOrder ? m_iOrder : m_iID)};
  return 1;
}

int CDATACReadingActivities::CompareSortKeys(const CDATABase& other) const {
  return CompareSingleNumericKey(*this, other);
}
