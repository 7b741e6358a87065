/*
 * Turns a state's candidate answers into the few responses offered on screen, names a sound for
 * each, and leads a heard or clicked answer back to one of them. BuildResponses splits or filters
 * the candidates and passes them to TakeResponse, which fills text, slot and sound at the same
 * index. MatchResponse later searches those texts, and a stored slot serves as the item number for
 * JumpKeyOfItem. Nothing is kept between calls; the mask of given answers comes in through key9
 * and goes back the same way.
 */
#include "sims/BasicSimsText.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

// Windows control text reads a single '&' as a mnemonic mark, so "A & B" has to become "A && B" to
// show one ampersand.
std::wstring DoubleAmpersands(std::wstring_view text) {
  std::wstring out;
  for (wchar_t c : text) {
    out += c;
    if (c == L'&') out += L'&';
  }
  return out;
}

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

std::wstring LettersAndParentheses(std::wstring_view text) {
  std::wstring out;
  for (wchar_t c : text)
    if (IsAsciiLetter(c) || c == L'(' || c == L')') out += c;
  return out;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// Puts one candidate into the next response, taking its own sound suffix after "##".
void TakeResponse(BasicResponses& out, std::wstring text, int slot, std::wstring suffix, int simNumber,
                  std::wstring_view prefix) {
  // "Yes##abc" is offered as "Yes" with the suffix "abc", which replaces the one the caller
  // derived from the label.
  const std::size_t mark = text.find(L"##");
  if (mark != std::wstring::npos) {
    suffix = text.substr(mark + 2);
    text.erase(mark);
  }
  const std::size_t first = text.find_first_not_of(L' ');
  text.erase(0, first == std::wstring::npos ? text.size() : first);
  // Nothing is checked here: the loops in BuildResponses stop at kBasicResponseMax, which keeps
  // this index inside the arrays.
  const int i = out.count++;
  out.texts[i] = std::move(text);
  out.slots[i] = static_cast<std::uint8_t>(slot);
  out.sounds[i] = GetResID(1, simNumber, suffix, prefix);
}

}  // namespace

std::wstring GetResID(int kind, int number, std::wstring_view suffix, std::wstring_view languagePrefix) {
  switch (kind) {
    case 0:
      return L"ANI_BSIM_AO_" + std::to_wstring(number);
    case 2:
      return L"ANI_BSIM_BCK_" + std::to_wstring(number);
    case 1: {
      wchar_t digits[16];
      std::swprintf(digits, std::size(digits), L"%2d", number);
      std::wstring name = L"SND_BSIM_";
      name.append(languagePrefix).append(L"BSIM_").append(digits).append(L"_").append(suffix);
      // Pads the numbers by turning blanks in the whole name to zeros: number 7, suffix " 12_ 1"
      // and an empty prefix give "SND_BSIM_BSIM_07_012_01".
      std::replace(name.begin(), name.end(), L' ', L'0');
      return name;
    }
    default:
      return {};
  }
}

std::wstring ResponseSoundSuffix(std::wstring_view label, int field) {
  std::wstring out;
  // Label "12" with field 1 gives " 12_ 1"; the blanks stay until GetResID replaces them. A label
  // of three or more characters is kept whole.
  if (label.size() < 3) out.assign(3 - label.size(), L' ');
  out.append(label);
  wchar_t digits[16];
  std::swprintf(digits, std::size(digits), L"_%2d", field);
  return out + digits;
}

BasicResponses BuildResponses(const std::wstring (&candidates)[6], std::int32_t& key9, std::wstring_view label,
                              int simNumber, std::wstring_view languagePrefix) {
  BasicResponses out;
  const bool single = std::all_of(candidates + 1, candidates + 5, [](const std::wstring& s) { return s.empty(); });
  if (single) {
    const std::wstring text = DoubleAmpersands(candidates[0]);
    if (text.empty()) return out;
    std::size_t from = 0;
    for (int i = 0; i < kBasicResponseMax; ++i) {
      // The separator is a backslash followed by the letter n, two characters, hence the step of 2
      // below. The third part is not searched, so it keeps the rest of the text: "A\nB\nC\nD"
      // gives "A", "B" and "C\nD".
      const std::size_t sep = i + 1 < kBasicResponseMax ? text.find(L"\\n", from) : std::wstring::npos;
      const std::wstring part = text.substr(from, sep == std::wstring::npos ? std::wstring::npos : sep - from);
      if (part.find(L"##") != std::wstring::npos) ++out.ownSounds;
      TakeResponse(out, part, i, ResponseSoundSuffix(label, i + 1), simNumber, languagePrefix);
      if (sep == std::wstring::npos) break;
      from = sep + 2;
    }
    return out;
  }
  for (int slot = 1; slot <= 6 && out.count < kBasicResponseMax; ++slot) {
    // Slots count from 1 here and in the sound suffix, while the stored slot counts from 0. With
    // key9 = 2 and an empty second field, slot 1 is skipped as given and slot 2 sets bit 4,
    // leaving key9 = 6.
    const std::uint32_t bit = 1u << slot;
    const std::wstring& field = candidates[slot - 1];
    if (field.empty()) {
      key9 = static_cast<std::int32_t>(static_cast<std::uint32_t>(key9) | bit);
      continue;
    }
    if ((static_cast<std::uint32_t>(key9) & bit) != 0) continue;
    TakeResponse(out, DoubleAmpersands(field), slot - 1, ResponseSoundSuffix(label, slot), simNumber,
                 languagePrefix);
  }
  return out;
}

int MatchResponse(const std::wstring* responses, int count, std::wstring_view recognised) {
  std::wstring_view trimmed = recognised;
  while (!trimmed.empty() && trimmed.back() == L' ') trimmed.remove_suffix(1);
  const std::wstring compare = LettersAndParentheses(trimmed);
  for (int i = 0; i < std::min(count, kBasicResponseMax); ++i) {
    if (responses[i] == trimmed) return i;
    std::wstring reduced = LettersAndParentheses(responses[i]);
    std::size_t longGroup = std::wstring::npos;
    for (;;) {
      const std::size_t open = reduced.find(L'(');
      if (open == std::wstring::npos) break;
      const std::size_t close = reduced.find(L')', open);
      if (close == std::wstring::npos) break;
      // Remembers where the first group of three or more letters began. Groups before it are
      // already erased, so the position stays valid in the reduced text.
      if (longGroup == std::wstring::npos && close - open - 1 >= 3 && open != 0) longGroup = open;
      reduced.erase(open, close - open + 1);
    }
    if (EqualNoCase(reduced, compare)) return i;
    // Also accepts an answer that stops before the long group: "Yes (please) thanks" matches "Yes
    // thanks" above and plain "Yes" here. At least two letters must precede the group.
    if (longGroup != std::wstring::npos && longGroup > 1 &&
        EqualNoCase(std::wstring_view(reduced).substr(0, longGroup), compare))
      return i;
  }
  return -1;
}

std::wstring JumpKeyOfItem(std::wstring_view list, int item) {
  if (item < 0) return {};
  std::size_t start = 0;
  for (int i = 0; i < item; ++i) {
    const std::size_t comma = list.find(L',', start);
    if (comma == std::wstring_view::npos) return {};
    start = comma + 1;
  }
  // For the last item find returns npos, and the huge length then takes the rest of the list.
  std::wstring_view key = list.substr(start, list.find(L',', start) - start);
  while (!key.empty() && std::iswspace(key.front())) key.remove_prefix(1);
  if (!key.empty() && (key.front() == L'j' || key.front() == L'J')) key.remove_prefix(1);
  if (key.empty()) return {};
  return L"J-" + std::wstring(key);
}
