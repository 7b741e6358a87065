// A scripted engine's outcomes, one line per utterance, taken in turn (the last repeats):
//
//   result <score> <words> [{tag}]   the words recognised with that score (the tag, when not
//                                    given, is the matching phrase's tag)
//   reject                           speech that matched nothing
//   timeout                          nothing heard
//   state <n>                        the recogniser reports state n and goes on listening
//   error <code>                     an asynchronous error with that code
//
// Blank lines and lines starting with "#" are ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct AsrScriptEntry {
  enum class Kind { Result, Reject, TimeOut, State, Error };
  Kind kind = Kind::Result;
  unsigned nScore = 0;
  std::string strWords;
  std::string strTag;
  bool bHasTag = false;
  unsigned nValue = 0;  // the state or the error code
};

// Parses the text; false with "<file>:<line>: <reason>" in error when it is malformed.
bool ParseAsrScript(std::string_view text, std::string_view fileName, std::vector<AsrScriptEntry>& out,
                    std::string& error);

}  // namespace plat
