// CORVApp's course-disk operations: the disk's volume label, the prompt for a disk, and the
// lookup of movie, audio and chapter files on the hard disk or a course disk.
#include "app/CDChangeDialog.h"
#include "app/CourseItems.h"
#include "app/MainFrame.h"
#include "app/ORVApp.h"
#include "data/CDATAGCourseItems.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "platform/core/FileSystem.h"
#include "platform/core/StringOps.h"

// The number follows the text directly: a setting of "DISK" with disk 2 gives "DISK2".
std::wstring CORVApp::GetVolumeLabel(int disk) { return GetAppString(L"VOLUME_LABEL") + std::to_wstring(disk); }

int CORVApp::PromptForDisk(int disk) {
  TCDChangeDialog dialog(m_pMainWnd, L"ANI_CDCHANGE_BACK" + std::to_wstring(disk));
  return static_cast<int>(dialog.DoModal());
}

// Chooses the disk number first, since GetPath is asked only after m_nDisk is set, then looks on
// the hard disk unless flag is 0. The number stays in the application's shared disk object after
// the call.
std::wstring CORVApp::FindOnCD(int flag, const std::wstring& name, int kind) {
  const auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
  const std::wstring movieFile = frame ? frame->GetMoviePalette() + L".MOV" : std::wstring();
  TCDPath& disks = GetCDPathOfApp();
  std::wstring lowered = name;
  plat::MakeLower(lowered);
  if (kind == 2 && !name.empty() && plat::CompareNoCase(name, movieFile) == 0) {
    disks.m_nDisk = GetAppInt(L"CULTMOVIE_DISK_NUM");
  } else if (kind == 1) {
    disks.m_nDisk = GetAppInt(L"AUDIO_DISK_NUM");
  } else {
    InfoManager* store = GetInfoManager();
    std::wstring source = store ? store->GetChapterFilePath() : std::wstring();
    // With flag 0 a name that contains "chapter" decides the disk itself, in place of the chapter
    // file currently in the store.
    if (flag == 0 && lowered.find(L"chapter") != std::wstring::npos) source = name;
    plat::MakeLower(source);
    const auto at = source.find(L"chapter");
    // Takes the two characters after the first "chapter", which is 7 letters long: "chapter05.dat"
    // gives "05". Without that word the first two characters are used. A number that matches no
    // course item selects disk 1.
    const std::wstring number = at == std::wstring::npos ? source.substr(0, 2) : source.substr(at + 7, 2);
    const CDATAGCourseItems* item = FindCourseItemByName(number);
    disks.m_nDisk = item ? item->m_iValue : 1;
  }
  if (flag == 0) return disks.GetPath();
  std::wstring candidate;
  if (kind == 1) {
    candidate = GetAudioPath() + L"\\" + name;
  } else {
    const std::wstring file = name.empty() ? movieFile : name;
    const std::wstring shared = GetSharedDataPath() + L"\\Movie\\" + file;
    const std::wstring local = GetDataPath() + L"\\Movie\\" + file;
    // The shared folder wins when both hold the file.
    candidate = plat::FileExists(shared) ? shared : local;
  }
  // A file not found on the hard disk yields the disk's path, without the file name.
  return plat::FileExists(candidate) ? candidate : disks.GetPath();
}
