/*
 * Gives a number and a text as the whole stored and text form of a talent, and instantiates the
 * shared record code that works from these tables.
 */
#include "data/CDATAGTalents.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGTalents> {
  using R = CDATAGTalents;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText)};
};

template class TRecord<CDATAGTalents>;

IMPLEMENT_SERIAL(CDATAGTalents, CDATABase, 1)

CDATAGTalents::CDATAGTalents(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
