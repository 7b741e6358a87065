// Panels: the surface depth and fill chosen by the parent, the copied parent background under
// the border, showing and hiding the registered children, forwarded messages.
#include <gtest/gtest.h>

#include "framework/CanvasFixtures.h"
#include "framework/windows/TDialog.h"
#include "framework/windows/TPanel.h"
#include "platform/controls/DialogTemplate.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"

namespace {

using namespace canvastest;

// Window state is shared by the whole process, so it is reset on both sides of each test and no
// window or class carries over.
class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    // An off-white value, so that the dialog's fill can be told from the plain 255,255,255 of a
    // 24-bit TWnd.
    m_app.Define({L"WHITE = RGB(250, 240, 230)"});
  }
  void TearDown() override { plat::ResetWindowSystem(); }

  ScreenApp m_app;
};

// The colour of a 24-bit surface's pixel (x, y counted from the top) or the index of an 8-bit one.
DWORD SurfaceValue(TBackDrop* surface, int x, int y) {
  // Rows are stored bottom-up: in a surface 20 high, y 2 from the top is stored row 17. A 24-bit
  // pixel is laid out blue, green, red.
  const BYTE* row = surface->GetBits() + static_cast<std::size_t>(surface->m_iHeight - 1 - y) * surface->m_iRowBytes;
  if (surface->m_iDepth == 8) return row[x];
  return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
}

TEST_F(PanelTest, TheParentChoosesTheSurfaceDepthAndFill) {
  // In the 8-bit rows the fill 255 is a palette index, while in the 24-bit rows it is a colour.
  struct Case {
    const char* parent;
    int depth;
    DWORD fill;
  } cases[] = {
      {"8-bit TWnd", 8, 255}, {"24-bit TWnd", 24, RGB(255, 255, 255)}, {"dialog", 24, RGB(250, 240, 230)},
      {"plain window", 24, RGB(212, 208, 200)}, {"none", 8, 255}};
  plat::DialogTemplate dialogTemplate;
  dialogTemplate.m_nId = 900;
  dialogTemplate.m_rc = RECT{0, 0, 100, 80};
  plat::RegisterDialogTemplate(dialogTemplate);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    // All possible parents are declared anew in each round, but only the one the case names is
    // created. The panel is declared after them, so it is destroyed before its parent.
    TWnd wnd8, wnd24;
    plat::CWnd plain;
    TDialog dialog(900, nullptr, L"", L"", 0, 0);
    plat::CWnd* parent = nullptr;
    const std::string name = c.parent;
    if (name == "8-bit TWnd") {
      ASSERT_TRUE(wnd8.Create(0, WS_POPUP, RECT{0, 0, 100, 80}, nullptr, 1));
      wnd8.AllocSurface(100, 80, 0, TRUE, 8);
      parent = &wnd8;
    } else if (name == "24-bit TWnd") {
      ASSERT_TRUE(wnd24.Create(0, WS_POPUP, RECT{0, 0, 100, 80}, nullptr, 1));
      wnd24.AllocSurface(100, 80, 0, TRUE, 24);
      parent = &wnd24;
    } else if (name == "dialog") {
      ASSERT_TRUE(dialog.Create(900, nullptr));
      parent = &dialog;
    } else if (name == "plain window") {
      ASSERT_TRUE(plain.CreateEx(0, plat::AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr));
      parent = &plain;
    }
    TPanel panel;
    // Without a parent the panel cannot be a child window, so that case makes it a popup.
    ASSERT_TRUE(panel.Create(0, parent ? WS_CHILD : WS_POPUP, RECT{10, 10, 30, 25}, parent, 5));
    TBackDrop* surface = panel.GetSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->m_iDepth, c.depth);
    EXPECT_EQ(SurfaceValue(surface, 3, 3), c.fill);
  }
}

TEST_F(PanelTest, TheBorderIsDrawnOverTheParentBackgroundUnderThePanel) {
  TWnd parent;
  ASSERT_TRUE(parent.Create(0, WS_POPUP, RECT{0, 0, 100, 80}, nullptr, 1));
  parent.AllocSurface(100, 80, 0x02102030, TRUE, 24);
  // Surface row 0 is the bottom one, so rows 0 to 39 are window rows 40 to 79.
  parent.GetSurface()->FillRect(0, 0, 100, 40, 0x02405060);  // the lower half in surface rows
  TPanel panel;
  ASSERT_TRUE(panel.Create(0, WS_CHILD | WS_VISIBLE, RECT{10, 30, 30, 50}, &parent, 5));
  panel.SetBorder(1, 0x020000FF);
  panel.PaintBorder();
  TBackDrop* surface = panel.GetSurface();
  // The panel's top is at parent y 30, so its row 2 lies over parent row 32. The fill 0x02102030
  // has red in its low byte, hence red 0x30 and blue 0x10.
  EXPECT_EQ(SurfaceValue(surface, 5, 2), RGB(0x30, 0x20, 0x10)) << "parent row 32 is in the upper half";
  EXPECT_EQ(SurfaceValue(surface, 5, 17), RGB(0x60, 0x50, 0x40)) << "parent row 47 is in the lower half";
  EXPECT_EQ(SurfaceValue(surface, 0, 8), RGB(0xFF, 0, 0)) << "left border";
  EXPECT_EQ(SurfaceValue(surface, 19, 8), RGB(0xFF, 0, 0)) << "right border";
  EXPECT_EQ(SurfaceValue(surface, 8, 19), RGB(0xFF, 0, 0)) << "bottom border";
}

TEST_F(PanelTest, ShowWindowCoversTheRegisteredChildrenAndMessagesAreForwardedOnce) {
  TWnd parent;
  ASSERT_TRUE(parent.Create(0, WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 80}, nullptr, 1));
  TPanel panel;
  ASSERT_TRUE(panel.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 60, 60}, &parent, 5));
  // Hiding the panel's window would not hide a sibling, so the checks below pass only if the panel
  // passes the change on to its registered children.
  TWnd child;  // a child of the parent, not of the panel
  ASSERT_TRUE(child.Create(0, WS_CHILD | WS_VISIBLE, RECT{5, 5, 20, 20}, &parent, 6));
  panel.AddChild(&child, std::make_unique<TCtrlLayout>(&panel));
  panel.ShowWindow(SW_HIDE);
  EXPECT_FALSE(child.IsWindowVisible());
  panel.ShowWindow(SW_SHOW);
  EXPECT_TRUE(child.IsWindowVisible());
  // This also drops the panel's entry for the child before the child, declared later, is destroyed
  // first.
  EXPECT_TRUE(panel.RemoveChild(&child));
  EXPECT_FALSE(panel.RemoveChild(&child)) << "a child that is not there";

  panel.AddForwardedMessage(WM_APP + 100);
  panel.AddForwardedMessage(WM_APP + 100);
  EXPECT_TRUE(panel.IsForwarded(WM_APP + 100));
  EXPECT_FALSE(panel.IsForwarded(WM_APP + 101));
}

}  // namespace
