/*
 * Describes a catalogue entry in stored form only, with no text table and no block constructor,
 * and orders entries by two sort texts.
 */
#include "data/CDATATuvora.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATATuvora> {
  using R = CDATATuvora;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID, 1), StoreStr(&R::m_strName), StoreStr(&R::m_strText),
    StoreInt(&R::m_iValue), StoreInt(&R::m_iValue2), StoreInt(&R::m_iValue3),
    StoreStr(&R::m_strSortText, 1), StoreStr(&R::m_strSortText2, 1)};
};

template class TRecord<CDATATuvora, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATATuvora, CDATABase, 1)

int CDATATuvora::GetSortKeys(CDWordArray*, CStringArray* pText) const {
  if (!pText) return 0;
  *pText = {m_strSortText, m_strSortText2, std::wstring()};
  // Three keys are reported, the third being the same constant for each entry; CompareSortKeys
  // passes the same count.
  return 3;
}

int CDATATuvora::CompareSortKeys(const CDATABase& other) const {
  return CompareTextKeys(*this, other, 3);
}
