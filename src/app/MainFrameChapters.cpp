// CMainFrame's chapter opening: the chapter's data file into the course data store and its
// resource library made the primary current library, from the hard disk or a course disk.
#include "app/CourseDisks.h"
#include "app/CoursePaths.h"
#include "app/MainFrame.h"
#include "app/ORVApp.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "resources/TLibrary.h"
#include "resources/TResourceManager.h"

namespace {

constexpr int kHardDisk = 99;
constexpr UINT kChapterLibraryFlags = 0x40;

void ShowOpenFailure() { plat::MessageBox(nullptr, GetAppString(L"SEL_CHAPTER_OPEN_FAILURE"), nullptr, MB_OK); }

}  // namespace

int CMainFrame::OpenChapter(const std::wstring& chapter, BOOL withResources) {
  if (chapter == m_strContentKey && !chapter.empty()) return 1;
  if (!withResources) m_strContentKey.clear();
  TWinApp* app = GetApp();
  if (!app) return 0;
  // A chapter text from a user file or a navigation target names a file: a plain name only.
  if (!IsPlainName(chapter)) {
    m_strContentKey.clear();
    ShowOpenFailure();
    return 0;
  }
  const std::wstring number = chapter.size() == 1 ? L"0" + chapter : chapter;
  const std::wstring dataFile = GetChapterDataPath(number);
  if (dataFile.empty()) {
    ShowOpenFailure();
    return 0;
  }
  TCDPath& disks = app->GetCDPathOfApp();
  if (withResources && !HasLocalChapterLibrary(number)) {
    const int remembered = disks.m_nDisk;
    const std::wstring trl = L".trl";
    disks.m_nDisk = GetDiskNumber(number, &trl);
    if (disks.m_nDisk != kHardDisk && app->FindOnCD(0, L"chapter" + number, 2).empty()) {
      disks.m_nDisk = remembered;
      return 0;
    }
  }
  InfoManager* store = GetInfoManager();
  // From here on the chapter lists change: a failure leaves no chapter current, so the next
  // request loads again instead of answering with the wrong lists.
  m_strContentKey.clear();
  if (!store) return 0;
  store->SetChapterFilePath(dataFile);
  if (!store->GetChapterDataManager().LoadAll()) {
    ShowOpenFailure();
    return 0;
  }
  m_strPrevChapterNumber = m_strChapterNumber;
  m_strChapterNumber = number;
  if (!withResources) return 1;
  switch (FindChapterLibrary(number)) {
    case 1:
      m_strContentKey = number;
      return 1;
    case 0:
      plat::MessageBox(nullptr, L"The Chapter Resources could not be found", nullptr, MB_OK);
      return 0;
    default:
      return 0;
  }
}

int CMainFrame::FindChapterLibrary(const std::wstring& number) {
  TWinApp* app = GetApp();
  TResourceManager* resources = GetResourceManager();
  if (!app || !GetAppVariables() || !resources || !resources->GetCurrentLibrary(TRUE)) return 0;
  const std::wstring remembered = resources->GetCurrentLibrary(TRUE)->GetPath();
  std::wstring path = GetChapterLibraryPath(number);
  if (path.empty()) {
    TCDPath& disks = app->GetCDPathOfApp();
    const int disk = disks.m_nDisk;
    const std::wstring trl = L".trl";
    disks.m_nDisk = GetDiskNumber(number, &trl);
    if (disks.m_nDisk != kHardDisk) {
      const std::wstring root = app->FindOnCD(0, std::wstring(), 2);
      if (root.empty()) {
        disks.m_nDisk = disk;
        return -1;
      }
      const std::wstring sub = GetAppString(L"CHAPTER_LIB_CD_SUB_PATH");
      path = root + (sub.empty() ? L"\\Chapter Libraries" : L"\\" + sub) + L"\\Chap" + number + L".trl";
    }
    if (path.empty() || !plat::FileExists(path)) {
      disks.m_nDisk = disk;
      return 0;
    }
  }
  if (path == remembered) return 0;
  if (!resources->FindLibrary(path)) resources->OpenLibrary(path, FALSE, kChapterLibraryFlags, TRUE);
  const BOOL current = resources->SetCurrentLibrary(path);
  m_strLibraryPath = path;
  return current ? 1 : 0;
}
