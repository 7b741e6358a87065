/*
 * Normalises words in one pass, holding each blank back until another character follows, so "
 * Pick   UP " becomes "pick up" with no trimming afterwards.
 */
#include "platform/speech/AsrPhraseMatch.h"

namespace plat {

std::string AsrCanonicalWords(std::string_view words) {
  std::string out;
  bool blank = false;
  for (char c : words) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

}  // namespace plat
