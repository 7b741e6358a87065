/*
 * Lists the five fields of a person record, in the same order for the stored and the text form,
 * and instantiates the record code from them. A person built without a block keeps m_iValue at 1,
 * not 0.
 */
#include "data/CDATAGPerson.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGPerson> {
  using R = CDATAGPerson;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreStr(&R::m_strText2),
    StoreStr(&R::m_strText3), StoreInt(&R::m_iValue)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strText2), TextS(&R::m_strText3),
    TextU(&R::m_iValue)};
};

template class TRecord<CDATAGPerson>;

IMPLEMENT_SERIAL(CDATAGPerson, CDATABase, 1)

CDATAGPerson::CDATAGPerson(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }
