/*
 * Supplies the stored and text field tables of a course and instantiates the shared record code on
 * them; a block given to the constructor goes to ReadOwnTextRecord.
 */
#include "data/CDATAGCourse.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGCourse> {
  using R = CDATAGCourse;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strName), StoreInt(&R::m_iNumber), StoreStr(&R::m_strText),
    StoreStr(&R::m_strText2), StoreStr(&R::m_strText3), StoreStr(&R::m_strText4)};
  // The text record ends in a flag that no member keeps, so it is dropped here and missing from
  // kStored.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strName), TextD(&R::m_iNumber), TextS(&R::m_strText),
    TextS(&R::m_strText2), TextS(&R::m_strText3), TextS(&R::m_strText4),
    TextDrop<R>(TextKind::DropFlag)};
};

template class TRecord<CDATAGCourse>;

IMPLEMENT_SERIAL(CDATAGCourse, CDATABase, 1)

CDATAGCourse::CDATAGCourse(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
