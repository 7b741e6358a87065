// The frame of its own that the card game opens in on a display too low for the table: an
// embedded main frame (the card game's rows only) that deletes itself when it is closed, so its
// end (WM_APP + 3001 to the main window, sent by the frame's destructor) follows its close.
#pragma once

#include "app/MainFrame.h"

class CGoFishGameFrame : public CMainFrame {
 public:
  static constexpr UINT kHelpId = 3874;
  static constexpr UINT kFirstCanvas = 500;
  static constexpr UINT kGameCanvas = 642;

  explicit CGoFishGameFrame(CMainFrame* parent) : CMainFrame(parent, 1, kFirstCanvas) {}
};

// Opens the game frame over the main window: created, shown maximised and asked for the game in
// its embedded mode; then the main window is minimised and takes no input until the frame's end.
// Null when the frame cannot be created.
CMainFrame* OpenGoFishFrame(CMainFrame* mainWindow);
