#include "screens/lessons/tables/LessonPageFile.h"

#include <cstdint>
#include <map>

#include "framework/base/WinApp.h"
#include "platform/core/FileSystem.h"
#include "platform/core/StdioFile.h"
#include "platform/core/Text.h"

namespace {

// The characters Windows-1252 places at 0x80 to 0x9F, with their bytes.
const std::map<wchar_t, char>& HighCharacters() {
  static const std::map<wchar_t, char> table = [] {
    std::map<wchar_t, char> map;
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
      const char b = static_cast<char>(byte);
      const std::wstring wide = plat::FromAnsi(std::string_view(&b, 1));
      if (wide.size() == 1 && wide[0] > 0xFF) map.emplace(wide[0], b);
    }
    return map;
  }();
  return table;
}

// Writes "&#<code>;" at out; the number of bytes (at most 10).
std::size_t PutReference(char* out, unsigned long code) {
  char digits[8];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + code % 10);
    code /= 10;
  } while (code != 0);
  std::size_t n = 0;
  out[n++] = '&';
  out[n++] = '#';
  while (count > 0) out[n++] = digits[--count];
  out[n++] = ';';
  return n;
}

constexpr wchar_t kSpacerImage[] = L"transparent.gif";

// The spacer image beside the page, from the HTML folder, when it is not there yet.
void PlaceSpacerImage(const std::wstring& pagePath) {
  const std::size_t slash = pagePath.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : pagePath.substr(0, slash + 1);
  const std::wstring target = folder + kSpacerImage;
  if (plat::FileExists(target)) return;
  const std::wstring html = GetHTMLPath();
  if (html.empty()) return;
  plat::CopyFile(html + L"\\" + kSpacerImage, target, TRUE);
}

}  // namespace

std::string LessonPageBytes(std::wstring_view page) {
  constexpr std::size_t kLongest = 10;  // a reference; a line end takes 2
  const auto& high = HighCharacters();
  const std::size_t size = page.size();
  const wchar_t* in = page.data();
  // Room for every character left as one byte and the longest form of the next: checked again
  // only where a character takes more than one byte.
  std::string bytes(size + size / 8 + kLongest, '\0');
  char* out = bytes.data();
  std::size_t n = 0;
  constexpr std::size_t kBlock = 8;
  const auto plain = [](wchar_t c) { return static_cast<unsigned long>(c) < 0x80 && c != L'\n'; };
  std::size_t i = 0;
  while (i < size) {
    // Eight characters at a time while all are their own byte, then one at a time up to the
    // next that is not.
    while (i + kBlock <= size) {
      std::uint32_t any = 0;
      bool lineEnd = false;
      for (std::size_t k = 0; k < kBlock; ++k) {
        any |= static_cast<std::uint32_t>(in[i + k]);
        lineEnd |= in[i + k] == L'\n';
      }
      if (any >= 0x80 || lineEnd) break;
      for (std::size_t k = 0; k < kBlock; ++k) out[n + k] = static_cast<char>(in[i + k]);
      n += kBlock;
      i += kBlock;
    }
    while (i < size && plain(in[i])) out[n++] = static_cast<char>(in[i++]);
    if (i == size) break;
    const auto code = static_cast<unsigned long>(in[i]);
    if (n + (size - i) + kLongest > bytes.size()) {
      bytes.resize((n + (size - i) + kLongest) * 2);
      out = bytes.data();
    }
    if (code == L'\n') {
      out[n++] = '\r';
      out[n++] = '\n';
    } else if (code >= 0xA0 && code <= 0xFF) {
      out[n++] = static_cast<char>(code);
    } else if (const auto it = high.find(in[i]); it != high.end()) {
      out[n++] = it->second;
    } else if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      n += PutReference(out + n, 0xFFFD);
    } else {
      n += PutReference(out + n, code);
    }
    ++i;
  }
  bytes.resize(n);
  return bytes;
}

bool WritePageFile(const std::wstring& path, std::wstring_view page) {
  const std::string bytes = LessonPageBytes(page);
  plat::CStdioFile file;
  if (!file.Open(path, plat::CFile::modeCreate | plat::CFile::modeWrite | plat::CFile::typeBinary)) return false;
  try {
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
  } catch (const plat::CException&) {
    file.Abort();
    plat::DeleteFile(path);
    return false;
  }
  return true;
}

bool WriteLessonPageFile(const std::wstring& path, std::wstring_view page) {
  if (!WritePageFile(path, page)) return false;
  PlaceSpacerImage(path);
  return true;
}
