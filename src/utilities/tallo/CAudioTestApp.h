// The microphone and speaker test's application: one copy per window title; a later start
// brings the running one back and ends.
#pragma once

#include "platform/window/CWinApp.h"

class CAudioTestApp : public plat::CWinApp {
 public:
  // Runs the dialog unless a copy runs already; FALSE, so that the program ends after it.
  BOOL InitInstance() override;
};
