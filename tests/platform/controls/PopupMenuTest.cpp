// Platform popup menus: tracking blocks until the menu closes; owner-drawn items are measured and
// drawn by the bound menu object; the choice arrives as WM_COMMAND after the menu is gone.
#include <gtest/gtest.h>

#include "../window/WindowTestSupport.h"
#include "platform/controls/PopupMenu.h"

namespace {

using namespace wintest;

// Stands in for a program's menu class: it counts the calls made to it and remembers the item last
// drawn as selected, which tells where the highlight was.
class CountingMenu : public plat::CMenu {
 public:
  void MeasureItem(plat::MEASUREITEMSTRUCT* mis) override {
    mis->itemWidth = 80;
    // The item data is the pointer given to AppendMenu; null marks the separator. Heights 20, 6
    // and 20 below a one-pixel border give the positions used in the test.
    mis->itemHeight = mis->itemData ? 20 : 6;
    ++measured;
  }
  void DrawItem(plat::DRAWITEMSTRUCT* dis) override {
    ++drawn;
    if (dis->itemState & plat::ODS_SELECTED) lastSelected = dis->itemID;
  }
  int measured = 0;
  int drawn = 0;
  UINT lastSelected = 0;
};

class PopupMenuTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_owner = Top(0, 0, 300, 300);
  }
  // Keeps the whole wParam, so a test compares command ids directly.
  std::vector<WPARAM> Commands() {
    std::vector<WPARAM> out;
    for (const auto& s : Log())
      if (s.hwnd == m_owner && s.msg == WM_COMMAND) out.push_back(s.wParam);
    return out;
  }
  HWND m_owner = nullptr;
};

TEST_F(PopupMenuTest, OwnerDrawnChoiceIsPostedOnceAfterTheMenuCloses) {
  CountingMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  static const wchar_t first[] = L"first";
  static const wchar_t second[] = L"second";
  menu.AppendMenu(plat::MF_OWNERDRAW, 62000, first);
  menu.AppendMenu(plat::MF_OWNERDRAW, 0, static_cast<const void*>(nullptr));
  menu.AppendMenu(plat::MF_OWNERDRAW, 62001, second);
  // The menu's window opens at (50, 50): items at y 51..71, 71..77, 77..97.
  plat::InjectMouseMove(60, 80);
  // TrackPopupMenu blocks, so the input must be queued before the call. y 80 falls in 77..97, the
  // third item, and a release over an item is enough to choose it.
  plat::InjectMouseButton(60, 80, 0, false);
  EXPECT_TRUE(menu.TrackPopupMenu(plat::TPM_RIGHTBUTTON, 50, 50, nullptr));
  EXPECT_EQ(plat::GetTrackedMenuWindow(), nullptr);
  EXPECT_EQ(menu.measured, 3);
  EXPECT_GE(menu.drawn, 3);
  EXPECT_EQ(menu.lastSelected, 62001u);
  EXPECT_TRUE(Commands().empty());  // posted: arrives after the call returns
}

TEST_F(PopupMenuTest, OwnerReceivesTheCommandAndEscapeOrOutsideCloseWithout) {
  const HMENU menu = plat::CreatePopupMenu();
  plat::AppendMenuW(menu, plat::MF_STRING, 61940, L"Item");
  plat::AppendMenuW(menu, plat::MF_SEPARATOR, 0, nullptr);
  plat::InjectMouseMove(60, 55);
  plat::InjectMouseButton(60, 55, 0, false);
  EXPECT_TRUE(plat::TrackPopupMenu(menu, 0, 50, 50, 0, m_owner, nullptr));
  // The command is posted, so it reaches the log when the queue is pumped.
  plat::RunUntilIdle();
  EXPECT_EQ(Commands(), std::vector<WPARAM>{61940});

  // Escape, and then a press at (5, 5) outside the menu, close it without a choice, which the call
  // reports as FALSE.
  plat::InjectKey(VK_ESCAPE, true);
  EXPECT_FALSE(plat::TrackPopupMenu(menu, 0, 50, 50, 0, m_owner, nullptr));
  plat::InjectMouseButton(5, 5, 0, true);
  EXPECT_FALSE(plat::TrackPopupMenu(menu, 0, 50, 50, 0, m_owner, nullptr));
  plat::InjectKey(VK_DOWN, true);
  plat::InjectKey(VK_RETURN, true);
  // With TPM_RETURNCMD the id is the return value and nothing is posted, so the count below stays
  // at the one command from the first choice.
  EXPECT_EQ(plat::TrackPopupMenu(menu, plat::TPM_RETURNCMD, 50, 50, 0, m_owner, nullptr), 61940);
  plat::RunUntilIdle();
  EXPECT_EQ(Commands().size(), 1u);
  plat::DestroyMenu(menu);
}

}  // namespace
