/*
 * Maps a heading to its stored and text forms, with four members in the same order in both, and
 * sorts it by a single numeric key.
 */
#include "data/CDATACHeadings.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACHeadings> {
  using R = CDATACHeadings;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strName), StoreInt(&R::m_iOrder), StoreStr(&R::m_strText)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strName), TextD(&R::m_iOrder), TextS(&R::m_strText)};
};

template class TRecord<CDATACHeadings, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATACHeadings, CDATABase, 1)

CDATACHeadings::CDATACHeadings(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// The ID replaces an order of 0, so order 3 with ID 7 gives 3 and order 0 with ID 7 gives 7. A
// heading with order 7 would share that last key.
int CDATACHeadings::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iOrder ? m_iOrder : m_iID)};
  return 1;
}

int CDATACHeadings::CompareSortKeys(const CDATABase& other) const {
  return CompareSingleNumericKey(*this, other);
}
