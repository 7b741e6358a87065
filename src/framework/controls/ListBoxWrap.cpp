/*
 * Breaks a text into lines that fit a first width and then a later width, and counts them. The
 * loop walks the text word by word while lineStart marks where the unfinished line begins, and
 * each finished line is appended to out.text as it is broken off. What remains after the last word
 * is added at the end, with at most one more cut.
 */
#include "framework/controls/ListBoxWrap.h"

#include <algorithm>

namespace {

// Whether the line from `from` holds a character other than a space before `wordStart`.
bool HoldsWordBefore(const std::wstring& text, std::size_t from, std::size_t wordStart) {
  for (std::size_t k = from; k < wordStart; ++k)
    if (text[k] != L' ') return true;
  return false;
}

}  // namespace

ListBoxWrapped WrapListText(const std::wstring& text, int firstWidth, int laterWidth,
                            const std::function<int(const std::wstring&)>& measure, int charExtra, bool forDrawing) {
  ListBoxWrapped out;
  const std::size_t n = text.size();
  auto width = [&](std::size_t from, std::size_t to) { return to > from ? measure(text.substr(from, to - from)) : 0; };
  auto lineWidth = [&] { return out.lines == 1 ? firstWidth : laterWidth; };
  std::size_t lineStart = 0;
  std::size_t i = 0;
  while (i < n) {
    std::size_t wordStart = i;
    while (wordStart < n && text[wordStart] == L' ') ++wordStart;
    if (wordStart >= n) break;
    std::size_t wordEnd = wordStart;
    while (wordEnd < n && text[wordEnd] != L' ') ++wordEnd;
    for (;;) {
      const int c = lineWidth();
      if (width(wordStart, wordEnd) > c) {
        // Cut the line: the longest beginning narrower than the line stays.
        const bool opens = wordStart == lineStart;
        std::size_t keep = 0;
        if (opens) {
          while (lineStart + keep + 1 <= wordEnd && width(lineStart, lineStart + keep + 1) < c) ++keep;
        } else {
          int sum = 0;
          while (lineStart + keep < wordEnd) {
            sum += measure(std::wstring(1, text[lineStart + keep])) + charExtra;
            if (sum >= c) break;
            ++keep;
          }
        }
        // At least one character is taken even when none fits, otherwise the loop would cut at the
        // same place for ever.
        keep = std::max<std::size_t>(keep, 1);
        const std::size_t cut = lineStart + keep;
        // With characters one unit wide, no extra and width 4, "ab  cdefgh" is cut at 3. For
        // drawing both spaces are dropped and the next line starts at 4; otherwise one is dropped
        // and it starts at 3.
        if (forDrawing && !opens && (text[cut - 1] == L' ' || (cut < n && text[cut] == L' '))) {
          std::size_t spaceStart = cut;
          while (spaceStart > lineStart && text[spaceStart - 1] == L' ') --spaceStart;
          std::size_t spaceEnd = cut;
          while (spaceEnd < n && text[spaceEnd] == L' ') ++spaceEnd;
          out.text += text.substr(lineStart, spaceStart - lineStart) + L"\n ";
          lineStart = spaceEnd;
        } else if (text[cut - 1] == L' ') {
          out.text += text.substr(lineStart, keep - 1) + L"\n ";
          lineStart = cut;
        } else {
          out.text += text.substr(lineStart, keep) + L"-\n ";
          lineStart = cut;
        }
        ++out.lines;
        // A cut inside the word leaves a remainder that is measured again as a word of its own; a
        // cut before the word leaves wordStart alone.
        wordStart = std::max(wordStart, lineStart);
        if (wordStart >= wordEnd) break;
        continue;
      }
      if (width(lineStart, wordEnd) > c && HoldsWordBefore(text, lineStart, wordStart)) {
        // Break before the word; the next line begins with the space before it. A line that holds
        // only the spaces before the word keeps it: breaking again would not move on.
        out.text += text.substr(lineStart, wordStart - 1 - lineStart) + L"\n";
        // With unit-wide characters, "ab cd" at width 3 gives "ab" and then " cd".
        lineStart = wordStart - 1;
        ++out.lines;
        continue;
      }
      break;
    }
    i = wordEnd;
  }
  std::wstring rest = text.substr(std::min(lineStart, n));
  const int c = lineWidth();
  if (!rest.empty() && measure(rest) > c) {
    std::size_t reach = 1;
    while (reach < rest.size() && measure(rest.substr(0, reach)) < c) ++reach;
    // With unit-wide characters and width 4, the rest " abcd" stops reach at 4, so two characters
    // stay and the lines become " a-" and " bcd".
    const std::size_t keep = reach >= 2 ? reach - 2 : 0;
    out.text += rest.substr(0, keep) + L"-\n " + rest.substr(keep);
    ++out.lines;
  } else {
    out.text += rest;
  }
  return out;
}
