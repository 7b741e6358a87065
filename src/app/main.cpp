// The course program's entry point: start-up, the message loop, then the teardown in order:
// the application's services (speech server, sound, internet, media, resources, course data)
// go before any static object of the program. The recogniser's model is not freed at the end:
// the system takes it back with the process.
#include <cstdlib>

#include "app/ORVApp.h"
#include "app/ProgramResources.h"
#include "framework/base/Trace.h"
#include "platform/speech/AsrApi.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxWindow.h"
#include "platform/window/RunSettings.h"
#include "platform/window/StartupPreload.h"
#include "platform/window/WindowReset.h"

int main(int argc, char** argv) {
  plat::StartupPreload preload;
  plat::RunSettings settings;
  LoadProgramResources();
  int code = 0;
  {
    CORVApp app;
    app.SetCommandLine(argc, argv);
    Trace(L"Display back end: %S\n", plat::Desktop::Get().Backend().Name());
    // Without a display nobody could answer a modal box; the service's own fallback reports it.
    if (plat::Desktop::Get().Backend().Polls()) plat::InstallMessageBoxWindows();
    if (app.InitInstance()) {
      code = app.Run();
      Trace(L"Message loop ended: %d\n", code);
    } else {
      code = app.GetStartupExitCode();
      Trace(L"Start-up ended: %d\n", code);
    }
    settings.Finish();
    // The process ends after this release, so the recogniser's model is left to the system, and a
    // recogniser still loading it is not waited for.
    plat::AsrLeaveModelsToProcessEnd();
    app.ReleaseServices(0);
    if (app.InitThreadAbandoned()) {
      // The recogniser is still loading its model on the initialisation thread, which no one can
      // interrupt. Everything is saved and released; waiting would hold the end up, and destroying
      // the application and the static objects would pull them from under that thread, so the
      // process ends here.
      Trace(L"Shutdown: the recogniser was still starting; the process ends without waiting for it\n");
      std::_Exit(code);
    }
  }
  plat::ResetWindowSystem();
  return code;
}
