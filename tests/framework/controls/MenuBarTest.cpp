// The menu bar: one click posts one WM_APP + 64 with the button's key, the drop-down opens from
// its button and its choice reaches the frame as the frame's menu command, leaving the bar
// returns to the home menu, and the hold timer runs OnHold on the UI thread.
#include "framework/controls/TMenuBar.h"

#include <thread>

#include "framework/MenuBarFixture.h"
#include "platform/controls/PopupMenuApi.h"

namespace {

using bartest::BarFixture;

constexpr int kBarTop = 70;  // where the frame places its first bar
constexpr int kBarHeight = 30;
constexpr UINT kMenuCommandBase = 61440;
// Keys of the buttons, which come back as wParam of the click message.
enum : UINT { kHome = 500, kTools = 62139, kHold = 800, kOther = 700 };

// A 60 x 20 button face: index 20 with the key colour at (0, 0).
art::Pixels Face(std::uint8_t index) {
  art::Pixels p = art::Solid(60, 20, index);
  p[0] = 99;
  return p;
}

// Records the calls instead of acting on them: every button key in order, and the menu key and
// thread of the latest call.
class HoldBar : public TMenuBar {
 public:
  void OnHold(UINT menuKey, UINT buttonKey) override {
    held.push_back(buttonKey);
    heldMenu = menuKey;
    thread = std::this_thread::get_id();
  }
  std::vector<UINT> held;
  UINT heldMenu = 0;
  std::thread::id thread;
};

class MenuBarTest : public BarFixture {
 protected:
  void SetUp() override {
    BarFixture::SetUp();
    // The button art is 60 x 20, and the buttons take their size from it. All x and y positions in
    // the tests follow from these two numbers.
    m_art.Add("ANI_COMPONENTS_MENUBUTTON", art::Animation{60, 20, {Face(20), Face(21), Face(22)}, 0, 0});
    m_bar.SetResourceManager(&m_art.Manager());
    m_bar.SetTextManager(m_text.get());
    ASSERT_TRUE(m_bar.CreateBar(m_frame.get(), L"DEFAULT"));
    m_bar.SetHeight(kBarHeight);
    m_bar.ShowWindow(SW_SHOW);
    // Lets the frame put the bar at kBarTop, where the injected mouse positions expect it.
    m_frame->LayoutChildren();
    // Home (0..60), Tools (60..120) and a hold button (120..180) in menu 1; menu 2 elsewhere.
    m_bar.AddMenuItem(1, kHome, L"Home", 1, 0xC0, 1, 1, 1);
    m_bar.AddMenuItem(1, kTools, L"Tools", 1, 0xC0, 1, 1, 1);
    m_bar.AddMenuItem(1, kHold, L"Hold", 1, 0xC0 | MenuBarButton::kHold, 1, 1, 1);
    m_bar.AddMenuItem(2, kOther, L"Other", 1, 0xC0, 1, 1, 1);
    // Both drop-down styles are number 1, so a test can measure an item's text with style 1 and
    // get the height the menu uses.
    m_bar.m_wDropDownStyles[0] = m_bar.m_wDropDownStyles[1] = 1;
    // Tools gets a drop-down with one item and a separator. The item is given the address of
    // m_media, which therefore has to live as long as the bar.
    m_bar.AddMenuItemDefault(1, kTools, kMenuCommandBase + 600, &m_media);
    m_bar.AddMenuSeparator(1, kTools);
    m_bar.SetTitleStyle(1);
    // Handles what the setup has queued, so that each test starts from a bar at rest.
    plat::RunUntilIdle();
  }
  void TearDown() override {
    // The bar's window goes before the base fixture takes down the frame and the managers the bar
    // was given.
    m_bar.DestroyWindow();
    BarFixture::TearDown();
  }
  // Only queues a move, a press and a release. Nothing happens until the caller runs the loop,
  // which lets a test queue the input for an opened drop-down behind the click.
  static void Click(int x, int y) {
    plat::InjectMouseMove(x, y);
    plat::InjectMouseButton(x, y, 0, true);
    plat::InjectMouseButton(x, y, 0, false);
  }

  std::wstring m_media = L"Media centre";
  HoldBar m_bar;
};

TEST_F(MenuBarTest, ButtonsAreAsWideAsTheirFrame) {
  MenuBarMenu* menu = m_bar.GetCurrentMenu();
  ASSERT_NE(menu, nullptr);
  // The rectangles are relative to the bar, so kBarTop is not part of them; the top comes to (30 -
  // 20) / 2 = 5.
  const RECT home = menu->FindButton(kHome)->m_rc;
  const RECT tools = menu->FindButton(kTools)->m_rc;
  EXPECT_EQ(home.left, 0);
  EXPECT_EQ(home.right, 60);
  EXPECT_EQ(tools.left, 60);
  EXPECT_EQ(home.top, (kBarHeight - 20) / 2);  // centred
}

TEST_F(MenuBarTest, OneClickPostsOneKeyAndMissesPostNothing) {
  struct Case {
    int downX, downY, upX, upY;
    bool posts;
  };
  // The bar covers y 70 to 100, so a release at 170 is below it, and x 300 is right of the last
  // button, which ends at 180.
  const Case cases[] = {
      {30, kBarTop + 15, 30, kBarTop + 15, true},    // on Home
      {30, kBarTop + 15, 30, kBarTop + 100, false},  // released below the bar
      {300, kBarTop + 15, 300, kBarTop + 15, false}, // on no button
  };
  for (const Case& c : cases) {
    // Drops the messages of the case before, so that each case counts only its own.
    m_frame->arrived.clear();
    plat::InjectMouseMove(c.downX, c.downY);
    plat::InjectMouseButton(c.downX, c.downY, 0, true);
    plat::InjectMouseMove(c.upX, c.upY);
    plat::InjectMouseButton(c.upX, c.upY, 0, false);
    plat::RunUntilIdle();
    const auto clicks = m_frame->Of(WM_MENUBAR_CLICKED);
    ASSERT_EQ(clicks.size(), c.posts ? 1u : 0u) << c.upX << "," << c.upY;
    if (c.posts) {
      EXPECT_EQ(clicks[0].wParam, static_cast<WPARAM>(kHome));
      EXPECT_EQ(clicks[0].lParam, 0);
    }
  }
}

TEST_F(MenuBarTest, DropDownOpensUnderItsButtonAndItsChoiceReachesTheFrame) {
  const SIZE media = m_text->MeasureTextByNumber(m_media, 1);
  Click(90, kBarTop + 15);
  // The drop-down opens 3 pixels right of the button's bottom-left corner; release on its item.
  const int itemY = kBarTop + 25 + 1 + media.cy / 2;
  plat::InjectMouseMove(70, itemY);
  plat::InjectMouseButton(70, itemY, 0, false);
  plat::RunUntilIdle();
  EXPECT_EQ(plat::GetTrackedMenuWindow(), nullptr);
  const auto clicks = m_frame->Of(WM_MENUBAR_CLICKED);
  // A button with a drop-down still posts its own key once, besides the command of the chosen
  // item.
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].wParam, static_cast<WPARAM>(kTools));
  const auto commands = m_frame->Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(commands[0].wParam)), kMenuCommandBase + 600);
}

TEST_F(MenuBarTest, EscapeClosesTheDropDownWithoutACommand) {
  Click(90, kBarTop + 15);
  // Queued behind the click, so it is read by the drop-down that the click opens.
  plat::InjectKey(VK_ESCAPE, true);
  plat::RunUntilIdle();
  EXPECT_EQ(plat::GetTrackedMenuWindow(), nullptr);
  EXPECT_EQ(m_frame->Of(WM_COMMAND).size(), 0u);
  EXPECT_EQ(m_frame->Of(WM_MENUBAR_CLICKED).size(), 1u);
}

TEST_F(MenuBarTest, LeavingTheBarReturnsToTheHomeMenu) {
  m_bar.SelectMenu(2);
  ASSERT_EQ(m_bar.GetCurrentMenuKey(), 2u);
  // Moving onto the bar makes it capture the mouse. That capture is how it still hears of a move
  // outside its own window.
  plat::InjectMouseMove(30, kBarTop + 15);
  plat::RunUntilIdle();
  EXPECT_EQ(plat::GetCapture(), m_bar.GetSafeHwnd());
  EXPECT_EQ(m_bar.GetCurrentMenuKey(), 2u);
  // y 190 is below the bar's end at 100. The bar then goes back to menu 1 and must let go of the
  // capture, or it would keep the other windows' mouse input.
  plat::InjectMouseMove(30, kBarTop + 120);
  plat::RunUntilIdle();
  EXPECT_EQ(m_bar.GetCurrentMenuKey(), 1u);
  EXPECT_NE(plat::GetCapture(), m_bar.GetSafeHwnd());
}

TEST_F(MenuBarTest, HoldTimerRunsOnHoldOnceOnTheUiThread) {
  // x 150 lies in the hold button, 120 to 180. Resting on it starts the timer without any press.
  plat::InjectMouseMove(150, kBarTop + 15);
  plat::RunUntilIdle();
  EXPECT_TRUE(m_bar.IsHoldTimerRunning());
  // Waiting 999 and then 1 pins the delay to exactly 1000: nothing before it, and the call on the
  // last step.
  Wait(999);
  EXPECT_TRUE(m_bar.held.empty());
  Wait(1);
  ASSERT_EQ(m_bar.held, std::vector<UINT>{kHold});
  EXPECT_EQ(m_bar.heldMenu, 1u);
  EXPECT_EQ(m_bar.thread, std::this_thread::get_id());
  EXPECT_FALSE(m_bar.IsHoldTimerRunning());
  // Three more delays pass with the mouse still on the button; a repeating timer would have added
  // calls.
  Wait(3000);
  EXPECT_EQ(m_bar.held.size(), 1u);  // one-shot
}

}  // namespace
