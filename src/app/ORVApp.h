// The course program's application object: the framework's application base with the
// program's own settings store.
#pragma once

#include "framework/AppVariables.h"
#include "framework/WinApp.h"

class CORVApp : public TWinApp {
 public:
  // Creates the store on the first call and returns it on every call.
  AppVariables* GetAppVariables() override;

  // The start-up the program does so far: program folder, variables files, application
  // name. False when start-up must end.
  bool InitInstance();
};
