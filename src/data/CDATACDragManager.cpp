/*
 * Describes a pair of prompt IDs with a text and a sound by a stored and a text table, whose
 * entries do not line up one to one.
 */
#include "data/CDATACDragManager.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACDragManager> {
  using R = CDATACDragManager;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iStaticPromptID), StoreInt(&R::m_iDraggablePromptID),
    StoreStr(&R::m_strText), StoreStr(&R::m_strSoundName)};
  // The second entry is dropped: it keeps its place in the text form, so the static prompt ID is
  // third here but second in the stored table.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextDrop<R>(TextKind::DropUnsigned), TextU(&R::m_iStaticPromptID),
    TextU(&R::m_iDraggablePromptID), TextS(&R::m_strText), TextSound(&R::m_strSoundName)};
};

template class TRecord<CDATACDragManager>;

IMPLEMENT_SERIAL(CDATACDragManager, CDATABase, 1)

CDATACDragManager::CDATACDragManager(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
