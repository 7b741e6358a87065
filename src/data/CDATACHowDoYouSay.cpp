/*
 * Describes the record by a stored table of eight members and a text table of nine, so the two
 * forms do not carry the same data.
 */
#include "data/CDATACHowDoYouSay.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACHowDoYouSay> {
  using R = CDATACHowDoYouSay;
  static constexpr int kVersion = 1;
  // m_strText5 comes right after m_strText3 because m_strText4 has an entry in the text table
  // only. A record loaded from the stored form therefore does not get that text back.
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreStr(&R::m_strText2),
    StoreStr(&R::m_strPictureName), StoreStr(&R::m_strSoundName), StoreStr(&R::m_strText3),
    StoreStr(&R::m_strText5), StoreStr(&R::m_strSoundName2)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strText2),
    TextPicture(&R::m_strPictureName), TextSound(&R::m_strSoundName), TextS(&R::m_strText3),
    TextS(&R::m_strText4), TextS(&R::m_strText5), TextSound(&R::m_strSoundName2, true)};
};

template class TRecord<CDATACHowDoYouSay>;

IMPLEMENT_SERIAL(CDATACHowDoYouSay, CDATABase, 1)

CDATACHowDoYouSay::CDATACHowDoYouSay(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
