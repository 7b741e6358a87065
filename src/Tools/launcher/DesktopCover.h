// The desktop cover (class "DESKTOPCOVER", titled "Desktop Coverup"): a black window
// over the whole screen, kept directly beneath the program in front, so an installer's
// windows stand on a plain background. Owned by an invisible "STATIC" popup, which is
// closed with it. Other processes' windows are not visible on this platform, so the
// cover goes below the launcher's own foreground window.
#pragma once

#include "platform/window/WinUser.h"

class CDesktopCover {
 public:
  // Registers the class (a repeated registration fails without harm) and creates a cover.
  static HWND Create();

  static LRESULT CoverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  // Places the cover directly beneath the window in front (not moved, sized or activated).
  static void KeepBeneathForeground(HWND cover);
};
