/*
 * Describes an activity category by an ID and four texts, in the same sequence for the stored and
 * the text form. The constructor fills a record from a text block through the shared reader.
 */
#include "data/CDATAGActivityCategory.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGActivityCategory> {
  using R = CDATAGActivityCategory;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strName), StoreStr(&R::m_strText),
    StoreStr(&R::m_strText2), StoreStr(&R::m_strText3)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strName), TextS(&R::m_strText), TextS(&R::m_strText2),
    TextS(&R::m_strText3)};
};

template class TRecord<CDATAGActivityCategory>;

IMPLEMENT_SERIAL(CDATAGActivityCategory, CDATABase, 1)

CDATAGActivityCategory::CDATAGActivityCategory(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
