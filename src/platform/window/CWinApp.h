// The class library's application: the process's UI thread object with its command line,
// instance handle and help-file path.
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

  HINSTANCE m_hInstance = nullptr;
  std::wstring m_strCmdLine;
  std::wstring m_strHelpFilePath;
};

// The application object, or null.
CWinApp* AfxGetApp();

}  // namespace plat
