// CMainFrame's help: the help viewer is the desktop's browser, showing the page of the help
// context from the folder beside the help file ("ORVA\<context>.html", else its index page).
#include "app/MainFrame.h"
#include "platform/core/FileSystem.h"

void CMainFrame::CallHelp(const std::wstring& file, int command, DWORD_PTR data) {
  std::wstring folder = file;
  if (const auto dot = folder.find_last_of(L'.'); dot != std::wstring::npos) folder.resize(dot);
  std::wstring page = folder + L"\\index.html";
  if (command == kHelpContext) {
    const std::wstring context = folder + L"\\" + std::to_wstring(data) + L".html";
    if (plat::FileExists(context)) page = context;
  }
  OpenText(page);
}
