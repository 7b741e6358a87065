/*
 * Maps an entry of the global table of contents to its stored and text forms. In both, five texts
 * follow the ID and three numbers close the record. The texts share one type, so swapping two
 * entries would still compile but would put their contents in the wrong members.
 */
#include "data/CDATAGActivitiesManager.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGActivitiesManager> {
  using R = CDATAGActivitiesManager;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreStr(&R::m_strText2),
    StoreStr(&R::m_strText3), StoreStr(&R::m_strText4), StoreStr(&R::m_strText5),
    StoreInt(&R::m_iValue), StoreInt(&R::m_iValue2), StoreInt(&R::m_iValue3)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strText2), TextS(&R::m_strText3),
    TextS(&R::m_strText4), TextS(&R::m_strText5), TextU(&R::m_iValue), TextU(&R::m_iValue2),
    TextU(&R::m_iValue3)};
};

template class TRecord<CDATAGActivitiesManager>;

IMPLEMENT_SERIAL(CDATAGActivitiesManager, CDATABase, 1)

CDATAGActivitiesManager::CDATAGActivitiesManager(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
