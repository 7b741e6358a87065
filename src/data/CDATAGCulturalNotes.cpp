/*
 * Gives a cultural note its field tables and instantiates the record code that reads them.
 */
#include "data/CDATAGCulturalNotes.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGCulturalNotes> {
  using R = CDATAGCulturalNotes;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strChapter), StoreStr(&R::m_strText),
    StoreStr(&R::m_strText2)};
  // The text record puts m_strText before the chapter, while kStored has the chapter first; the
  // two orders are independent.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strChapter), TextS(&R::m_strText2)};
};

template class TRecord<CDATAGCulturalNotes>;

IMPLEMENT_SERIAL(CDATAGCulturalNotes, CDATABase, 1)

CDATAGCulturalNotes::CDATAGCulturalNotes(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
