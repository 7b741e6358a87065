/*
 * Sorts addresses by plain text tests, without opening anything: one function reads a screen
 * number and an argument out of a program link, the other decides whether an address is a web
 * address with a host.
 */
#include "screens/home/HomeLinks.h"

#include <cwctype>
#include <string>

namespace {

constexpr std::size_t kCanvasIdOffset = 10;  // "ORV://SCR:"
constexpr std::size_t kCanvasIdDigits = 3;
constexpr std::size_t kArgumentOffset = 6;  // "|PARM:"

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
  return true;
}

bool IsHostCharacter(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || IsDigit(c) || c == L'-' || c == L'.' ||
         c == L'[' || c == L']' || c == L':';
}

}  // namespace

std::optional<ScreenLink> ParseScreenLink(std::wstring_view address) {
  if (!StartsWithNoCase(address, L"ORV:")) return std::nullopt;
  ScreenLink link;
  for (std::size_t i = kCanvasIdOffset; i < address.size() && i < kCanvasIdOffset + kCanvasIdDigits; ++i) {
    if (!IsDigit(address[i])) break;
    link.m_nCanvasId = link.m_nCanvasId * 10 + static_cast<UINT>(address[i] - L'0');
  }
  const std::size_t bar = address.find(L'|');
  if (bar != std::wstring_view::npos && bar + kArgumentOffset < address.size() &&
      IsDigit(address[bar + kArgumentOffset]))
    link.m_nArgument = static_cast<UINT>(address[bar + kArgumentOffset] - L'0');
  return link;
}

bool IsWebAddress(std::wstring_view address) {
  std::size_t schemeEnd = 0;
  if (StartsWithNoCase(address, L"http://"))
    schemeEnd = 7;
  else if (StartsWithNoCase(address, L"https://"))
    schemeEnd = 8;
  else
    return false;
  // Checks the whole address, path and query included, not just the host.
  for (const wchar_t c : address)
    if (c <= L' ' || c == 0x7F) return false;
  std::wstring_view authority = address.substr(schemeEnd);
  authority = authority.substr(0, authority.find_first_of(L"/?#"));
  // The user part goes first, since it may hold a colon of its own; "user:x@host:80" becomes
  // "host:80" and then "host".
  if (const std::size_t at = authority.rfind(L'@'); at != std::wstring_view::npos) authority.remove_prefix(at + 1);
  std::wstring_view host = authority;
  // A bracketed IPv6 host keeps its colons, which belong to the address.
  if (!host.empty() && host.front() != L'[') host = host.substr(0, host.find(L':'));
  // At least one letter or digit is required, so an empty host or one of dots alone is refused.
  bool named = false;
  for (const wchar_t c : host) {
    if (!IsHostCharacter(c)) return false;
    named = named || std::iswalnum(c);
  }
  return named;
}
