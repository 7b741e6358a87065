/*
 * Gives a cultural movie its field tables, an ID and two texts in the same order in both, and
 * instantiates its record code.
 */
#include "data/CDATAGCulturalMovies.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGCulturalMovies> {
  using R = CDATAGCulturalMovies;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreStr(&R::m_strText2)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strText2)};
};

// The layout above must be specialized before this instantiation uses it.
template class TRecord<CDATAGCulturalMovies>;

IMPLEMENT_SERIAL(CDATAGCulturalMovies, CDATABase, 1)

CDATAGCulturalMovies::CDATAGCulturalMovies(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
