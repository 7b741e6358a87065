// The lesson catalogue file read once into a table: sections and their keys as the
// private-profile rules read them (names compare without regard to case, the first of equal
// ones counts, values trimmed and a pair of quotes removed; UTF-16LE or UTF-8 after their marks,
// else Windows-1252), so that reading every entry does not parse the file again each time.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class LessonCatalogueTable {
 public:
  // Reads the file; false (and an empty table) when it is missing, unreadable or larger than
  // maxBytes.
  bool Load(const std::wstring& file, std::size_t maxBytes);
  // The same from the file's bytes.
  void Parse(std::string_view bytes);

  bool HasSection(const std::wstring& section) const;
  // Section names in file order, as written (a repeated one each time).
  const std::vector<std::wstring>& SectionNames() const { return m_sectionNames; }
  // The value of the key; empty when the section or the key is missing.
  std::wstring Text(const std::wstring& section, const std::wstring& key) const;
  // The value read as a decimal integer; 0 when missing or empty.
  int Int(const std::wstring& section, const std::wstring& key) const;

 private:
  using Keys = std::map<std::wstring, std::wstring>;
  std::vector<std::wstring> m_sectionNames;
  std::map<std::wstring, Keys> m_sections;  // by lower-case name
};
