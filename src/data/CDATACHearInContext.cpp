/*
 * Describes a record of three integers by a stored and a text table in the same order, and hands a
 * text block to ReadOwnTextRecord.
 */
#include "data/CDATACHearInContext.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACHearInContext> {
  using R = CDATACHearInContext;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue), StoreInt(&R::m_iValue2)};
  // The entries differ only in the member they name, so their order alone keeps the two values
  // apart.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iValue), TextU(&R::m_iValue2)};
};

template class TRecord<CDATACHearInContext>;

IMPLEMENT_SERIAL(CDATACHearInContext, CDATABase, 1)

CDATACHearInContext::CDATACHearInContext(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
