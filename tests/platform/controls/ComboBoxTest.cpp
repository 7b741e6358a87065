// The combo box as a drop-down list: entries and selection, the dropped list (a topmost popup
// below the field, as tall as the height given by SetWindowPos less the field's), choosing from
// it by mouse and by keys, and closing it unchanged.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/window/InputApi.h"
#include "platform/window/WindowApi.h"

namespace {

using namespace wintest;

constexpr int kRow = 16;  // a list row in the default font

// Each test starts with the list closed and "Anna", entry 0, selected. The field spans 20,20 to
// 170,42, so a click at (60, 30) lands on it.
class ComboBoxTest : public ctltest::ControlTest {
 protected:
  void SetUp() override {
    ctltest::ControlTest::SetUp();
    m_parent = Top(0, 0, 400, 300);
    // The window class has to be registered before a window of it can be created.
    ASSERT_TRUE(plat::RegisterComboBoxClass());
    m_combo.m_hWnd = plat::CreateWindowExW(0, plat::kComboBoxClass, L"", WS_CHILD | WS_VISIBLE | plat::CBS_DROPDOWNLIST,
                                           20, 20, 150, 22, m_parent, reinterpret_cast<HMENU>(std::uintptr_t{9}),
                                           nullptr, nullptr);
    ASSERT_NE(m_combo.m_hWnd, nullptr);
    for (const wchar_t* t : {L"Anna", L"Ben", L"Carla", L"Dev"}) m_combo.AddString(t);
    m_combo.SetCurSel(0);
  }
  // Gives the notification codes the parent received, in order. The log is not cleared after SetUp
  // fills the box, so an exact comparison also shows that AddString and SetCurSel notify no one.
  std::vector<UINT> Notifications() {
    std::vector<UINT> out;
    for (const auto& s : Log())
      if (s.hwnd == m_parent && s.msg == WM_COMMAND) out.push_back(HIWORD(static_cast<DWORD_PTR>(s.wParam)));
    return out;
  }
  // Answers whatever window lies 5 pixels right of the field's left edge and 5 below its bottom.
  // That is the list only while it is dropped; its frame is the list's parent.
  HWND Popup() const {
    RECT field;
    plat::GetWindowRect(m_combo.m_hWnd, &field);
    return plat::WindowFromPoint(POINT{field.left + 5, field.bottom + 5});
  }
  HWND m_parent = nullptr;
  plat::ComboBoxRef m_combo;
};

TEST_F(ComboBoxTest, TheListDropsBelowTheFieldAtTheGivenHeight) {
  // The height passed here covers the field and the dropped list together: 122 less the field's 22
  // leaves 100 for the list. The position is ignored because of SWP_NOMOVE.
  plat::SetWindowPos(m_combo.m_hWnd, nullptr, 0, 0, 150, 22 + 100, SWP_NOMOVE | SWP_NOZORDER);
  RECT field;
  plat::GetWindowRect(m_combo.m_hWnd, &field);
  EXPECT_EQ(field.bottom - field.top, 22);  // the field keeps its height
  RECT dropped;
  // This rectangle also covers field and list, so it is 122 high even while the list is closed.
  plat::SendMessageW(m_combo.m_hWnd, plat::CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 122);

  plat::InjectClick(60, 30);
  plat::RunUntilIdle();
  ASSERT_TRUE(plat::SendMessageW(m_combo.m_hWnd, plat::CB_GETDROPPEDSTATE, 0, 0));
  const HWND list = Popup();
  ASSERT_NE(list, nullptr);
  // The point lies on the list box, and the topmost window placed on the screen is the frame
  // around it, so the frame is what gets measured.
  const HWND popup = plat::GetParent(list);
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(plat::GetWindowLongPtrW(popup, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  RECT rc;
  plat::GetWindowRect(popup, &rc);
  EXPECT_EQ(rc.left, field.left);
  EXPECT_EQ(rc.top, field.bottom);
  EXPECT_EQ(rc.right - rc.left, 150);
  EXPECT_EQ(rc.bottom - rc.top, 100);
  EXPECT_EQ(plat::SendMessageW(list, plat::LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(plat::SendMessageW(list, plat::LB_GETCURSEL, 0, 0), 0);

  // A click on the third entry takes it and closes the list.
  RECT listRc;
  plat::GetWindowRect(list, &listRc);
  // The middle of the third row: 2 * 16 + 8 = 40 pixels below the list's top, which is "Carla",
  // index 2.
  plat::InjectClick(listRc.left + 20, listRc.top + 2 * kRow + kRow / 2);
  plat::RunUntilIdle();
  EXPECT_FALSE(plat::SendMessageW(m_combo.m_hWnd, plat::CB_GETDROPPEDSTATE, 0, 0));
  // Closing destroys the popup and does not just hide it, so handles to it must not be kept from
  // one drop to the next.
  EXPECT_FALSE(plat::IsWindow(popup));
  EXPECT_EQ(m_combo.GetCurSel(), 2);
  EXPECT_EQ(plat::GetFocus(), m_combo.m_hWnd);
  const auto seen = Notifications();
  // The selection change is reported before the list closes, so a parent that handles it finds the
  // list still on its way down.
  EXPECT_EQ(seen, (std::vector<UINT>{plat::CBN_DROPDOWN, plat::CBN_SELCHANGE, plat::CBN_CLOSEUP}));
}

// The focus stays on the combo box while the list is down, so the keys go to the field and it
// passes their effect on to the list.
TEST_F(ComboBoxTest, KeysMoveInTheDroppedListAndEnterOrEscapeClosesIt) {
  plat::SetFocus(m_combo.m_hWnd);
  plat::InjectKey(0x73, true);  // F4
  plat::InjectKey(0x73, false);
  plat::RunUntilIdle();
  ASSERT_TRUE(plat::SendMessageW(m_combo.m_hWnd, plat::CB_GETDROPPEDSTATE, 0, 0));
  // Two steps down would reach entry 2, but Escape drops the move and entry 0 stays selected.
  plat::InjectKey(VK_DOWN, true);
  plat::InjectKey(VK_DOWN, true);
  plat::InjectKey(VK_ESCAPE, true);
  plat::RunUntilIdle();
  EXPECT_FALSE(plat::SendMessageW(m_combo.m_hWnd, plat::CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(m_combo.GetCurSel(), 0);  // closed unchanged

  // The message is handled at once, so the list is down before the keys below arrive. This time
  // Enter takes entry 2.
  plat::SendMessageW(m_combo.m_hWnd, plat::CB_SHOWDROPDOWN, TRUE, 0);
  plat::InjectKey(VK_DOWN, true);
  plat::InjectKey(VK_DOWN, true);
  plat::InjectKey(VK_RETURN, true);
  plat::RunUntilIdle();
  EXPECT_FALSE(plat::SendMessageW(m_combo.m_hWnd, plat::CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(m_combo.GetCurSel(), 2);
  const auto seen = Notifications();
  // One change over both rounds: neither moving through the open list nor Escape reports one, only
  // the choice with Enter.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), plat::CBN_SELCHANGE), 1);
}

TEST_F(ComboBoxTest, ASecondClickOrTheLossOfTheFocusClosesTheListUnchanged) {
  plat::InjectClick(60, 30);
  plat::RunUntilIdle();
  ASSERT_TRUE(plat::SendMessageW(m_combo.m_hWnd, plat::CB_GETDROPPEDSTATE, 0, 0));
  // The same click on the field that dropped the list now closes it.
  plat::InjectClick(60, 30);
  plat::RunUntilIdle();
  EXPECT_FALSE(plat::SendMessageW(m_combo.m_hWnd, plat::CB_GETDROPPEDSTATE, 0, 0));
  plat::InjectClick(60, 30);
  plat::RunUntilIdle();
  // Giving the focus to another window closes the list like Escape does, without taking an entry.
  plat::SetFocus(m_parent);
  plat::RunUntilIdle();
  EXPECT_FALSE(plat::SendMessageW(m_combo.m_hWnd, plat::CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(m_combo.GetCurSel(), 0);
  // A combo box destroyed while its list is down takes the list with it.
  plat::SendMessageW(m_combo.m_hWnd, plat::CB_SHOWDROPDOWN, TRUE, 0);
  // The handle is fetched while the list is still up, as it cannot be found by its place on the
  // screen afterwards.
  const HWND list = Popup();
  ASSERT_NE(list, nullptr);
  plat::DestroyWindow(m_combo.m_hWnd);
  EXPECT_FALSE(plat::IsWindow(list));
}

TEST_F(ComboBoxTest, TheClassLibraryComboBoxAndTheReferenceSendTheSameCalls) {
  plat::CComboBox box;
  EXPECT_STREQ(box.GetRuntimeClass()->m_lpszClassName, "CComboBox");
  // CBS_SORT makes AddString put each entry in its sorted place, so the three names end up as
  // anna, Mia, Zed. A comparison by character code would put "Mia" first.
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | plat::CBS_DROPDOWNLIST | plat::CBS_SORT, RECT{10, 10, 160, 32},
                         Parent(0, 0, 200, 100), 4));
  for (const wchar_t* t : {L"Mia", L"anna", L"Zed"}) box.AddString(t);
  // Wraps the same window handle, so what is changed through box can be read through ref.
  const plat::ComboBoxRef ref(box.m_hWnd);
  EXPECT_EQ(ref.GetLBText(0), L"anna");  // sorted without regard to case
  // InsertString ignores the sort order: "Top" goes to index 0 although it belongs between "Mia"
  // and "Zed".
  EXPECT_EQ(box.InsertString(0, L"Top"), 0);
  box.SetItemData(0, 77);
  EXPECT_EQ(ref.GetItemData(0), 77u);
  EXPECT_EQ(ref.GetCount(), 4);
  box.DestroyWindow();
}

}  // namespace
