/*
 * Neutral defaults for record classes that do not override an operation: comparisons report
 * equality, and the reading and key functions report 0.
 */
#include "data/CDATABase.h"

using plat::CObject;

IMPLEMENT_DYNAMIC(CDATABase, CObject)

void CDATABase::Serialize(plat::CArchive&) {}

int CDATABase::ReadTextRecord(const BYTE*) { return 0; }

int CDATABase::CompareSortKeys(const CDATABase&) const { return 0; }

int CDATABase::CompareIDs(int, int) const { return 0; }

int CDATABase::GetSortKeys(CDWordArray*, CStringArray*) const { return 0; }

void CDATABase::RegisterID(int, int) {}

// Clears the base's members only; a derived class has to reset its own.
void CDATABase::Reset() {
  m_strKey1.clear();
  m_strKey2.clear();
  m_iRecordID = 0;
}
