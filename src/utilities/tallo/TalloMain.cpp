// The microphone and speaker test's entry point. The virtual screen is the size of the main
// dialog, which stands at its corner, so the display's window is the dialog itself.
#include "platform/controls/DialogTemplate.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageApi.h"
#include "platform/window/MessageBoxWindow.h"
#include "platform/window/RunSettings.h"
#include "platform/window/WindowReset.h"
#include "utilities/tallo/CAudioTestApp.h"
#include "utilities/tallo/CAudioTestDlg.h"
#include "utilities/tallo/TalloResources.h"

int main(int argc, char** argv) {
  if (!LoadTalloResources()) return 1;
  if (const plat::DialogTemplate* dialog = plat::FindDialogTemplate(IDD_TALLO_DIALOG)) {
    const RECT rc = plat::DialogUnitsToPixels(*dialog, dialog->m_rc);
    plat::Desktop::Get().Resize(rc.right - rc.left, rc.bottom - rc.top);
  }
  plat::RunSettings settings;
  if (plat::Desktop::Get().Backend().Polls()) plat::InstallMessageBoxWindows();
  CAudioTestApp app;
  app.SetCommandLine(argc, argv);
  app.InitInstance();
  // A failed first check ends the program with the quit's code.
  int code = 0;
  plat::MSG msg;
  if (plat::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) code = static_cast<int>(msg.wParam);
  settings.Finish();
  plat::ResetWindowSystem();
  return code;
}
