/*
 * Converts wide text, one code point per wchar_t, to and from UTF-16, Windows-1252 and UTF-8. The
 * little-endian byte functions only split or join bytes and leave surrogates to the UTF-16 pair.
 * No conversion reports an error: input that does not fit is replaced or carried over one unit at
 * a time, and the rest of the text still converts.
 */
#include "platform/core/Text.h"

#include <array>

namespace plat {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five undefined ones map to themselves (as the platform does).
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

wchar_t AnsiToWide(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) return static_cast<wchar_t>(kCp1252High[c - 0x80]);
  return static_cast<wchar_t>(c);
}

char WideToAnsi(wchar_t w) {
  // These ranges have the same values in both sets. The table search below also finds the
  // undefined bytes, which map to themselves, so 0x81 survives both directions.
  if (w < 0x80 || (w >= 0xA0 && w <= 0xFF)) return static_cast<char>(w);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
    if (static_cast<wchar_t>(kCp1252High[i]) == w) return static_cast<char>(0x80 + i);
  }
  return '?';
}

void AppendUtf16(std::u16string& out, wchar_t w) {
  auto cp = static_cast<std::uint32_t>(w);
  if (cp >= 0x10000 && cp <= 0x10FFFF) {
    // Example: 0x1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D and whose low ten bits
    // 0x200 give 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else if (cp > 0x10FFFF) {
    out.push_back(u'?');
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

}  // namespace

std::wstring FromUtf16(const std::u16string_view units) {
  std::wstring out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    // The length is tested before the next unit is read, so a high surrogate at the very end falls
    // to the else branch.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      const std::uint32_t cp = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      out.push_back(static_cast<wchar_t>(cp));
      ++i;
    } else {
      out.push_back(static_cast<wchar_t>(u));
    }
  }
  return out;
}

std::u16string ToUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t w : text) AppendUtf16(out, w);
  return out;
}

std::wstring FromUtf16LE(const void* bytes, std::size_t byteCount) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  std::u16string units(byteCount / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Joining single bytes makes the result independent of the machine's byte order and of the
    // buffer's alignment.
    units[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
  }
  return FromUtf16(units);
}

std::vector<std::uint8_t> ToUtf16LE(std::wstring_view text) {
  const std::u16string units = ToUtf16(text);
  std::vector<std::uint8_t> out(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    out[2 * i] = static_cast<std::uint8_t>(units[i] & 0xFF);
    out[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
  }
  return out;
}

std::wstring FromAnsi(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (char c : text) out.push_back(AnsiToWide(static_cast<unsigned char>(c)));
  return out;
}

std::string ToAnsi(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t w : text) out.push_back(WideToAnsi(w));
  return out;
}

std::wstring FromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    int len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      len = 1;
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    }
    // len stays 0 for a stray continuation byte or an impossible lead byte; the second test
    // refuses a sequence that runs past the end.
    bool ok = len > 0 && i + len <= n;
    for (int k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Smallest code point for each length, indexed by len. It refuses overlong forms: C0 80
    // decodes to 0, below 0x80. Surrogate values pass, as ToUtf8 writes them too.
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[len] || cp > 0x10FFFF)) ok = false;
    if (ok) {
      out.push_back(static_cast<wchar_t>(cp));
      i += len;
    } else {
      // Only the lead byte is consumed, so decoding restarts at the next byte and valid text after
      // a broken sequence is kept.
      out.push_back(AnsiToWide(c));
      ++i;
    }
  }
  return out;
}

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    auto cp = static_cast<std::uint32_t>(w);
    // A negative wchar_t also lands here, since the cast makes it a huge unsigned value.
    if (cp > 0x10FFFF) cp = '?';
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // Example: 0x20AC becomes E2 82 AC, from its top four bits, middle six and low six.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace plat
