// Ties a grammar exercise activity to its grammar topic (list "ChapterGrammarManager").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACGrammarManager;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACGrammarManager>;

class CDATACGrammarManager : public TRecord<CDATACGrammarManager> {
  DECLARE_SERIAL(CDATACGrammarManager)

 public:
  // Reads the text record block when one is given.
  explicit CDATACGrammarManager(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iActivityID = 0;
  int m_iGrammarID = 0;
};
