/*
 * Binds the four members of the record to a stored table and a text table in the same order, and
 * passes a text block from the constructor to ReadOwnTextRecord.
 */
#include "data/CDATACDragAndMatch.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACDragAndMatch> {
  using R = CDATACDragAndMatch;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iActivityID), StoreStr(&R::m_strSoundName),
    StoreStr(&R::m_strText)};
  // The sound name has its own entry kind here, while the stored table treats it as a plain
  // string.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iActivityID), TextSound(&R::m_strSoundName), TextS(&R::m_strText)};
};

template class TRecord<CDATACDragAndMatch>;

IMPLEMENT_SERIAL(CDATACDragAndMatch, CDATABase, 1)

CDATACDragAndMatch::CDATACDragAndMatch(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
