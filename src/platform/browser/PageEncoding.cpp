/*
 * Turns raw bytes into UTF-8. DecodePageText settles on an encoding, and Decode converts by
 * charset name, which must be in lower case by then. UTF-8 and converted UTF-16 pass through
 * SanitizeUtf8, while a name that Decode does not list goes to FromAnsi. CharsetAfter finds the
 * name for both Content-Type values and meta tags.
 */
#include "platform/browser/PageEncoding.h"

#include <cctype>

#include "platform/core/Text.h"

namespace plat {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The value after "charset=" in a text, up to a quote, blank, ";" or ">".
std::string CharsetAfter(std::string_view text) {
  const std::string lower = Lower(text);
  const std::size_t at = lower.find("charset");
  if (at == std::string::npos) return {};
  // Steps over the word itself; the loops then skip the equals sign and an opening quote, so
  // charset="UTF-8" yields utf-8.
  std::size_t i = at + 7;
  while (i < lower.size() && (lower[i] == ' ' || lower[i] == '=')) ++i;
  while (i < lower.size() && (lower[i] == '"' || lower[i] == '\'')) ++i;
  std::string name;
  while (i < lower.size() && name.size() < 40) {
    const char c = lower[i++];
    if (c == '"' || c == '\'' || c == ';' || c == '>' || c == ' ' || c == '/') break;
    name.push_back(c);
  }
  return name;
}

std::string MetaCharset(std::string_view bytes) {
  const std::string head = Lower(bytes.substr(0, std::min<std::size_t>(bytes.size(), 1024)));
  std::size_t at = 0;
  while ((at = head.find("<meta", at)) != std::string::npos) {
    const std::size_t end = head.find('>', at);
    // A tag with no closing bracket in the part searched is read to the end of that part.
    const std::string charset = CharsetAfter(std::string_view(head).substr(at, end == std::string::npos ? head.size() - at : end - at));
    if (!charset.empty()) return charset;
    at += 5;
  }
  return {};
}

std::string FromUtf16Bytes(std::string_view bytes, bool bigEndian) {
  std::string swapped;
  if (bigEndian) {
    swapped.reserve(bytes.size());
    // Swaps whole pairs only, so an odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      swapped.push_back(bytes[i + 1]);
      swapped.push_back(bytes[i]);
    }
    bytes = swapped;
  }
  return SanitizeUtf8(ToUtf8(FromUtf16LE(bytes.data(), bytes.size())));
}

std::string Decode(std::string_view bytes, const std::string& charset) {
  if (charset == "utf-8" || charset == "utf8") return SanitizeUtf8(bytes);
  if (charset == "utf-16le" || charset == "utf-16") return FromUtf16Bytes(bytes, false);
  if (charset == "utf-16be") return FromUtf16Bytes(bytes, true);
  return ToUtf8(FromAnsi(bytes));
}

}  // namespace

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    unsigned int code = 0;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // C0 and C1 could only start overlong forms, and 80 to BF cannot start a character, so length
    // stays 0 and the byte is invalid.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07;
    }
    // A sequence cut off by the end of the input fails here, before any byte past the end is read.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    if (valid) {
      // The bit pattern alone lets bad values through: E0 80 80 gives 0, which is overlong, ED A0
      // 80 gives the surrogate D800, and F4 90 80 80 gives 110000, above the last code point.
      const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
      const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
      valid = !overlong && !surrogate && code <= 0x10FFFF;
    }
    if (valid) {
      out.append(bytes.substr(i, static_cast<std::size_t>(length)));
      i += static_cast<std::size_t>(length);
    } else {
      out += kReplacement;
      // Moves on by one byte only, so good text after a bad lead byte survives: E2 41 becomes
      // U+FFFD and "A".
      ++i;
    }
  }
  return out;
}

std::string CharsetOfContentType(std::string_view contentType) { return CharsetAfter(contentType); }

std::string DecodePageText(std::string_view bytes, std::string_view serverCharset, bool lookForMeta) {
  // The mark is cut off so that it does not turn up as a character in the text.
  if (bytes.starts_with("\xEF\xBB\xBF")) return SanitizeUtf8(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return FromUtf16Bytes(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return FromUtf16Bytes(bytes.substr(2), true);
  std::string charset = Lower(serverCharset);
  if (charset.empty() && lookForMeta) charset = MetaCharset(bytes);
  return Decode(bytes, charset);
}

}  // namespace plat
