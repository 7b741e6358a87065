/*
 * Maps the global copy of a chapter activity to its stored and text forms and sorts such copies by
 * name.
 */
#include "data/CDATAGAllChaptersActivities.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGAllChaptersActivities> {
  using R = CDATAGAllChaptersActivities;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iImplementationID), StoreInt(&R::m_iActivityType),
    StoreStr(&R::m_strName), StoreStr(&R::m_strTitle), StoreStr(&R::m_strText),
    StoreInt(&R::m_iOrder), StoreInt(&R::m_iValue)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iImplementationID), TextU(&R::m_iActivityType),
    TextS(&R::m_strName), TextS(&R::m_strTitle), TextS(&R::m_strText), TextD(&R::m_iOrder),
    TextD(&R::m_iValue)};
};

// The Indexed argument must match the base class and the extern template in the header; without it
// this would instantiate a different class.
template class TRecord<CDATAGAllChaptersActivities, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATAGAllChaptersActivities, CDATABase, 1)

CDATAGAllChaptersActivities::CDATAGAllChaptersActivities(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// Supplies three text keys, of which the last two are empty, so the name alone separates records
// of this class.
int CDATAGAllChaptersActivities::GetSortKeys(CDWordArray*, CStringArray* pText) const {
  if (!pText) return 0;
  *pText = {m_strName, std::wstring(), std::wstring()};
  return 3;
}

// Names that differ only in case compare as equal, as the two remaining keys are empty in both
// records. The mask has one bit per key, with the lowest for the name.
int CDATAGAllChaptersActivities::CompareSortKeys(const CDATABase& other) const {
  // Only the first key is compared without regard to case.
  return CompareTextKeys(*this, other, 3, 0b110);
}
