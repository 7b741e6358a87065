/*
 * Gives a foreign letter its field tables, just an ID and a text, and instantiates the record code
 * on them.
 */
#include "data/CDATAGForeignAlphabet.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGForeignAlphabet> {
  using R = CDATAGForeignAlphabet;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText)};
};

// Needs the RecordLayout specialization above to be declared first.
template class TRecord<CDATAGForeignAlphabet>;

IMPLEMENT_SERIAL(CDATAGForeignAlphabet, CDATABase, 1)

CDATAGForeignAlphabet::CDATAGForeignAlphabet(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
