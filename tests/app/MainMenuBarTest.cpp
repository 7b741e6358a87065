// The main window's menu bar: its items per setting, its drop-down entries, and a drop-down
// choice that reaches the main frame's navigation.
#include "AppTestSupport.h"
#include "app/MainMenuBar.h"
#include "app/TextStyles.h"
#include "framework/AnimationArt.h"
#include "framework/text/TTextManager.h"
#include "platform/controls/PopupMenuApi.h"
#include "platform/window/InputApi.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageApi.h"

namespace {

// Builds a menu bar inside a recording frame and checks what it shows and what it sends. The
// fixture scripts the item texts, registers the button art and creates the frame; MakeBar then
// builds the bar, so a test that changes a switch defines it before calling MakeBar. After
// injected mouse input, RunUntilIdle lets the messages run, and the clicks and commands the bar
// passes up end in the frame's arrived list. The last two tests cover a bar whose art is missing
// and the colour drawn beside the buttons.
constexpr int kBarTop = 70;  // the frame's first bar sits below its 70-pixel band
constexpr int kButtonWidth = 96;
constexpr UINT kTools = 62139;
// The Help button's key is also the id of the second entry in its own drop-down, so both lists
// hold it.
constexpr UINT kHelp = 62241;

struct Arrived {
  UINT msg;
  WPARAM wParam;
};

// A main window that records the bar's clicks and menu commands.
class RecordingFrame : public TFrameWindow {
 public:
  std::vector<Arrived> arrived;
  std::vector<WPARAM> Of(UINT msg) const {
    std::vector<WPARAM> out;
    for (const Arrived& a : arrived)
      if (a.msg == msg) out.push_back(a.wParam);
    return out;
  }

 protected:
  // Takes the bar's click message and leaves the rest to the base class; WM_COMMAND is recorded in
  // OnCommand instead.
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (msg != WM_APP + 64) return TFrameWindow::OnMessage(msg, wParam, lParam, result);
    arrived.push_back(Arrived{msg, wParam});
    *result = 0;
    return true;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    arrived.push_back(Arrived{WM_COMMAND, wParam});
    return TRUE;
  }
};

// A 96 x 24 face with the key colour at (0, 0).
art::Pixels Face(std::uint8_t index) {
  art::Pixels p = art::Solid(kButtonWidth, 24, index);
  p[0] = 99;
  return p;
}

class MainMenuBarTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    m_app.Define({L"MAIN_MENU_HOME = \"Home\"", L"MAIN_MENU_LESSONS = \"Lessons\"", L"MAIN_MENU_WORKSHOPS = \"Workshops\"",
                  L"MAIN_MENU_MEDIA_CENTER = \"Media\"", L"MAIN_MENU_GAMES = \"Games\"",
                  L"MAIN_MENU_PROGRESS = \"Progress\"", L"MAIN_MENU_TOOLS = \"Tools\"",
                  L"MAIN_MENU_LESSON_PLAN = \"Lesson plan\"", L"MAIN_MENU_ORIENTATION = \"Orientation\"",
                  L"MAIN_MENU_PRETEST = \"Pretest\"", L"MAIN_MENU_DICTIONARY = \"Dictionary\"",
                  L"MAIN_MENU_OPTIONS = \"Options\"", L"MAIN_MENU_HELP = \"Help\"",
                  L"MAIN_MENU_HELP_CONTENTS = \"Contents\"", L"MAIN_MENU_HELP_THIS = \"This screen\"",
                  L"MAIN_MENU_VISIT_ONLINE = \"Online\"", L"MAIN_MENU_SUPPORT = \"Support\"",
                  L"MAIN_MENU_ABOUT = \"About\"", L"MENU_BG_COLOR_NORMAL = RGB(236, 232, 214)",
                  L"MENU_BG_COLOR_MOUSEOVER = RGB(196, 208, 232)"});
    AddApplicationTextStyles(m_text);
    // The three faces use indexes 20 to 22, and m_art gives index 20 the red that the last test
    // looks for.
    m_art.Add("ANI_COMPONENTS_MENUBUTTON", art::Animation{kButtonWidth, 24, {Face(20), Face(21), Face(22)}, 0, 0});
    m_frame = std::make_unique<RecordingFrame>();
    ASSERT_TRUE(m_frame->CreateEx(0, plat::AfxRegisterWndClass(0), L"frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                  0, 1000, 400, nullptr, nullptr));
    m_app.m_pMainWnd = m_frame.get();
  }
  void TearDown() override {
    // A test may have made no bar, or one whose Create failed and left no window, so both are
    // checked. The bar goes before the frame that is its parent.
    if (m_bar && m_bar->m_hWnd) m_bar->DestroyWindow();
    m_bar.reset();
    m_app.m_pMainWnd = nullptr;
    m_frame.reset();
    ShellTest::TearDown();
  }
  void MakeBar() {
    m_bar = std::make_unique<MainMenuBar>();
    // Create looks up the art, so the managers are set first; LayoutChildren then puts the bar in
    // its place in the frame.
    m_bar->SetResourceManager(&m_art.Manager());
    m_bar->SetTextManager(&m_text);
    ASSERT_TRUE(m_bar->Create(L"DEFAULT", m_frame.get()));
    m_bar->ShowWindow(SW_SHOW);
    m_frame->LayoutChildren();
    plat::RunUntilIdle();
  }
  std::vector<UINT> TopLevel() const {
    std::vector<UINT> ids;
    for (const auto& b : m_bar->GetMenu(MainMenuBar::kMenuKey, false)->m_arrButtons) ids.push_back(b->m_nKey);
    return ids;
  }
  // The entry ids of a drop-down, 0 for a separator.
  std::vector<UINT> Entries(UINT button) const {
    std::vector<UINT> ids;
    MenuBarButton* b = m_bar->GetMenu(MainMenuBar::kMenuKey, false)->FindButton(button);
    // An unknown button or one without a drop-down gives an empty list, so the comparison fails
    // instead of a null pointer being followed.
    if (!b || !b->m_pDropDown) return ids;
    const int n = b->m_pDropDown->GetMenuItemCount();
    for (int i = 0; i < n; ++i) ids.push_back(plat::GetMenuItemID(b->m_pDropDown->m_hMenu, i));
    return ids;
  }

  apptest::ScriptedApp m_app;
  TTextManager m_text;
  art::ArtLibrary m_art{art::Colours{{20, RGB(200, 40, 40)}}};
  std::unique_ptr<RecordingFrame> m_frame;
  std::unique_ptr<MainMenuBar> m_bar;
};

// The three switch values go between quotes into variable definitions, so an empty string gives a
// variable that is defined but empty. In tools, 0 stands for a separator.
struct SwitchCase {
  const wchar_t* progress;
  const wchar_t* plan;
  const wchar_t* dictionary;
  std::vector<UINT> top;
  std::vector<UINT> tools;
};

class MainMenuBarSwitches : public MainMenuBarTest, public testing::WithParamInterface<SwitchCase> {};

// The two lists differ in 653 alone, the progress item that stands just before Tools.
const std::vector<UINT> kWithProgress{500, 501, 520, 600, 640, 653, kTools, kHelp};
const std::vector<UINT> kWithout{500, 501, 520, 600, 640, kTools, kHelp};

TEST_P(MainMenuBarSwitches, ItemsFollowTheSwitches) {
  const SwitchCase& c = GetParam();
  const std::wstring progress = std::wstring(L"SHOW_MAIN_MENU_PROGRESS = \"") + c.progress + L"\"";
  const std::wstring plan = std::wstring(L"SHOW_LESSON_PLAN = \"") + c.plan + L"\"";
  const std::wstring dictionary = std::wstring(L"SHOW_DICTIONARY = \"") + c.dictionary + L"\"";
  m_app.Define({progress.c_str(), plan.c_str(), dictionary.c_str()});
  MakeBar();
  EXPECT_EQ(TopLevel(), c.top);
  EXPECT_EQ(Entries(kTools), c.tools);
  EXPECT_EQ(Entries(kHelp), (std::vector<UINT>{62242, kHelp, 0, 62243, 62245, 0, 62244}));
  EXPECT_EQ(m_bar->GetHeight(), MainMenuBar::kBarHeight);
  EXPECT_EQ(m_bar->m_wDropDownStyles[0], 75);
  EXPECT_EQ(m_bar->m_wDropDownStyles[1], 76);
  // The mask drops the top byte, which leaves red, green and blue to compare.
  EXPECT_EQ(m_bar->m_crDropDown[0] & 0xFFFFFF, RGB(236, 232, 214));
}

// The progress item needs exactly TRUE: empty, "true" and FALSE leave it out. The lesson plan and
// dictionary switches treat an empty value the other way and show their entries, as TRUE does.
// When both are off, 62160 goes with the separator after it and 62142 goes alone, so seven entries
// become four.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuBarSwitches,
    testing::Values(SwitchCase{L"TRUE", L"TRUE", L"TRUE", kWithProgress, {62160, 0, 62140, 61944, 62142, 0, 62141}},
                    SwitchCase{L"", L"", L"", kWithout, {62160, 0, 62140, 61944, 62142, 0, 62141}},
                    SwitchCase{L"true", L"FALSE", L"FALSE", kWithout, {62140, 61944, 0, 62141}},
                    SwitchCase{L"FALSE", L"yes", L"no", kWithout, {62140, 61944, 0, 62141}}));

TEST_F(MainMenuBarTest, TopLevelClickAndDropDownChoiceReachTheFrame) {
  MakeBar();
  // Home is the first button.
  plat::InjectMouseMove(40, kBarTop + 12);
  plat::InjectMouseButton(40, kBarTop + 12, 0, true);
  plat::InjectMouseButton(40, kBarTop + 12, 0, false);
  plat::RunUntilIdle();
  ASSERT_EQ(m_frame->Of(WM_APP + 64), (std::vector<WPARAM>{500}));
  // Tools is the sixth button here (no progress item); its first entry is the lesson plan.
  m_frame->arrived.clear();
  // 5 * 96 + 40 = 520, inside the sixth button's 480 to 575.
  const int toolsX = 5 * kButtonWidth + 40;
  plat::InjectMouseMove(toolsX, kBarTop + 12);
  plat::InjectMouseButton(toolsX, kBarTop + 12, 0, true);
  plat::InjectMouseButton(toolsX, kBarTop + 12, 0, false);
  // The drop-down opens below the button (its bottom at 25); release on its first entry.
  const SIZE plan = m_text.MeasureTextByNumber(L"Lesson plan", MainMenuBar::kDropDownNormal);
  // For a text 16 pixels high this is 70 + 25 + 1 + 8 = 104, about half-way down the first entry.
  const int itemY = kBarTop + 25 + 1 + plan.cy / 2;
  plat::InjectMouseMove(toolsX - 20, itemY);
  plat::InjectMouseButton(toolsX - 20, itemY, 0, false);
  plat::InjectKey(VK_ESCAPE, true);  // ends the drop-down should the release miss the entry
  plat::RunUntilIdle();
  EXPECT_EQ(plat::GetTrackedMenuWindow(), nullptr);
  const auto commands = m_frame->Of(WM_COMMAND);
  // Exactly one command shows that the choice was sent once and that Escape added none; it also
  // guards the index below.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(commands[0])), 62160u);
}

TEST_F(MainMenuBarTest, MissingArtGivesNoBar) {
  m_bar = std::make_unique<MainMenuBar>();
  m_bar->SetResourceManager(&m_art.Manager());
  EXPECT_FALSE(m_bar->Create(L"ANI_NOT_THERE", m_frame.get()));
}

// No screen has set the shared colour table yet (as at start-up): the bar still shows its art's
// colour, index 20 of the art's own table, where no button lies.
TEST_F(MainMenuBarTest, TheBarShowsItsArtsColoursBeforeAnyScreen) {
  MakeBar();
  m_bar->Invalidate();
  plat::RunUntilIdle();
  RECT rc{};
  m_bar->GetClientRect(&rc);
  // Seven buttons end at 7 * 96 = 672 in a frame 1000 pixels wide, so a point five pixels from the
  // bar's right edge is clear of them.
  POINT pt{rc.right - 5, 12};
  m_bar->ClientToScreen(&pt);
  EXPECT_EQ(plat::Desktop::Get().Screen().ColorAt(pt.x, pt.y), RGB(200, 40, 40));
}

}  // namespace
