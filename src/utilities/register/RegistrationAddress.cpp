/*
 * Decides whether an address may be opened, and in what form. Empty text and control characters
 * are refused first, then a web address passes unchanged; anything else must be a file address
 * whose path is decoded, resolved on disk, found inside the page folder and encoded anew. Each
 * refusal is an empty optional without a reason, and no state is kept between calls.
 */
#include "utilities/register/RegistrationAddress.h"

#include <system_error>

namespace {

namespace fs = std::filesystem;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is folded to lower case, so the prefix must be given in lower case or it cannot
// match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (LowerAscii(text[i]) != prefix[i]) return false;
  return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would count as below
    // 0x20 without this cast.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

// "scheme://host..." with a host that is not empty.
bool IsAbsoluteWebAddress(std::string_view address) {
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (!StartsWithNoCase(address, scheme)) continue;
    const std::string_view rest = address.substr(scheme.size());
    return !rest.empty() && rest.find_first_of("/?#") != 0;
  }
  return false;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The path of a file address with its %XX escapes decoded; nothing for a malformed escape or
// an escaped NUL.
std::optional<std::string> DecodePath(std::string_view path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      out.push_back(path[i]);
      continue;
    }
    // Both digits must exist: in "a%4" the sign is at 1 and the size is 3, so 1 + 2 >= 3 refuses
    // it.
    if (i + 2 >= path.size()) return std::nullopt;
    const int high = HexValue(path[i + 1]);
    const int low = HexValue(path[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

// Works byte by byte and keeps the slashes: a space (0x20) becomes %20, and a two-byte UTF-8
// letter becomes two escapes.
std::string EncodePath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    const auto b = static_cast<unsigned char>(c);
    const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
  return out;
}

// A file address of an existing HTML page whose real path lies below <program>/Data/HTML.
std::optional<std::string> CoursePageAddress(std::string_view address, const fs::path& programFolder) {
  constexpr std::string_view kScheme = "file://";
  if (!StartsWithNoCase(address, kScheme)) return std::nullopt;
  std::string_view rest = address.substr(kScheme.size());
  // Removes nine of the ten matched characters, so that the slash stays as the start of the path.
  if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest[0] != '/') return std::nullopt;
  const auto decoded = DecodePath(rest);
  if (!decoded) return std::nullopt;
  std::error_code error;
  // The path must exist; links and ".." are resolved here, so the folder test below compares real
  // locations.
  const fs::path page = fs::canonical(*decoded, error);
  if (error || !fs::is_regular_file(page, error)) return std::nullopt;
  const fs::path root = fs::canonical(programFolder / "Data" / "HTML", error);
  if (error) return std::nullopt;
  // Compares whole path components, so a sibling folder "HTML2" yields "../HTML2/..." and is
  // refused, where a plain text prefix would let it pass.
  const fs::path inside = page.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  // The ending is taken from the resolved name, so a link called "a.html" to another kind of file
  // is refused.
  const std::string name = page.filename().string();
  if (!EndsWithNoCase(name, ".html") && !EndsWithNoCase(name, ".htm")) return std::nullopt;
  return "file://" + EncodePath(page.string());
}

}  // namespace

std::optional<std::string> OpenableRegistrationAddress(std::string_view address, const fs::path& programFolder) {
  if (address.empty() || HasControlCharacter(address)) return std::nullopt;
  if (IsAbsoluteWebAddress(address)) return std::string(address);
  return CoursePageAddress(address, programFolder);
}
