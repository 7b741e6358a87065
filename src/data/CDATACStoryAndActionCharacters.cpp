/*
 * Maps a story character to its stored and text forms and reads one from a text block on
 * construction. The text form carries one field more than the stored form.
 */
#include "data/CDATACStoryAndActionCharacters.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACStoryAndActionCharacters> {
  using R = CDATACStoryAndActionCharacters;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strName), StoreInt(&R::m_iValue),
    StoreStr(&R::m_strPictureName)};
  // m_iValue2 has no counterpart in the stored table, so a new record filled from the stored form
  // keeps the member's initial 0.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strName), TextU(&R::m_iValue), TextPicture(&R::m_strPictureName),
    TextU(&R::m_iValue2)};
};

template class TRecord<CDATACStoryAndActionCharacters>;

IMPLEMENT_SERIAL(CDATACStoryAndActionCharacters, CDATABase, 1)

CDATACStoryAndActionCharacters::CDATACStoryAndActionCharacters(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
