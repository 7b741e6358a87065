// The launcher's hidden main window (class "kobClass", titled "KOB", never shown): it
// answers the end-of-session query for the running script, and its pump runs before
// every script line.
//
// WM_QUERYENDSESSION: without the intercept flag the session may end (TRUE), and the
// WM_ENDSESSION that follows makes the script stop after its current line; with it the
// request is refused (FALSE), its low four bits of lParam are kept and the
// shutdown-started flag is set. The host's SIGTERM and SIGHUP arrive as that query.
#pragma once

#include <memory>

#include "platform/window/SessionEndSignal.h"
#include "platform/window/WinUser.h"

class CScriptInterpreter;

class CKobWindow {
 public:
  explicit CKobWindow(CScriptInterpreter& script);
  ~CKobWindow();
  CKobWindow(const CKobWindow&) = delete;
  CKobWindow& operator=(const CKobWindow&) = delete;

  HWND Handle() const { return m_hwnd; }
  // Handles every message waiting for this window (only this one) and returns when none
  // is left; never waits.
  void Pump();

  static LRESULT KobWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  HWND m_hwnd = nullptr;
  bool m_bRegistered = false;
  std::unique_ptr<plat::CSessionEndSignal> m_pSignal;
};
