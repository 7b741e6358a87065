/*
 * Gives a grammar category its field tables, an ID and a name, and instantiates the record code.
 */
#include "data/CDATAGGrammarCategories.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGGrammarCategories> {
  using R = CDATAGGrammarCategories;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strName)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strName)};
};

// The field tables must be specialized above this line, which uses them.
template class TRecord<CDATAGGrammarCategories>;

IMPLEMENT_SERIAL(CDATAGGrammarCategories, CDATABase, 1)

CDATAGGrammarCategories::CDATAGGrammarCategories(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
