/*
 * Describes a lesson track for storage and text parsing and sorts tracks by a single number.
 */
#include "data/CDATAGLessonCategory.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGLessonCategory> {
  using R = CDATAGLessonCategory;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strName), StoreStr(&R::m_strText), StoreInt(&R::m_iOrder)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strName), TextS(&R::m_strText), TextD(&R::m_iOrder)};
};

// CDATAGLessonSubCategory ranks its records through this class's GetPosition.
template class TRecord<CDATAGLessonCategory, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATAGLessonCategory, CDATABase, 1)

CDATAGLessonCategory::CDATAGLessonCategory(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// An order of 0 counts as unset and the ID replaces it: ID 7 with order 0 gives key 7, with order
// 2 key 2.
int CDATAGLessonCategory::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iOrder ? m_iOrder : m_iID)};
  return 1;
}

int CDATAGLessonCategory::CompareSortKeys(const CDATABase& other) const {
  return CompareSingleNumericKey(*this, other);
}
