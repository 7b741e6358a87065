/*
 * Describes a sub-category for storage and text parsing and sorts it under its parent track, then
 * by its own order.
 */
#include "data/CDATAGLessonSubCategory.h"

#include "data/CDATAGLessonCategory.h"
#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGLessonSubCategory> {
  using R = CDATAGLessonSubCategory;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iCategoryID), StoreStr(&R::m_strName),
    StoreStr(&R::m_strText), StoreInt(&R::m_iOrder)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iCategoryID), TextS(&R::m_strName), TextS(&R::m_strText),
    TextD(&R::m_iOrder)};
};

template class TRecord<CDATAGLessonSubCategory>;

IMPLEMENT_SERIAL(CDATAGLessonSubCategory, CDATABase, 1)

CDATAGLessonSubCategory::CDATAGLessonSubCategory(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// The track ID leads, then the order or, when that is 0, the ID: track 4, ID 9, order 0 gives {4,
// 9}.
int CDATAGLessonSubCategory::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iCategoryID), static_cast<DWORD>(m_iOrder ? m_iOrder : m_iID)};
  return 2;
}

int CDATAGLessonSubCategory::CompareSortKeys(const CDATABase& other) const {
  // The first key is only an ID, so the track's GetPosition is passed along to find where the
  // track stands.
  return CompareByParentPosition(*this, other, &CDATAGLessonCategory::GetPosition);
}
