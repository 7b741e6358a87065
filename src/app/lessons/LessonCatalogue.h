// The catalogue of lessons available for download, CompleteLessons.ini: one section per
// lesson with its type, level, version, title and goals, refreshed from the course's server.
#pragma once

#include <string>
#include <vector>

class CDATAGCourseItems;
class LessonCatalogueTable;

// Results of ReadLessonIniSection: the first entry that fails.
constexpr int kLessonIniOk = 0;
constexpr int kLessonIniBadType = 1;
constexpr int kLessonIniBadLevel = 2;
constexpr int kLessonIniNoLevelName = 3;
constexpr int kLessonIniBadVersion = 4;
constexpr int kLessonIniNoTitle = 5;

// Appends the catalogue's section names, upper-cased. A catalogue larger than the download
// bound is not read.
void ReadLessonIniSectionNames(std::vector<std::wstring>& names);
// Fills the item from the section: the name, then Type (a lesson type number), Level (not
// 0), LevelName (into levelName, not empty), Version (not 0), Title (not empty) and Goals
// (may be missing); texts are cut at 4095 characters. 0, or the number of the first entry
// that fails; what was read before it stays in the item. A file larger than the download
// bound fails at the first entry. The file is read into a table once and kept while it stays
// the same.
int ReadLessonIniSection(const std::wstring& file, const std::wstring& section, CDATAGCourseItems& item,
                         std::wstring& levelName);
// The same from the catalogue read once into a table (every entry of a catalogue without
// parsing the file again).
int ReadLessonIniSection(const LessonCatalogueTable& table, const std::wstring& section, CDATAGCourseItems& item,
                         std::wstring& levelName);
// Fetches the catalogue from URL_CHECKNEWLESSON with the product's SKU and build; 1 when it
// arrived, else 0 after the message CHECK_NEWLESSON_ERR.
int CheckNewLessons();
