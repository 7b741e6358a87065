/*
 * Folds and compares the script's 8-bit text and hands it to the platform for conversion and
 * number reading. The case helpers share FoldAscii, whose plain range test does not depend on the
 * locale, and the number readers widen the text first because they use the platform's wide-string
 * functions.
 */
#include "Tools/launcher/ScriptText.h"

#include "platform/core/NumberParse.h"
#include "platform/core/Text.h"

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldAscii(c);
  return out;
}

double ReadScriptDouble(std::string_view text) { return plat::WcsToD(ToWideText(text)); }

long ReadScriptLong(std::string_view text) { return plat::WcsToL(ToWideText(text), 10); }

std::wstring ToWideText(std::string_view text) { return plat::FromAnsi(text); }

std::string ToScriptText(std::wstring_view text) { return plat::ToAnsi(text); }
