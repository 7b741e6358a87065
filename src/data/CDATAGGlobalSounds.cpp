/*
 * Gives a global sound its field tables and instantiates its record code.
 */
#include "data/CDATAGGlobalSounds.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGGlobalSounds> {
  using R = CDATAGGlobalSounds;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreStr(&R::m_strSoundName)};
  // The sound name goes through TextSound instead of the plain TextS, while kStored keeps the
  // result as an ordinary string.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextSound(&R::m_strSoundName)};
};

template class TRecord<CDATAGGlobalSounds>;

IMPLEMENT_SERIAL(CDATAGGlobalSounds, CDATABase, 1)

CDATAGGlobalSounds::CDATAGGlobalSounds(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
