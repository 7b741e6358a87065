// The course program's application object: the framework's application base with the
// program's own settings store.
#pragma once

#include "framework/AppVariables.h"
#include "framework/WinApp.h"

class CORVApp : public TWinApp {
 public:
  // Creates the store on the first call and returns it on every call.
  AppVariables* GetAppVariables() override;

  // The framework's start-up, then the program's text styles. False when start-up must end.
  BOOL InitInstance() override;
};
