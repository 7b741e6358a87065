/*
 * Describes a verb for the archive and for text blocks and instantiates the record code from the
 * two tables.
 */
#include "data/CDATAGVerb.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGVerb> {
  using R = CDATAGVerb;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strInfinitive), StoreStr(&R::m_strText),
    StoreStr(&R::m_strText2), StoreStr(&R::m_strText3), StoreStr(&R::m_strText4),
    StoreInt(&R::m_iConjugation), StoreStr(&R::m_strText5), StoreInt(&R::m_iValue),
    StoreInt(&R::m_iValue2)};
  // Shorter than the stored table: m_strText5, m_iValue and m_iValue2 are missing, so a text block
  // supplies no value for them. The seven fields match the catalogue's letters "ISSSSSI".
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strInfinitive), TextS(&R::m_strText), TextS(&R::m_strText2),
    TextS(&R::m_strText3), TextS(&R::m_strText4), TextU(&R::m_iConjugation)};
};

template class TRecord<CDATAGVerb>;

IMPLEMENT_SERIAL(CDATAGVerb, CDATABase, 1)

CDATAGVerb::CDATAGVerb(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
