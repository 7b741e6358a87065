/*
 * Tries the fixed kinds first, then a local chapter library, and last the disk number stored in
 * the course item.
 */
#include "app/CourseDisks.h"

#include "app/CoursePaths.h"
#include "app/CourseItems.h"
#include "data/CDATAGCourseItems.h"
#include "framework/base/AppVariables.h"
#include "platform/core/StringOps.h"

bool HasLocalChapterLibrary(const std::wstring& number) { return !GetChapterLibraryPath(number).empty(); }

int GetDiskNumber(const std::wstring& kind, const std::wstring* name) {
  if (kind == L"CULTURAL") return GetAppInt(L"CULTMOVIE_DISK_NUM");
  if (kind == L"AUDIO") return GetAppInt(L"AUDIO_DISK_NUM");
  // For a ".trl" request, kind is the chapter number.
  if (name && plat::CompareNoCase(*name, L".trl") == 0 && HasLocalChapterLibrary(kind)) return 99;
  const CDATAGCourseItems* item = FindCourseItemByName(kind);
  return item && item->m_iValue >= 1 ? item->m_iValue : 1;
}
