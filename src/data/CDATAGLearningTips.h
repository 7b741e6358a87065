// The learning tip of a chapter (list "LearningTips"); m_strChapter names the chapter by its number text.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGLearningTips;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGLearningTips>;

class CDATAGLearningTips : public TRecord<CDATAGLearningTips> {
  DECLARE_SERIAL(CDATAGLearningTips)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGLearningTips(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strChapter;
  std::wstring m_strText;
  std::wstring m_strText2;
};
