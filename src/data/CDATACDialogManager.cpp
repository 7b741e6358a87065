/*
 * Maps a dialog line to its stored and text forms and sorts it by three numbers. The constructor
 * passes a text block to ReadOwnTextRecord; GetSortKeys and CompareSortKeys work on the same three
 * keys.
 */
#include "data/CDATACDialogManager.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACDialogManager> {
  using R = CDATACDialogManager;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iSortKey1), StoreInt(&R::m_iSortKey2),
    StoreInt(&R::m_iSortKey3), StoreInt(&R::m_iValue), StoreInt(&R::m_iValue2),
    StoreStr(&R::m_strSoundName), StoreStr(&R::m_strPictureName), StoreStr(&R::m_strText),
    StoreStr(&R::m_strText2), StoreInt(&R::m_iValue3), StoreInt(&R::m_iValue4)};
  // The text form has 15 entries against 12 stored ones. The last three bind no member, so their
  // content is not kept in the record.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextU(&R::m_iSortKey1), TextU(&R::m_iSortKey2), TextU(&R::m_iSortKey3),
    TextU(&R::m_iValue), TextFlag(&R::m_iValue2), TextSound(&R::m_strSoundName),
    TextPicture(&R::m_strPictureName), TextS(&R::m_strText), TextS(&R::m_strText2),
    TextD(&R::m_iValue3), TextD(&R::m_iValue4), TextDrop<R>(TextKind::DropText),
    TextDrop<R>(TextKind::DropText), TextDrop<R>(TextKind::DropFlag)};
};

template class TRecord<CDATACDialogManager, RecordIndex::Indexed>;

IMPLEMENT_SERIAL(CDATACDialogManager, CDATABase, 1)

CDATACDialogManager::CDATACDialogManager(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

int CDATACDialogManager::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  // Without a numeric array the result is 0 keys; the text array is ignored in either case.
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iSortKey1), static_cast<DWORD>(m_iSortKey2), static_cast<DWORD>(m_iSortKey3)};
  return 3;
}

int CDATACDialogManager::CompareSortKeys(const CDATABase& other) const {
  // The count of 3 has to match GetSortKeys, so a new key means changing both.
  return CompareNumericKeys(*this, other, 3);
}
