/*
 * Finds a script in the last NUL-separated string of a block of bytes. ExtractEmbeddedScript looks
 * first for the embed markers, whose text is plain, then for the line markers, whose text
 * Unscramble decodes with the seed written in front of it; with neither, the whole string is the
 * script.
 */
#include "Tools/launcher/EmbeddedScript.h"

namespace {

constexpr std::string_view kEmbedHead = "//embed-head//";
constexpr std::string_view kEmbedTail = "//embed-tail//";
constexpr std::string_view kStartingLine = "*starting-line*";
constexpr std::string_view kEndingLine = "*ending-line*";
constexpr std::size_t kMinimumScript = 32;
constexpr std::size_t kEndingWindow = 16;

// One closing NUL is ignored, so "abc\0def\0" gives "def"; a second one means the last string is
// empty.
std::string_view FinalString(std::string_view block) {
  std::size_t end = block.size();
  if (end > 0 && block[end - 1] == '\0') --end;
  if (end > 0 && block[end - 1] == '\0') return {};
  const auto nul = block.substr(0, end).rfind('\0');
  const std::size_t start = nul == std::string_view::npos ? 0 : nul + 1;
  return block.substr(start, end - start);
}

// Skips leading blanks and control bytes, then reads a decimal seed: " 12Hello" decodes "Hello"
// with seed 12.
std::string Unscramble(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) >= 1 && static_cast<unsigned char>(text[pos]) <= 32) {
    ++pos;
  }
  std::uint32_t seed = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    seed = seed * 10 + static_cast<std::uint32_t>(text[pos] - '0');
    ++pos;
  }
  return ScrambleScriptText(text.substr(pos), seed);
}

}  // namespace

// Running it twice with one seed restores the text. The XOR touches only the low five bits, so a
// byte from 32 to 127 stays in that range and the same bytes advance x both times. With seed 0 the
// first mask is 6: 'A' becomes 'G', and 'G' becomes 'A' again.
std::string ScrambleScriptText(std::string_view text, std::uint32_t seed) {
  std::string out(text);
  std::uint32_t x = seed;
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b > 127) continue;
    x = x * 214013u + 2531011u;
    c = static_cast<char>(b ^ ((x >> 16) & 31u));
  }
  return out;
}

std::string ExtractEmbeddedScript(std::string_view tail) {
  const std::string_view final = FinalString(tail);
  if (final.size() <= kMinimumScript) return {};
  if (const auto tailAt = final.find(kEmbedTail); tailAt != std::string_view::npos) {
    const std::string_view before = final.substr(0, tailAt);
    const auto head = before.rfind(kEmbedHead);
    return std::string(head == std::string_view::npos ? before : before.substr(head + kEmbedHead.size()));
  }
  const auto ending = final.rfind(kEndingLine);
  // The marker is 13 characters long, so at most 3 may follow it, such as a line break.
  if (ending != std::string_view::npos && ending + kEndingWindow >= final.size()) {
    const std::string_view before = final.substr(0, ending);
    const auto start = before.rfind(kStartingLine);
    return Unscramble(start == std::string_view::npos ? before : before.substr(start + kStartingLine.size()));
  }
  return std::string(final);
}
