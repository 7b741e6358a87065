/*
 * Checks static controls by what they paint, what they let through to their parent and what they
 * remember. A test makes a parent, creates CStatic children on it and pumps the queue, since
 * painting and injected clicks take effect there; it then reads pixels, logged messages or
 * commands. Handlers() and Log() are shared with the window procedure: the first supplies the
 * parent's answers, the second records what it received. Tests that count clicks clear the log
 * first.
 */
#include "platform/controls/StaticControl.h"

#include <memory>

#include "platform/controls/WindowContextHelp.h"
#include "platform/draw/Gdi.h"
#include "platform/window/Desktop.h"
#include "platform/window/PaintApi.h"
#include "platform/controls/ControlTestSupport.h"

namespace {

using wintest::Handlers;
using wintest::Log;

using StaticControl = ctltest::ControlTest;

TEST_F(StaticControl, ParentColourAnswerFillsTheBackground) {
  plat::CWnd* parent = Parent(0, 0, 200, 100);
  HWND top = parent->GetSafeHwnd();
  HBRUSH green = plat::CreateSolidBrush(RGB(0, 200, 0));
  Handlers()[{top, plat::WM_CTLCOLORSTATIC}] = [&](HWND, UINT, WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(green);
  };
  plat::CStatic label;
  ASSERT_TRUE(label.Create(L"", WS_VISIBLE, RECT{10, 10, 60, 40}, parent, 5));
  plat::RunUntilIdle();
  // The label has no text, so a point inside it shows plain background.
  EXPECT_EQ(Pixel(30, 30), RGB(0, 200, 0));
  EXPECT_EQ(Count(top, plat::WM_CTLCOLORSTATIC), 1);
  // Without its handler the parent gives no brush, and the control falls back to the system
  // colour. The handler also refers to the brush deleted at the end, so it must be gone by then.
  Handlers().clear();
  // Removing the handler repaints nothing by itself.
  label.Invalidate();
  plat::RunUntilIdle();
  EXPECT_EQ(Pixel(30, 30), plat::GetSysColor(plat::COLOR_BTNFACE));  // no answer: the button face
  plat::DeleteObject(green);
}

TEST_F(StaticControl, RectangleStylesFillWithTheirSystemColour) {
  plat::CWnd* parent = Parent(0, 0, 200, 100);
  struct Case {
    DWORD style;
    int colour;
  };
  const Case cases[] = {{plat::SS_BLACKRECT, plat::COLOR_WINDOWFRAME}, {plat::SS_GRAYRECT, plat::COLOR_BTNSHADOW},
                        {plat::SS_WHITERECT, plat::COLOR_WINDOW}};
  // Held by pointer so that a control keeps its address when the vector grows, and stays alive
  // until its pixel is read.
  std::vector<std::unique_ptr<plat::CStatic>> rects;
  int x = 0;
  for (const Case& c : cases) {
    rects.push_back(std::make_unique<plat::CStatic>());
    ASSERT_TRUE(rects.back()->Create(L"", WS_VISIBLE | c.style, RECT{x, 0, x + 20, 20}, parent));
    x += 30;
  }
  plat::RunUntilIdle();
  x = 0;
  for (const Case& c : cases) {
    // The rectangles are 20 wide and 30 apart, so the samples at x 10, 40 and 70 are their
    // centres.
    EXPECT_EQ(Pixel(x + 10, 10), plat::GetSysColor(c.colour)) << c.style;
    x += 30;
  }
}

TEST_F(StaticControl, OnlyNotifyingStaticsTakeClicksAndTellTheParent) {
  plat::CWnd* parent = Parent(0, 0, 300, 100);
  HWND top = parent->GetSafeHwnd();
  plat::CStatic quiet;
  plat::CStatic notifying;
  ASSERT_TRUE(quiet.Create(L"quiet", WS_VISIBLE, RECT{10, 10, 100, 40}, parent, 7));
  ASSERT_TRUE(notifying.Create(L"link", WS_VISIBLE | plat::SS_NOTIFY, RECT{110, 10, 200, 40},
                               parent, 8));
  plat::RunUntilIdle();
  // Drops what creation and the first paint logged.
  Log().clear();
  plat::InjectClick(20, 20);
  plat::RunUntilIdle();
  EXPECT_EQ(Count(top, WM_LBUTTONDOWN), 1);  // through the quiet static to its parent
  EXPECT_TRUE(Commands(top).empty());
  Log().clear();
  plat::InjectClick(120, 20);
  plat::RunUntilIdle();
  EXPECT_EQ(Count(top, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Commands(top), (std::vector<std::pair<int, int>>{{8, plat::STN_CLICKED}}));
  // A second press at the same spot, right after the click above, makes a double click. The log
  // still holds the first click, hence the look at the last command.
  plat::InjectMouseButton(120, 20, 0, true);
  plat::InjectMouseButton(120, 20, 0, false);
  plat::RunUntilIdle();
  EXPECT_EQ(Commands(top).back(), (std::pair<int, int>{8, plat::STN_DBLCLK}));
}

TEST_F(StaticControl, TextAndFontAreKept) {
  plat::CWnd* parent = Parent(0, 0, 300, 100);
  plat::CStatic label;
  ASSERT_TRUE(label.Create(L"before", WS_VISIBLE | plat::SS_CENTER, RECT{0, 0, 100, 20}, parent));
  label.SetWindowText(L"after");
  EXPECT_EQ(label.GetWindowText(), L"after");
  HGDIOBJ font = plat::GetStockObject(plat::DEFAULT_GUI_FONT);
  label.SendMessage(plat::WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
  EXPECT_EQ(label.SendMessage(plat::WM_GETFONT), reinterpret_cast<LRESULT>(font));
  EXPECT_EQ(label.SendMessage(plat::WM_GETDLGCODE), plat::DLGC_STATIC);
  // The id used when Create is given none.
  EXPECT_EQ(label.GetDlgCtrlID(), 0xFFFF);
}

TEST_F(StaticControl, ContextHelpIdsBelongToLiveWindows) {
  plat::CWnd* parent = Parent(0, 0, 100, 100);
  HWND top = parent->GetSafeHwnd();
  EXPECT_EQ(plat::GetWindowContextHelpId(top), 0u);
  EXPECT_TRUE(plat::SetWindowContextHelpId(top, 4711));
  EXPECT_EQ(plat::GetWindowContextHelpId(top), 4711u);
  // The handle was copied beforehand because the checks below need its value after the window is
  // gone. Destroying the window drops its help id, and a new one is refused.
  parent->DestroyWindow();
  EXPECT_EQ(plat::GetWindowContextHelpId(top), 0u);
  EXPECT_FALSE(plat::SetWindowContextHelpId(top, 1));
}

}  // namespace
