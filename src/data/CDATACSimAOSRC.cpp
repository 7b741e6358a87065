/*
 * Describes a record of six integers and a closing text by a stored and a text table in the same
 * order. There is no block constructor, so a new record starts with zeros and an empty text.
 */
#include "data/CDATACSimAOSRC.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACSimAOSRC> {
  using R = CDATACSimAOSRC;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue1), StoreInt(&R::m_iValue2), StoreInt(&R::m_iValue3),
    StoreInt(&R::m_iValue4), StoreInt(&R::m_iValue5), StoreStr(&R::m_strText)};
  static constexpr TextField<R> kText[] = {
    TextD(&R::m_iID), TextD(&R::m_iValue1), TextD(&R::m_iValue2), TextD(&R::m_iValue3),
    TextD(&R::m_iValue4), TextD(&R::m_iValue5), TextS(&R::m_strText)};
};

template class TRecord<CDATACSimAOSRC>;

IMPLEMENT_SERIAL(CDATACSimAOSRC, CDATABase, 1)
