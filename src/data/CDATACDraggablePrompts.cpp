/*
 * Describes a record of five members by two tables in the same order, one for the stored form and
 * one for the text form.
 */
#include "data/CDATACDraggablePrompts.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACDraggablePrompts> {
  using R = CDATACDraggablePrompts;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iDragAndMatchID), StoreStr(&R::m_strText),
    StoreStr(&R::m_strPictureName), StoreStr(&R::m_strText2)};
  // The picture name has its own entry kind here but is a plain string in the stored table, so the
  // tables must be edited together.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iDragAndMatchID), TextS(&R::m_strText),
    TextPicture(&R::m_strPictureName), TextS(&R::m_strText2)};
};

template class TRecord<CDATACDraggablePrompts>;

IMPLEMENT_SERIAL(CDATACDraggablePrompts, CDATABase, 1)

CDATACDraggablePrompts::CDATACDraggablePrompts(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
