// A line of the story-and-action lesson with its sound and picture, or a stretch of the story movie (ID map "StoryAndAction").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACStoryAndAction;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACStoryAndAction>;

class CDATACStoryAndAction : public TRecord<CDATACStoryAndAction> {
  DECLARE_SERIAL(CDATACStoryAndAction)

 public:
  // Reads the text record block when one is given.
  explicit CDATACStoryAndAction(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iActivityID = 0;
  std::wstring m_strText;
  std::wstring m_strWord;
  std::wstring m_strSoundID;
  std::wstring m_strPictureID;
  int m_iSoundFrame = 0;  // start of the movie stretch in frames (30 a second)
  int m_iPictureFrame = 0;  // end of the movie stretch in frames
  int m_iValue = 0;
  int m_iOrder = 0;
};
