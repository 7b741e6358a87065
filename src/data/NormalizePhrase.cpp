/*
 * Rewrites a phrase in place through a chain of small steps. Their order matters: removing
 * parentheses can leave blanks at the ends or side by side, so trimming and collapsing follow it,
 * and the later steps count on single spaces.
 */
#include "data/NormalizePhrase.h"

#include <string_view>

namespace {

constexpr std::size_t kMaxPhraseChars = 511;

// Pairs the first opening parenthesis with the nearest closing one after it, so "one (two) three"
// keeps two spaces in the middle for CollapseSpaces. An opening one without a partner stays, with
// all the text after it.
void RemoveParenthesised(std::wstring& text) {
  for (;;) {
    const std::size_t open = text.find(L'(');
    if (open == std::wstring::npos) return;
    const std::size_t close = text.find(L')', open + 1);
    if (close == std::wstring::npos) return;
    text.erase(open, close - open + 1);
  }
}

void Trim(std::wstring& text) {
  const wchar_t* blanks = L" \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring::npos) {
    text.clear();
    return;
  }
  // The tail goes first, so the index in first still holds for the second erase.
  text.erase(text.find_last_not_of(blanks) + 1);
  text.erase(0, first);
}

void CollapseSpaces(std::wstring& text) {
  // In place: the kept characters never pass the one being read.
  std::size_t kept = 0;
  for (const wchar_t c : text) {
    if (c == L' ' && kept > 0 && text[kept - 1] == L' ') continue;
    text[kept++] = c;
  }
  text.resize(kept);
}

void DropSpaceBeforeFinalMark(std::wstring& text) {
  if (text.size() < 2 || text[text.size() - 2] != L' ') return;
  const wchar_t last = text.back();
  if (last == L'.' || last == L'?' || last == L'!' || last == L',' || last == L';') text.erase(text.size() - 2, 1);
}

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

void NormalizePhrase(std::wstring& text) {
  RemoveParenthesised(text);
  Trim(text);
  CollapseSpaces(text);
  DropSpaceBeforeFinalMark(text);
  if (text.size() > kMaxPhraseChars) text.resize(kMaxPhraseChars);
  for (wchar_t& c : text) c = static_cast<wchar_t>(static_cast<unsigned>(c) & 0xFFu);
  // The checks below read the second and the second-to-last character, so they need at least two.
  if (text.size() <= 1) return;
  if ((text[0] == L'\u00E0' || text[0] == L'\u00C0') && text[1] == L' ') text[0] = L'a';
  ReplaceAll(text, L" \u00E0 ", L" a ");
  if (text.back() == L'\u00E0' && text[text.size() - 2] == L' ') text.back() = L'a';
  ReplaceAll(text, L"' ", L"'");
}
