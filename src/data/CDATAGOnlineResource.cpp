/*
 * Describes an online resource for storage and text parsing and sorts resources by category, then
 * by their own order.
 */
#include "data/CDATAGOnlineResource.h"

#include "data/CDATAGOnlineResourceCategory.h"
#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGOnlineResource> {
  using R = CDATAGOnlineResource;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iCategoryID), StoreStr(&R::m_strName),
    StoreStr(&R::m_strText), StoreStr(&R::m_strText2), StoreInt(&R::m_iOrder)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iCategoryID), TextS(&R::m_strName), TextS(&R::m_strText),
    TextS(&R::m_strText2), TextD(&R::m_iOrder)};
};

template class TRecord<CDATAGOnlineResource>;

IMPLEMENT_SERIAL(CDATAGOnlineResource, CDATABase, 1)

CDATAGOnlineResource::CDATAGOnlineResource(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// With category 5 and ID 12, an order of 0 gives {5, 12} and an order of 3 gives {5, 3}. Without a
// numeric array nothing is written and the count is 0.
int CDATAGOnlineResource::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iCategoryID), static_cast<DWORD>(m_iOrder ? m_iOrder : m_iID)};
  return 2;
}

int CDATAGOnlineResource::CompareSortKeys(const CDATABase& other) const {
  // The category's GetPosition is passed because the first key holds the category's ID, not its
  // place.
  return CompareByParentPosition(*this, other, &CDATAGOnlineResourceCategory::GetPosition);
}
