// The course program's entry point.
#include <algorithm>

#include "app/ORVApp.h"
#include "app/ProgramResources.h"
#include "framework/Trace.h"
#include "platform/draw/Gdi.h"
#include "platform/window/CWnd.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxWindow.h"
#include "platform/window/RunSettings.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowReset.h"

int main(int argc, char** argv) {
  plat::RunSettings settings;
  LoadProgramResources();
  CORVApp app;
  app.SetCommandLine(argc, argv);
  const char* backend = plat::Desktop::Get().Backend().Name();
  Trace(L"Display back end: %S\n", backend);
  // Without a display nobody could answer a modal box; the service's own fallback reports it.
  if (plat::Desktop::Get().Backend().Polls()) plat::InstallMessageBoxWindows();
  if (!app.InitInstance()) return 1;

  // The main window; the main frame takes its place once screens exist.
  const SIZE desktop = app.GetDesktopSize();
  const int width = std::min<int>(800, desktop.cx);
  const int height = std::min<int>(600, desktop.cy);
  plat::CWnd mainWindow;
  mainWindow.CreateEx(0, plat::AfxRegisterWndClass(CS_DBLCLKS, IDC_ARROW, plat::CreateSolidBrush(RGB(0, 0, 0))),
                      app.GetAppName().c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                      (desktop.cx - width) / 2, (desktop.cy - height) / 2, width, height, nullptr, nullptr);
  app.m_pMainWnd = &mainWindow;
  const int code = app.Run();
  Trace(L"Message loop ended: %d\n", code);
  settings.Finish();
  plat::ResetWindowSystem();
  return code;
}
