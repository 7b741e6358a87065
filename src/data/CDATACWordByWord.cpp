/*
 * Maps a word-by-word gloss to its stored and text forms, with the same five fields in the same
 * sequence in both, and reads one from a text block on construction. A new field needs an entry in
 * each table.
 */
#include "data/CDATACWordByWord.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACWordByWord> {
  using R = CDATACWordByWord;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue), StoreStr(&R::m_strText), StoreStr(&R::m_strText2),
    StoreStr(&R::m_strText3)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iValue), TextS(&R::m_strText), TextS(&R::m_strText2),
    TextS(&R::m_strText3)};
};

template class TRecord<CDATACWordByWord>;

IMPLEMENT_SERIAL(CDATACWordByWord, CDATABase, 1)

CDATACWordByWord::CDATACWordByWord(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
