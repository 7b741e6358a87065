/*
 * Maps a word-by-word vocabulary item to its stored and text forms. The text form has ten entries,
 * but just the first seven reach members, and these are the seven that are stored.
 */
#include "data/CDATACVocabWordByWord.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACVocabWordByWord> {
  using R = CDATACVocabWordByWord;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue), StoreStr(&R::m_strText), StoreStr(&R::m_strText2),
    StoreStr(&R::m_strText3), StoreStr(&R::m_strSoundName), StoreStr(&R::m_strSoundName2)};
  // The three trailing drop entries name no member; they account for two texts and a flag of the
  // text record that the class does not keep.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iValue), TextS(&R::m_strText), TextS(&R::m_strText2),
    TextS(&R::m_strText3), TextSound(&R::m_strSoundName), TextSound(&R::m_strSoundName2, true),
    TextDrop<R>(TextKind::DropText), TextDrop<R>(TextKind::DropText),
    TextDrop<R>(TextKind::DropFlag)};
};

template class TRecord<CDATACVocabWordByWord>;

IMPLEMENT_SERIAL(CDATACVocabWordByWord, CDATABase, 1)

CDATACVocabWordByWord::CDATACVocabWordByWord(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
