/*
 * Lays out a timed movie note for storage and for text parsing, then instantiates the shared
 * record code on both tables.
 */
#include "data/CDATAGCulturalMovieNotes.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGCulturalMovieNotes> {
  using R = CDATAGCulturalMovieNotes;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue), StoreStr(&R::m_strText), StoreStr(&R::m_strText2),
    StoreInt(&R::m_iTime), StoreInt(&R::m_iTime2), StoreInt(&R::m_iTime3), StoreInt(&R::m_iTime4)};
  // The times arrive as time codes and are converted on reading, whereas kStored holds the
  // converted integers, so both tables fill the same four members.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iValue), TextS(&R::m_strText), TextS(&R::m_strText2),
    TextTimeCode(&R::m_iTime, 20), TextTimeCode(&R::m_iTime2, 20), TextTimeCode(&R::m_iTime3, 20),
    TextTimeCode(&R::m_iTime4, 20)};
};

template class TRecord<CDATAGCulturalMovieNotes>;

IMPLEMENT_SERIAL(CDATAGCulturalMovieNotes, CDATABase, 1)

CDATAGCulturalMovieNotes::CDATAGCulturalMovieNotes(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
