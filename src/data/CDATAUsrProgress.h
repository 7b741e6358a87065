// An exercise result of the user (list "Progress").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAUsrProgress;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAUsrProgress>;

class CDATAUsrProgress : public TRecord<CDATAUsrProgress> {
  DECLARE_SERIAL(CDATAUsrProgress)

 public:
  CDATAUsrProgress() = default;

  std::wstring m_strChapter;
  int m_iExerciseType = 0;
  int m_iActivityID = 0;
  std::wstring m_strDateTime;
  int m_iItem = 0;
  int m_iScore = 0;
  int m_iKeyExtra = 0;
  int m_iValueExtra = 5;
};
