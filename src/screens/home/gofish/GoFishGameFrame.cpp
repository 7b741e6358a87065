#include "screens/home/gofish/GoFishGameFrame.h"

CMainFrame* OpenGoFishFrame(CMainFrame* mainWindow) {
  if (!mainWindow || !mainWindow->m_hWnd) return nullptr;
  auto* frame = new CGoFishGameFrame(mainWindow);
  if (!frame->Create(CGoFishGameFrame::kHelpId)) {
    delete frame;
    return nullptr;
  }
  // The window is made: from here the frame deletes itself when its window goes.
  frame->DeleteWithWindow();
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  frame->PostMessage(WM_NAVIGATE, CGoFishGameFrame::kGameCanvas, 1);
  mainWindow->ShowWindow(SW_MINIMIZE);
  mainWindow->SetEmbeddedFrame(frame->m_hWnd);
  // The main window's hold until the frame's end (WM_APP + 3001 enables and restores it).
  mainWindow->BeginModalState();
  return frame;
}
