// The main frame base: the screen registry, the switch with its cache trim, the intro sound
// once per registration, placement and the layout of the bar band.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/CanvasFixtures.h"
#include "framework/windows/TWnd.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

using namespace canvastest;

enum : UINT { kA = 1, kB = 2, kC = 3, kD = 4 };

// The fixture leaves making the frame to the tests, because the cache count has to be defined
// first. The four screens share one backdrop; what matters here is which canvases are alive, not
// what they show.
class FrameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    Log().clear();
    m_library.AddPicture(BackDrop, "BCK_CANVAS", "Canvas", 8, 8, 10, 20, 30);
    m_library.Finish();
    m_app.OpenLibrary(m_library.Win());
  }
  void TearDown() override {
    m_frame.reset();
    TCanvas::DeleteBackBuffers();
    plat::ResetWindowSystem();
  }

  void MakeFrame(const wchar_t* cacheCount, DWORD pinnedA = 0) { MakeFrameOf(m_app, cacheCount, pinnedA); }
  // Takes the application as a parameter so that a test can bring its own settings. The pinnedA
  // flags go to screen A alone.
  void MakeFrameOf(ScreenApp& app, const wchar_t* cacheCount, DWORD pinnedA = 0) {
    app.Define({cacheCount});
    m_frame = std::make_unique<LoggingFrame>();
    ASSERT_TRUE(m_frame->Create(0));
    m_frame->ShowWindow(SW_SHOW);
    m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenA), kA, pinnedA, L"BCK_CANVAS");
    m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenB), kB, 0, L"BCK_CANVAS");
    m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenC), kC, 0, L"BCK_CANVAS");
    m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenD), kD, 0, L"BCK_CANVAS");
  }

  // Cuts the six letters of "Screen" from the names, so ScreenB and ScreenA read "BA". The list
  // runs from the newest made canvas to the oldest.
  std::string Live() const {
    std::string names;
    for (TCanvas* canvas : m_frame->GetLiveCanvases()) names += plat::ToUtf8(canvas->GetName()).substr(6);
    return names;
  }

  void Switch(std::initializer_list<UINT> ids) {
    for (UINT id : ids) ASSERT_NE(m_frame->SwitchToCanvas(id, 0), nullptr);
  }

  FolderLibrary m_library;
  ScreenApp m_app;
  std::unique_ptr<LoggingFrame> m_frame;
};

TEST_F(FrameWindowTest, TheTrimDropsTheNewestCanvasOtherThanTheRequestedOne) {
  MakeFrame(L"CANVAS_CACHE_COUNT = 3");
  Switch({kA, kB});
  EXPECT_EQ(Live(), "BA");
  Switch({kC});
  EXPECT_EQ(Live(), "CA") << "C, B, A: C is skipped, B dropped";
  Switch({kD});
  EXPECT_EQ(Live(), "DA") << "D, C, A: C dropped";
  Switch({kC});
  EXPECT_EQ(Live(), "CA") << "C made again: C, D, A, D dropped";
  // A is still alive, so it is neither made again nor moved to the front: the order is that of
  // creation, not of last use.
  Switch({kA});
  EXPECT_EQ(Live(), "CA") << "two live canvases, below the count: nothing dropped";
}

TEST_F(FrameWindowTest, TheCacheCountDecidesWhenToTrim) {
  // A trim happens when the number of live canvases has reached the count. With 0, the switch to B
  // drops A and the switch to C drops B. As an unsigned number, -1 is the largest value there is,
  // so the count is never reached.
  struct Case {
    const wchar_t* setting;
    const char* live;
  } cases[] = {
      {L"CANVAS_CACHE_COUNT = 0", "C"},   // every switch drops one
      {L"OTHER = 1", "C"},                 // a missing count is 0
      {L"CANVAS_CACHE_COUNT = -1", "CBA"}  // compared unsigned: never
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.setting));
    ScreenApp app;  // the newest application is the current one
    app.OpenLibrary(m_library.Win());
    MakeFrameOf(app, c.setting);
    Switch({kA, kB, kC});
    EXPECT_EQ(Live(), c.live);
    // The frame is destroyed here, while the application it was made under still exists; app goes
    // away at the end of the pass.
    m_frame.reset();
  }
}

TEST_F(FrameWindowTest, APinnedCanvasIsNeverDropped) {
  MakeFrame(L"CANVAS_CACHE_COUNT = 1", TCanvasEntry::kPinned);
  Switch({kA});
  EXPECT_EQ(Live(), "A") << "only the pinned and the requested canvas: nothing dropped";
  // With B the list is B, A: one is requested, the other pinned, so both stay. With C it is C, B,
  // A and B goes; with D it is D, C, A and C goes.
  Switch({kB, kC, kD});
  EXPECT_EQ(Live(), "DA");
}

TEST_F(FrameWindowTest, NoReferenceOutlivesADroppedCanvas) {
  MakeFrame(L"CANVAS_CACHE_COUNT = 3");
  Switch({kA, kB});
  ASSERT_NE(m_frame->GetPrevCanvas(), nullptr);
  ASSERT_EQ(m_frame->GetPrevCanvas()->GetName(), L"ScreenA");
  Switch({kC});  // C, B, A: B (the previous canvas) is dropped
  EXPECT_EQ(Live(), "CA");
  EXPECT_EQ(m_frame->GetPrevCanvas(), nullptr) << "the previous canvas was deleted";
  // The name is still known after the canvas is gone, so code that needs to know where the user
  // came from can use it when the pointer is null.
  EXPECT_EQ(m_frame->GetPrevCanvasName(), L"ScreenB");
  EXPECT_EQ(m_frame->FindCanvasEntry(kB)->m_pCanvas, nullptr);
  EXPECT_EQ(m_frame->GetCurrentCanvas()->GetName(), L"ScreenC");
}

TEST_F(FrameWindowTest, TheIntroSoundPlaysOncePerRegistration) {
  MakeFrame(L"CANVAS_CACHE_COUNT = 2");
  const auto sounds = [] { return std::count(Log().begin(), Log().end(), std::string("sound SND_INTRO_ScreenA")); };
  Switch({kA});
  plat::RunUntilIdle();
  EXPECT_EQ(sounds(), 1);
  Switch({kB, kC});  // A dropped
  // Makes sure that A is really gone. If it were still alive, the next switch would merely show it
  // again, and the count below would say nothing about a canvas made anew.
  ASSERT_EQ(m_frame->FindCanvasEntry(kA)->m_pCanvas, nullptr);
  Switch({kA});
  plat::RunUntilIdle();
  EXPECT_EQ(sounds(), 1) << "a canvas made again does not play its intro again";
  // The flag is stored in the registry entry, which stays when its canvas is dropped. That is how
  // the second canvas knows about the first one's intro.
  EXPECT_TRUE(m_frame->FindCanvasEntry(kA)->m_dwFlags & TCanvasEntry::kIntroPlayed);

  m_app.GetAppVariables()->m_bAudioMessages = 0;
  Switch({kD});
  plat::RunUntilIdle();
  EXPECT_EQ(std::count(Log().begin(), Log().end(), std::string("sound SND_INTRO_ScreenD")), 0)
      << "with the audio-messages switch off no intro is asked for";
}

TEST_F(FrameWindowTest, UnknownIdsAndTheSwitchOrder) {
  MakeFrame(L"CANVAS_CACHE_COUNT = 3");
  EXPECT_EQ(m_frame->SwitchToCanvas(99, 0), nullptr);
  Switch({kA});
  // Forgets what A logged while it was activated, so the list below holds the events of this one
  // switch.
  Log().clear();
  ASSERT_NE(m_frame->SwitchToCanvas(kB, 0x12345), nullptr);
  // 0x12345 cut to 16 bits is 0x2345, which is 9029. B hears of its selection before A is
  // deactivated, and its control layout is loaded before its objects are constructed. The lists
  // are compared whole, so an added or moved event fails the test.
  const std::vector<std::string> expected = {
      "ScreenB OnSelect 9029",  // the data word's low 16 bits
      "ScreenA OnCanvasKillActive", "ScreenB activating", "ScreenB LoadCtrlInfo", "ScreenB InitCanvas",
      "ScreenB ConstructObjects",   "ScreenB BuildPalette", "ScreenB UpdateObjects", "ScreenB OnCanvasSetActive",
      "ScreenB OnActivationFinished"};
  EXPECT_EQ(Log(), expected);
  // The shown canvas carries the id 0xE900 and the one just left carries 0xE901, so the ids change
  // hands with a switch and cannot serve to identify a screen.
  EXPECT_EQ(plat::GetDlgCtrlID(m_frame->GetCurrentCanvas()->m_hWnd), 0xE900);
  EXPECT_EQ(plat::GetDlgCtrlID(m_frame->FindCanvasEntry(kA)->m_pCanvas->m_hWnd), 0xE901);
  EXPECT_TRUE(m_frame->GetCurrentCanvas()->IsWindowVisible());
  EXPECT_FALSE(m_frame->FindCanvasEntry(kA)->m_pCanvas->IsWindowVisible());
}

TEST_F(FrameWindowTest, PlacementFollowsTheScreenSize) {
  struct Case {
    int width, height;
    int x, y, cx, cy;
  } cases[] = {
      {1280, 1024, 128, 128, 1032, 776},
      {1024, 600, 0, -84, 1032, 776},  // a short screen gives a negative y
      {800, 600, 0, 0, 300, 200},      // the size is left as given
  };
  MakeFrame(L"CANVAS_CACHE_COUNT = 3");
  for (const Case& c : cases) {
    plat::SetScreenSize(c.width, c.height);
    plat::CREATESTRUCTW cs;
    // A size unlike the computed one, so the 800 x 600 case can show that it was left alone.
    cs.cx = 300;
    cs.cy = 200;
    m_frame->PreCreateWindow(cs);
    EXPECT_EQ(cs.x, c.x) << c.width;
    EXPECT_EQ(cs.y, c.y) << c.width;
    EXPECT_EQ(cs.cx, c.cx) << c.width;
    EXPECT_EQ(cs.cy, c.cy) << c.width;
  }
  plat::SetScreenSize(1024, 768);
}

TEST_F(FrameWindowTest, ADisplayChangeWhileAScreenIsShownRemakesTheBackBuffers) {
  MakeFrame(L"CANVAS_CACHE_COUNT = 3");
  Switch({kA});
  TBackDrop* before = TCanvas::GetBackBuffer(0);
  ASSERT_NE(before, nullptr);
  // Read before the change, because afterwards the frame reports the new screen size. The buffers
  // are remade before that value is updated, so the old width of the frame is the one to expect.
  const SIZE oldMax = m_frame->GetMaxTrackSize();
  plat::SetScreenSize(1280, 1024);
  plat::RunUntilIdle();
  EXPECT_NE(TCanvas::GetBackBuffer(0), before) << "the buffers were made again";
  EXPECT_EQ(TCanvas::GetBackBuffer(0)->m_iWidth, oldMax.cx) << "at the size stored before the change";
  EXPECT_EQ(m_frame->GetMaxTrackSize().cx, 1280);
  EXPECT_EQ(m_frame->GetMaxTrackSize().cy, 1024);
  plat::SetScreenSize(1024, 768);
}

TEST_F(FrameWindowTest, TheCanvasSitsBelowTheBandAndTheShownBars) {
  MakeFrame(L"CANVAS_CACHE_COUNT = 3");
  Switch({kA});
  TWnd shown, hidden;
  ASSERT_TRUE(shown.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 30}, m_frame.get(), 1));
  // The hidden bar is 25 high and is added first. If it were counted, the canvas would start at
  // 125 instead of 100.
  ASSERT_TRUE(hidden.Create(0, WS_CHILD, RECT{0, 0, 100, 25}, m_frame.get(), 2));
  shown.ShowWindow(SW_SHOW);
  m_frame->AddBar(&hidden);
  m_frame->AddBar(&shown);
  m_frame->LayoutChildren();
  RECT rc;
  plat::GetWindowRect(m_frame->GetCurrentCanvas()->m_hWnd, &rc);
  // GetWindowRect gives screen coordinates, so they are converted to the frame's client area
  // before the top is compared.
  m_frame->ScreenToClient(&rc);
  EXPECT_EQ(rc.top, 100) << "70 for the band, then the shown bar's 30";
  // An embedded frame leaves room for neither the band nor the bars, although the shown bar is
  // still registered, so the canvas moves up to 0.
  m_frame->SetEmbedded(TRUE);
  m_frame->LayoutChildren();
  plat::GetWindowRect(m_frame->GetCurrentCanvas()->m_hWnd, &rc);
  m_frame->ScreenToClient(&rc);
  EXPECT_EQ(rc.top, 0);
}

}  // namespace
