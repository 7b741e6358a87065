/*
 * Reads the numbered fields of the course-data records through tables of member pointers, so that
 * a caller can loop over keys or responses by index. Keys count from 1 and responses from 0, and
 * an index outside its range gives 0 or an empty string instead of a read past the table. No
 * function here changes a record.
 */
#include "sims/SimRecordFields.h"

namespace simrec {

int Key(const CDATACSimSTATE& s, int n) {
  // Key n is member m_iValue(2n - 1), so key 4 reads keys[3], which is m_iValue7.
  const int CDATACSimSTATE::*const keys[] = {&CDATACSimSTATE::m_iValue1,  &CDATACSimSTATE::m_iValue3,
                                             &CDATACSimSTATE::m_iValue5,  &CDATACSimSTATE::m_iValue7,
                                             &CDATACSimSTATE::m_iValue9,  &CDATACSimSTATE::m_iValue11,
                                             &CDATACSimSTATE::m_iValue13, &CDATACSimSTATE::m_iValue15,
                                             &CDATACSimSTATE::m_iValue17, &CDATACSimSTATE::m_iValue19};
  return n >= 1 && n <= 10 ? s.*keys[n - 1] : 0;
}

namespace {

using TransField = int CDATACSimTRANS::*;
constexpr TransField kValues[] = {&CDATACSimTRANS::m_iKey1, &CDATACSimTRANS::m_iKey2, &CDATACSimTRANS::m_iKey3,
                                  &CDATACSimTRANS::m_iKey4, &CDATACSimTRANS::m_iKey5, &CDATACSimTRANS::m_iKey6,
                                  &CDATACSimTRANS::m_iKey7, &CDATACSimTRANS::m_iKey8, &CDATACSimTRANS::m_iKey9,
                                  &CDATACSimTRANS::m_iKey10};
// Entry i here pairs with entry i of kValues, so both tables must keep the same order.
constexpr TransField kTargets[] = {&CDATACSimTRANS::m_iTarget1, &CDATACSimTRANS::m_iTarget2,
                                   &CDATACSimTRANS::m_iTarget3, &CDATACSimTRANS::m_iTarget4,
                                   &CDATACSimTRANS::m_iTarget5, &CDATACSimTRANS::m_iTarget6,
                                   &CDATACSimTRANS::m_iTarget7, &CDATACSimTRANS::m_iTarget8,
                                   &CDATACSimTRANS::m_iTarget9, &CDATACSimTRANS::m_iTarget10};

// Response returns a reference, so its out-of-range result must be an object that outlives the
// call.
const std::wstring kNone;

}  // namespace

int KeyValue(const CDATACSimTRANS& t, int n) { return n >= 1 && n <= 10 ? t.*kValues[n - 1] : 0; }
int KeyTarget(const CDATACSimTRANS& t, int n) { return n >= 1 && n <= 10 ? t.*kTargets[n - 1] : 0; }

const std::wstring& Response(const CDATACSimUTTER& u, int i) {
  // The last slot breaks the rising order: index 5 reads m_strText6.
  const std::wstring CDATACSimUTTER::*const fields[] = {&CDATACSimUTTER::m_strText3, &CDATACSimUTTER::m_strText5,
                                                        &CDATACSimUTTER::m_strText7, &CDATACSimUTTER::m_strText9,
                                                        &CDATACSimUTTER::m_strText11, &CDATACSimUTTER::m_strText6};
  return i >= 0 && i < kResponseCount ? u.*fields[i] : kNone;
}

}  // namespace simrec
