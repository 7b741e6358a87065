// The script launcher's entry point: the command line as the platform gives it (the
// arguments after the program's name) and the own path, then one run.
#include <string>
#include <vector>

#include "Tools/launcher/LauncherCommandLine.h"
#include "Tools/launcher/LauncherStartup.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/Text.h"
#include "platform/window/Desktop.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/MessageBoxWindow.h"
#include "platform/window/RunSettings.h"
#include "platform/window/WindowReset.h"

int main(int argc, char** argv) {
  plat::SetDisplayHiddenWhileNoWindows(true);
  plat::RunSettings settings;
  // Without a display nobody could answer a modal box; the service's own fallback reports it.
  if (plat::Desktop::Get().Backend().Polls()) plat::InstallMessageBoxWindows();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(ToScriptText(plat::FromUtf8(argv[i])));
  const int code = RunLauncher(JoinCommandLine(arguments), ToScriptText(plat::GetProgramFilePath()));
  settings.Finish();
  plat::ResetWindowSystem();
  return code;
}
