/*
 * Describes a tense by one number and three texts, alike in both tables. The text table agrees
 * with the letters "ISSS" in both Tenses rows of the data catalogue, so they change together.
 */
#include "data/CDATAGTense.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGTense> {
  using R = CDATAGTense;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strName), StoreStr(&R::m_strText), StoreStr(&R::m_strText2)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strName), TextS(&R::m_strText), TextS(&R::m_strText2)};
};

template class TRecord<CDATAGTense>;

IMPLEMENT_SERIAL(CDATAGTense, CDATABase, 1)

CDATAGTense::CDATAGTense(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
