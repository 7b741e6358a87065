// The storage behind one posted N-best record; the recogniser keeps the latest ones alive so that
// each record stays valid until its message has been handled.
#pragma once

#include <string>
#include <vector>

#include "platform/speech/AsrTypes.h"

namespace plat {

struct AsrResultRecord {
  AsrNBest nbest{};
  std::vector<DWORD> vecContexts;
  std::string strTexts;  // entries, each NUL-terminated
  std::vector<WORD> vecScores;

  // One entry: the words, then "<tag>" when the tag is not empty.
  void SetSingle(DWORD context, const std::string& words, const std::string& tag, WORD score);
};

}  // namespace plat
