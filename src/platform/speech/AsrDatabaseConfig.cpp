/*
 * Turns the text of a settings file into an AsrDatabaseConfig in one pass over its lines. The
 * parser starts from the defaults, remembers which section it is in and hands each "key=value"
 * line to that section, comparing names without regard to case. Unknown sections and keys are
 * passed over, while a malformed line or a bad value ends the parse with an error. Rules that tie
 * two settings together are checked only after the last line, since the keys may come in either
 * order.
 */
#include "platform/speech/AsrDatabaseConfig.h"

#include "platform/speech/AsrText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace plat {

namespace {

// A whole name, ignoring case; text holding a NUL byte names nothing.
bool Same(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters of b as
  // a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The whole text must be the number: "12ms" fails because strtod stops before the end, and a value
// out of double's range fails through errno, which strtod sets but does not clear.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size();
}

// Empty parts are dropped, so "16000,,11025," gives two parts and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto cut = text.find(separator, start);
    std::string part = AsrTrimmed(std::string_view(text).substr(start, cut == std::string::npos ? cut : cut - start));
    if (!part.empty()) parts.push_back(std::move(part));
    if (cut == std::string::npos) return parts;
    start = cut + 1;
  }
}

}  // namespace

bool ParseAsrDatabaseConfig(std::string_view text, std::string_view fileName, AsrDatabaseConfig& out,
                            std::string& error) {
  // Keys that the text leaves out keep these defaults; after a failure out holds whatever was read
  // before the bad line.
  out = AsrDatabaseConfig{};
  std::string section;
  int lineNumber = 0;
  bool haveDatabase = false;
  // Returns false so that a caller can report and leave in one statement; it reads lineNumber at
  // the moment of the call.
  auto fail = [&](const std::string& reason) {
    error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + reason;
    return false;
  };
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const auto end = text.find('\n', pos);
    const std::string line = AsrTrimmed(text.substr(pos, end == std::string_view::npos ? end : end - pos));
    ++lineNumber;
    // One past the end stops the loop; a text ending in a newline gets one more, empty line, which
    // is skipped.
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      // A lone "[" fails here too, so the substr below has at least two characters to work on.
      if (line.back() != ']') return fail("a section name without ']'");
      section = AsrTrimmed(std::string_view(line).substr(1, line.size() - 2));
      if (Same(section, "Database")) haveDatabase = true;
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos) return fail("a line without '='");
    const std::string key = AsrTrimmed(std::string_view(line).substr(0, equals));
    const std::string value = AsrTrimmed(std::string_view(line).substr(equals + 1));
    if (Same(section, "Database")) {
      if (Same(key, "Engine")) {
        if (Same(value, "PocketSphinx")) {
          out.engine = AsrEngineKind::PocketSphinx;
        } else if (Same(value, "Scripted")) {
          out.engine = AsrEngineKind::Scripted;
        } else {
          return fail("unknown engine '" + value + "'");
        }
      } else if (Same(key, "Language")) {
        out.strLanguage = value;
      } else if (Same(key, "Environment")) {
        out.strEnvironment = value;
      } else if (Same(key, "Syntax")) {
        out.strSyntax = value;
      } else if (Same(key, "WaveFormats")) {
        // A WaveFormats line replaces the default rates instead of adding to them, and a later
        // line replaces an earlier one.
        out.vecRates.clear();
        for (const std::string& rate : Split(value, ',')) {
          double number = 0;
          // The comparison with the whole part refuses fractions: 16000.5 differs from 16000,
          // while "16000.0" passes.
          if (!ParseNumber(rate, number) || number < 8000 || number > 48000 || number != static_cast<unsigned>(number))
            return fail("a bad sample rate '" + rate + "'");
          out.vecRates.push_back(static_cast<unsigned>(number));
        }
        if (out.vecRates.empty()) return fail("no wave format");
      }
    } else if (Same(section, "PocketSphinx")) {
      if (Same(key, "Model")) out.strModel = value, out.bModelNamed = true;
      if (Same(key, "Dictionary")) out.strDictionary = value, out.bDictionaryNamed = true;
    } else if (Same(section, "Score")) {
      double number = 0;
      // Only the four known keys must hold numbers; text under another key in this section is no
      // error.
      const bool known = Same(key, "Zero") || Same(key, "Full") || Same(key, "CoverageZero") || Same(key, "Coverage");
      if (known && !ParseNumber(value, number))
        return fail("a bad number '" + value + "'");
      if (Same(key, "Zero")) out.dScoreZero = number;
      if (Same(key, "Full")) out.dScoreFull = number;
      if (Same(key, "CoverageZero")) out.dScoreCoverageZero = number;
      if (Same(key, "Coverage")) out.dScoreCoverage = number;
    } else if (Same(section, "Scripted")) {
      if (Same(key, "Script")) out.strScript = value;
      if (Same(key, "Fixtures")) out.vecFixtures = Split(value, ';');
    }
  }
  lineNumber = 0;
  if (!haveDatabase) return fail("no [Database] section");
  // This compares final values, defaults included: Full=-300 alone fails against the default Zero
  // of -250.
  if (out.dScoreFull <= out.dScoreZero) return fail("the score calibration needs Full above Zero");
  if (out.dScoreCoverageZero < 0 || out.dScoreCoverage <= out.dScoreCoverageZero)
    return fail("the score calibration needs Coverage above CoverageZero, which is at least 0");
  return true;
}

}  // namespace plat
