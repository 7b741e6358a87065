/*
 * Cuts a row into runs at its style marks, and joins those runs again for the plain text, so both
 * functions agree on what counts as a mark.
 */
#include "screens/home/dictionary/DictionaryRowMarks.h"

namespace {

constexpr wchar_t kMark = L'#';
constexpr std::size_t kMarkLetters = 3;

}  // namespace

std::vector<TDictionaryRun> SplitDictionaryRow(const std::wstring& row) {
  std::vector<TDictionaryRun> runs;
  TDictionaryRun style;
  std::size_t pos = 0;
  for (;;) {
    std::size_t mark = row.find(kMark, pos);
    // A course word may hold a '#' near the row's end: without its letters it is plain text.
    if (mark != std::wstring::npos && row.size() - mark <= kMarkLetters) mark = std::wstring::npos;
    // Takes the style set by the mark before this text; the mark just found changes style only
    // after the run is stored.
    TDictionaryRun run = style;
    run.m_strText = row.substr(pos, mark == std::wstring::npos ? std::wstring::npos : mark - pos);
    runs.push_back(std::move(run));
    if (mark == std::wstring::npos) return runs;
    style.m_bMarked = true;
    style.m_bBold = row[mark + 1] == L'B';
    style.m_bItalic = row[mark + 2] == L'I';
    style.m_bUnderline = row[mark + 3] == L'U';
    // Steps over '#' and its letters: a mark at 2 starts the next run at 6.
    pos = mark + 1 + kMarkLetters;
  }
}

std::wstring DictionaryRowText(const std::wstring& row) {
  std::wstring text;
  for (const TDictionaryRun& run : SplitDictionaryRow(row)) text += run.m_strText;
  return text;
}
