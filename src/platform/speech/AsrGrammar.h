// A context's grammar file ("<context>.bnf"): "!grammar", "!language" and "!start" lines, then one
// rule "<name>" (optionally followed by the reject tag "{...}") whose body lists quoted
// alternatives after ":" and "|", each optionally followed by an action tag "{...}", ended by ";".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/speech/AsrPhrase.h"

namespace plat {

struct AsrGrammar {
  std::string strName;
  std::string strLanguage;
  std::string strRejectTag = "0";
  std::vector<AsrPhrase> vecPhrases;
};

// Parses the text; false with "<file>:<line>: <reason>" in error when it is malformed.
bool ParseAsrGrammar(std::string_view text, std::string_view fileName, AsrGrammar& out, std::string& error);

}  // namespace plat
