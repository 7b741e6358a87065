// An entry of the catalogue of downloadable lessons (list "Tuvora").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATATuvora;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATATuvora, RecordIndex::Indexed>;

class CDATATuvora : public TRecord<CDATATuvora, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATATuvora)

 public:
  CDATATuvora() = default;

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  std::wstring m_strName;
  std::wstring m_strText;
  int m_iValue = 0;
  int m_iValue2 = 0;
  int m_iValue3 = 0;
  std::wstring m_strSortText;
  std::wstring m_strSortText2;
};
