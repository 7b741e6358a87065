/*
 * Turns brace-delimited text variables into menu options and essentials records by searching for
 * the "}:{" separators. ReadOptionList builds each variable's name with Key, fetches its text and
 * lets ParseOptionValue decide whether it yields an entry. ParseEssentialsValue takes the longer
 * form apart field by field, writing into the caller's record as it goes.
 */
#include "app/OptionList.h"

#include <cwchar>
#include <cwctype>

#include "framework/base/AppVariables.h"

namespace {

// The decimal number at the start of the text (blanks and a sign allowed), 0 for none.
int LeadingNumber(const std::wstring& text) {
  return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return text;
}

// Pads the index with zeros to the given width: prefix MENU, 2 digits and index 3 give MENU_03.
std::wstring Key(const std::wstring& prefix, int digits, int index) {
  wchar_t number[32];
  std::swprintf(number, 32, L"%0*d", digits, index);
  return prefix + L"_" + number;
}

}  // namespace

std::optional<ActivityOption> ParseOptionValue(const std::wstring& value) {
  const std::size_t show = value.find(L"}:{SHOW:");
  // The searched text is 8 characters long; the size check keeps the length below, which leaves
  // out the closing brace, from wrapping under zero.
  if (show != std::wstring::npos && show > 0 && value.size() > show + 8) {
    if (value.substr(show + 8, value.size() - show - 9) == L"FALSE") return std::nullopt;
  }
  const std::size_t q = value.find(L"}:{");
  if (q == std::wstring::npos || q == 0) return std::nullopt;
  ActivityOption option;
  option.m_strText = value.substr(1, q - 1);
  // Seven characters hold SCR: and three digits, so {Verbs}:{SCR:012} gives the text Verbs and the
  // value 12.
  const std::wstring taken = value.substr(q + 3, 7);
  if (taken.compare(0, 4, L"SCR:") != 0) return std::nullopt;
  option.m_iKind = 1;
  option.m_iValue = LeadingNumber(taken.size() > 3 ? taken.substr(taken.size() - 3) : taken);
  return option;
}

void ReadOptionList(const std::wstring& prefix, int digits, std::vector<ActivityOption>& list) {
  for (int index = 0;; ++index) {
    const std::wstring value = GetAppString(Key(prefix, digits, index));
    if (value.empty()) return;
    // A hidden entry adds nothing but does not end the list.
    if (auto option = ParseOptionValue(value)) list.push_back(*option);
  }
}

// {Verbs}:{NOTE}:{SCR:045}:{BTNDATA:7} gives text Verbs, heading 0, screen 45 and button data 7; a
// kind other than NOTE, compared without regard to case, gives heading 1.
void ParseEssentialsValue(const std::wstring& value, const std::wstring& description, EssentialsValue& item) {
  const std::size_t q = value.find(L"}:{");
  if (q == std::wstring::npos || q == 0) return;
  item.m_strText = value.substr(1, q - 1);
  item.m_strDescription = description;
  std::wstring rest = value.substr(q + 3);
  if (!rest.empty()) rest.pop_back();
  const std::size_t r = rest.find(L"}:{");
  if (r == std::wstring::npos || r == 0) return;
  item.m_bHeading = Upper(rest.substr(0, r)) == L"NOTE" ? 0 : 1;
  const std::wstring tail = rest.substr(r + 3);
  const std::size_t s = tail.find(L"SCR:");
  if (s == std::wstring::npos) return;
  item.m_iScreen = LeadingNumber(tail.substr(s + 4, 3));
  const std::size_t b = tail.find(L"BTNDATA:");
  if (b != std::wstring::npos && b > 0) item.m_iButtonData = LeadingNumber(tail.substr(b + 8));
}
