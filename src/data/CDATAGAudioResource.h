// An audio resource of the media section (ID map "AudioResources").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGAudioResource;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGAudioResource>;

class CDATAGAudioResource : public TRecord<CDATAGAudioResource> {
  DECLARE_SERIAL(CDATAGAudioResource)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGAudioResource(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
  std::wstring m_strText4;
  int m_iOrder = 0;
};
