/*
 * Turns script text into a list of entries, one line at a time: each line is trimmed and split at
 * its first space into a keyword and the rest, and the keyword decides how the rest is checked.
 * The first malformed line ends the parse with its position in the error. Entries read before it
 * stay in the output, so the list is complete only after a true return.
 */
#include "platform/speech/AsrScript.h"

#include "platform/speech/AsrText.h"

#include <cstdlib>

namespace plat {

namespace {

// A decimal number of at most `limit`, alone in the text.
bool ReadNumber(const std::string& text, unsigned limit, unsigned& out) {
  // Six digits at most keep strtoul far from overflow, and the digits-only test refuses signs and
  // blanks.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
  if (value > limit) return false;
  out = static_cast<unsigned>(value);
  return true;
}

}  // namespace

bool ParseAsrScript(std::string_view text, std::string_view fileName, std::vector<AsrScriptEntry>& out,
                    std::string& error) {
  out.clear();
  int lineNumber = 0;
  auto fail = [&](const std::string& reason) {
    error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + reason;
    return false;
  };
  std::size_t pos = 0;
  // The bound is inclusive: text ending in a newline gives one last empty line, which is skipped,
  // and pos then becomes size + 1 to end the loop.
  while (pos <= text.size()) {
    const auto end = text.find('\n', pos);
    const std::string line = AsrTrimmed(text.substr(pos, end == std::string_view::npos ? end : end - pos));
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : AsrTrimmed(std::string_view(line).substr(space));
    AsrScriptEntry entry;
    if (word == "reject" || word == "timeout") {
      if (!rest.empty()) return fail("'" + word + "' takes nothing after it");
      entry.kind = word == "reject" ? AsrScriptEntry::Kind::Reject : AsrScriptEntry::Kind::TimeOut;
    } else if (word == "state" || word == "error") {
      entry.kind = word == "state" ? AsrScriptEntry::Kind::State : AsrScriptEntry::Kind::Error;
      if (!ReadNumber(rest, word == "state" ? 9 : 199, entry.nValue)) return fail("a bad number after '" + word + "'");
    } else if (word == "result") {
      const auto cut = rest.find(' ');
      if (cut == std::string::npos) return fail("'result' needs a score and words");
      if (!ReadNumber(rest.substr(0, cut), 10000, entry.nScore)) return fail("a score from 0 to 10000 is needed");
      std::string words = AsrTrimmed(std::string_view(rest).substr(cut));
      const auto open = words.find('{');
      if (open != std::string::npos) {
        // For "yes {ok}", open is 4 and the size 8, so the tag is the 8 - 4 - 2 = 2 characters
        // from 5, "ok". The first '}' has to be the last character.
        if (words.back() != '}' || words.find('}') != words.size() - 1) return fail("a tag without '}' at the end");
        entry.strTag = AsrTrimmed(std::string_view(words).substr(open + 1, words.size() - open - 2));
        // Set for "{}" too, which keeps an explicit empty tag distinct from none.
        entry.bHasTag = true;
        words = AsrTrimmed(std::string_view(words).substr(0, open));
      }
      if (words.empty()) return fail("'result' needs words");
      entry.strWords = words;
    } else {
      return fail("unknown entry '" + word + "'");
    }
    out.push_back(std::move(entry));
  }
  if (out.empty()) {
    lineNumber = 0;
    return fail("no entries");
  }
  return true;
}

}  // namespace plat
