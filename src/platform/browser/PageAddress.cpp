/*
 * Sorts addresses by scheme and resolves references against the page they stand in. The base's
 * scheme picks the way: http and https go through libcurl's URL parser, while file URLs and
 * Windows paths are joined as text after the last separator. LocalHostPath turns a local address
 * into a path for the host. Resolve a reference before passing it to MayFollowLink or
 * LocalHostPath, because an address without a scheme counts as local.
 */
#include "platform/browser/PageAddress.h"

#include <cctype>
#include <memory>

#include "platform/browser/CurlLibrary.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"

namespace plat {

namespace {

bool IsSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A percent sign without two hex digits after it is kept as it stands: a%20b becomes "a b",
    // while 100% stays 100%.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The part of a reference that names a file: without its fragment.
std::string_view WithoutFragment(std::string_view address) {
  const std::size_t hash = address.find('#');
  return hash == std::string_view::npos ? address : address.substr(0, hash);
}

bool IsAbsoluteWindowsPath(std::string_view path) {
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return true;
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string ResolveHttp(std::string_view base, std::string_view reference) {
  const CurlFunctions* api = Curl();
  // Without libcurl the reference goes back unresolved, as it does when either URL cannot be
  // parsed.
  if (api == nullptr) return std::string(reference);
  std::unique_ptr<CURLU, decltype(api->curl_url_cleanup)> url(api->curl_url(), api->curl_url_cleanup);
  if (!url) return std::string(reference);
  const std::string baseText(base);
  const std::string referenceText(reference);
  // A second URL set on the same handle is resolved against the first, so the base must go in
  // before the reference.
  if (api->curl_url_set(url.get(), CURLUPART_URL, baseText.c_str(), 0) != CURLUE_OK ||
      api->curl_url_set(url.get(), CURLUPART_URL, referenceText.c_str(), CURLU_URLENCODE) != CURLUE_OK) {
    return referenceText;
  }
  char* full = nullptr;
  if (api->curl_url_get(url.get(), CURLUPART_URL, &full, 0) != CURLUE_OK || !full) return referenceText;
  std::string out(full);
  api->curl_free(full);
  return out;
}

std::string ResolveFileUrl(std::string_view base, std::string_view reference) {
  std::string path(WithoutFragment(base));
  if (!reference.empty() && reference[0] == '/') return "file://" + std::string(reference);
  const std::size_t slash = path.rfind('/');
  // Keeps the folder with its slash: a base ending in /a/p.htm and the reference img\x.gif give
  // /a/img/x.gif.
  path = slash == std::string::npos ? path + "/" : path.substr(0, slash + 1);
  for (char c : reference) path.push_back(c == '\\' ? '/' : c);
  return path;
}

std::string ResolveWindowsPath(std::string_view base, std::string_view reference) {
  std::string ref(reference);
  for (char& c : ref) {
    if (c == '/') c = '\\';
  }
  // The slashes are turned before this return, so even an absolute reference comes back with
  // backslashes.
  if (IsAbsoluteWindowsPath(reference) || base.empty()) return ref;
  const std::string_view page = WithoutFragment(base);
  const std::size_t sep = page.find_last_of("\\/");
  if (sep == std::string_view::npos) return ref;
  // C:\a\p.htm with img/x.gif gives C:\a\img\x.gif.
  return std::string(page.substr(0, sep + 1)) + ref;
}

}  // namespace

std::string AddressScheme(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon < 2) return {};
  if (!std::isalpha(static_cast<unsigned char>(address[0]))) return {};
  // A colon further on, as in p.htm?t=1:2, makes no scheme, because '?' cannot be part of one.
  for (std::size_t i = 1; i < colon; ++i) {
    if (!IsSchemeChar(address[i])) return {};
  }
  return Lower(address.substr(0, colon));
}

bool IsHttpAddress(std::string_view address) {
  const std::string scheme = AddressScheme(address);
  return scheme == "http" || scheme == "https";
}

bool IsLocalAddress(std::string_view address) {
  const std::string scheme = AddressScheme(address);
  return scheme.empty() || scheme == "file";
}

std::string ResolveAddress(std::string_view base, std::string_view reference) {
  if (!AddressScheme(reference).empty()) return std::string(reference);
  const std::string baseScheme = AddressScheme(base);
  if (baseScheme == "http" || baseScheme == "https") return ResolveHttp(base, reference);
  if (baseScheme == "file") return ResolveFileUrl(base, reference);
  if (!baseScheme.empty()) return std::string(reference);
  return ResolveWindowsPath(base, reference);
}

bool MayFollowLink(std::string_view page, std::string_view target) {
  // A relative reference that was not resolved has no scheme and counts as local, so from an http
  // page it is refused too.
  return !(IsHttpAddress(page) && IsLocalAddress(target));
}

std::string LocalHostPath(std::string_view address) {
  const std::string scheme = AddressScheme(address);
  if (scheme.empty()) {
    // A plain path loses its fragment but is not percent-decoded, so %20 in a file name stays as
    // written.
    const std::string_view path = WithoutFragment(address);
    if (path.empty()) return {};
    return ToHostPath(FromUtf8(path));
  }
  if (scheme != "file") return {};
  std::string_view rest = WithoutFragment(address.substr(5));
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view host = rest.substr(0, slash);
    // Only an empty host or localhost is taken as this machine; another host gives an empty path.
    if (!host.empty() && Lower(host) != "localhost") return {};
    rest.remove_prefix(slash);
  }
  // The query is cut before decoding, so an encoded question mark (%3F) stays part of the file
  // name.
  const std::size_t query = rest.find('?');
  if (query != std::string_view::npos) rest = rest.substr(0, query);
  // For the drive path C:/a%20b.htm in a file URL, rest is /C:/a%20b.htm here; decoding gives
  // "/C:/a b.htm", and dropping the slash "C:/a b.htm".
  std::string path = PercentDecode(rest);
  // "/C:/x" names a drive.
  if (path.size() >= 3 && path[0] == '/' && std::isalpha(static_cast<unsigned char>(path[1])) && path[2] == ':') {
    path.erase(0, 1);
  }
  if (path.empty()) return {};
  return ToHostPath(FromUtf8(path));
}

}  // namespace plat
