/*
 * Describes an introduction entry by two tables that share seven members; beyond those, each form
 * has entries the other lacks.
 */
#include "data/CDATACIntroduction.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACIntroduction> {
  using R = CDATACIntroduction;
  static constexpr int kVersion = 2;
  // The last entry carries the number 2, equal to kVersion, and the other seven carry none. It is
  // also the one member with no text entry.
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreInt(&R::m_iValue), StoreStr(&R::m_strText2),
    StoreStr(&R::m_strText3), StoreStr(&R::m_strText4), StoreStr(&R::m_strSoundName),
    StoreInt(&R::m_iScoreRef, 2)};
  // The three entries at the end bind no member, so ten text entries fill seven members.
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextD(&R::m_iValue), TextS(&R::m_strText2),
    TextS(&R::m_strText3), TextS(&R::m_strText4), TextSound(&R::m_strSoundName),
    TextDrop<R>(TextKind::DropText), TextDrop<R>(TextKind::DropText),
    TextDrop<R>(TextKind::DropFlag)};
};

template class TRecord<CDATACIntroduction>;

IMPLEMENT_SERIAL(CDATACIntroduction, CDATABase, 1)

CDATACIntroduction::CDATACIntroduction(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
