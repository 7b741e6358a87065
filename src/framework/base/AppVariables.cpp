/*
 * Fills the settings store from the two variables files and answers lookups by name on the current
 * application's store. Each file is opened in binary first, and its first byte decides between the
 * UTF-16 reader and a second pass in text mode. Both paths hand their lines to ParseLine, which
 * adds the entry and then sets its kind and value from the text after the equals sign.
 */
#include "framework/base/AppVariables.h"

#include <algorithm>
#include <vector>

#include "framework/base/AppPaths.h"
#include "framework/base/WinApp.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberParse.h"
#include "platform/core/StdioFile.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"

namespace {

constexpr std::size_t kWideLineBuffer = 4096;

std::wstring Trimmed(std::wstring s) {
  plat::Trim(s);
  return s;
}

int ReadInteger(const std::wstring& s) { return plat::WcsToL(s, 10); }

// Red, green and blue from the text after "RGB(": "r, g, b)".
COLORREF ReadColor(const std::wstring& value, std::size_t rgbAt) {
  // Skips the four characters of "RGB(". Without a closing bracket the inner text becomes empty,
  // and so do all three parts.
  std::wstring inner = value.substr(rgbAt + 4);
  const auto close = inner.find(L')');
  inner = close == std::wstring::npos ? std::wstring() : inner.substr(0, close);
  const auto comma1 = inner.find(L',');
  const std::wstring red = comma1 == std::wstring::npos ? std::wstring() : inner.substr(0, comma1);
  // With too few commas the last part still counts as blue: "1, 2)" gives red 1, an empty green
  // and blue 2.
  const std::wstring rest = comma1 == std::wstring::npos ? inner : inner.substr(comma1 + 1);
  const auto comma2 = rest.find(L',');
  const std::wstring green = comma2 == std::wstring::npos ? std::wstring() : rest.substr(0, comma2);
  const std::wstring blue = comma2 == std::wstring::npos ? rest : rest.substr(comma2 + 1);
  // Only the low eight bits are kept, so 256 becomes 0 and -1 becomes 255, and no part can spill
  // into its neighbour.
  const auto low8 = [](const std::wstring& part) { return static_cast<COLORREF>(ReadInteger(part)) & 0xFFu; };
  // RGB(255, 128, 0) gives 0x020080FF: red is in the lowest byte and the top byte 0x02 marks the
  // colour as palette-relative.
  return 0x02000000u + low8(blue) * 65536u + low8(green) * 256u + low8(red);
}

std::wstring DuplicateCaption() {
  TWinApp* app = GetApp();
  return app != nullptr ? app->GetAppName() : std::wstring();
}

}  // namespace

void AppVariables::Load() { LoadFiles(); }

bool AppVariables::LoadFiles() {
  // Both files are parsed before the results are combined, so a failure of the first does not keep
  // the second from loading.
  const bool first = ParseFile(GetInterfaceConfigPath());
  const bool second = ParseFile(GetIdConfigPath());
  return first && second;
}

bool AppVariables::ParseFile(const std::wstring& path) {
  bool wide = false;
  {
    plat::CStdioFile file;
    if (!file.Open(path, plat::CFile::modeRead | plat::CFile::typeBinary)) {
      plat::MessageBox(nullptr, L"Unable to open the config file: " + path, nullptr, MB_OK);
      return false;
    }
    // An empty file has no first byte to match and takes the 8-bit path, where it yields no
    // entries.
    if (file.GetByte() == 0xFF) {
      file.GetByte();  // the rest of the byte-order mark, not checked
      std::vector<char16_t> buffer(kWideLineBuffer);
      while (ReadWideLine(file, buffer.data(), buffer.size())) {
        ParseLine(plat::FromUtf16(std::u16string_view(buffer.data())));
      }
      wide = true;
    }
  }
  // The inner block has closed the binary file by now, before the same path is opened again in
  // text mode.
  return wide || ParseAnsiFile(path);
}

bool AppVariables::ParseAnsiFile(const std::wstring& path) {
  plat::CStdioFile file;
  if (!file.Open(path, plat::CFile::modeRead | plat::CFile::typeText)) {
    plat::MessageBox(nullptr, L"Unable to open the config file: " + path, nullptr, MB_OK);
    return false;
  }
  std::wstring line;
  bool truncated = false;
  while (file.ReadString(line, kMaxAnsiLine, &truncated)) {
    if (truncated) continue;
    // With no NUL, find gives npos, the largest value, so min keeps the whole length.
    line.resize(std::min(line.size(), line.find(L'\0')));  // a line is text up to its first NUL, as in UTF-16 files
    ParseLine(std::move(line));
  }
  return true;
}

void AppVariables::ParseLine(std::wstring line) {
  plat::Trim(line);
  const auto equals = line.find(L'=');
  if (equals == std::wstring::npos || equals == 0 || line.compare(0, 2, L"//") == 0) return;
  const std::wstring name = Trimmed(line.substr(0, equals));

  // Integer entries keep an empty text, so after "A=1" a second "A=2" passes this test without a
  // message and is left to Add.
  if (const AppVariable* existing = Find(name); existing != nullptr && !existing->m_strText.empty()) {
    const std::wstring caption = DuplicateCaption();
    plat::MessageBox(nullptr, L"The following variable is used more than once in the APP.ORV file:  " + name,
                     caption.empty() ? nullptr : caption.c_str(), MB_OK | MB_APPLMODAL);
    return;
  }
  auto owned = std::make_unique<AppVariable>(name);
  // Taken before the move, because the store owns the entry afterwards and the value is filled in
  // through this pointer.
  AppVariable* entry = owned.get();
  if (!Add(name, std::move(owned))) return;

  std::wstring value = Trimmed(line.substr(equals + 1));
  // The cut comes before the quotes are looked at, so a semicolon inside quotes ends the text too:
  // "a;b" in quotes gives a.
  if (const auto semicolon = value.find(L';'); semicolon != std::wstring::npos && semicolon > 0) {
    value.resize(semicolon);
  }
  if (value.find(L'"') != std::wstring::npos) {
    if (value.front() == L'"') value.erase(0, 1);
    if (const auto quote = value.find(L'"'); quote != std::wstring::npos) value.resize(quote);
    // Empty quotes leave the entry in the store with its defaults: kind integer, value 0 and no
    // text.
    if (value.empty()) return;
    plat::Replace(value, L"\\n", L"\n");
    plat::Replace(value, L"\\r", L"\r");
    entry->m_strText = std::move(value);
    entry->m_iKind = AppVariable::kindText;
  } else if (const auto rgb = value.find(L"RGB("); rgb != std::wstring::npos) {
    entry->m_crColor = ReadColor(value, rgb);
    // The text is moved only after ReadColor has used it. Keeping it also makes a repeated colour
    // name trigger the duplicate message.
    entry->m_strText = std::move(value);
    entry->m_iKind = AppVariable::kindColor;
  } else {
    entry->m_iValue = ReadInteger(value);
    entry->m_iKind = AppVariable::kindInteger;
  }
}

std::wstring GetAppString(std::wstring_view name) {
  const AppVariables* store = GetAppVariables();
  return store != nullptr ? store->GetText(name) : std::wstring();
}

int GetAppInt(std::wstring_view name) {
  const AppVariables* store = GetAppVariables();
  return store != nullptr ? store->GetInt(name) : 0;
}

COLORREF GetAppColor(std::wstring_view name) {
  const AppVariables* store = GetAppVariables();
  return store != nullptr ? store->GetColor(name) : 0;
}
