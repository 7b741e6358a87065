/*
 * Lists the seven archived fields of a log entry, two of them texts at the end, and instantiates
 * the shared record code from that table.
 */
#include "data/CDATAUsrStatistics.h"

#include "data/RecordImpl.h"

template <>
struct RecordLayout<CDATAUsrStatistics> {
  using R = CDATAUsrStatistics;
  static constexpr int kVersion = 2;
  static constexpr StoredField<R> kStored[] = {
    StoreStr(&R::m_strSessionText), StoreInt(&R::m_iSessionValue), StoreInt(&R::m_iValue1),
    StoreInt(&R::m_iValue2), StoreInt(&R::m_iValue3), StoreStr(&R::m_strDate),
    StoreStr(&R::m_strComment)};
};

template class TRecord<CDATAUsrStatistics>;

IMPLEMENT_SERIAL(CDATAUsrStatistics, CDATABase, 1)
