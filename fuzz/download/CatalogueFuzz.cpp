// The lesson catalogue file read into its table, and every section of it read as a lesson
// entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/lessons/LessonCatalogue.h"
#include "app/lessons/LessonCatalogueTable.h"
#include "data/CDATAGCourseItems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  LessonCatalogueTable table;
  table.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::wstring& section : table.SectionNames()) {
    CDATAGCourseItems item;
    std::wstring levelName;
    ReadLessonIniSection(table, section, item, levelName);
  }
  return 0;
}
