// The screen base: reloading its data when the content changed, rebuilding after a
// deactivation with flag 0x02, control layouts and backdrops from the resource library, and
// what the desktop shows after each switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/CanvasFixtures.h"
#include "framework/windows/TWndFocusItem.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/Picture.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

using namespace canvastest;

enum : UINT { kA = 1, kB = 2, kC = 3 };

// The fixture builds a small resource library, opens it in the application and shows an empty
// frame; the tests then register their own screens. A picture is found by its BCK_ name and a
// control layout by the class name of the screen, so CTL_ScreenA belongs to ScreenA and ScreenB
// has none.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    Log().clear();
    m_library.AddPicture(BackDrop, "BCK_RED", "Red", 16, 16, 200, 0, 0);
    m_library.AddPicture(BackDrop, "BCK_GREEN", "Green", 16, 16, 0, 200, 0);
    m_library.AddPicture(BackDrop, "BCK_BLUE", "Blue", 16, 16, 0, 0, 200);
    m_library.AddPicture(Animation, "BCK_MEDIA", "Media", 4, 4, 1, 2, 3);
    m_library.AddLayout("CTL_ScreenA", "LayoutA", {TCtrlInfo{L"Title", 10, 20, 30, 40, 5, 6, 7}});
    // Pictures and layouts are all added before Finish, and the application opens the library
    // after it, so a new resource belongs above this line.
    m_library.Finish();
    m_app.OpenLibrary(m_library.Win());
    m_frame = std::make_unique<LoggingFrame>();
    ASSERT_TRUE(m_frame->Create(0));
    m_frame->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The frame goes first because it holds the canvases. The back buffers are static members of
    // TCanvas, so they outlive a frame and must be deleted by hand, or the next test would start
    // with buffers left from this one.
    m_frame.reset();
    TCanvas::DeleteBackBuffers();
    plat::ResetWindowSystem();
  }

  // Compares whole log lines, so the screen name and the event must both match exactly.
  long Count(const std::string& line) const { return std::count(Log().begin(), Log().end(), line); }

  FolderLibrary m_library;
  ScreenApp m_app;
  std::unique_ptr<LoggingFrame> m_frame;
};

TEST_F(CanvasTest, EachCanvasReloadsWhenTheContentChangedSinceItsOwnLastLoad) {
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenA), kA, 0, L"BCK_RED");
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenB), kB, 0x04, L"BCK_GREEN");
  // Five is more than the two screens used, so no canvas is dropped and made again. The counts
  // below therefore come from the content key and the flags alone.
  m_app.Define({L"CANVAS_CACHE_COUNT = 5"});
  m_frame->SetContentKey(L"lesson 1");
  m_frame->SwitchToCanvas(kA, 0);
  m_frame->SwitchToCanvas(kB, 0);
  m_frame->SwitchToCanvas(kA, 0);
  EXPECT_EQ(Count("ScreenA UpdateObjects"), 1) << "same content: not loaded again";
  EXPECT_EQ(Count("ScreenB UpdateObjects"), 1);
  m_frame->SetContentKey(L"lesson 2");
  m_frame->SwitchToCanvas(kB, 0);
  // B has flag 0x04 and the content has changed as well, so this load has two reasons. The third
  // load further down happens with unchanged content and shows the effect of the flag by itself.
  EXPECT_EQ(Count("ScreenB UpdateObjects"), 2);
  m_frame->SwitchToCanvas(kA, 0);
  EXPECT_EQ(Count("ScreenA UpdateObjects"), 2) << "A last loaded lesson 1";
  m_frame->SwitchToCanvas(kB, 0);
  EXPECT_EQ(Count("ScreenB UpdateObjects"), 3) << "flag 0x04 loads at every activation";
  m_frame->SwitchToCanvas(kA, 0);
  EXPECT_EQ(Count("ScreenA UpdateObjects"), 2) << "A already has lesson 2";
}

TEST_F(CanvasTest, LeavingACanvasWithFlag2DestroysItsObjects) {
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenA), kA, 0x02, L"BCK_RED");
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenB), kB, 0, L"BCK_GREEN");
  m_app.Define({L"CANVAS_CACHE_COUNT = 5"});
  m_frame->SwitchToCanvas(kA, 0);
  m_frame->SwitchToCanvas(kB, 0);
  EXPECT_EQ(Count("ScreenA OnCanvasKillActive"), 2) << "once directly, once through DestructObjects";
  // The entry still holds its canvas after the switch: flag 0x02 takes away what the canvas
  // constructed, not the canvas. Going back to A must therefore construct the objects a second
  // time.
  EXPECT_FALSE(m_frame->FindCanvasEntry(kA)->m_pCanvas->IsConstructed());
  m_frame->SwitchToCanvas(kA, 0);
  EXPECT_EQ(Count("ScreenA ConstructObjects"), 2);
}

TEST_F(CanvasTest, ControlLayoutsComeFromTheLibrary) {
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenA), kA, 0, L"BCK_RED");
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenB), kB, 0, L"BCK_GREEN");
  auto* a = m_frame->SwitchToCanvas(kA, 0)->m_pCanvas.get();
  TCtrlInfo* title = a->GetCtrlInfo(L"Title");
  ASSERT_NE(title, nullptr);
  // The numbers of the TCtrlInfo record arrive in order: the first, 10, is m_nValue1 and the
  // seventh, 7, is m_nValue7.
  EXPECT_EQ(title->m_nValue1, 10);
  EXPECT_EQ(title->m_nValue7, 7);
  EXPECT_EQ(a->GetCtrlInfo(L"Missing"), nullptr);
  auto* b = m_frame->SwitchToCanvas(kB, 0)->m_pCanvas.get();
  EXPECT_EQ(b->GetCtrlInfo(L"Title"), nullptr) << "no CTL_ScreenB in the library";
}

TEST_F(CanvasTest, TheBackdropNameAndTheOffset) {
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenA), kA, 0, L"BCK_RED");
  auto* a = m_frame->SwitchToCanvas(kA, 0)->m_pCanvas.get();
  TBackDrop* red = a->GetBackDrop();
  ASSERT_NE(red, nullptr);
  a->SetBackDrop(L"");
  EXPECT_EQ(a->GetBackDrop(), red) << "an empty name changes nothing";
  a->SetBackDrop(L"BCK_BLUE");
  EXPECT_EQ(a->GetBackDropName(), L"BCK_BLUE");
  TBackDrop* second = TCanvas::GetBackBuffer(1);
  ASSERT_NE(second, nullptr);
  a->SetBackDropOffset(4);
  EXPECT_EQ(a->GetBackDropOffset(), 4);
}

TEST_F(CanvasTest, FocusItemsAreFramedKeptPerWindowAndRemovedWithTheirChild) {
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenA), kA, 0, L"BCK_RED");
  TCanvas* canvas = m_frame->SwitchToCanvas(kA, 0)->m_pCanvas.get();
  TWnd child;
  ASSERT_TRUE(child.Create(0, WS_CHILD | WS_VISIBLE, RECT{20, 20, 40, 40}, canvas, 7));
  // The canvas receives the layout and the focus item as unique pointers and so owns both, while
  // the child window itself stays a local of this test.
  canvas->AddChild(&child, std::make_unique<TCtrlLayout>(canvas),
                   std::make_unique<TWndFocusItem>(child.m_hWnd, 2, RGB(0, 0, 255), 1, 1));
  ASSERT_NE(canvas->FindChildLayout(&child), nullptr);
  // The second item differs from the first in its colour alone. Finding green pixels below, and
  // not blue ones, shows that the new item took the place of the old one.
  canvas->AddFocusItem(&child, std::make_unique<TWndFocusItem>(child.m_hWnd, 2, RGB(0, 255, 0), 1, 1));
  ASSERT_EQ(canvas->GetItemList().size(), 1u) << "the item of the same window is replaced";

  plat::CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  HBITMAP bitmap = plat::CreateCompatibleBitmap(nullptr, 64, 64);
  HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(bitmap));
  canvas->FillChildAreas(&dc);
  // The rectangle inflated by the margin (1), then two rings outward: columns 17 and 18.
  EXPECT_EQ(plat::GetPixel(dc, 17, 30), RGB(0, 255, 0));
  EXPECT_EQ(plat::GetPixel(dc, 18, 30), RGB(0, 255, 0));
  // The child starts at column 20, so the margin of 1 leaves column 19 unpainted, and 16 lies just
  // outside the second ring. Row 30 is halfway down the child, away from the corners, so the
  // probes cross the left side of the frame.
  EXPECT_NE(plat::GetPixel(dc, 19, 30), RGB(0, 255, 0));
  EXPECT_NE(plat::GetPixel(dc, 16, 30), RGB(0, 255, 0));
  // GDI does not delete a bitmap that is still selected into a device context, so the old one goes
  // back in first.
  dc.SelectObject(old);
  plat::DeleteObject(bitmap);

  // Besides being the case under test, this takes the local child out of a canvas that lives on
  // until TearDown.
  canvas->RemoveChild(&child);
  EXPECT_EQ(canvas->FindChildLayout(&child), nullptr);
  EXPECT_TRUE(canvas->GetItemList().empty());
}

// The desktop saved as PNG, decoded.
plat::Picture SavedDesktop() {
  // The process id keeps test programs running at the same time from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() / ("orv-canvas-desktop-" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(plat::Desktop::Get().SavePng(path.string()));
  std::ifstream in(path, std::ios::binary);
  const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  auto picture = plat::DecodePng(bytes.data(), bytes.size());
  // An ASSERT needs a function returning void, so a failed decode is recorded here and the caller
  // carries on with a default picture.
  EXPECT_TRUE(picture.has_value());
  return picture ? *picture : plat::Picture{};
}

// The colour at (x, y) from the top of a decoded picture (24 or 32 bits, rows bottom-up).
COLORREF PictureColor(const plat::Picture& picture, int x, int y) {
  // RGB leaves the top byte zero, so 0xFFFFFFFF equals no expected colour and a point outside the
  // picture fails the comparison. Just the right and bottom limits are tested: x and y must not be
  // negative.
  if (picture.width <= x || picture.height <= y) return 0xFFFFFFFF;
  const int bytes = picture.bitsPerPixel / 8;
  // The last stored row is the top one: in a picture 600 high, y = 0 reads row 599. The bytes of a
  // pixel are blue, green, red, hence the reversed indexes in the RGB below.
  const BYTE* p = picture.bits.data() + static_cast<std::size_t>(picture.height - 1 - y) * picture.Stride() + x * bytes;
  return RGB(p[2], p[1], p[0]);
}

TEST_F(CanvasTest, TheDesktopShowsTheBackdropOfEachScreenSwitchedTo) {
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenA), kA, 0, L"BCK_RED");
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenB), kB, 0, L"BCK_GREEN");
  m_frame->RegisterCanvas(RUNTIME_CLASS(ScreenC), kC, 0, L"BCK_BLUE");
  // With room for two and three screens in turn, A has been dropped by the time the fourth step
  // asks for it, so the run also covers the backdrop of a canvas made again.
  m_app.Define({L"CANVAS_CACHE_COUNT = 2"});
  m_frame->LayoutChildren();
  struct Step {
    UINT id;
    COLORREF colour;
  } steps[] = {{kA, RGB(200, 0, 0)}, {kB, RGB(0, 200, 0)}, {kC, RGB(0, 0, 200)}, {kA, RGB(200, 0, 0)},
               {kB, RGB(0, 200, 0)}};
  for (const Step& step : steps) {
    ASSERT_NE(m_frame->SwitchToCanvas(step.id, 0), nullptr);
    m_frame->LayoutChildren();
    // The painting is done by the message loop, so the queue is emptied before the desktop is
    // saved.
    plat::RunUntilIdle();
    EXPECT_LE(m_frame->GetLiveCanvases().size(), 2u) << "a cache of two";
    RECT canvas;
    plat::GetWindowRect(m_frame->GetCurrentCanvas()->m_hWnd, &canvas);
    const plat::Picture desktop = SavedDesktop();
    // Two points lie three pixels inside opposite corners and one further in. The right and bottom
    // edges are exclusive, so right - 4 is the third pixel before the last. Together they show
    // that the 16 x 16 picture covers the whole canvas.
    for (POINT at : {POINT{canvas.left + 3, canvas.top + 3}, POINT{canvas.left + 200, canvas.top + 150},
                     POINT{canvas.right - 4, canvas.bottom - 4}}) {
      EXPECT_EQ(PictureColor(desktop, at.x, at.y), step.colour)
          << "screen " << step.id << " at " << at.x << ", " << at.y;
    }
  }
}

}  // namespace
