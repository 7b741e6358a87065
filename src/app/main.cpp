// The course program's entry point.
#include <cstdio>

#include "app/ORVApp.h"
#include "framework/Trace.h"
#include "platform/core/Text.h"

int main() {
  CORVApp app;
  if (!app.InitInstance()) return 1;
  const std::string name = plat::ToUtf8(app.GetAppName());
  std::printf("%s: the settings are read; there is nothing further to show yet.\n", name.c_str());
  Trace(L"Start-up done; nothing further to show yet.\n");
  return 0;
}
