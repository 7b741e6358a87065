/*
 * Describes a record of five members by a stored table and a text table with the same order, then
 * instantiates the shared record code for it.
 */
#include "data/CDATACBlanks.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACBlanks> {
  using R = CDATACBlanks;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue), StoreInt(&R::m_iValue2), StoreStr(&R::m_strText),
    StoreInt(&R::m_iValue3)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iValue), TextU(&R::m_iValue2), TextS(&R::m_strText),
    TextD(&R::m_iValue3)};
};

// Has to follow the RecordLayout specialization, which must be declared before its first use.
template class TRecord<CDATACBlanks>;

IMPLEMENT_SERIAL(CDATACBlanks, CDATABase, 1)

CDATACBlanks::CDATACBlanks(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
