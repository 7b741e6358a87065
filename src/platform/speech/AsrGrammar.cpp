/*
 * Parses a context's grammar text into its names, reject tag and phrases with a hand-written
 * reader. Parse looks at one character after the blanks to choose the kind of token, and a few
 * flags hold what may follow, so there is no separate token list. Errors carry the line that
 * SkipBlanks has counted up to, and the first one ends the parse.
 */
#include "platform/speech/AsrGrammar.h"

#include "platform/speech/AsrText.h"

#include <cstddef>

namespace plat {

namespace {

// Reads the grammar text token by token, counting lines.
class GrammarReader {
 public:
  // Only views are kept, so both texts must outlive the reader.
  GrammarReader(std::string_view text, std::string_view fileName) : m_text(text), m_fileName(fileName) {}

  bool Parse(AsrGrammar& out, std::string& error) {
    bool haveRule = false;
    bool inBody = false;
    // Set by ':' or '|' and cleared by a phrase; this is what refuses two phrases without a bar
    // and two bars without a phrase.
    bool expectPhrase = false;
    bool afterBar = false;
    bool done = false;
    for (;;) {
      SkipBlanks();
      if (m_pos >= m_text.size()) break;
      const char c = m_text[m_pos];
      if (done) return Fail("text after the end of the rule", error);
      if (c == '!') {
        if (haveRule) return Fail("a declaration inside the rule", error);
        std::string line = ReadUntil(';');
        if (m_pos >= m_text.size()) return Fail("a declaration without ';'", error);
        ++m_pos;
        if (line.starts_with("!grammar")) {
          out.strName = AsrTrimmed(line.substr(8));
        } else if (line.starts_with("!language")) {
          std::string value = AsrTrimmed(line.substr(9));
          // The size test keeps a lone quotation mark from counting as both the opening and the
          // closing one.
          if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
          out.strLanguage = value;
        } else if (!line.starts_with("!start")) {
          return Fail("an unknown declaration", error);
        }
      } else if (c == '<') {
        if (haveRule) return Fail("a second rule", error);
        const std::size_t close = m_text.find('>', m_pos);
        // Jumping to the closing character does not count lines, so a newline on the way is
        // refused; otherwise m_line would fall behind.
        if (close == std::string_view::npos || m_text.substr(m_pos, close - m_pos).find('\n') != std::string_view::npos)
          return Fail("a rule name without '>'", error);
        m_pos = close + 1;
        haveRule = true;
        SkipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == '{') {
          std::string tag;
          if (!ReadTag(tag, error)) return false;
          // Without a tag after the rule name the default "0" stays.
          out.strRejectTag = tag;
        }
      } else if (c == ':' || c == '|') {
        if (!haveRule) return Fail("an alternative before the rule name", error);
        if (c == ':' && inBody) return Fail("a second ':'", error);
        if (c == '|' && !inBody) return Fail("'|' before ':'", error);
        if (expectPhrase) return Fail("an empty alternative", error);
        inBody = true;
        expectPhrase = true;
        afterBar = c == '|';
        ++m_pos;
      } else if (c == '"') {
        if (!expectPhrase) return Fail("a phrase without ':' or '|' before it", error);
        const std::size_t close = m_text.find('"', m_pos + 1);
        if (close == std::string_view::npos ||
            m_text.substr(m_pos, close - m_pos).find('\n') != std::string_view::npos)
          return Fail("a phrase without its closing quotation mark", error);
        AsrPhrase phrase;
        phrase.strWords = AsrTrimmed(std::string(m_text.substr(m_pos + 1, close - m_pos - 1)));
        m_pos = close + 1;
        SkipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == '{' && !ReadTag(phrase.strTag, error)) return false;
        // An alternative written as "" is valid syntax but adds no phrase, and its tag goes with
        // it.
        if (!phrase.strWords.empty()) out.vecPhrases.push_back(std::move(phrase));
        expectPhrase = false;
      } else if (c == ';') {
        if (!haveRule) return Fail("';' before the rule", error);
        // A body with no alternatives at all, ": ;", is accepted, but a bar must be followed by a
        // phrase, so ': "yes" | ;' fails.
        if (expectPhrase && afterBar) return Fail("an empty alternative", error);
        ++m_pos;
        done = true;
      } else {
        return Fail(std::string("an unexpected character '") + c + "'", error);
      }
    }
    if (!haveRule) return Fail("no rule", error);
    if (!done) return Fail("the rule is not ended by ';'", error);
    return true;
  }

 private:
  // Stops at the next character that matters and is the place where newlines are counted. A "//"
  // comment is skipped up to its newline, which the next turn of the loop then counts.
  void SkipBlanks() {
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos];
      if (c == '\n') {
        ++m_line;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/') {
          while (m_pos < m_text.size() && m_text[m_pos] != '\n') ++m_pos;
          continue;
        }
        return;
      }
      ++m_pos;
    }
  }
  // Leaves the character it stopped at unread, for the caller to step over.
  std::string ReadUntil(char end) {
    std::string out;
    while (m_pos < m_text.size() && m_text[m_pos] != end && m_text[m_pos] != '\n') out += m_text[m_pos++];
    return out;
  }
  // Expects m_pos on the '{' and leaves it after the '}': "{12}" gives "12".
  bool ReadTag(std::string& tag, std::string& error) {
    const std::size_t close = m_text.find('}', m_pos);
    if (close == std::string_view::npos || m_text.substr(m_pos, close - m_pos).find('\n') != std::string_view::npos)
      return Fail("a tag without '}'", error);
    tag = AsrTrimmed(std::string(m_text.substr(m_pos + 1, close - m_pos - 1)));
    m_pos = close + 1;
    return true;
  }
  bool Fail(const std::string& reason, std::string& error) const {
    error = std::string(m_fileName) + ":" + std::to_string(m_line) + ": " + reason;
    return false;
  }

  std::string_view m_text;
  std::string_view m_fileName;
  std::size_t m_pos = 0;
  int m_line = 1;
};

}  // namespace

bool ParseAsrGrammar(std::string_view text, std::string_view fileName, AsrGrammar& out, std::string& error) {
  out = AsrGrammar{};
  return GrammarReader(text, fileName).Parse(out, error);
}

}  // namespace plat
