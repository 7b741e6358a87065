/*
 * Describes a generic note for storage and text parsing and sorts notes by their ID.
 */
#include "data/CDATAGGenericNotes.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGGenericNotes> {
  using R = CDATAGGenericNotes;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreStr(&R::m_strText2)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strText2)};
};

template class TRecord<CDATAGGenericNotes>;

IMPLEMENT_SERIAL(CDATAGGenericNotes, CDATABase, 1)

CDATAGGenericNotes::CDATAGGenericNotes(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// The ID is the single key, so the texts have no effect on the order. The return value is the
// number of keys written, 0 when no numeric array is passed.
int CDATAGGenericNotes::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iID)};
  return 1;
}

int CDATAGGenericNotes::CompareSortKeys(const CDATABase& other) const {
  return CompareSingleNumericKey(*this, other);
}
