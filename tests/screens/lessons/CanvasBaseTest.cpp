// The screen base on the real frame: its geometry at two client sizes, the commands it hands to
// the frame, the chapter history, the intro sounds, the side panel, and what it draws (the pane
// border's rings and the information pane's bevel box) against the course's art.
#include "LessonScreensFixture.h"
#include "app/AOMenu.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "platform/window/WindowApi.h"

namespace {

using lessontest::PlainScreen;

class CanvasBaseTest : public lessontest::LessonScreensFixture {};

struct Geometry {
  int width, height;
  BOOL sidePanel, subtitle;
  int paneRight;       // main pane, design coordinates
  int instructionTop;  // instruction rectangle
};

TEST_F(CanvasBaseTest, GeometryFollowsTheQueriesAtBothSizes) {
  const Geometry cases[] = {
      {800, 600, TRUE, TRUE, 585, 42 + 36},    {800, 600, FALSE, FALSE, 600, 42 + 8},
      {1032, 776, TRUE, FALSE, 585, 42 + 8},   {1032, 776, FALSE, TRUE, 600, 42 + 36},
  };
  for (const Geometry& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + (c.sidePanel ? " side panel" : "") + (c.subtitle ? " subtitle" : ""));
    PlainScreen::s_bSidePanel = c.sidePanel;
    PlainScreen::s_bSubtitle = c.subtitle;
    auto* screen = Shown<PlainScreen>(lessontest::kPlainScreen);
    ASSERT_NE(screen, nullptr);
    SizeCanvas(*screen, c.width, c.height);
    RECT pane, instruction, help;
    ASSERT_TRUE(screen->GetMainPaneRect(pane));
    EXPECT_EQ(pane.left, 5);
    EXPECT_EQ(pane.top, 42);
    EXPECT_EQ(pane.right, c.paneRight);
    EXPECT_EQ(pane.bottom, 595);
    ASSERT_TRUE(screen->GetInstructionRect(instruction));
    EXPECT_EQ(instruction.top, c.instructionTop);
    EXPECT_EQ(instruction.bottom - instruction.top, 36);
    EXPECT_EQ(instruction.left, 13);
    EXPECT_EQ(instruction.right, c.paneRight - 8);
    // The help button is placed from the actual client rectangle: 15 from the right, 10 down.
    ASSERT_NE(screen->GetHelpButton(), nullptr);
    help = RectIn(*screen->GetHelpButton(), *screen);
    EXPECT_EQ(help.right, c.width - 15);
    EXPECT_EQ(help.top, 10);
    // The information pane: from the client rectangle, 5 from its right and bottom edges.
    RECT info;
    ASSERT_TRUE(screen->GetInfoPaneRect(info));
    EXPECT_EQ(info.bottom, c.height - 5);
    if (!c.sidePanel) {
      EXPECT_EQ(info.right, c.width - 5);
    }
    // The instruction label follows the information pane.
    ASSERT_NE(screen->GetInstructionLabel(), nullptr);
    const RECT label = RectIn(*screen->GetInstructionLabel(), *screen);
    EXPECT_EQ(label.left, info.left + 8);
    EXPECT_EQ(label.right, info.right - 8);
    EXPECT_EQ(screen->GetSubtitleLabel() != nullptr, c.subtitle != FALSE);
    Navigate(lessontest::kLessonScreen);  // the plain screen is built again for the next case
  }
}

TEST_F(CanvasBaseTest, CommandsOfTheScreensGoToTheFrame) {
  auto* screen = Shown<PlainScreen>(lessontest::kPlainScreen);
  ASSERT_NE(screen, nullptr);
  Requests();
  struct Case {
    WPARAM id;
    LPARAM data;
    LRESULT result;
    std::vector<std::pair<UINT, LPARAM>> posted;
  };
  const Case cases[] = {
      {499, 7, 1, {}},       {1000, 7, 1, {}},      {500, 3, 0, {{500, 3}}}, {505, 7, 0, {{751, 1}}},
      {801, 7, 0, {{801, 7}}}, {999, 0, 0, {{999, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen->ForwardCanvasCommand(c.id, c.data), c.result) << c.id;
    EXPECT_EQ(Requests(), c.posted) << c.id;
  }
  // A button's command reaches the screen's handler as WM_APP + 100: the help button's 801.
  ASSERT_NE(screen->GetHelpButton(), nullptr);
  const RECT help = RectIn(*screen->GetHelpButton(), *screen);
  const POINT at = OnScreen(*screen, (help.left + help.right) / 2, (help.top + help.bottom) / 2);
  plat::InjectClick(at.x, at.y);
  plat::MSG msg;
  for (int i = 0; i < 50 && !plat::PeekMessageW(&msg, Frame()->m_hWnd, WM_NAVIGATE, WM_NAVIGATE, PM_NOREMOVE); ++i) {
    if (plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) plat::DispatchMessageW(&msg);
  }
  EXPECT_EQ(Requests(), (std::vector<std::pair<UINT, LPARAM>>{{801, 0}}));
}

TEST_F(CanvasBaseTest, ChapterHistoryAndTitles) {
  ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
  auto* screen = Shown<PlainScreen>(lessontest::kPlainScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetLastChapter(), L"03");
  EXPECT_EQ(screen->GetPreviousChapter(), L"-1");
  Navigate(lessontest::kLessonScreen);
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(screen->GetLastChapter(), L"03");
  EXPECT_EQ(screen->GetPreviousChapter(), L"03");
  // No TITLE_777 or SUBTITLE_777 in the course: no title label until the screen sets one.
  EXPECT_EQ(screen->GetTitleResName(), L"TITLE_777");
  EXPECT_EQ(screen->GetTitleLabel(), nullptr);
  screen->SetTitle(L"A title of its own");
  ASSERT_NE(screen->GetTitleLabel(), nullptr);
  EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"A title of its own");
  screen->SetTitle(L"Changed");
  EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"Changed");
}

TEST_F(CanvasBaseTest, IntroSoundNamesFromTheCanvasMap) {
  auto* screen = Shown<PlainScreen>(lessontest::kPlainScreen);
  ASSERT_NE(screen, nullptr);
  const std::pair<int, const wchar_t*> cases[] = {
      {500, L"SND_PROMPT_SCRINTROHOME"},          // HomeSound = "HOME"
      {507, L"SND_PROMPT_SCRINTROLESSONOVERVIEW"},  // LessonOverviewSound
      {508, L""},                                 // LessonVocabSound is not in the course
      {777, L""},                                 // not in the map
  };
  for (const auto& [id, name] : cases) {
    screen->SetCanvasId(id);
    EXPECT_EQ(screen->GetIntroSoundName(), name) << id;
  }
  screen->SetCanvasId(static_cast<int>(lessontest::kPlainScreen));
  // The course speaks both prompts: asked for with the missing-sound box on, none shows.
  for (const wchar_t* name : {L"SND_PROMPT_SCRINTROHOME", L"SND_PROMPT_SCRINTROLESSONOVERVIEW"}) {
    EXPECT_NE(Frame()->PlayFrameSound(name, 2, TRUE, TRUE), nullptr) << plat::ToUtf8(name);
    Frame()->StopFrameSound();
  }
  EXPECT_EQ(m_boxes.Count(), 0u);
  EXPECT_EQ(Frame()->PlayFrameSound(L"SND_PROMPT_SCRINTRONOTHING", 2, TRUE, TRUE), nullptr);
  EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(CanvasBaseTest, ASecondActivityMenuReplacesTheFirst) {
  auto* screen = Shown<PlainScreen>(lessontest::kPlainScreen);
  ASSERT_NE(screen, nullptr);
  CAOMenu* first = screen->CreateActivityMenu(L"Header", L"AO_509", 15, 23, 18, 1);
  ASSERT_NE(first, nullptr);
  CAOMenu* second = screen->CreateActivityMenu(L"", L"AO_510", 15, 23, 18, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(screen->GetSidePanel(), second);
  int panels = 0;
  for (HWND child = plat::GetWindow(screen->m_hWnd, GW_CHILD); child; child = plat::GetWindow(child, GW_HWNDNEXT))
    panels += dynamic_cast<CAOMenu*>(plat::CWnd::FromHandle(child)) ? 1 : 0;
  EXPECT_EQ(panels, 1);
  PlainScreen::s_bSidePanel = FALSE;
  EXPECT_EQ(screen->CreateActivityMenu(L"", L"AO_509", 15, 23, 18, 1), nullptr);
}

TEST_F(CanvasBaseTest, PaneBorderRingsAndBevelPartsAsDrawn) {
  PlainScreen::s_bSidePanel = FALSE;
  PlainScreen::s_bSubtitle = FALSE;
  auto* screen = Shown<PlainScreen>(lessontest::kPlainScreen);
  ASSERT_NE(screen, nullptr);
  SizeCanvas(*screen, 800, 600);
  screen->Invalidate(TRUE);
  screen->UpdateWindow();
  Settle();
  // Two rings of the border's colour: the rectangle's edge and one pixel outside it.
  const RECT ring = PlainScreen::s_rcRing;
  const std::uint32_t colour = lessontest::Rgb(PlainScreen::s_crRing);
  for (int grow : {0, 1}) {
    EXPECT_EQ(lessontest::Rgb(Pixel(*screen, ring.left - grow, 350)), colour) << grow;
    EXPECT_EQ(lessontest::Rgb(Pixel(*screen, ring.right - 1 + grow, 350)), colour) << grow;
    EXPECT_EQ(lessontest::Rgb(Pixel(*screen, 150, ring.top - grow)), colour) << grow;
    EXPECT_EQ(lessontest::Rgb(Pixel(*screen, 150, ring.bottom - 1 + grow)), colour) << grow;
  }
  EXPECT_NE(lessontest::Rgb(Pixel(*screen, ring.left + 1, 350)), colour);
  EXPECT_NE(lessontest::Rgb(Pixel(*screen, ring.left - 2, 350)), colour);
  // The bevel box over the information pane (5, 42, 795, 595): each part of the art where the
  // nine-part rule puts it, the strips and the centre tiled.
  const lessontest::Art art = lessontest::ReadArt("interface/scr-bevelbox.bmp");
  ASSERT_EQ(art.width, 24);
  RECT info;
  ASSERT_TRUE(screen->GetInfoPaneRect(info));
  ASSERT_EQ(info.left, 5);
  ASSERT_EQ(info.top, 42);
  ASSERT_EQ(info.right, 795);
  ASSERT_EQ(info.bottom, 595);
  struct Probe {
    int x, y;    // a point of the canvas
    int ax, ay;  // the art's pixel expected there
  };
  const Probe probes[] = {
      {5, 42, 0, 0},          {12, 49, 7, 7},          {794, 42, 23, 0},     {787, 49, 16, 7},
      {5, 594, 0, 23},        {794, 594, 23, 23},      {13, 42, 8, 0},       {13 + 8 * 40 + 3, 45, 11, 3},
      {5, 50 + 8 * 30 + 5, 0, 13}, {790, 50 + 8 * 2 + 1, 21, 9}, {21, 590, 8, 19}, {700, 300, 8 + 695 % 8, 8 + 258 % 8},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(lessontest::Rgb(Pixel(*screen, p.x, p.y)), art.At(p.ax, p.ay)) << p.x << "," << p.y;
}

// A pane smaller than the art's borders: the parts that still have room, drawn in order (the
// bottom corners last), and nothing else.
TEST_F(CanvasBaseTest, ATinyInformationPaneGetsOnlyThePartsThatFit) {
  PlainScreen::s_bSidePanel = FALSE;
  PlainScreen::s_bTinyInfoPane = TRUE;
  auto* screen = Shown<PlainScreen>(lessontest::kPlainScreen);
  ASSERT_NE(screen, nullptr);
  screen->Invalidate(TRUE);
  screen->UpdateWindow();
  Settle();
  const lessontest::Art art = lessontest::ReadArt("interface/scr-bevelbox.bmp");
  ASSERT_EQ(art.width, 24);
  EXPECT_EQ(lessontest::Rgb(Pixel(*screen, 50, 300)), art.At(0, 16));   // bottom-left over top-left
  EXPECT_EQ(lessontest::Rgb(Pixel(*screen, 59, 307)), art.At(23, 23));  // bottom-right
  EXPECT_NE(lessontest::Rgb(Pixel(*screen, 49, 300)), art.At(0, 16));
  EXPECT_NE(lessontest::Rgb(Pixel(*screen, 50, 308)), art.At(0, 16));
}

}  // namespace
