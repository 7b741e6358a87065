/*
 * Binds an ID and two texts to the stored and text forms of the record, in the same order in both.
 */
#include "data/CDATACFeedBack.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACFeedBack> {
  using R = CDATACFeedBack;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreStr(&R::m_strText2)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strText2)};
};

// Needs the complete RecordLayout specialization above it, since the record code is built from
// those tables.
template class TRecord<CDATACFeedBack>;

IMPLEMENT_SERIAL(CDATACFeedBack, CDATABase, 1)

CDATACFeedBack::CDATACFeedBack(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
