/*
 * Fills the record's own strings and arrays first and takes the N-best pointers last, since
 * growing a container could move its data.
 */
#include "platform/speech/AsrResultRecord.h"

namespace plat {

void AsrResultRecord::SetSingle(DWORD context, const std::string& words, const std::string& tag, WORD score) {
  vecContexts.assign(1, context);
  strTexts = words;
  if (!tag.empty()) strTexts += "<" + tag + ">";
  strTexts.push_back('\0');
  vecScores.assign(1, score);
  nbest.nEntries = 1;
  nbest.pContexts = vecContexts.data();
  nbest.pTexts = strTexts.data();
  nbest.pScores = vecScores.data();
}

}  // namespace plat
