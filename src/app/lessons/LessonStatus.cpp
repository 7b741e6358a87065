/*
 * Keeps one status for each lesson in a map shared by the run. Every access upper-cases the name
 * first, so spellings that differ only in case reach the same entry.
 */
#include "app/lessons/LessonStatus.h"

#include "app/CoursePaths.h"
#include "platform/core/StringOps.h"

bool LessonStatusMap::RefreshInstalled(const std::wstring& name) {
  const bool found = !GetChapterDataPath(name).empty();
  const std::wstring key = plat::UpperCase(name);
  if (found) {
    m_mapStatus[key].m_bInstalled = true;
  } else if (auto it = m_mapStatus.find(key); it != m_mapStatus.end()) {
    // Only an entry already held is changed; looking for an unknown lesson that is missing must
    // not create a status, or HasStatus would become true.
    it->second.m_bInstalled = false;
  }
  return found;
}

// try_emplace leaves an existing entry alone, so its installed and newer-version marks survive.
void LessonStatusMap::NoteOffered(const std::wstring& name) { m_mapStatus.try_emplace(plat::UpperCase(name)); }

void LessonStatusMap::MarkNewerVersion(const std::wstring& name) {
  m_mapStatus[plat::UpperCase(name)].m_bNewerVersion = true;
}

// The pointer leads into the map and holds until Clear.
const LessonStatusMap::Status* LessonStatusMap::Find(const std::wstring& name) const {
  const auto it = m_mapStatus.find(plat::UpperCase(name));
  return it == m_mapStatus.end() ? nullptr : &it->second;
}

bool LessonStatusMap::HasStatus(const std::wstring& name) const { return Find(name) != nullptr; }

bool LessonStatusMap::IsInstalled(const std::wstring& name) const {
  const Status* status = Find(name);
  return status && status->m_bInstalled;
}

bool LessonStatusMap::HasNewerVersion(const std::wstring& name) const {
  const Status* status = Find(name);
  return status && status->m_bNewerVersion;
}

LessonStatusMap& GetLessonStatus() {
  static LessonStatusMap map;
  return map;
}
