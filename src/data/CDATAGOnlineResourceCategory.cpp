/*
 * Ties the category record to its stored and text field tables and gives it one numeric sort key.
 * The shared TRecord code is instantiated from these tables.
 */
#include "data/CDATAGOnlineResourceCategory.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGOnlineResourceCategory> {
  using R = CDATAGOnlineResourceCategory;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strName), StoreStr(&R::m_strText), StoreInt(&R::m_iOrder)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strName), TextS(&R::m_strText), TextD(&R::m_iOrder)};
};

// The layout specialization has to stand before this instantiation, which uses it.
template class TRecord<CDATAGOnlineResourceCategory, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATAGOnlineResourceCategory, CDATABase, 1)

CDATAGOnlineResourceCategory::CDATAGOnlineResourceCategory(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

int CDATAGOnlineResourceCategory::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  // Without a numeric array no key is given. Otherwise the order wins and the ID stands in for
  // order 0: order 3 with ID 7 gives 3, order 0 with ID 7 gives 7.
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iOrder ? m_iOrder : m_iID)};
  return 1;
}

int CDATAGOnlineResourceCategory::CompareSortKeys(const CDATABase& other) const {
  return CompareSingleNumericKey(*this, other);
}
