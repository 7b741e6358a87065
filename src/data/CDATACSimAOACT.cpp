/*
 * Describes a record of seven integers by a stored and a text table in the same order. Unlike a
 * record with a block constructor, it can only be default-constructed, with all members 0, and
 * filled afterwards.
 */
#include "data/CDATACSimAOACT.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATACSimAOACT> {
  using R = CDATACSimAOACT;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreInt(&R::m_iValue1), StoreInt(&R::m_iValue2), StoreInt(&R::m_iValue3),
    StoreInt(&R::m_iValue4), StoreInt(&R::m_iValue5), StoreInt(&R::m_iValue6)};
  static constexpr TextField<R> kText[] = {
    TextD(&R::m_iID), TextD(&R::m_iValue1), TextD(&R::m_iValue2), TextD(&R::m_iValue3),
    TextD(&R::m_iValue4), TextD(&R::m_iValue5), TextD(&R::m_iValue6)};
};

template class TRecord<CDATACSimAOACT>;

IMPLEMENT_SERIAL(CDATACSimAOACT, CDATABase, 1)
