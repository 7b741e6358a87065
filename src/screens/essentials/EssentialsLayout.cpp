#include "screens/essentials/EssentialsLayout.h"

#include "app/AOMenu.h"

namespace {

constexpr int kMenuGap = 10;

}  // namespace

void PlaceActivityMenu(CCanvasBase& screen, const RECT& picture) {
  RECT side;
  if (!screen.GetSidePanelRect(side)) return;
  CAOMenu* menu = screen.CreateActivityMenu(L"", L"", 0, 0, 0, 0);
  if (!menu) return;
  // The side panel's left for this client size; its top follows the picture.
  RECT rc = side;
  screen.CreateItem(1, 0, rc);
  const int height = rc.bottom - rc.top;
  rc.top = picture.bottom + kMenuGap;
  rc.bottom = rc.top + height;
  auto layout = screen.CreateItem(0, 0, rc);
  menu->MoveWindow(rc);
  screen.AddChild(menu, std::move(layout));
}
