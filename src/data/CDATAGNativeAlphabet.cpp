/*
 * Gives a native letter its field tables, an ID and a text, and instantiates its record code.
 */
#include "data/CDATAGNativeAlphabet.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGNativeAlphabet> {
  using R = CDATAGNativeAlphabet;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText)};
};

// The layout specialization has to stay above this line.
template class TRecord<CDATAGNativeAlphabet>;

IMPLEMENT_SERIAL(CDATAGNativeAlphabet, CDATABase, 1)

CDATAGNativeAlphabet::CDATAGNativeAlphabet(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
