/*
 * Describes the simulation transition record to the shared record template by two field tables,
 * one for the stored form and one for the text form, and then instantiates the template with them.
 * Both tables use the same sequence: the text stands between the owner state and the ten key and
 * target pairs, although the class declares it last.
 */
#include "data/CDATACSimTRANS.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACSimTRANS> {
  using R = CDATACSimTRANS;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue1), StoreInt(&R::m_iOwnerStateID),
    StoreStr(&R::m_strText), StoreInt(&R::m_iKey1), StoreInt(&R::m_iTarget1),
    StoreInt(&R::m_iKey2), StoreInt(&R::m_iTarget2), StoreInt(&R::m_iKey3),
    StoreInt(&R::m_iTarget3), StoreInt(&R::m_iKey4), StoreInt(&R::m_iTarget4),
    StoreInt(&R::m_iKey5), StoreInt(&R::m_iTarget5), StoreInt(&R::m_iKey6),
    StoreInt(&R::m_iTarget6), StoreInt(&R::m_iKey7), StoreInt(&R::m_iTarget7),
    StoreInt(&R::m_iKey8), StoreInt(&R::m_iTarget8), StoreInt(&R::m_iKey9),
    StoreInt(&R::m_iTarget9), StoreInt(&R::m_iKey10), StoreInt(&R::m_iTarget10)};
  static constexpr TextField<R> kText[] = {
    TextD(&R::m_iID), TextD(&R::m_iValue1), TextD(&R::m_iOwnerStateID), TextS(&R::m_strText),
    TextD(&R::m_iKey1), TextD(&R::m_iTarget1), TextD(&R::m_iKey2), TextD(&R::m_iTarget2),
    TextD(&R::m_iKey3), TextD(&R::m_iTarget3), TextD(&R::m_iKey4), TextD(&R::m_iTarget4),
    TextD(&R::m_iKey5), TextD(&R::m_iTarget5), TextD(&R::m_iKey6), TextD(&R::m_iTarget6),
    TextD(&R::m_iKey7), TextD(&R::m_iTarget7), TextD(&R::m_iKey8), TextD(&R::m_iTarget8),
    TextD(&R::m_iKey9), TextD(&R::m_iTarget9), TextD(&R::m_iKey10), TextD(&R::m_iTarget10)};
};

// Has to come after the RecordLayout specialization, since C++ requires a specialization to be
// declared before anything instantiates it. The header only promises this instantiation with
// extern template.
template class TRecord<CDATACSimTRANS>;

IMPLEMENT_SERIAL(CDATACSimTRANS, CDATABase, 1)
