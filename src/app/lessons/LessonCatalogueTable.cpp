/*
 * Turns the bytes of a catalogue file into a map of sections, each a map of keys to values. Load
 * bounds the size and passes the bytes to Parse, which picks the encoding and then goes line by
 * line; the lookups search the maps. Names are folded both when stored and when looked up, and the
 * two sides have to use the same folding to match.
 */
#include "app/lessons/LessonCatalogueTable.h"

#include <cwctype>
#include <fstream>
#include <iterator>

#include "platform/core/NumberParse.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"

namespace {

std::wstring Folded(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

std::wstring Trimmed(std::wstring text) {
  plat::Trim(text);
  return text;
}

}  // namespace

bool LessonCatalogueTable::Load(const std::wstring& file, std::size_t maxBytes) {
  // Cleared first, so each early return below leaves an empty table and not the previous file's
  // entries.
  m_sectionNames.clear();
  m_sections.clear();
  const std::string host = plat::ToHostPath(file);
  if (host.empty()) return false;
  std::ifstream in(host, std::ios::binary);
  if (!in) return false;
  std::string bytes;
  char buffer[65536];
  // The last, short read sets the fail state but still delivers bytes, hence the gcount test:
  // 100000 bytes come as 65536 and then 34464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    if (bytes.size() + static_cast<std::size_t>(in.gcount()) > maxBytes) return false;
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return false;
  Parse(bytes);
  return true;
}

void LessonCatalogueTable::Parse(std::string_view bytes) {
  m_sectionNames.clear();
  m_sections.clear();
  std::wstring text;
  // The casts matter where char is signed, since 0xFF would otherwise compare as -1.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    text = plat::FromUtf16LE(bytes.data() + 2, bytes.size() - 2);
  } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    text = plat::FromUtf8(bytes.substr(3));
  } else {
    text = plat::FromAnsi(bytes);
  }
  // Null before the first section and inside a repeated one, so keys there are skipped. The
  // pointer stays valid while sections are added, because map nodes do not move.
  Keys* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == L';') continue;
    if (line[0] == L'[') {
      const auto close = line.find(L']');
      // close - 1 is the length between the brackets: "[ L01 ]" has close 6 and gives " L01 ",
      // trimmed to "L01". Without a closing bracket the rest of the line is the name.
      const std::wstring name = Trimmed(line.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
      auto [at, added] = m_sections.try_emplace(Folded(name));
      m_sectionNames.push_back(name);
      // A repeated section adds nothing: the first of equal ones counts.
      current = added ? &at->second : nullptr;
      continue;
    }
    if (!current) continue;
    const auto equals = line.find(L'=');
    // A line without an equals sign is taken whole as a key with an empty value.
    const std::wstring key = Trimmed(line.substr(0, equals));
    if (key.empty()) continue;
    std::wstring value;
    if (equals != std::wstring::npos) {
      value = Trimmed(line.substr(equals + 1));
      // Quotes are removed after trimming, so blanks inside them survive; the length test keeps a
      // single quote character from being taken for a pair.
      if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    }
    current->try_emplace(Folded(key), std::move(value));
  }
}

bool LessonCatalogueTable::HasSection(const std::wstring& section) const {
  return m_sections.count(Folded(section)) != 0;
}

std::wstring LessonCatalogueTable::Text(const std::wstring& section, const std::wstring& key) const {
  const auto found = m_sections.find(Folded(section));
  if (found == m_sections.end()) return {};
  const auto entry = found->second.find(Folded(key));
  return entry == found->second.end() ? std::wstring() : entry->second;
}

int LessonCatalogueTable::Int(const std::wstring& section, const std::wstring& key) const {
  const std::wstring value = Text(section, key);
  // Going through unsigned keeps the low 32 bits of a wider result.
  return value.empty() ? 0 : static_cast<int>(static_cast<unsigned>(plat::WcsToL(value, 10)));
}
