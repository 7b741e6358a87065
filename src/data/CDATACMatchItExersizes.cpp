/*
 * Describes a record of 18 members by a stored and a text table. Both follow the same order, and
 * the text form has three more entries at its end that bind no member.
 */
#include "data/CDATACMatchItExersizes.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACMatchItExersizes> {
  using R = CDATACMatchItExersizes;
  static constexpr int kVersion = 1;
  // A sound, two texts and a picture stand in that order twice, at entries 3 to 6 and again at 12
  // to 15. The members of both runs have the same type, so exchanging m_strText2 with m_strText7
  // would compile and mix the runs.
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue), StoreStr(&R::m_strSoundName),
    StoreStr(&R::m_strText), StoreStr(&R::m_strText2), StoreStr(&R::m_strPictureName),
    StoreStr(&R::m_strText3), StoreInt(&R::m_iValue2), StoreStr(&R::m_strText4),
    StoreStr(&R::m_strText5), StoreInt(&R::m_iValue3), StoreStr(&R::m_strSoundName2),
    StoreStr(&R::m_strText6), StoreStr(&R::m_strText7), StoreStr(&R::m_strPictureName2),
    StoreStr(&R::m_strText8), StoreStr(&R::m_strText9), StoreStr(&R::m_strText10)};
  // The three dropped entries make 21 here against 18 stored.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iValue), TextSound(&R::m_strSoundName), TextS(&R::m_strText),
    TextS(&R::m_strText2), TextPicture(&R::m_strPictureName), TextS(&R::m_strText3),
    TextD(&R::m_iValue2), TextS(&R::m_strText4), TextS(&R::m_strText5), TextD(&R::m_iValue3),
    TextSound(&R::m_strSoundName2, true), TextS(&R::m_strText6), TextS(&R::m_strText7),
    TextPicture(&R::m_strPictureName2, true), TextS(&R::m_strText8), TextS(&R::m_strText9),
    TextS(&R::m_strText10), TextDrop<R>(TextKind::DropText), TextDrop<R>(TextKind::DropText),
    TextDrop<R>(TextKind::DropFlag)};
};

template class TRecord<CDATACMatchItExersizes>;

IMPLEMENT_SERIAL(CDATACMatchItExersizes, CDATABase, 1)

CDATACMatchItExersizes::CDATACMatchItExersizes(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
