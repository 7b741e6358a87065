// A generic note (ID map "GenericNotes").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGGenericNotes;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGGenericNotes>;

class CDATAGGenericNotes : public TRecord<CDATAGGenericNotes> {
  DECLARE_SERIAL(CDATAGGenericNotes)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGGenericNotes(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
};
