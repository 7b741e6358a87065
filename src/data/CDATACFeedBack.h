// A feedback text of the chapter's exercises (ID map "Feedbacks").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACFeedBack;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACFeedBack>;

class CDATACFeedBack : public TRecord<CDATACFeedBack> {
  DECLARE_SERIAL(CDATACFeedBack)

 public:
  // Reads the text record block when one is given.
  explicit CDATACFeedBack(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
};
