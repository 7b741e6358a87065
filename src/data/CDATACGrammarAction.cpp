/*
 * Maps a grammar item to its stored and text forms, with the same 17 members in the same order in
 * both tables. It sorts by text, not by number: GetSortKeys fills two text keys and
 * CompareSortKeys asks for a comparison over two.
 */
#include "data/CDATACGrammarAction.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACGrammarAction> {
  using R = CDATACGrammarAction;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue), StoreInt(&R::m_iValue2), StoreStr(&R::m_strText),
    StoreInt(&R::m_iFlag), StoreInt(&R::m_iFlag2), StoreStr(&R::m_strText2),
    StoreInt(&R::m_iFlag3), StoreInt(&R::m_iFlag4), StoreStr(&R::m_strName),
    StoreStr(&R::m_strText3), StoreInt(&R::m_iFlag5), StoreStr(&R::m_strText4),
    StoreInt(&R::m_iFlag6), StoreStr(&R::m_strText5), StoreStr(&R::m_strText6),
    StoreInt(&R::m_iFlag7)};
  // The seven flags have their own entry kind here but are plain integers in the stored table.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iValue), TextU(&R::m_iValue2), TextS(&R::m_strText),
    TextFlag(&R::m_iFlag), TextFlag(&R::m_iFlag2), TextS(&R::m_strText2), TextFlag(&R::m_iFlag3),
    TextFlag(&R::m_iFlag4), TextS(&R::m_strName), TextS(&R::m_strText3), TextFlag(&R::m_iFlag5),
    TextS(&R::m_strText4), TextFlag(&R::m_iFlag6), TextS(&R::m_strText5), TextS(&R::m_strText6),
    TextFlag(&R::m_iFlag7)};
};

template class TRecord<CDATACGrammarAction, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATACGrammarAction, CDATABase, 1)

CDATACGrammarAction::CDATACGrammarAction(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

int CDATACGrammarAction::GetSortKeys(CDWordArray*, CStringArray* pText) const {
  // A caller that passes only a numeric array gets 0 keys, and that array stays untouched.
  if (!pText) return 0;
  *pText = {std::wstring(), m_strName};
  // The first key is the same for each record of this class, so the name in second place is what
  // tells two of them apart.
  return 2;
}

int CDATACGrammarAction::CompareSortKeys(const CDATABase& other) const {
  return CompareTextKeys(*this, other, 2);
}
