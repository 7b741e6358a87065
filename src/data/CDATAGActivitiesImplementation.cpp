/*
 * Describes an exercise implementation by an ID and three texts, listed alike for the stored and
 * the text form. The constructor hands its block to the shared reader, which works from the text
 * table.
 */
#include "data/CDATAGActivitiesImplementation.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGActivitiesImplementation> {
  using R = CDATAGActivitiesImplementation;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strName), StoreStr(&R::m_strText), StoreStr(&R::m_strText2)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strName), TextS(&R::m_strText), TextS(&R::m_strText2)};
};

template class TRecord<CDATAGActivitiesImplementation>;

IMPLEMENT_SERIAL(CDATAGActivitiesImplementation, CDATABase, 1)

CDATAGActivitiesImplementation::CDATAGActivitiesImplementation(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
