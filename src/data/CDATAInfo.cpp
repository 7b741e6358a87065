/*
 * Describes an information entry by a number, two texts and a value, in the same order in both
 * tables, and instantiates the shared record code that reads them.
 */
#include "data/CDATAInfo.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAInfo> {
  using R = CDATAInfo;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreStr(&R::m_strText2), StoreInt(&R::m_iValue)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strText2), TextD(&R::m_iValue)};
};

template class TRecord<CDATAInfo>;

IMPLEMENT_SERIAL(CDATAInfo, CDATABase, 1)

CDATAInfo::CDATAInfo(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
