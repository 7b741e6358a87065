// The framework's popup menu: layout, the choice sent once after the menu hides, the sub-menu
// half a second after its item is highlighted, and the chain closing one second after the
// pointer leaves (the window timers follow the test's clock).
#include <gtest/gtest.h>

#include "framework/ListBoxTestWindow.h"
#include "framework/controls/TPopupMenu.h"
#include "platform/controls/PopupMenuApi.h"

namespace {

using namespace ctltest;

// Notes whether the menu is still visible when its choice arrives; lParam carries the menu's
// window handle. The check has to sit inside the message handler, because once Pump returns the
// menu is hidden whichever came first. The message still goes on to RecordingParent, so Count and
// seen include it.
class ChoiceOwner : public RecordingParent {
 public:
  int chosenWhileVisible = 0;

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (msg == TPopupMenu::kItemChosen && plat::IsWindowVisible(reinterpret_cast<HWND>(lParam))) ++chosenWhileVisible;
    return RecordingParent::OnMessage(msg, wParam, lParam, result);
  }
};

class PopupMenuTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    const wchar_t* cls = plat::AfxRegisterWndClass(0);
    // Owner and source lie clear of the menus opened at (50, 50). The source covers x 300 to 359
    // and y 10 to 29, so (310, 15) hits it while (250, 250) misses both windows.
    ASSERT_TRUE(m_Owner.CreateEx(0, cls, L"owner", WS_POPUP | WS_VISIBLE, 0, 300, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(m_Source.CreateEx(0, cls, L"source", WS_POPUP | WS_VISIBLE, 300, 10, 60, 20, nullptr, nullptr));
    m_Menu.m_iMenuId = 9;
  }
  void TearDown() override {
    // The menu goes first, while the owner and source it was tracked with still exist.
    m_Menu.DestroyWindow();
    m_Owner.DestroyWindow();
    m_Source.DestroyWindow();
    ControlTest::TearDown();
  }
  // The screen centre of an item of a shown menu.
  static POINT Centre(TPopupMenu& menu, std::size_t index) {
    // Item rectangles are in the menu's client coordinates, but injected mouse input takes screen
    // coordinates. Call this only after TrackPopup has laid the items out.
    RECT rc = menu.Items()[index]->m_rcItem;
    menu.ClientToScreen(&rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  void MoveTo(POINT pt) {
    plat::InjectMouseMove(pt.x, pt.y);
    Pump();
  }
  ChoiceOwner m_Owner;
  RecordingParent m_Source;
  TPopupMenu m_Menu;
};

TEST_F(PopupMenuTest, LayoutStacksItemsAndHalvesSeparators) {
  TPopupMenu empty;
  // A menu without items does not open and returns 0.
  EXPECT_EQ(empty.TrackPopup(0, 10, 10, &m_Owner, &m_Source, nullptr), 0);
  m_Menu.AddItem(0, 1, L"One", 0, 0, 0, nullptr);
  m_Menu.AddItem(plat::MF_SEPARATOR, 0, L"", 0, 0, 0, nullptr);
  m_Menu.AddItem(0, 2, L"Two", 0, 0, 0, nullptr);
  ASSERT_NE(m_Menu.TrackPopup(plat::TPM_RIGHTALIGN, 200, 40, &m_Owner, &m_Source, nullptr), 0);
  const auto& items = m_Menu.Items();
  const int text = items[0]->m_rcItem.bottom - items[0]->m_rcItem.top;
  EXPECT_EQ(items[1]->m_rcItem.bottom - items[1]->m_rcItem.top, text / 2);
  EXPECT_EQ(items[0]->m_rcItem.top, 3);
  // The first item starts 3 pixels down and the separator takes half a text height, rounded down:
  // with a text height of 17 the third item would start at 3 + 17 + 8 = 28.
  EXPECT_EQ(items[2]->m_rcItem.top, 3 + text + text / 2);
  EXPECT_EQ(items[1]->m_strText, L"-----");
  RECT window;
  m_Menu.GetWindowRect(&window);
  // With right alignment the x given to TrackPopup is the menu's right edge, not its left.
  EXPECT_EQ(window.right, 200);
  EXPECT_EQ(items[0]->m_rcItem.right - items[0]->m_rcItem.left, items[2]->m_rcItem.right - items[2]->m_rcItem.left);
}

TEST_F(PopupMenuTest, ChoiceIsSentOnceAfterTheMenuHides) {
  m_Menu.AddItem(0, 41, L"First", 0, 0, 0, nullptr);
  m_Menu.AddItem(0, 42, L"Second", 0, 0, 0, nullptr);
  ASSERT_NE(m_Menu.TrackPopup(0, 50, 50, &m_Owner, &m_Source, nullptr), 0);
  Pump();
  const POINT second = Centre(m_Menu, 1);
  MoveTo(second);
  ASSERT_EQ(m_Menu.CurrentItem(), m_Menu.Items()[1].get());
  plat::InjectMouseButton(second.x, second.y, 0, true);
  plat::InjectMouseButton(second.x, second.y, 0, false);
  Pump();
  ASSERT_EQ(m_Owner.Count(TPopupMenu::kItemChosen), 1);
  // Reading the last recorded message also requires that the owner gets nothing after the choice.
  EXPECT_EQ(m_Owner.seen.back().wParam, WPARAM{42});
  EXPECT_EQ(m_Owner.chosenWhileVisible, 0);
  EXPECT_FALSE(m_Menu.IsOpen());
  EXPECT_GE(m_Source.Count(TPopupMenu::kChainClosed), 1);
}

TEST_F(PopupMenuTest, RecordModeSendsTheItemRecord) {
  // In this mode wParam carries a pointer to the item's record instead of its id, so the record
  // must be read while the menu still holds it.
  m_Menu.m_iReturnMode = 1;
  m_Menu.AddItem(0, 41, L"First", 77, 0, 0, nullptr);
  ASSERT_NE(m_Menu.TrackPopup(0, 50, 50, &m_Owner, &m_Source, nullptr), 0);
  Pump();
  const POINT first = Centre(m_Menu, 0);
  MoveTo(first);
  // A release alone makes the choice; no press has to come before it.
  plat::InjectMouseButton(first.x, first.y, 0, false);
  Pump();
  ASSERT_EQ(m_Owner.Count(TPopupMenu::kRecordChosen), 1);
  EXPECT_EQ(reinterpret_cast<PopupMenuItem*>(m_Owner.seen.back().wParam)->m_dwData, 77u);
}

TEST_F(PopupMenuTest, SubMenuOpensHalfASecondAfterItsItemIsHighlighted) {
  auto* sub = new TPopupMenu;
  sub->AddItem(0, 51, L"Inner", 0, 0, 0, nullptr);
  m_Menu.AddItem(0, 41, L"Plain", 0, 0, 0, nullptr);
  // For an MF_POPUP item the id argument carries the sub-menu's address.
  m_Menu.AddItem(plat::MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"More", 0, 0, 0, nullptr);
  ASSERT_NE(m_Menu.TrackPopup(0, 50, 50, &m_Owner, &m_Source, nullptr), 0);
  Pump();
  MoveTo(Centre(m_Menu, 1));
  Wait(499);
  EXPECT_FALSE(sub->IsOpen());
  // 499 + 2 = 501 ms, so the two checks sit on either side of the half second without depending on
  // the exact tick.
  Wait(2);
  EXPECT_TRUE(sub->IsOpen());
  RECT item = m_Menu.Items()[1]->m_rcItem;
  m_Menu.ClientToScreen(&item);
  RECT window;
  sub->GetWindowRect(&window);
  // The sub-menu's top left corner meets the top right corner of its item.
  EXPECT_EQ(window.left, item.right);
  EXPECT_EQ(window.top, item.top);
}

TEST_F(PopupMenuTest, ChainClosesOneSecondAfterThePointerLeaves) {
  m_Menu.AddItem(0, 41, L"Plain", 0, 0, 0, nullptr);
  ASSERT_NE(m_Menu.TrackPopup(0, 50, 50, &m_Owner, &m_Source, nullptr), 0);
  Pump();
  MoveTo(Centre(m_Menu, 0));
  MoveTo(POINT{250, 250});  // over another window
  Wait(999);
  EXPECT_TRUE(m_Menu.IsOpen());
  Wait(2);
  EXPECT_FALSE(m_Menu.IsOpen());
  EXPECT_GE(m_Source.Count(TPopupMenu::kChainClosed), 1);
}

TEST_F(PopupMenuTest, ReturningOverTheSourceWithinTheSecondKeepsItOpen) {
  m_Menu.AddItem(0, 41, L"Plain", 0, 0, 0, nullptr);
  ASSERT_NE(m_Menu.TrackPopup(0, 50, 50, &m_Owner, &m_Source, nullptr), 0);
  Pump();
  MoveTo(Centre(m_Menu, 0));
  MoveTo(POINT{250, 250});
  Wait(500);
  MoveTo(POINT{310, 15});  // over the source window
  // By now 1100 ms have passed since the pointer left the menu, so the countdown begun then must
  // have been dropped when the pointer reached the source.
  Wait(600);
  EXPECT_TRUE(m_Menu.IsOpen());
  EXPECT_EQ(plat::GetCapture(), m_Source.m_hWnd);
}

}  // namespace
