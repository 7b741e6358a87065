/*
 * Maps an audio resource to its stored and text forms and sorts resources by a single number. That
 * number is the explicit order or, failing that, the ID.
 */
#include "data/CDATAGAudioResource.h"

#include "data/RecordCompare.h"
#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAGAudioResource> {
  using R = CDATAGAudioResource;
  static constexpr int kVersion = 1;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iID), StoreStr(&R::m_strText), StoreStr(&R::m_strText2),
    StoreStr(&R::m_strText3), StoreStr(&R::m_strText4), StoreInt(&R::m_iOrder)};
  static constexpr TextField<R> kText[] = {
    TextU(&R::m_iID), TextS(&R::m_strText), TextS(&R::m_strText2), TextS(&R::m_strText3),
    TextS(&R::m_strText4), TextD(&R::m_iOrder)};
};

template class TRecord<CDATAGAudioResource>;

IMPLEMENT_SERIAL(CDATAGAudioResource, CDATABase, 1)

CDATAGAudioResource::CDATAGAudioResource(const BYTE* pBlock) { ReadOwnTextRecord(pBlock); }

// Order 0 falls back to the ID, so orders and IDs share one number range: a resource with ID 12
// and no order ties with one whose order is 12. Without a numeric array the result is 0 keys.
int CDATAGAudioResource::GetSortKeys(CDWordArray* pNumeric, CStringArray*) const {
  if (!pNumeric) return 0;
  *pNumeric = {static_cast<DWORD>(m_iOrder ? m_iOrder : m_iID)};
  return 1;
}

int CDATAGAudioResource::CompareSortKeys(const CDATABase& other) const {
  return CompareSingleNumericKey(*this, other);
}
