/*
 * Gives the utterance record its stored and text field tables and instantiates the shared template
 * over them. The two tables agree entry by entry, but their sequence differs from the declaration
 * order in the class.
 */
#include "data/CDATACSimUTTER.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACSimUTTER> {
  using R = CDATACSimUTTER;
  static constexpr int kVersion = 1;
  // The numbering of the members is no guide to the sequence: m_iValue2 follows the ID, m_iValue13
  // sits between the first two texts, and m_iValue1 comes after m_strText12. Sorting the entries
  // by name would attach values to the wrong members.
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue2), StoreInt(&R::m_iValue4), StoreInt(&R::m_iValue6),
    StoreInt(&R::m_iValue8), StoreInt(&R::m_iValue10), StoreInt(&R::m_iValue11),
    StoreInt(&R::m_iValue12), StoreStr(&R::m_strText1), StoreInt(&R::m_iValue13),
    StoreStr(&R::m_strText2), StoreStr(&R::m_strText4), StoreStr(&R::m_strText6),
    StoreStr(&R::m_strText8), StoreStr(&R::m_strText10), StoreStr(&R::m_strText12),
    StoreInt(&R::m_iValue1), StoreInt(&R::m_iValue3), StoreInt(&R::m_iValue5),
    StoreInt(&R::m_iValue7), StoreInt(&R::m_iValue9), StoreStr(&R::m_strText3),
    StoreStr(&R::m_strText5), StoreStr(&R::m_strText7), StoreStr(&R::m_strText9),
    StoreStr(&R::m_strText11)};
  static constexpr TextField<R> kText[] = {
    TextD(&R::m_iID), TextD(&R::m_iValue2), TextD(&R::m_iValue4), TextD(&R::m_iValue6),
    TextD(&R::m_iValue8), TextD(&R::m_iValue10), TextD(&R::m_iValue11), TextD(&R::m_iValue12),
    TextS(&R::m_strText1), TextD(&R::m_iValue13), TextS(&R::m_strText2), TextS(&R::m_strText4),
    TextS(&R::m_strText6), TextS(&R::m_strText8), TextS(&R::m_strText10), TextS(&R::m_strText12),
    TextD(&R::m_iValue1), TextD(&R::m_iValue3), TextD(&R::m_iValue5), TextD(&R::m_iValue7),
    TextD(&R::m_iValue9), TextS(&R::m_strText3), TextS(&R::m_strText5), TextS(&R::m_strText7),
    TextS(&R::m_strText9), TextS(&R::m_strText11)};
};

template class TRecord<CDATACSimUTTER>;

IMPLEMENT_SERIAL(CDATACSimUTTER, CDATABase, 1)
