/*
 * Registers the application object and keeps its settings in one of two stores. An empty
 * m_strRegistryKey sends each profile call to the initialisation file; otherwise the call opens
 * the section's registry key, uses it and closes it again. SetRegistryKey copies nothing across,
 * so it belongs before the first profile call: values written earlier stay in the file and are no
 * longer seen.
 */
#include "platform/window/CWinApp.h"

#include "platform/core/PrivateProfile.h"
#include "platform/core/Registry.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/Text.h"

namespace plat {
namespace {

// Not owned. It is one pointer for the whole process, unlike the per-thread pointer that
// CWinThread keeps.
CWinApp* g_app = nullptr;

// The program file's name without its folder and extension: the default profile name.
std::wstring ProgramName() {
  // "C:\Tools.v2\Edit.exe" gives "Edit". The folder goes first, so that a dot in a folder's name
  // is not taken for the extension; a dot at the very start of the name is kept.
  std::wstring name = GetProgramFilePath();
  if (const auto slash = name.find_last_of(L'\\'); slash != std::wstring::npos) name.erase(0, slash + 1);
  if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot != 0) name.erase(dot);
  return name;
}

}  // namespace

CWinApp::CWinApp() : m_strProfileName(ProgramName()) { g_app = this; }

CWinApp::~CWinApp() {
  // Destroying an application that a later one has replaced leaves the later one registered.
  if (g_app == this) g_app = nullptr;
}

void CWinApp::SetCommandLine(int argc, const char* const* argv) {
  m_strCmdLine.clear();
  // Starts at 1 to leave out the program's name: "app", "-x", "f.txt" gives "-x f.txt".
  for (int i = 1; i < argc; ++i) {
    if (i > 1) m_strCmdLine += L' ';
    m_strCmdLine += FromUtf8(argv[i]);
  }
}

namespace {

// The key of a profile section, open for reading or created for writing; null when absent.
HKEY SectionKey(const std::wstring& registryKey, const std::wstring& profile, const std::wstring& section, bool create) {
  const std::wstring path = L"Software\\" + registryKey + L"\\" + profile + L"\\" + section;
  HKEY key = nullptr;
  // Only writers create the key, so reading an absent setting leaves the registry as it was. The
  // caller must close a key that is returned.
  const LONG rc = create ? RegCreateKeyEx(HKEY_CURRENT_USER, path, &key) : RegOpenKeyEx(HKEY_CURRENT_USER, path, &key);
  return rc == ERROR_SUCCESS ? key : nullptr;
}

}  // namespace

void CWinApp::SetRegistryKey(const std::wstring& key, const std::wstring& profileName) {
  m_strRegistryKey = key;
  m_strProfileName = profileName;
}

std::wstring CWinApp::GetProfileString(const std::wstring& section, const std::wstring& entry,
                                       const std::wstring& defaultValue) {
  if (m_strRegistryKey.empty()) {
    return GetPrivateProfileText(section, entry, defaultValue, m_strProfileName + L".INI");
  }
  HKEY key = SectionKey(m_strRegistryKey, m_strProfileName, section, false);
  // A missing section and, further down, a missing or unreadable entry both end in the default.
  if (!key) return defaultValue;
  std::wstring text;
  const LONG rc = RegGetString(key, entry, text);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? text : defaultValue;
}

UINT CWinApp::GetProfileInt(const std::wstring& section, const std::wstring& entry, int defaultValue) {
  if (m_strRegistryKey.empty()) {
    return GetPrivateProfileInt(section.c_str(), entry.c_str(), defaultValue, m_strProfileName + L".INI");
  }
  HKEY key = SectionKey(m_strRegistryKey, m_strProfileName, section, false);
  // The result is unsigned, so a default of -1 comes back as 4294967295; converting it to int
  // restores it.
  if (!key) return static_cast<UINT>(defaultValue);
  DWORD value = 0;
  const LONG rc = RegGetDword(key, entry, value);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? value : static_cast<UINT>(defaultValue);
}

BOOL CWinApp::WriteProfileString(const std::wstring& section, const std::wstring& entry, const std::wstring& value) {
  if (m_strRegistryKey.empty()) {
    return WritePrivateProfileString(section.c_str(), entry.c_str(), value.c_str(), m_strProfileName + L".INI");
  }
  HKEY key = SectionKey(m_strRegistryKey, m_strProfileName, section, true);
  if (!key) return FALSE;
  // The result is kept until the key is closed, so a failed write does not leave the key open.
  const LONG rc = RegSetString(key, entry, value);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileInt(const std::wstring& section, const std::wstring& entry, int value) {
  // WriteProfileString tests the same empty registry key, so the number lands in the
  // initialisation file as decimal text.
  if (m_strRegistryKey.empty()) return WriteProfileString(section, entry, std::to_wstring(value));
  HKEY key = SectionKey(m_strRegistryKey, m_strProfileName, section, true);
  if (!key) return FALSE;
  // A negative value keeps its bit pattern: -1 is stored as 0xFFFFFFFF, and GetProfileInt returns
  // the same bits.
  const LONG rc = RegSetDword(key, entry, static_cast<DWORD>(value));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? TRUE : FALSE;
}

CWinApp* AfxGetApp() { return g_app; }

}  // namespace plat
