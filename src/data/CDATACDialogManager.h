// A line of the chapter's dialog and question table (list "DialogManager").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACDialogManager;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACDialogManager, RecordIndex::Indexed>;

class CDATACDialogManager : public TRecord<CDATACDialogManager, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATACDialogManager)

 public:
  // Reads the text record block when one is given.
  explicit CDATACDialogManager(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iSortKey1 = 0;
  int m_iSortKey2 = 0;
  int m_iSortKey3 = 0;
  int m_iValue = 0;
  int m_iValue2 = 0;
  std::wstring m_strSoundName;
  std::wstring m_strPictureName;
  std::wstring m_strText;
  std::wstring m_strText2;
  int m_iValue3 = 0;
  int m_iValue4 = 0;
};
