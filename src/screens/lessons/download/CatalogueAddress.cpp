/*
 * Builds the catalogue request and checks addresses by taking them apart. IsOnLessonServer and
 * LessonFtpAddress share SplitAuthority, which reduces a host and optional port to a comparable
 * pair or to nothing, so a malformed address fails in both. The functions keep no state and can be
 * called in any order.
 */
#include "screens/lessons/download/CatalogueAddress.h"

#include "app/download/StatusReport.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"

namespace {

// Encodes the UTF-8 bytes, so a character outside ASCII becomes several percent groups; the result
// is widened again for the address.
std::wstring Encoded(const std::wstring& text) { return plat::FromUtf8(PercentEncode(plat::ToUtf8(text))); }

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() && plat::CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// Host and port of "host" or "host:port"; nothing for an empty host or a port that is not a
// number from 1 to 65535.
std::optional<std::pair<std::wstring, int>> SplitAuthority(const std::wstring& authority, int defaultPort) {
  const std::size_t colon = authority.rfind(L':');
  std::wstring host = colon == std::wstring::npos ? authority : authority.substr(0, colon);
  int port = defaultPort;
  if (colon != std::wstring::npos) {
    const std::wstring digits = authority.substr(colon + 1);
    // At most five digits keeps the sum below at 99999 or less, so it cannot overflow before the
    // range check.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    port = 0;
    for (wchar_t c : digits) {
      if (c < L'0' || c > L'9') return std::nullopt;
      port = port * 10 + (c - L'0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
  }
  if (host.empty()) return std::nullopt;
  for (wchar_t c : host)
    if (c <= L' ' || c == 0x7F || c == L'@' || c == L'/' || c == L'\\' || c == L'?' || c == L'#') return std::nullopt;
  // The upper-case host lets callers compare pairs directly: "Host" and "host:80" with default
  // port 80 both give HOST and 80.
  return std::make_pair(plat::UpperCase(host), port);
}

// A percent sign is refused too, so an encoded ".." or separator cannot pass as a plain name.
bool IsPlainPathName(const std::wstring& part) {
  if (part.empty() || part == L"." || part == L"..") return false;
  for (wchar_t c : part)
    if (c <= L' ' || c == 0x7F || c == L'\\' || c == L':' || c == L'?' || c == L'#' || c == L'&' || c == L'%')
      return false;
  return true;
}

}  // namespace

std::wstring BuildCatalogueAddress(const CatalogueRequest& request) {
  // The server goes in as given, because encoding would alter the colon before its port.
  return L"http://" + request.m_strServer + L"/Tuvora/Catalog.asp?ClientID=" + Encoded(request.m_strClientId) +
         L"&SignInName=" + Encoded(request.m_strSignInName) + L"&ProgramID=QZ" + Encoded(request.m_strProgram) +
         L"&Version=" + Encoded(request.m_strVersion);
}

bool IsOnLessonServer(const std::wstring& address, const std::wstring& server) {
  const std::wstring scheme = L"http://";
  if (!StartsWithNoCase(address, scheme)) return false;
  const std::size_t end = address.find_first_of(L"/?#", scheme.size());
  const auto page = SplitAuthority(address.substr(scheme.size(), end == std::wstring::npos ? std::wstring::npos
                                                                                           : end - scheme.size()),
                                   80);
  const auto ours = SplitAuthority(server, 80);
  // A malformed authority on either side gives false, so two unusable addresses never count as
  // equal.
  return page && ours && *page == *ours;
}

std::optional<std::wstring> LessonFtpAddress(const std::wstring& link) {
  // This search is case-sensitive, unlike the scheme test below.
  const std::size_t at = link.find(L"FTP=");
  if (at == std::wstring::npos) return std::nullopt;
  const std::wstring address = link.substr(at + 4);
  const std::wstring scheme = L"ftp://";
  if (!StartsWithNoCase(address, scheme)) return std::nullopt;
  const std::size_t slash = address.find(L'/', scheme.size());
  if (slash == std::wstring::npos || !SplitAuthority(address.substr(scheme.size(), slash - scheme.size()), 21))
    return std::nullopt;
  std::size_t start = slash + 1;
  for (;;) {
    const std::size_t next = address.find(L'/', start);
    if (!IsPlainPathName(address.substr(start, next == std::wstring::npos ? std::wstring::npos : next - start)))
      return std::nullopt;
    if (next == std::wstring::npos) return address;
    start = next + 1;
  }
}
