// The class library's application: the process's UI thread object with its command line,
// instance handle, help-file path and profile. The profile is the initialisation file
// "<profile name>.INI" (the profile name is at first the program file's name without its
// extension) until SetRegistryKey moves it to the registry, under
// HKEY_CURRENT_USER\Software\<key>\<profile name>\<section>.
#pragma once

#include <string>

#include "platform/window/CWinThread.h"

namespace plat {

class CWinApp : public CWinThread {
 public:
  CWinApp();
  ~CWinApp() override;

  // The program's arguments after its name, joined by blanks, as the platform's command line.
  void SetCommandLine(int argc, const char* const* argv);

  // Settings live in the registry from now on; the profile name becomes `profileName`.
  void SetRegistryKey(const std::wstring& key, const std::wstring& profileName);
  std::wstring GetProfileString(const std::wstring& section, const std::wstring& entry,
                                const std::wstring& defaultValue = {});
  UINT GetProfileInt(const std::wstring& section, const std::wstring& entry, int defaultValue);
  BOOL WriteProfileString(const std::wstring& section, const std::wstring& entry, const std::wstring& value);
  BOOL WriteProfileInt(const std::wstring& section, const std::wstring& entry, int value);

  HINSTANCE m_hInstance = nullptr;
  std::wstring m_strRegistryKey;
  std::wstring m_strProfileName;  // initialisation file name until a registry key is set
  std::wstring m_strCmdLine;
  std::wstring m_strHelpFilePath;
};

// The application object, or null.
CWinApp* AfxGetApp();

}  // namespace plat
