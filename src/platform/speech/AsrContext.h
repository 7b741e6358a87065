// A recogniser context: a named grammar read from its database or a temporary isolated-words
// vocabulary, with the words added since it was opened.
#pragma once

#include <string>
#include <vector>

#include "platform/speech/AsrPhrase.h"
#include "platform/speech/AsrTypes.h"

namespace plat {

struct AsrContext {
  HASR hDb = 0;
  std::string strName;
  bool bTemporary = false;
  bool bCompleted = true;  // a temporary context is usable once completed
  std::string strRejectTag = "0";
  std::vector<AsrPhrase> vecPhrases;
};

}  // namespace plat
