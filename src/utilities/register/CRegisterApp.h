// The registration-page opener's application: its only work is the main dialog, which opens
// the page while it is being initialised and ends the program.
#pragma once

#include "platform/window/CWinApp.h"

class CRegisterApp : public plat::CWinApp {
 public:
  // Runs the dialog; FALSE, so that the program ends after it.
  BOOL InitInstance() override;
};
