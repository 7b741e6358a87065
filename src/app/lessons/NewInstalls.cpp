/*
 * Works off a registry queue of unpacked lesson packs. ImportNewInstalls enumerates the entries,
 * has CanImport check the course data once, gets each folder from PackFolder and hands it to
 * ImportLessonPack, which installs the chapters and clears the emptied folders. Queue entries are
 * deleted after the enumeration, and the global data is saved last, when at least one chapter went
 * in.
 */
#include "app/lessons/NewInstalls.h"

#include <vector>

#include "app/UserPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/core/FileFind.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Registry.h"
#include "resources/TLibrary.h"
#include "resources/TResourceManager.h"

namespace {

// A mask: either of the two low bits in the library's open flags is enough.
constexpr UINT kWriteAccess = 3;
constexpr std::size_t kPathValueChars = 1024 / sizeof(wchar_t);

// Whether the queue may be worked off now; says why not when it may not.
bool CanImport() {
  const std::wstring path = GetSharedDataPath() + L"\\TRL\\global.trl";
  TResourceManager* resources = GetResourceManager();
  const TLibrary* library = resources ? resources->FindLibrary(path) : nullptr;
  if (!library) {
    Trace(L"ImportNewInstalls: the global library %s is not open; the packs wait\n", path);
    return false;
  }
  if ((library->GetOpenFlags() & kWriteAccess) == 0) {
    plat::MessageBox(nullptr, GetAppString(L"SHUT_DOWN_ALL"), nullptr, MB_OK);
    return false;
  }
  InfoManager* store = GetInfoManager();
  // An import that installs something ends in SaveAll, so data that did not load must stop it
  // here.
  if (!store || store->GetGlobalDataManager().LoadFailed()) {
    Trace(L"ImportNewInstalls: the global course data did not load; the packs wait\n");
    return false;
  }
  return true;
}

// The pack folder named by the queue entry; empty when it has none.
std::wstring PackFolder(HKEY queue, const std::wstring& entry) {
  HKEY key = nullptr;
  if (plat::RegOpenKeyEx(queue, entry, &key) != ERROR_SUCCESS) return std::wstring();
  std::wstring path;
  // An entry without a readable path gives an empty text; the caller then imports nothing and
  // drops the entry.
  if (plat::RegGetString(key, L"Path", path) != ERROR_SUCCESS) path.clear();
  plat::RegCloseKey(key);
  if (path.size() >= kPathValueChars) path.resize(kPathValueChars - 1);
  return path;
}

}  // namespace

std::wstring GetNewInstallsKeyPath() { return GetProgramRegistryKeyPath() + L"\\New Installs"; }

int ImportNewInstalls(const std::wstring& destination, const ChapterInstaller& installer) {
  HKEY queue = nullptr;
  if (plat::RegOpenKeyEx(HKEY_CURRENT_USER, GetNewInstallsKeyPath(), &queue) != ERROR_SUCCESS) return 0;
  // The store is looked up on each call; without one the result is 0, which counts as not
  // installed.
  const ChapterInstaller install = installer ? installer : [](const std::wstring& file, const std::wstring& folder) {
    InfoManager* store = GetInfoManager();
    return store ? store->InstallChapter(file, folder) : 0;
  };
  int total = 0;
  std::wstring entry;
  // Deleting a sub-key while enumerating by index would shift the later ones and skip entries, so
  // the names are gathered first.
  std::vector<std::wstring> done;
  for (DWORD index = 0; index < kMaxQueuedPacks; ++index) {
    if (plat::RegEnumKeyEx(queue, index, entry) != ERROR_SUCCESS) break;
    // Asked at the first entry only, so an empty queue never brings up the message box.
    if (index == 0 && !CanImport()) {
      plat::RegCloseKey(queue);
      return 0;
    }
    const std::wstring pack = PackFolder(queue, entry);
    bool left = false;
    if (!pack.empty()) total += ImportLessonPack(pack, destination, install, &left);
    // A pack with a chapter that is still there and not installed stays queued.
    if (!left) done.push_back(entry);
  }
  // An entry that cannot be deleted (one with sub-keys of its own) stays.
  for (const std::wstring& name : done) plat::RegDeleteKey(queue, name);
  plat::RegCloseKey(queue);
  if (total > 0) {
    if (InfoManager* store = GetInfoManager()) store->GetGlobalDataManager().SaveAll();
  }
  return total;
}

int ImportLessonPack(const std::wstring& pack, const std::wstring& destination, const ChapterInstaller& installer,
                     bool* chapterLeft) {
  if (chapterLeft) *chapterLeft = false;
  plat::CFileFind find;
  BOOL more = find.FindFile(pack + L"\\orvchapter_*");
  if (!more) return 0;
  int count = 0;
  while (more) {
    // FindNextFile makes the found entry readable and tells whether another follows, so it comes
    // before the queries, and the last entry is still handled with more already false.
    more = find.FindNextFile();
    if (!find.IsDirectory() || find.IsDots()) continue;
    const std::wstring name = find.GetFileName();
    if (name.size() < 2) continue;
    const std::wstring chapter = pack + L"\\" + name;
    // The folder orvchapter_07 gives "07" and so the file orvchapter_07\chapter07.orv.
    const std::wstring nn = name.substr(name.size() - 2);
    const std::wstring file = chapter + L"\\chapter" + nn + L".orv";
    if (!installer(file, destination)) {
      if (chapterLeft && plat::FileExists(file)) *chapterLeft = true;
      continue;
    }
    ++count;
    // RemoveDirectory takes only empty folders, so the inner ones go first; one that still holds
    // files stays, and so do its parents.
    plat::RemoveDirectory(chapter + L"\\chap" + nn + L"_html");
    plat::RemoveDirectory(chapter + L"\\chap" + nn + L"_movie");
    plat::RemoveDirectory(chapter);
  }
  plat::RemoveDirectory(pack);
  return count;
}
