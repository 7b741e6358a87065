/*
 * Puts up the icon grid and the options panel, then hands each command on to the main frame by
 * posting it, so the button's handler returns before the frame acts on it.
 */
#include "screens/home/CanvasGameHome.h"

#include "app/MainFrame.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"

IMPLEMENT_DYNCREATE(CCanvasGameHome, CCanvasMenuHome)

CCanvasGameHome::CCanvasGameHome() = default;

CCanvasGameHome::~CCanvasGameHome() = default;

void CCanvasGameHome::ConstructObjects() {
  // Calls CCanvasBase directly, so this screen makes its own grid and panel.
  CCanvasBase::ConstructObjects();
  CreateIconList();
  // The panel stands at the base's side-panel rectangle (185 x 240).
  CreateActivityMenu(GetAppString(L"ACTIVITY_AND_OPTION"), GetAOResName(), 15, 23, 18, 1);
}

LRESULT CCanvasGameHome::OnORVButtonUp(WPARAM id, LPARAM data) {
  if (plat::CWnd* main = GetMainFrame()) main->PostMessage(WM_NAVIGATE, id, data);
  return 0;
}
