// CMainFrame's help viewer call: the help file's pages open in the desktop's browser.
#include "app/MainFrame.h"
#include "platform/shell/HtmlHelp.h"

void CMainFrame::CallHelp(const std::wstring& file, int command, DWORD_PTR data) {
  plat::HtmlHelp(m_hWnd, file, static_cast<UINT>(command), data);
}
