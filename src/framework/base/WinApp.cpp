/*
 * Works out where the program's folders and its movie and audio files are. Each TWinApp registers
 * itself in a process-wide list, and the free functions forward to the newest one, most of them
 * answering empty text or null when the list is empty. Folder queries combine the program folder,
 * which FindProgramFolder must have set, with a sub-path from the settings store. File lookups try
 * the shared folders first, then the local ones, and fall back to the course disk.
 */
#include "framework/base/WinApp.h"

#include <vector>

#include "framework/base/AppVariables.h"
#include "framework/base/ErrorText.h"
#include "framework/text/TTextManager.h"
#include "platform/window/CWinThread.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathMap.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/StringOps.h"

namespace {

// The applications alive, oldest first; the newest is the current one. (The program
// has one; tests may make several.)
std::vector<TWinApp*>& LiveApps() {
  // A function-local static exists by the time the first TWinApp constructor asks for it, even if
  // that application is itself a global object.
  static std::vector<TWinApp*> apps;
  return apps;
}

// One character of MAX_PATH is left for the terminating null, so a folder text holds at most 259
// characters.
constexpr std::size_t kMaxFolder = MAX_PATH - 1;

std::wstring StoreText(TWinApp& app, const wchar_t* name) {
  const AppVariables* store = app.GetAppVariables();
  return store != nullptr ? store->GetText(name) : std::wstring();
}

bool HasBackslash(const std::wstring& s) { return s.find(L'\\') != std::wstring::npos; }

bool StartsWithTwoBackslashes(const std::wstring& s) { return s.size() >= 2 && s[0] == L'\\' && s[1] == L'\\'; }

// Joins a file name from data to a folder; empty text when the name would leave it.
std::wstring Candidate(const std::wstring& folder, const std::wstring& name) {
  std::wstring path;
  return plat::JoinRelativePath(folder, name, path) ? path : std::wstring();
}

bool Exists(const std::wstring& path) { return !path.empty() && plat::FileExists(path); }

std::wstring WithTrailingBackslash(std::wstring path) {
  if (path.empty() || path.back() != L'\\') path.push_back(L'\\');
  return path;
}

std::wstring CutToFolderBuffer(std::wstring path) {
  if (path.size() > kMaxFolder) path.resize(kMaxFolder);
  return path;
}

// root + CompanyName, then + "\" + ORV, creating both levels.
std::wstring CompanyFolder(const std::wstring& root) {
  // No separator is added after root, so it must already end in a backslash. The outer level is
  // created before the inner one, which lies inside it.
  std::wstring path = CutToFolderBuffer(root + GetAppString(L"CompanyName"));
  plat::CreateDirectory(path);
  path = CutToFolderBuffer(path + L"\\" + GetAppString(L"ORV"));
  plat::CreateDirectory(path);
  return path;
}

// A name from data that stays inside the folder it is joined to.
bool IsRelativeName(const std::wstring& name) {
  std::wstring unused;
  return plat::JoinRelativePath(L"", name, unused);
}

// The program file's name without its extension, as the platform names an application.
std::wstring ProgramName() {
  // For example "C:\Dir\App.exe" becomes "App.exe" and then "App". A dot in first position is
  // kept, so a name like ".app" does not become empty.
  std::wstring name = plat::GetProgramFilePath();
  if (const auto cut = name.find_last_of(L'\\'); cut != std::wstring::npos) name.erase(0, cut + 1);
  if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

// Registering here makes this object the current application before the derived constructor's body
// runs.
TWinApp::TWinApp() : m_strAppName(ProgramName()) { LiveApps().push_back(this); }

TWinApp::~TWinApp() {
  // The settings store goes before the text manager, as the services are torn down.
  m_pAppVariables.reset();
  m_pTextManager.reset();
  // The entry goes last, so GetApp still finds this object while the store and the text manager
  // are destroyed. Erasing by value lets applications end in any order.
  std::erase(LiveApps(), this);
}

bool TWinApp::FindProgramFolder() {
  int osError = 0;
  const std::wstring file = plat::GetProgramFilePath(&osError);
  if (file.empty()) plat::MessageBox(nullptr, FormatLastError(static_cast<DWORD>(osError)), nullptr, MB_OK);
  // "C:\Dir\App.exe" gives "C:\Dir". A path without a backslash, or with its last one in first
  // position, gives empty text and counts as failure. When the platform returns no path at all,
  // the user sees the system's error first and then the message below.
  const auto cut = file.find_last_of(L'\\');
  m_strAppPath = cut == std::wstring::npos ? std::wstring() : file.substr(0, cut);
  if (m_strAppPath.empty()) {
    plat::MessageBox(nullptr, L"Failed to get application directory.", nullptr, MB_OK);
    return false;
  }
  return true;
}

std::wstring TWinApp::GetAppPath() { return m_strAppPath; }

std::wstring TWinApp::GetDataPath() { return GetAppPath() + L"\\Data"; }

// A value with a backslash anywhere in it is appended as it stands, so it has to bring its own
// leading one: "Audio" and "\Audio" both give the Audio folder below the program folder.
std::wstring TWinApp::SubFolder(const std::wstring& value, const std::wstring& fallback) {
  if (value.empty()) return fallback;
  return HasBackslash(value) ? GetAppPath() + value : GetAppPath() + L"\\" + value;
}

std::wstring TWinApp::GetChapterLibPath() {
  return SubFolder(StoreText(*this, L"CHAPTER_LIB_SUB_PATH"), GetDataPath() + L"\\Chapter Libraries");
}

std::wstring TWinApp::GetAudioPath() { return SubFolder(StoreText(*this, L"AUDIO_SUB_PATH"), GetDataPath() + L"\\Audio"); }

std::wstring TWinApp::GetHTMLPath() { return SubFolder(StoreText(*this, L"HTML_SUB_PATH"), GetDataPath() + L"\\HTML"); }

std::wstring TWinApp::GetWorkbookPath() {
  return SubFolder(StoreText(*this, L"WORKBOOK_SUB_PATH"), GetAppPath() + L"\\Workbook");
}

std::wstring TWinApp::GetTrlPath() {
  std::wstring value = StoreText(*this, L"TRL_SUB_PATH");
  // Dots are removed before the sub-folder rule is applied, so "..\TRL" turns into "\TRL" and
  // stays below the program folder.
  plat::Remove(value, L'.');
  return SubFolder(value, GetDataPath() + L"\\TRL");
}

std::wstring TWinApp::FindOnCD(int, const std::wstring&, int) { return m_cdPath.GetPath(); }

// The first existing file wins, in this order: the shared Movie folder, the folders named by the
// two settings, the program folder, the Data folder. Results built from the disk are returned
// without an existence check, so a non-empty answer does not prove that the file is there.
std::wstring TWinApp::FindMovieFile(const std::wstring& name) {
  if (!IsRelativeName(name)) return {};
  if (const auto path = Candidate(GetSharedDataPath() + L"\\Movie", name); Exists(path)) return path;
  for (const wchar_t* variable : {L"MOVIE_PATH", L"MOVIE_SUB_PATH"}) {
    const std::wstring value = StoreText(*this, variable);
    if (value.empty()) continue;
    const std::wstring folder = GetAppPath() + (HasBackslash(value) ? L"" : L"\\") + value;
    if (const auto path = Candidate(folder, name); Exists(path)) return path;
  }
  if (const auto path = Candidate(GetAppPath(), name); Exists(path)) return path;
  if (const auto path = Candidate(GetDataPath(), name); Exists(path)) return path;

  const std::wstring disk = FindOnCD(1, name, 2);
  const std::wstring sub = StoreText(*this, L"MOVIE_CD_SUB_PATH");
  if (disk.empty()) return {};  // no disk has it: not found
  // Fewer than three characters means a bare drive: "D:" and "a.avi" give "D:\Movie\a.avi". Longer
  // text is taken as the full path already.
  if (sub.empty()) return disk.size() < 3 ? disk + L"\\Movie\\" + name : disk;
  if (disk.size() >= 3) return StartsWithTwoBackslashes(disk) ? sub + L"\\" + name : disk;
  return disk + L"\\" + sub + L"\\" + name;
}

// Follows the movie lookup with fewer places: the shared audio folder, the local one, then the
// disk. The disk query passes a different last argument depending on whether AUDIO_CD_SUB_PATH is
// set, which matters to classes that override FindOnCD.
std::wstring TWinApp::FindAudioFile(const std::wstring& name) {
  if (!IsRelativeName(name)) return {};
  if (const auto path = Candidate(GetSharedAudioPath(), name); Exists(path)) return path;
  if (const auto path = Candidate(GetAudioPath(), name); Exists(path)) return path;

  const std::wstring sub = StoreText(*this, L"AUDIO_CD_SUB_PATH");
  if (sub.empty()) {
    const std::wstring disk = FindOnCD(1, name, 2);
    if (disk.empty()) return {};  // no disk has it: not found
    return disk.size() < 3 ? disk + L"\\Audio\\" + name : disk;
  }
  const std::wstring disk = FindOnCD(1, name, 1);
  if (disk.size() >= 3) return StartsWithTwoBackslashes(disk) ? sub + L"\\" + name : disk;
  if (disk.empty()) return {};
  const std::wstring path = disk + L"\\" + sub + L"\\" + name;
  // Of the disk results, this one, built from a bare drive and the sub-folder setting, is checked
  // for existence; the full paths above are passed on as they are.
  return Exists(path) ? path : std::wstring();
}

// When the newest application is destroyed, the one constructed before it becomes current again.
TWinApp* GetApp() { return LiveApps().empty() ? nullptr : LiveApps().back(); }

AppVariables* GetAppVariables() {
  TWinApp* app = GetApp();
  return app != nullptr ? app->GetAppVariables() : nullptr;
}

plat::CWnd* GetMainFrame() { return plat::AfxGetMainWnd(); }
TResourceManager* GetResourceManager() { return GetApp() ? GetApp()->GetResourceManagerOfApp() : nullptr; }
TMediaManager* GetMediaManager() { return GetApp() ? GetApp()->GetMediaManagerOfApp() : nullptr; }
SoundManager* GetSoundManager() { return GetApp() ? GetApp()->GetSoundManagerOfApp() : nullptr; }
TDirectSound* GetSoundDevice() { return GetApp() ? GetApp()->GetSoundDeviceOfApp() : nullptr; }
TInternetManager* GetInternetManager() { return GetApp() ? GetApp()->GetInternetManagerOfApp() : nullptr; }
TCDPath& GetCDPath() { return GetApp()->GetCDPathOfApp(); }
SIZE GetScreenSize() { return GetApp() ? GetApp()->GetDesktopSize() : SIZE{800, 600}; }

std::wstring GetAppPath() { return GetApp() != nullptr ? GetApp()->GetAppPath() : std::wstring(); }
std::wstring GetDataPath() { return GetApp() != nullptr ? GetApp()->GetDataPath() : std::wstring(); }
std::wstring GetChapterLibPath() { return GetApp() != nullptr ? GetApp()->GetChapterLibPath() : std::wstring(); }
std::wstring GetAudioPath() { return GetApp() != nullptr ? GetApp()->GetAudioPath() : std::wstring(); }
std::wstring GetHTMLPath() { return GetApp() != nullptr ? GetApp()->GetHTMLPath() : std::wstring(); }
std::wstring GetWorkbookPath() { return GetApp() != nullptr ? GetApp()->GetWorkbookPath() : std::wstring(); }
std::wstring GetTrlPath() { return GetApp() != nullptr ? GetApp()->GetTrlPath() : std::wstring(); }
std::wstring FindAudioFile(const std::wstring& name) {
  return GetApp() != nullptr ? GetApp()->FindAudioFile(name) : std::wstring();
}
std::wstring GetMoviePath(const std::wstring& name) {
  return GetApp() != nullptr ? GetApp()->FindMovieFile(name) : std::wstring();
}

std::wstring GetUserAppDataRoot() {
  std::wstring root = plat::GetSpecialFolderPath(CSIDL_APPDATA);
  // Without an application GetDataPath is empty too, and the root then becomes a single backslash.
  if (root.empty()) root = GetDataPath();
  return WithTrailingBackslash(std::move(root));
}

std::wstring GetSharedAppDataRoot() {
  std::wstring root = plat::GetSpecialFolderPath(CSIDL_COMMON_APPDATA);
  if (root.empty()) root = L"C:\\WINDOWS\\All Users\\Application Data";
  return WithTrailingBackslash(std::move(root));
}

std::wstring UserDataFolder() { return CutToFolderBuffer(CompanyFolder(GetUserAppDataRoot()) + L"\\"); }

std::wstring SharedDataFolder() { return CompanyFolder(GetSharedAppDataRoot()); }

// Nothing is put between the folder and the setting, so the setting needs its own leading
// backslash, unlike in SubFolder. Each call also goes through CompanyFolder, so merely asking for
// a shared path, as FindMovieFile and FindAudioFile do, creates the two company levels.
std::wstring GetSharedDataPath() { return SharedDataFolder() + GetAppString(L"DATA_SUB_PATH"); }

std::wstring GetSharedChapterLibPath() { return SharedDataFolder() + GetAppString(L"CHAPTER_LIB_SUB_PATH"); }

std::wstring GetSharedAudioPath() { return SharedDataFolder() + GetAppString(L"AUDIO_SUB_PATH"); }
