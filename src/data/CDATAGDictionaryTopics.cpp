/*
 * Describes a dictionary topic for storage and text parsing and sorts topics by name.
 */
#include "data/CDATAGDictionaryTopics.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGDictionaryTopics> {
  using R = CDATAGDictionaryTopics;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strName), StoreStr(&R::m_strText)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strName), TextS(&R::m_strText)};
};

// These arguments must match the extern declaration in the header. CDATAGDictionaryManager calls
// this class's GetPosition to rank its links.
template class TRecord<CDATAGDictionaryTopics, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATAGDictionaryTopics, CDATABase, 1)

CDATAGDictionaryTopics::CDATAGDictionaryTopics(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

int CDATAGDictionaryTopics::GetSortKeys(CDWordArray*, CStringArray* pText) const {
  // Topics have a text key only, so a caller without a text array gets a count of 0.
  if (!pText) return 0;
  *pText = {m_strName};
  return 1;
}

int CDATAGDictionaryTopics::CompareSortKeys(const CDATABase& other) const {
  return CompareTextKeys(*this, other, 1);
}
