// The standard list box: rows and their data, owner-draw measuring and drawing, selection by
// mouse and keys with notifications, the scroll bar and the wheel.
#include <gtest/gtest.h>

#include "../window/WindowTestSupport.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/window/PaintApi.h"

namespace {

using namespace wintest;

// The parent is at the origin and List puts its window at (10, 10), 120 wide. Injected points are
// written as 10 plus an offset into the list, with text rows 16 pixels high.
class ListBoxTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_parent = Top(0, 0, 300, 300);
    ASSERT_TRUE(plat::RegisterListBoxClass());
  }
  // Does not set the focus: a test that sends keys has to click the list first.
  HWND List(DWORD style, int height = 100) {
    return plat::CreateWindowExW(0, plat::kListBoxClass, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 120, height,
                                 m_parent, reinterpret_cast<HMENU>(std::uintptr_t{7}), nullptr, nullptr);
  }
  static LRESULT Send(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0) { return plat::SendMessageW(h, m, w, l); }
  // Gives the notification codes in order of arrival, taken from the high word of wParam,
  // whichever control sent them.
  std::vector<UINT> Notifications() {
    std::vector<UINT> out;
    for (const auto& s : Log())
      if (s.hwnd == m_parent && s.msg == WM_COMMAND) out.push_back(HIWORD(static_cast<DWORD_PTR>(s.wParam)));
    return out;
  }
  HWND m_parent = nullptr;
};

TEST_F(ListBoxTest, RowsKeepTextDataAndOrder) {
  const HWND list = List(plat::LBS_NOTIFY);
  EXPECT_EQ(Send(list, plat::LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"b")), 0);
  // Inserting at 0 pushes "b" down to row 1, which is the row that gets the data 42 below.
  EXPECT_EQ(Send(list, plat::LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"a")), 0);
  // Index -1 appends, and the answer is the new row's index.
  EXPECT_EQ(Send(list, plat::LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"c")), 2);
  Send(list, plat::LB_SETITEMDATA, 1, 42);
  wchar_t text[8];
  Send(list, plat::LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"c");
  EXPECT_EQ(Send(list, plat::LB_GETITEMDATA, 1), 42);
  // Deleting answers the number of rows left. The data moves up with its row, so 42 is then found
  // at index 0.
  EXPECT_EQ(Send(list, plat::LB_DELETESTRING, 0), 2);
  EXPECT_EQ(Send(list, plat::LB_GETITEMDATA, 0), 42);
  EXPECT_EQ(Send(list, plat::LB_DELETESTRING, 5), plat::LB_ERR);
  Send(list, plat::LB_RESETCONTENT);
  EXPECT_EQ(Send(list, plat::LB_GETCOUNT), 0);
}

TEST_F(ListBoxTest, OwnerDrawVariableRowsAreMeasuredOnAddAndDrawnWithTheirState) {
  int measured = 0;
  std::vector<plat::DRAWITEMSTRUCT> drawn;
  Handlers()[{m_parent, plat::WM_MEASUREITEM}] = [&](HWND, UINT, WPARAM, LPARAM l) -> LRESULT {
    auto* mis = reinterpret_cast<plat::MEASUREITEMSTRUCT*>(l);
    // Rows 0, 1 and 2 become 10, 15 and 20 high, so their tops fall at 0, 10 and 25.
    mis->itemHeight = 10 + 5 * mis->itemID;
    ++measured;
    return TRUE;
  };
  Handlers()[{m_parent, plat::WM_DRAWITEM}] = [&](HWND, UINT, WPARAM, LPARAM l) -> LRESULT {
    // The structure is copied because the pointer belongs to the sender of the message, while the
    // checks run after it has returned.
    drawn.push_back(*reinterpret_cast<plat::DRAWITEMSTRUCT*>(l));
    return TRUE;
  };
  const HWND list = List(plat::LBS_NOTIFY | plat::LBS_OWNERDRAWVARIABLE);
  for (int i = 0; i < 3; ++i) Send(list, plat::LB_ADDSTRING, 0, 100 + i);
  // Measuring happens once per row while it is added, before anything is painted.
  EXPECT_EQ(measured, 3);
  EXPECT_EQ(Send(list, plat::LB_GETITEMHEIGHT, 2), 20);
  EXPECT_EQ(Send(list, plat::LB_GETITEMDATA, 1), 101);  // no LBS_HASSTRINGS: the argument is the data
  Send(list, plat::LB_SETCURSEL, 1);
  // Forgets whatever was drawn up to the selection change, so that the count below covers the one
  // full paint.
  drawn.clear();
  plat::UpdateWindow(list);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].itemState & plat::ODS_SELECTED, plat::ODS_SELECTED);
  EXPECT_EQ(drawn[1].rcItem.top, 10);
  EXPECT_EQ(drawn[2].rcItem.top, 25);
  EXPECT_EQ(drawn[2].itemAction, plat::ODA_DRAWENTIRE);
}

TEST_F(ListBoxTest, ClicksAndKeysSelectAndNotify) {
  const HWND list = List(plat::LBS_NOTIFY);
  for (const wchar_t* t : {L"a", L"b", L"c", L"d"}) Send(list, plat::LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  // 3 pixels into the second row: the list's top at 10, plus one row of 16. The click also gives
  // the list the focus that the keys below rely on.
  plat::InjectClick(20, 10 + 16 + 3);
  plat::RunUntilIdle();
  EXPECT_EQ(Send(list, plat::LB_GETCURSEL), 1);
  plat::InjectKey(VK_DOWN, true);
  plat::InjectKey(VK_DOWN, false);
  plat::RunUntilIdle();
  EXPECT_EQ(Send(list, plat::LB_GETCURSEL), 2);
  plat::InjectKey(VK_END, true);
  plat::RunUntilIdle();
  EXPECT_EQ(Send(list, plat::LB_GETCURSEL), 3);
  const auto seen = Notifications();
  // One change each for the click, Down and End.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), plat::LBN_SELCHANGE), 3);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), plat::LBN_SETFOCUS), 1);
}

TEST_F(ListBoxTest, DoubleClickNotifies) {
  const HWND list = List(plat::LBS_NOTIFY);
  Send(list, plat::LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"a"));
  // Both clicks are queued at the same point with no wait between them, so the second counts as a
  // double click.
  plat::InjectClick(20, 15);
  plat::InjectClick(20, 15);
  plat::RunUntilIdle();
  const auto seen = Notifications();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), plat::LBN_DBLCLK), 1);
}

TEST_F(ListBoxTest, ScrollBarArrowsPagesThumbAndWheelMoveTheTopRow) {
  const HWND list = List(WS_VSCROLL, 80);  // five rows of 16 visible
  for (int i = 0; i < 20; ++i) Send(list, plat::LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"row"));
  plat::RunUntilIdle();
  // The list ends at x 130, so 8 pixels in from there is inside its scroll bar.
  const int barX = 10 + 120 - 8;
  plat::InjectClick(barX, 10 + 80 - 4);  // down arrow
  plat::RunUntilIdle();
  EXPECT_EQ(Send(list, plat::LB_GETTOPINDEX), 1);
  plat::InjectClick(barX, 10 + 4);  // up arrow
  plat::RunUntilIdle();
  EXPECT_EQ(Send(list, plat::LB_GETTOPINDEX), 0);
  // 20 pixels above the bottom edge is just clear of the 16-pixel down arrow. A page is the five
  // visible rows, so the top row goes from 0 to 5.
  plat::InjectClick(barX, 10 + 80 - 20);  // track below the thumb
  plat::RunUntilIdle();
  EXPECT_EQ(Send(list, plat::LB_GETTOPINDEX), 5);
  // Puts the thumb back at the top of the track, where the drag picks it up.
  Send(list, plat::LB_SETTOPINDEX, 0);
  // Drag the thumb (at the top of the track) to the bottom.
  plat::InjectMouseMove(barX, 10 + 16 + 2);
  plat::InjectMouseButton(barX, 10 + 16 + 2, 0, true);
  // The list's bottom edge is beyond the track, so the thumb stops at its end: 20 rows less 5
  // visible gives top row 15.
  plat::InjectMouseMove(barX, 10 + 80);
  plat::InjectMouseButton(barX, 10 + 80, 0, false);
  plat::RunUntilIdle();
  EXPECT_EQ(Send(list, plat::LB_GETTOPINDEX), 15);
  // One notch forward scrolls three rows up, from 15 to 12.
  plat::InjectMouseWheel(30, 30, WHEEL_DELTA);
  plat::RunUntilIdle();
  EXPECT_EQ(Send(list, plat::LB_GETTOPINDEX), 12);
}

}  // namespace
