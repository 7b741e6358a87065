// A marked phrase of a TTextLayout: its text, a tag, the word it starts at and
// how many words it covers.
#pragma once

#include <string>

class TLayoutPhrase {
 public:
  std::wstring m_strPhrase;
  std::wstring m_strTag;
  int m_iStartWord = 0;
  int m_iWordCount = 0;
};
