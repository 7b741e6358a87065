#include "app/lessons/LessonCatalogue.h"

#include <vector>

#include "app/CoursePaths.h"
#include "app/lessons/HttpDownload.h"
#include "app/lessons/LessonTypes.h"
#include "data/CDATAGCourseItems.h"
#include "framework/base/AppVariables.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/StringOps.h"

namespace {

constexpr DWORD kNamesBuffer = 4092;
constexpr DWORD kTextBuffer = 4096;

bool Readable(const std::wstring& file) {
  plat::FileInfo info;
  return !plat::GetFileInfo(file, info) || info.size <= kHttpBodyLimit;
}

std::wstring ReadText(const std::wstring& file, const std::wstring& section, const wchar_t* key) {
  std::vector<wchar_t> buffer(kTextBuffer, L'\0');
  const DWORD length = plat::GetPrivateProfileString(section.c_str(), key, L"", buffer.data(), kTextBuffer, file);
  return std::wstring(buffer.data(), length);
}

int ReadInt(const std::wstring& file, const std::wstring& section, const wchar_t* key) {
  return static_cast<int>(plat::GetPrivateProfileInt(section.c_str(), key, 0, file));
}

}  // namespace

void ReadLessonIniSectionNames(std::vector<std::wstring>& names) {
  const std::wstring file = GetCompleteLessonsIniPath();
  if (!Readable(file)) return;
  std::vector<wchar_t> buffer(kNamesBuffer, L'\0');
  const DWORD count = plat::GetPrivateProfileSectionNames(buffer.data(), kNamesBuffer, file);
  for (DWORD at = 0; at < count && buffer[at] != L'\0';) {
    std::wstring name(buffer.data() + at);
    at += static_cast<DWORD>(name.size()) + 1;
    names.push_back(plat::MakeUpper(name));
  }
}

int ReadLessonIniSection(const std::wstring& file, const std::wstring& section, CDATAGCourseItems& item,
                         std::wstring& levelName) {
  item.m_strName = section;
  if (!Readable(file)) return kLessonIniBadType;
  item.m_iLevelType = ReadInt(file, section, L"Type");
  if (GetLessonCategory(item.m_iLevelType) == kLessonNone) return kLessonIniBadType;
  item.m_iLevel = ReadInt(file, section, L"Level");
  if (item.m_iLevel == 0) return kLessonIniBadLevel;
  const std::wstring level = ReadText(file, section, L"LevelName");
  if (level.empty()) return kLessonIniNoLevelName;
  levelName = level;
  item.m_iItemVersion = ReadInt(file, section, L"Version");
  if (item.m_iItemVersion == 0) return kLessonIniBadVersion;
  const std::wstring title = ReadText(file, section, L"Title");
  if (title.empty()) return kLessonIniNoTitle;
  item.m_strTitle = title;
  item.m_strGoals = ReadText(file, section, L"Goals");
  return kLessonIniOk;
}

int CheckNewLessons() {
  const std::wstring url = GetAppString(L"URL_CHECKNEWLESSON") + L"&sku=" + GetAppString(L"PRODUCT_SKU") +
                           L"&build=" + GetAppString(L"BUILD_NUM");
  const std::wstring headers = L"Accept: Application/*\r\nUser-Agent: " + GetAppString(L"TITLE");
  if (HttpDownloadToFile(url, GetCompleteLessonsIniPath(), headers) != kHttpOk) {
    plat::MessageBox(nullptr, GetAppString(L"CHECK_NEWLESSON_ERR"), nullptr, MB_OK | MB_ICONSTOP);
    return 0;
  }
  return 1;
}
