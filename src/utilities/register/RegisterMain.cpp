// The registration-page opener's entry point. It shows nothing, so it runs on the headless
// display whatever ORV_DISPLAY says, and ends with 0.
#include "utilities/register/CRegisterApp.h"
#include "utilities/register/RegisterResources.h"
#include "platform/window/Desktop.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/WindowReset.h"

int main(int argc, char** argv) {
  plat::Desktop::Get().SetBackend(plat::CreateHeadlessBackend());
  LoadRegisterResources();
  CRegisterApp app;
  app.SetCommandLine(argc, argv);
  app.InitInstance();
  plat::ResetWindowSystem();
  return 0;
}
