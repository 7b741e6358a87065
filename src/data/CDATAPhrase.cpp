/*
 * Describes a phrase by its number and six texts, the same in both tables, and orders phrases by
 * the first text alone.
 */
#include "data/CDATAPhrase.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAPhrase> {
  using R = CDATAPhrase;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreStr(&R::m_strText2),
    StoreStr(&R::m_strText3), StoreStr(&R::m_strText4), StoreStr(&R::m_strText5),
    StoreStr(&R::m_strText6)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strText2), TextS(&R::m_strText3),
    TextS(&R::m_strText4), TextS(&R::m_strText5), TextS(&R::m_strText6)};
};

template class TRecord<CDATAPhrase>;

IMPLEMENT_SERIAL(CDATAPhrase, CDATABase, 1)

CDATAPhrase::CDATAPhrase(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

int CDATAPhrase::GetSortKeys(CDWordArray*, CStringArray* pText) const {
  // Phrases have no numeric key, so the numeric array is left untouched; without a text array the
  // count is 0.
  if (!pText) return 0;
  *pText = {m_strText};
  return 1;
}

int CDATAPhrase::CompareSortKeys(const CDATABase& other) const {
  // The 1 is the number of text keys GetSortKeys delivers; the two must change together.
  return CompareTextKeys(*this, other, 1);
}
