// The Basic SimsDebug panel as the author sees it on the program's display (a frame window
// with its current screen), reached by injected clicks while the simulation stands still
// before its first state: expanded and waiting, then collapsed to its "Show Panel" box.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BasicFakes.h"
#include "PanelScript.h"
#include "SimsTestRecords.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "framework/ScreenFixture.h"
#include "platform/controls/ResourceSource.h"
#include "platform/core/Text.h"

namespace {

using panelscript::PanelScreen;

// Takes two pictures of the debug panel from the composed display and compares them with golden
// images. SetUp loads the dialog resources, makes the simulation's window and adds one state with
// its utterance. The test queues its steps in m_screen.script before it sends the start command;
// the steps run while that command is held in the panel's wait, and the pictures are compared
// after it returns.
class SimsDebugPanelGolden : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // code below would go on with a canvas that may not exist.
    if (HasFatalFailure()) return;
    std::ifstream in(std::string(ORV_SOURCE_DIR) + "/src/app/resources/orv.rsrc", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::wstring error;
    ASSERT_TRUE(plat::LoadResourceSource(plat::FromUtf8(text), &error)) << plat::ToUtf8(error);
    // The simulation's screen: a child of the frame's screen that the panel belongs to.
    ASSERT_TRUE(m_screen.CreateEx(0, plat::AfxRegisterWndClass(0), L"sims", WS_CHILD, 0, 0, 10, 10,
                                  m_pCanvas->GetSafeHwnd(), nullptr));
    m_screen.manager = &m_manager;
    m_host.info = &m_info;
    m_host.window = &m_screen;
    // Has to be set before the manager is initialised and started; with the switch off there is no
    // panel to photograph.
    m_manager.m_bSimsDebug = true;
    SimFields state{{1, L"511"}, {5, L"2"}, {6, L"1"}, {7, L"1"}, {11, L"1"}, {12, L"Ctx"}, {24, L"1"},
                    {25, L"talk"}};
    m_info.GetChapterDataManager().GetObjectList(L"State")->AddTail(SimState(1, 0, 0, state));
    SimFields utter{{1, L"511"}, {3, L"1"}, {5, L"100"}, {6, L"180"}, {11, L"Good evening."}, {22, L"Hello"}};
    m_info.GetChapterDataManager().GetObjectList(L"Utter")->AddTail(MakeSimRecord<CDATACSimUTTER>(kUtterSignature, utter));
  }
  void TearDown() override {
    // The manager goes first, while the window its host points to still exists; the base comes
    // last because it owns the parent of m_screen.
    m_manager.ShutDown();
    m_screen.manager = nullptr;
    m_screen.DestroyWindow();
    ScreenFixture::TearDown();
  }
  // The panel as the screen shows it, the pointer away from it.
  std::unique_ptr<plat::Surface> Shot(HWND panel) const {
    plat::InjectMouseMove(0, 0);
    // Lets the repaints caused by the pointer's move finish before pixels are read.
    plat::RunUntilIdle();
    RECT rc{};
    plat::GetWindowRect(panel, &rc);
    const plat::Surface& screen = plat::Desktop::Get().Screen();
    auto shot = std::make_unique<plat::Surface>(rc.right - rc.left, rc.bottom - rc.top, 32, true);
    for (int y = 0; y < shot->Height(); ++y)
      for (int x = 0; x < shot->Width(); ++x) shot->SetValue(x, y, screen.Value(rc.left + x, rc.top + y));
    return shot;
  }

  PanelScreen m_screen;
  InfoManager m_info;
  basictest::BasicHost m_host;
  basictest::FakeBasicQueue m_queue;
  // Declared last because it is built with references to m_host and m_queue, and so is also
  // destroyed before them.
  CBasicSimsManager m_manager{m_host, m_queue};
};

TEST_P(SimsDebugPanelGolden, ExpandedWhileWaitingThenCollapsed) {
  std::unique_ptr<plat::Surface> expanded;
  std::unique_ptr<plat::Surface> collapsed;
  RECT expandedRect{};
  m_screen.script.push_back({0, [&](HWND panel) {
                               plat::GetWindowRect(panel, &expandedRect);
                               expanded = Shot(panel);
                               PanelScreen::ClickItem(panel, CSimsDebugPanel::kShowPanel);
                             }});
  // Compares widths with the rectangle stored by the first step, so it means something only after
  // that step has run. It keeps the second picture from being taken before the panel has shrunk.
  const auto isCollapsed = [&] {
    RECT rc{};
    plat::GetWindowRect(m_manager.GetDebugPanel()->m_hWnd, &rc);
    return rc.right - rc.left < expandedRect.right - expandedRect.left;
  };
  m_screen.script.push_back({0,
                             [&](HWND panel) {
                               collapsed = Shot(panel);
                               PanelScreen::ClickItem(panel, CSimsDebugPanel::kShowPanel);
                             },
                             isCollapsed});
  // Open again, where "Step" can be reached.
  m_screen.script.push_back({0, [&](HWND panel) { PanelScreen::ClickItem(panel, CSimsDebugPanel::kStep); },
                             [&] { return !isCollapsed(); }});
  const SimsInitManager init{};
  ASSERT_GE(m_manager.InitSimsManager(&init), 0);
  m_screen.Arm();
  const int start = 1;
  ASSERT_EQ(m_manager.HandleCommand(&start), S_OK);
  EXPECT_EQ(m_screen.unplanned, 0);
  ASSERT_NE(expanded, nullptr);
  ASSERT_NE(collapsed, nullptr) << "the panel did not collapse";
  // The parameter picks the suffix: false gives "simsdebug-expanded-Display32".
  const std::string display = GetParam() ? "-Display8" : "-Display32";
  EXPECT_TRUE(MatchesGolden(*expanded, "simsdebug-expanded" + display));
  EXPECT_TRUE(MatchesGolden(*collapsed, "simsdebug-collapsed" + display));
}

INSTANTIATE_TEST_SUITE_P(Displays, SimsDebugPanelGolden, ::testing::Values(false));

}  // namespace
