/*
 * Describes a phrase part by four numbers followed by one text, in both tables, and instantiates
 * the record code from them. It defines no sort keys of its own, unlike the phrase record.
 */
#include "data/CDATAPhrasePart.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAPhrasePart> {
  using R = CDATAPhrasePart;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue), StoreInt(&R::m_iValue2), StoreInt(&R::m_iValue3),
    StoreStr(&R::m_strText)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iValue), TextU(&R::m_iValue2), TextU(&R::m_iValue3),
    TextS(&R::m_strText)};
};

template class TRecord<CDATAPhrasePart>;

IMPLEMENT_SERIAL(CDATAPhrasePart, CDATABase, 1)

CDATAPhrasePart::CDATAPhrasePart(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
