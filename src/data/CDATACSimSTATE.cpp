/*
 * Describes a simulation state by a stored table and a text table of 26 entries each, in the same
 * order, and instantiates the shared record code from them.
 */
#include "data/CDATACSimSTATE.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACSimSTATE> {
  using R = CDATACSimSTATE;
  static constexpr int kVersion = 1;
  // The order does not follow the numbers in the names: m_iValue2 is second, while m_iValue1 is
  // fourteenth, after m_iValue21. Sorting the list by name would change the layout.
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue2), StoreInt(&R::m_iSTATE_ID),
    StoreInt(&R::m_iValue6), StoreInt(&R::m_iMaxLoops), StoreInt(&R::m_iValue10),
    StoreInt(&R::m_iValue12), StoreInt(&R::m_iStateType), StoreInt(&R::m_iNextState),
    StoreInt(&R::m_iValue18), StoreInt(&R::m_iValue20), StoreStr(&R::m_strText1),
    StoreInt(&R::m_iValue21), StoreInt(&R::m_iValue1), StoreInt(&R::m_iValue3),
    StoreInt(&R::m_iValue5), StoreInt(&R::m_iValue7), StoreInt(&R::m_iValue9),
    StoreInt(&R::m_iValue11), StoreInt(&R::m_iValue13), StoreInt(&R::m_iValue15),
    StoreInt(&R::m_iValue17), StoreInt(&R::m_iValue19), StoreStr(&R::m_strText2),
    StoreStr(&R::m_strText3), StoreInt(&R::m_iValue22)};
  // Entry for entry this repeats the stored order, with the three texts at places 12, 24 and 25. A
  // new member needs an entry in both tables to be present in both forms.
  static constexpr TextField<R> kText[] = {
    TextD(&R::m_iID), TextD(&R::m_iValue2), TextD(&R::m_iSTATE_ID), TextD(&R::m_iValue6),
    TextD(&R::m_iMaxLoops), TextD(&R::m_iValue10), TextD(&R::m_iValue12), TextD(&R::m_iStateType),
    TextD(&R::m_iNextState), TextD(&R::m_iValue18), TextD(&R::m_iValue20), TextS(&R::m_strText1),
    TextD(&R::m_iValue21), TextD(&R::m_iValue1), TextD(&R::m_iValue3), TextD(&R::m_iValue5),
    TextD(&R::m_iValue7), TextD(&R::m_iValue9), TextD(&R::m_iValue11), TextD(&R::m_iValue13),
    TextD(&R::m_iValue15), TextD(&R::m_iValue17), TextD(&R::m_iValue19), TextS(&R::m_strText2),
    TextS(&R::m_strText3), TextD(&R::m_iValue22)};
};

template class TRecord<CDATACSimSTATE>;

IMPLEMENT_SERIAL(CDATACSimSTATE, CDATABase, 1)
