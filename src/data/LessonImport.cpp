// Importing the chapters of the import folder: the global file is prepared as a work copy,
// every chapter is installed into it, and the copy replaces the global file in one step.
#include "data/InfoManager.h"
#include "framework/base/WinApp.h"
#include "platform/core/FileFind.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Format.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringOps.h"

namespace {

constexpr ULONGLONG kUnknownGlobalSize = 512000;

// The folder the import's relative names start from: the program folder (the current
// folder of a process here says nothing about the course).
std::wstring ImportBase() {
  const std::wstring program = GetAppPath();
  return program.empty() ? std::wstring(L".") : program;
}

// Asks until there is room for twice the global file, or the user cancels.
bool EnoughDiskSpace(const std::wstring& globalFile, ULONGLONG size) {
  const std::wstring root = globalFile.substr(0, 3);
  for (;;) {
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD totalClusters = 0;
    if (!plat::GetDiskFreeSpace(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters))
      return true;
    const ULONGLONG freeBytes = ULONGLONG{sectorsPerCluster} * bytesPerSector * freeClusters;
    if (freeBytes >= 2 * size) return true;
    if (plat::MessageBox(nullptr, L"There is not enough disk space to complete Tuvora installation", L"Disk Full",
                         MB_ICONERROR | MB_RETRYCANCEL) != IDRETRY)
      return false;
  }
}

}  // namespace

int InfoManager::ImportLessons(const std::wstring* pattern) {
  if (m_globalData.LoadFailed()) {
    Log(L"ImportLessons: nothing imported: the global data did not load", kLogStore);
    return 0;
  }
  const std::wstring base = ImportBase();
  const std::wstring filePattern = pattern ? *pattern : base + L"\\Data\\import\\*.orv";
  const std::wstring dataFolder = base + L"\\Data\\";
  const std::wstring global = m_strGlobalFile;
  if (global.empty()) return 0;

  plat::FileInfo info;
  const ULONGLONG size = plat::GetFileInfo(global, info) ? info.size : kUnknownGlobalSize;
  if (!EnoughDiskSpace(global, size)) return 0;

  const DWORD attributes = plat::GetFileAttributes(global);
  const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (readOnly && !plat::SetFileAttributes(global, attributes & ~FILE_ATTRIBUTE_READONLY)) return 0;
  const auto restoreReadOnly = [&] {
    if (readOnly) plat::SetFileAttributes(global, plat::GetFileAttributes(global) | FILE_ATTRIBUTE_READONLY);
  };
  const std::wstring work = global + L".new";
  if (!plat::CopyFile(global, work, FALSE)) {
    Log(plat::Format(L"ImportLessons: %s could not be copied to %s", global, work), kLogStore);
    restoreReadOnly();
    return 0;
  }

  m_strGlobalFile = work;
  int installed = 0;
  plat::CFileFind find;
  BOOL more = find.FindFile(filePattern);
  std::vector<std::wstring> chapters;
  while (more) {
    more = find.FindNextFile();
    if (find.IsDirectory()) continue;
    if (plat::CompareNoCase(plat::Left(find.GetFileName(), 7), L"Chapter") == 0) chapters.push_back(find.GetFilePath());
  }
  find.Close();
  for (const std::wstring& chapter : chapters) installed += InstallChapter(chapter, dataFolder);
  m_strGlobalFile = global;

  if (installed == 0) {
    plat::DeleteFile(work);
  } else {
    // The old file is kept as the backup by a copy, so the global file itself is replaced
    // only by the one rename that puts the work copy in its place.
    const std::wstring backup = global + L".bak";
    const bool backedUp = plat::CopyFile(global, backup, FALSE) != FALSE;
    if (!backedUp || !plat::MoveFileEx(work, global, plat::MOVEFILE_REPLACE_EXISTING)) {
      Log(plat::Format(L"ImportLessons: %s could not replace %s (%s); the global file is unchanged", work, global,
                       plat::FileErrorText(plat::GetLastFileError())),
          kLogStore);
      plat::DeleteFile(work);
      // The merged lists in memory belong to the copy that was dropped.
      m_globalData.LoadAll();
      installed = 0;
    }
  }
  restoreReadOnly();
  return installed;
}
