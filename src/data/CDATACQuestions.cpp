/*
 * Maps a question to its stored and text forms and gives it a random order in place of sort keys.
 */
#include "data/CDATACQuestions.h"

#include "data/RecordImpl.h"
#include "platform/core/Random.h"

template <>
struct RecordLayout<CDATACQuestions> {
  using R = CDATACQuestions;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue), StoreStr(&R::m_strSoundName),
    StoreStr(&R::m_strText), StoreStr(&R::m_strText2), StoreStr(&R::m_strText3),
    StoreStr(&R::m_strSoundName2)};
  // The dropped seventh entry holds a place between m_strText3 and the second sound, which is thus
  // eighth here and seventh in the stored table.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iValue), TextSound(&R::m_strSoundName), TextS(&R::m_strText),
    TextS(&R::m_strText2), TextS(&R::m_strText3), TextDrop<R>(TextKind::DropText),
    TextSound(&R::m_strSoundName2, true)};
};

template class TRecord<CDATACQuestions>;

IMPLEMENT_SERIAL(CDATACQuestions, CDATABase, 1)

CDATACQuestions::CDATACQuestions(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// Reports no keys and leaves both arrays alone. CompareSortKeys draws a new number on each call
// instead: an even 6 gives -1, an odd 7 gives 0.
int CDATACQuestions::GetSortKeys(CDWordArray*, CStringArray*) const { return 0; }

// -1 or 0 at random, whatever the other record: sorting shuffles the list.
int CDATACQuestions::CompareSortKeys(const CDATABase&) const { return (plat::rand() & 1) - 1; }
