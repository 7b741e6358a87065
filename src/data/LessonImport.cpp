// Importing chapters: the global file is prepared as a work copy, every chapter is merged
// into it, the copy replaces the global file in one step, and only then do the chapters'
// files move into the course. A run cut short at any moment leaves either the old global
// file with every pack still in its folder, or the new global file with the packs that are
// left to move; the next import finishes those.
#include <algorithm>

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
  std::vector<std::wstring> chapters;
  plat::CFileFind find;
  BOOL more = find.FindFile(filePattern);
  while (more) {
    more = find.FindNextFile();
    if (find.IsDirectory()) continue;
    if (plat::CompareNoCase(plat::Left(find.GetFileName(), 7), L"Chapter") == 0) chapters.push_back(find.GetFilePath());
  }
  find.Close();
  return ImportChapters(chapters, base + L"\\Data\\");
}

int InfoManager::ImportChapters(const std::vector<std::wstring>& chapters, const std::wstring& dataFolder) {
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
  // A work copy left by an import that was cut short is replaced here.
  const std::wstring work = global + L".new";
  if (!plat::CopyFile(global, work, FALSE)) {
    Log(plat::Format(L"ImportLessons: %s could not be copied to %s", global, work), kLogStore);
    restoreReadOnly();
    return 0;
  }

  // Whatever happens, the chapter that was open before is open again afterwards.
  const std::wstring previous = m_strChapterFile;
  std::vector<PendingInstall> pending;
  m_pPending = &pending;
  m_bImportRefused = false;
  m_strGlobalFile = work;
  for (const std::wstring& chapter : chapters) {
    InstallChapter(chapter, dataFolder);
    if (m_bImportRefused) break;
  }
  m_strGlobalFile = global;
  m_pPending = nullptr;

  const bool merged = std::any_of(pending.begin(), pending.end(), [](const PendingInstall& p) { return p.merged; });
  if (m_bImportRefused) {
    Log(L"ImportLessons: nothing imported: a chapter could not be merged; the global file is unchanged", kLogStore);
    plat::DeleteFile(work);
    m_globalData.LoadAll();
    pending.clear();
  } else if (!merged) {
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
      pending.clear();
    }
  }
  restoreReadOnly();

  // The global file names the chapters now: their files move into the course.
  int installed = 0;
  for (const PendingInstall& chapter : pending) installed += MoveInstalledChapter(chapter);
  m_strChapterFile = previous;
  if (previous.empty())
    m_chapterData.ClearAll();
  else
    m_chapterData.LoadAll();
  return installed;
}
