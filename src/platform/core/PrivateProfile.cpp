/*
 * Reads and changes INI files, going back to the file on each call and caching nothing. Read
 * decodes the bytes and Classify sorts each line into section, entry or other, while keeping its
 * text as it stood. Lookups search those lines; a write edits the line list and saves the whole
 * document again, so comments, blank lines and untouched entries survive. The public functions
 * take one process-wide mutex, directly or through another of them, around the complete read or
 * read-change-write.
 */
#include "platform/core/PrivateProfile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/core/AtomicFile.h"
#include "platform/core/NumberParse.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"

namespace plat {
namespace {

enum class Encoding { Ansi, Utf16, Utf8 };

struct IniLine {
  enum Kind { Other, Section, Entry };
  std::wstring text;  // as read (without the line end)
  Kind kind = Other;
  std::wstring name;   // section name or key
  std::wstring value;  // entries: trimmed, quotes removed
};

struct IniDocument {
  Encoding encoding = Encoding::Ansi;
  std::vector<IniLine> lines;
};

// One mutex serves all profile files, since a name may reach the same file in several spellings.
// It is not recursive, so a function that holds it must not call one that takes it.
std::mutex& ProfileMutex() {
  static std::mutex mutex;
  return mutex;
}

bool SameName(std::wstring_view a, std::wstring_view b) { return CompareNoCase(a, b) == 0; }

std::wstring Trimmed(std::wstring s) {
  Trim(s);
  return s;
}

std::wstring FullPath(std::wstring_view fileName) {
  // A bare name belongs to the Windows folder: "app.ini" becomes "C:\WINDOWS\app.ini", while
  // ".\app.ini" is kept as given.
  if (fileName.find_first_of(L"\\/:") == std::wstring_view::npos) return L"C:\\WINDOWS\\" + std::wstring(fileName);
  return std::wstring(fileName);
}

// Blank lines, lines starting with ";" and lines with nothing before "=" stay Other, so lookups
// pass over them but a write keeps them. A line without "=" is an entry with an empty value. A ";"
// further along the line is part of the value.
IniLine Classify(std::wstring text) {
  IniLine line;
  const std::wstring trimmed = Trimmed(text);
  line.text = std::move(text);
  if (trimmed.empty() || trimmed[0] == L';') return line;
  if (trimmed[0] == L'[') {
    const auto close = trimmed.find(L']');
    line.kind = IniLine::Section;
    // Without a closing bracket the name runs to the end of the line; text after the bracket is
    // ignored.
    line.name = Trimmed(trimmed.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
    return line;
  }
  const auto equals = trimmed.find(L'=');
  line.name = Trimmed(trimmed.substr(0, equals));
  if (line.name.empty()) return line;
  line.kind = IniLine::Entry;
  if (equals != std::wstring::npos) {
    std::wstring value = Trimmed(trimmed.substr(equals + 1));
    // Two characters are required so that a lone quote is not taken for a pair. Only one matching
    // pair is removed, after trimming, so spaces inside the quotes are kept.
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    line.value = std::move(value);
  }
  return line;
}

IniDocument Read(const std::wstring& path) {
  IniDocument document;
  const std::string host = ToHostPath(path);
  if (host.empty()) return document;
  std::ifstream in(host, std::ios::binary);
  // A file that does not open reads as an empty document, so lookups fall back to their defaults.
  if (!in) return document;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::wstring text;
  // The byte order mark decides the encoding and is left out of the text; without one the bytes
  // are read as ANSI.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    document.encoding = Encoding::Utf16;
    text = FromUtf16LE(bytes.data() + 2, bytes.size() - 2);
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    document.encoding = Encoding::Utf8;
    text = FromUtf8(std::string_view(bytes).substr(3));
  } else {
    text = FromAnsi(bytes);
  }
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    document.lines.push_back(Classify(std::move(line)));
    // A line end at the very end of the file puts start at the text's size, so no empty last line
    // is added and repeated writes do not lengthen the file.
    start = end + 1;
  }
  return document;
}

bool Write(const std::wstring& path, const IniDocument& document) {
  const std::string host = ToHostPath(path);
  if (host.empty()) return false;
  std::wstring text;
  // Every line gets CR LF, also those that were read with a bare LF.
  for (const auto& line : document.lines) text += line.text + L"\r\n";
  std::string bytes;
  Encoding encoding = document.encoding;
  // Text that does not survive the trip to ANSI and back would lose characters, so the file
  // changes to UTF-16 from this write on.
  if (encoding == Encoding::Ansi && FromAnsi(ToAnsi(text)) != text) encoding = Encoding::Utf16;
  switch (encoding) {
    case Encoding::Ansi: bytes = ToAnsi(text); break;
    case Encoding::Utf8: bytes = "\xEF\xBB\xBF" + ToUtf8(text); break;
    case Encoding::Utf16: {
      bytes = "\xFF\xFE";
      for (const auto b : ToUtf16LE(text)) bytes.push_back(static_cast<char>(b));
      break;
    }
  }
  return WriteFileAtomically(host, bytes);
}

// Index of the first section of that name, or the line count.
std::size_t FindSection(const IniDocument& document, std::wstring_view section) {
  for (std::size_t i = 0; i < document.lines.size(); ++i) {
    if (document.lines[i].kind == IniLine::Section && SameName(document.lines[i].name, section)) return i;
  }
  return document.lines.size();
}

// One past the last line of the section that starts at index.
std::size_t SectionEnd(const IniDocument& document, std::size_t index) {
  std::size_t end = index + 1;
  while (end < document.lines.size() && document.lines[end].kind != IniLine::Section) ++end;
  return end;
}

// Only the first section of that name is searched, and the first matching key in it wins. The
// pointer refers into the document and is valid only while that document lives unchanged.
const IniLine* FindEntry(const IniDocument& document, std::wstring_view section, std::wstring_view key) {
  const std::size_t index = FindSection(document, section);
  if (index == document.lines.size()) return nullptr;
  for (std::size_t i = index + 1; i < SectionEnd(document, index); ++i) {
    if (document.lines[i].kind == IniLine::Entry && SameName(document.lines[i].name, key)) return &document.lines[i];
  }
  return nullptr;
}

std::vector<std::wstring> SectionNames(const IniDocument& document) {
  std::vector<std::wstring> names;
  for (const auto& line : document.lines) {
    if (line.kind == IniLine::Section) names.push_back(line.name);
  }
  return names;
}

std::vector<std::wstring> KeyNames(const IniDocument& document, std::wstring_view section) {
  std::vector<std::wstring> names;
  const std::size_t index = FindSection(document, section);
  if (index == document.lines.size()) return names;
  for (std::size_t i = index + 1; i < SectionEnd(document, index); ++i) {
    if (document.lines[i].kind == IniLine::Entry) names.push_back(document.lines[i].name);
  }
  return names;
}

DWORD CopyText(const std::wstring& text, wchar_t* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  // One place is kept for the terminator: "abcdef" into a size of 4 gives "abc" and returns 3.
  const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = 0;
  return static_cast<DWORD>(count);
}

DWORD CopyList(const std::vector<std::wstring>& names, wchar_t* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  std::wstring list;
  for (const auto& name : names) {
    list += name;
    list.push_back(L'\0');
  }
  // Each name already ends in a null and the list needs one more. "ab" and "cd" make 6 characters,
  // so a size of 7 is enough and the result is 6.
  if (list.size() + 1 <= size) {
    std::copy(list.begin(), list.end(), buffer);
    buffer[list.size()] = 0;
    return static_cast<DWORD>(list.size());
  }
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  // A list that is too long is cut to leave room for two nulls. With a size of 5, "ab" and "cd"
  // give "ab", its null and the two closing ones, and the result is 3.
  std::copy_n(list.begin(), size - 2, buffer);
  buffer[size - 2] = 0;
  buffer[size - 1] = 0;
  return size - 2;
}

std::wstring DefaultText(const wchar_t* defaultValue) {
  std::wstring text = defaultValue != nullptr ? std::wstring(defaultValue) : std::wstring();
  while (!text.empty() && text.back() == L' ') text.pop_back();
  return text;
}

}  // namespace

DWORD GetPrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                              wchar_t* buffer, DWORD size, std::wstring_view fileName) {
  std::lock_guard lock(ProfileMutex());
  const IniDocument document = Read(FullPath(fileName));
  // A null section is tested first, so it lists the sections whatever the key is; a null key alone
  // lists the keys of the section.
  if (section == nullptr) return CopyList(SectionNames(document), buffer, size);
  if (key == nullptr) return CopyList(KeyNames(document, section), buffer, size);
  const IniLine* entry = FindEntry(document, section, key);
  return CopyText(entry != nullptr ? entry->value : DefaultText(defaultValue), buffer, size);
}

UINT GetPrivateProfileInt(const wchar_t* section, const wchar_t* key, INT defaultValue, std::wstring_view fileName) {
  if (section == nullptr || key == nullptr) return static_cast<UINT>(defaultValue);
  // The mutex is taken inside this call; holding it here as well would block the thread on itself.
  const std::wstring value = GetPrivateProfileText(section, key, L"", fileName);
  if (value.empty()) return static_cast<UINT>(defaultValue);
  // The default is for a missing or empty value only: "12abc" gives 12 and "abc" gives 0. A
  // negative number comes back as its 32-bit pattern, so "-1" is 4294967295.
  return static_cast<UINT>(WcsToL(value, 10));
}

DWORD GetPrivateProfileSectionNames(wchar_t* buffer, DWORD size, std::wstring_view fileName) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, fileName);
}

BOOL WritePrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                               std::wstring_view fileName) {
  if (section == nullptr) return TRUE;  // nothing is cached, so there is nothing to flush
  std::lock_guard lock(ProfileMutex());
  const std::wstring path = FullPath(fileName);
  IniDocument document = Read(path);
  auto& lines = document.lines;
  std::size_t index = FindSection(document, section);

  if (key == nullptr) {
    if (index == lines.size()) return TRUE;
    // A null key removes every section of that name, not just the first. The search starts again
    // after each removal because the indexes have moved.
    while (index != lines.size()) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index),
                  lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(document, index)));
      index = FindSection(document, section);
    }
    return Write(path, document) ? TRUE : FALSE;
  }

  // For a missing section, index and end are both the line count, so the loop below does not run
  // and found keeps its "not found" value.
  const std::size_t end = index == lines.size() ? index : SectionEnd(document, index);
  std::size_t found = lines.size();
  // Starts at the section's header, so in a section without entries a new key goes right below it.
  // Otherwise it follows the last entry, ahead of blank lines and comments that close the section.
  std::size_t lastEntry = index;
  for (std::size_t i = index + 1; i < end; ++i) {
    if (lines[i].kind != IniLine::Entry) continue;
    lastEntry = i;
    if (found == lines.size() && SameName(lines[i].name, key)) found = i;
  }

  if (value == nullptr) {
    if (found == lines.size()) return TRUE;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(found));
    return Write(path, document) ? TRUE : FALSE;
  }

  if (found != lines.size()) {
    // The key keeps the spelling it has in the file; only the value comes from the caller.
    lines[found] = Classify(lines[found].name + L"=" + value);
  } else if (index != lines.size()) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastEntry + 1), Classify(std::wstring(key) + L"=" + value));
  } else {
    lines.push_back(Classify(L"[" + std::wstring(section) + L"]"));
    lines.push_back(Classify(std::wstring(key) + L"=" + value));
  }
  return Write(path, document) ? TRUE : FALSE;
}

std::wstring GetPrivateProfileText(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                                   std::wstring_view fileName) {
  std::lock_guard lock(ProfileMutex());
  const IniDocument document = Read(FullPath(fileName));
  const IniLine* entry = FindEntry(document, section, key);
  // The temporary string lives until the call has returned, and it supplies the terminator that a
  // view may lack.
  return entry != nullptr ? entry->value : DefaultText(std::wstring(defaultValue).c_str());
}

std::vector<std::wstring> GetPrivateProfileSectionList(std::wstring_view fileName) {
  std::lock_guard lock(ProfileMutex());
  // The names are copied out of the document, so the result outlives it.
  return SectionNames(Read(FullPath(fileName)));
}

std::vector<std::wstring> GetPrivateProfileKeyList(std::wstring_view section, std::wstring_view fileName) {
  std::lock_guard lock(ProfileMutex());
  return KeyNames(Read(FullPath(fileName)), section);
}

}  // namespace plat
