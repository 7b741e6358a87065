/*
 * Describes a record of three IDs, its own and those of an activity and a grammar topic, by a
 * stored and a text table.
 */
#include "data/CDATACGrammarManager.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACGrammarManager> {
  using R = CDATACGrammarManager;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iActivityID), StoreInt(&R::m_iGrammarID)};
  // The order matches the stored table. All three are integers, so a swapped pair would still
  // compile.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iActivityID), TextU(&R::m_iGrammarID)};
};

template class TRecord<CDATACGrammarManager>;

IMPLEMENT_SERIAL(CDATACGrammarManager, CDATABase, 1)

CDATACGrammarManager::CDATACGrammarManager(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
