// An item of a grammar exercise (list "GrammarAction").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACGrammarAction;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACGrammarAction, RecordIndex::Indexed>;

class CDATACGrammarAction : public TRecord<CDATACGrammarAction, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATACGrammarAction)

 public:
  // Reads the text record block when one is given.
  explicit CDATACGrammarAction(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iValue = 0;
  int m_iValue2 = 0;
  std::wstring m_strText;
  int m_iFlag = 0;
  int m_iFlag2 = 0;
  std::wstring m_strText2;
  int m_iFlag3 = 0;
  int m_iFlag4 = 0;
  std::wstring m_strName;
  std::wstring m_strText3;
  int m_iFlag5 = 0;
  std::wstring m_strText4;
  int m_iFlag6 = 0;
  std::wstring m_strText5;
  std::wstring m_strText6;
  int m_iFlag7 = 0;
};
