/*
 * Lists the five archived fields of a track mark.
 */
#include "data/CDATAUsrTrack.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAUsrTrack> {
  using R = CDATAUsrTrack;
  static constexpr int kVersion = 2;
  // Points the record code at the mark's own m_iVersion, which is not among the stored fields
  // below.
  static constexpr int R::*kVersionMember = &R::m_iVersion;
  static constexpr StoredField<R> kStored[] = {
    StoreInt(&R::m_iKind), StoreInt(&R::m_iKey), StoreInt(&R::m_iFlags),
    StoreStr(&R::m_strLastTime), StoreStr(&R::m_strFirstTime)};
};

template class TRecord<CDATAUsrTrack>;

IMPLEMENT_SERIAL(CDATAUsrTrack, CDATABase, 1)
