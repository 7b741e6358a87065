/*
 * Gives a grammar page its stored and text field tables, which list the members in the same order,
 * and instantiates the record code.
 */
#include "data/CDATAGGrammar.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGGrammar> {
  using R = CDATAGGrammar;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue), StoreStr(&R::m_strChapter),
    StoreStr(&R::m_strText), StoreStr(&R::m_strText2), StoreStr(&R::m_strText3),
    StoreStr(&R::m_strText4), StoreInt(&R::m_iValue2)};
  // m_iValue is read with TextU, like the ID, but m_iValue2 with TextD; the stored form treats
  // both as plain integers.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iValue), TextS(&R::m_strChapter), TextS(&R::m_strText),
    TextS(&R::m_strText2), TextS(&R::m_strText3), TextS(&R::m_strText4), TextD(&R::m_iValue2)};
};

template class TRecord<CDATAGGrammar>;

IMPLEMENT_SERIAL(CDATAGGrammar, CDATABase, 1)

CDATAGGrammar::CDATAGGrammar(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
