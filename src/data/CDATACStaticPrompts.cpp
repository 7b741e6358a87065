/*
 * Maps a fixed prompt to its stored and text forms and builds a record from a text block through
 * the constructor. Both forms hold the same six fields, but the text form treats the sound and
 * picture names as special kinds, while the stored form keeps them as ordinary strings.
 */
#include "data/CDATACStaticPrompts.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACStaticPrompts> {
  using R = CDATACStaticPrompts;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iDragAndMatchID), StoreStr(&R::m_strText),
    StoreStr(&R::m_strSoundName), StoreStr(&R::m_strPictureName), StoreStr(&R::m_strText2)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iDragAndMatchID), TextS(&R::m_strText),
    TextSound(&R::m_strSoundName), TextPicture(&R::m_strPictureName), TextS(&R::m_strText2)};
};

template class TRecord<CDATACStaticPrompts>;

IMPLEMENT_SERIAL(CDATACStaticPrompts, CDATABase, 1)

CDATACStaticPrompts::CDATACStaticPrompts(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
