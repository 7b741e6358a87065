#include "screens/lessons/tables/LessonPageFile.h"

#include <map>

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

void AppendReference(std::string& bytes, unsigned long code) {
  bytes.append("&#");
  bytes.append(std::to_string(code));
  bytes.push_back(';');
}

}  // namespace

std::string LessonPageBytes(std::wstring_view page) {
  const auto& high = HighCharacters();
  std::string bytes;
  bytes.reserve(page.size() + page.size() / 16);
  for (const wchar_t c : page) {
    const auto code = static_cast<unsigned long>(c);
    if (c == L'\n') {
      bytes.append("\r\n");
    } else if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      bytes.push_back(static_cast<char>(code));
    } else if (const auto it = high.find(c); it != high.end()) {
      bytes.push_back(it->second);
    } else if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      AppendReference(bytes, 0xFFFD);
    } else {
      AppendReference(bytes, code);
    }
  }
  return bytes;
}

bool WriteLessonPageFile(const std::wstring& path, std::wstring_view page) {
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
