// An online resource (ID map "OnlineResources").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGOnlineResource;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGOnlineResource>;

class CDATAGOnlineResource : public TRecord<CDATAGOnlineResource> {
  DECLARE_SERIAL(CDATAGOnlineResource)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGOnlineResource(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iCategoryID = 0;
  std::wstring m_strName;
  std::wstring m_strText;
  std::wstring m_strText2;
  int m_iOrder = 0;
};
