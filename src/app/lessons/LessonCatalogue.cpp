/*
 * Reads lesson entries out of the catalogue file and fetches a new copy of that file. Section
 * names come from the private-profile call, while the values come from a LessonCatalogueTable,
 * either passed in by the caller or taken from a one-file cache guarded by a mutex. A replaced
 * catalogue is parsed again when its size or one of its times differs from the cached ones.
 */
#include "app/lessons/LessonCatalogue.h"

#include <memory>
#include <mutex>
#include <vector>

#include "app/CoursePaths.h"
#include "app/lessons/HttpDownload.h"
#include "app/lessons/LessonCatalogueTable.h"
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

// A file whose information cannot be had also passes; its absence then shows in the reading step,
// as an empty table for example.
bool Readable(const std::wstring& file) {
  plat::FileInfo info;
  return !plat::GetFileInfo(file, info) || info.size <= kHttpBodyLimit;
}

// A text of 5000 characters comes back as its first 4095, one less than kTextBuffer.
std::wstring Cut(std::wstring text) {
  if (text.size() > kTextBuffer - 1) text.resize(kTextBuffer - 1);
  return text;
}

// The table of the file last read, kept while the file stays the same (path, size, time).
std::shared_ptr<const LessonCatalogueTable> CachedTable(const std::wstring& file) {
  // Holds a single file, so asking for another path replaces the table. Callers share ownership of
  // the table and can go on using theirs after a replacement.
  struct Cache {
    std::mutex mutex;
    std::wstring file;
    plat::FileInfo info;
    bool loaded = false;
    std::shared_ptr<const LessonCatalogueTable> table;
  };
  static Cache cache;
  std::lock_guard lock(cache.mutex);
  plat::FileInfo info;
  // The information is taken before loading: if the file changes in between, the older stamp is
  // stored and the next call sees a difference and loads again.
  const bool exists = plat::GetFileInfo(file, info) != FALSE;
  if (!cache.loaded || !exists || cache.file != file || cache.info.size != info.size ||
      cache.info.mtime != info.mtime || cache.info.lastWriteTime.dwLowDateTime != info.lastWriteTime.dwLowDateTime ||
      cache.info.lastWriteTime.dwHighDateTime != info.lastWriteTime.dwHighDateTime) {
    auto table = std::make_shared<LessonCatalogueTable>();
    table->Load(file, kHttpBodyLimit);
    cache.table = std::move(table);
    cache.file = file;
    cache.info = info;
    // A missing file is not remembered as loaded, so the next call tries it again.
    cache.loaded = exists;
  }
  return cache.table;
}

}  // namespace

void ReadLessonIniSectionNames(std::vector<std::wstring>& names) {
  const std::wstring file = GetCompleteLessonsIniPath();
  if (!Readable(file)) return;
  std::vector<wchar_t> buffer(kNamesBuffer, L'\0');
  const DWORD count = plat::GetPrivateProfileSectionNames(buffer.data(), kNamesBuffer, file);
  // The names lie one after another, each ended by a null, with an empty one at the end: for "A",
  // "B" the position goes 0, 2, 4 and stops at the null there.
  for (DWORD at = 0; at < count && buffer[at] != L'\0';) {
    std::wstring name(buffer.data() + at);
    at += static_cast<DWORD>(name.size()) + 1;
    names.push_back(plat::MakeUpper(name));
  }
}

// The checks run in a fixed order and the first failure returns, so the result names the earliest
// bad entry. levelName is changed only once a non-empty LevelName was found, and missing Goals are
// no failure.
int ReadLessonIniSection(const LessonCatalogueTable& table, const std::wstring& section, CDATAGCourseItems& item,
                         std::wstring& levelName) {
  item.m_strName = section;
  item.m_iLevelType = table.Int(section, L"Type");
  if (GetLessonCategory(item.m_iLevelType) == kLessonNone) return kLessonIniBadType;
  item.m_iLevel = table.Int(section, L"Level");
  if (item.m_iLevel == 0) return kLessonIniBadLevel;
  const std::wstring level = Cut(table.Text(section, L"LevelName"));
  if (level.empty()) return kLessonIniNoLevelName;
  levelName = level;
  item.m_iItemVersion = table.Int(section, L"Version");
  if (item.m_iItemVersion == 0) return kLessonIniBadVersion;
  const std::wstring title = Cut(table.Text(section, L"Title"));
  if (title.empty()) return kLessonIniNoTitle;
  item.m_strTitle = title;
  item.m_strGoals = Cut(table.Text(section, L"Goals"));
  return kLessonIniOk;
}

int ReadLessonIniSection(const std::wstring& file, const std::wstring& section, CDATAGCourseItems& item,
                         std::wstring& levelName) {
  item.m_strName = section;
  if (!Readable(file)) return kLessonIniBadType;
  // The temporary shared pointer lives until the call returns, which keeps the table alive even if
  // another thread replaces the cached one meanwhile.
  return ReadLessonIniSection(*CachedTable(file), section, item, levelName);
}

int CheckNewLessons() {
  const std::wstring url = GetAppString(L"URL_CHECKNEWLESSON") + L"&sku=" + GetAppString(L"PRODUCT_SKU") +
                           L"&build=" + GetAppString(L"BUILD_NUM");
  const std::wstring headers = L"Accept: Application/*\r\nUser-Agent: " + GetAppString(L"TITLE");
  // A failed fetch leaves the previous catalogue in place, so it can still be read after the
  // message.
  if (HttpDownloadToFile(url, GetCompleteLessonsIniPath(), headers) != kHttpOk) {
    plat::MessageBox(nullptr, GetAppString(L"CHECK_NEWLESSON_ERR"), nullptr, MB_OK | MB_ICONSTOP);
    return 0;
  }
  return 1;
}
