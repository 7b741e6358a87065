/*
 * Tests the animation control on a simulated screen, with small pictures built in memory. SetUp
 * makes one animation of ten plain frames, whose pixel colour tells which frame is showing, and
 * one shape for the region tests. Make loads a picture, creates the control in the parent and lets
 * it paint. The tests then move the fake timers by hand and look at the current frame, the screen
 * pixels and the end messages that the parent has received.
 */
#include "framework/controls/CAnimation.h"

#include "framework/AnimationArt.h"
#include "framework/ScreenFixture.h"
#include "platform/draw/Gdi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Animation : public screentest::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    art::Animation ten{8, 8, {}, 0, 0};
    // Frame i is filled with the value 10 + i, which the tests read back as a grey: frame 2 shows
    // as RGB(12, 12, 12).
    for (int i = 0; i < 10; ++i) ten.frames.push_back(art::Solid(8, 8, static_cast<std::uint8_t>(10 + i)));
    m_art.Add("ANI_TEN", ten);
    // White with a red 4 x 4 square at (2, 2) and a red pixel at (0, 0).
    art::Pixels shape = art::Solid(8, 8, 255);
    for (int y = 2; y < 6; ++y) {
      for (int x = 2; x < 6; ++x) shape[static_cast<std::size_t>(y * 8 + x)] = 1;
    }
    shape[0] = 1;
    m_art.Add("ANI_SHAPE", art::Animation{8, 8, {shape}, 0, 0});
  }
  // The control sits at (10, 10) in the parent, so parent pixel (13, 13) is picture pixel (3, 3).
  // A null name leaves the control without a picture.
  std::unique_ptr<CAnimation> Make(int useTimer, const wchar_t* name, RECT rc = RECT{10, 10, 18, 18}) {
    auto a = std::make_unique<CAnimation>(useTimer, CAnimation::kDrawDib);
    a->SetResourceManager(&m_art.Manager());
    if (name) {
      EXPECT_EQ(a->LoadAnimation(name, 0, 0), 1);
    }
    EXPECT_TRUE(a->CreateInPlaceOf(m_pParent, 999, &rc, 0, 0));
    plat::RunUntilIdle();
    return a;
  }
  int Ended() const { return m_pParent->Count(WM_ANIMATION_ENDED); }

  art::ArtLibrary m_art{art::Colours{{1, kRed}, {255, kWhite}}};
};

TEST_P(Animation, APlayOfOneFrameEndsOnePeriodLater) {
  auto a = Make(1, L"ANI_TEN");
  a->Play(3, 3, 0);
  // The period is 50 ms. Nothing has ended after 49, so even a single frame stays visible for its
  // full time.
  ctl::FakeTimers::Advance(49);
  EXPECT_EQ(Ended(), 0);
  ctl::FakeTimers::Advance(1);
  ASSERT_EQ(Ended(), 1);
  // The end message carries the address of the control, which lets a parent tell several
  // animations apart.
  EXPECT_EQ(m_pParent->m_received[0].wParam, reinterpret_cast<WPARAM>(a.get()));
  EXPECT_EQ(a->GetCurrentFrame(), 3);
  EXPECT_FALSE(a->IsPlaying());
  ctl::FakeTimers::Advance(200);
  EXPECT_EQ(Ended(), 1);
}

TEST_P(Animation, PlaysBackwardsFrameByFrameAndLoopsNeverEnd) {
  auto a = Make(1, L"ANI_TEN");
  a->Play(5, 2, 0);
  std::vector<int> shown{a->GetCurrentFrame()};
  for (int i = 0; i < 5; ++i) {
    ctl::FakeTimers::Advance(50);
    // Play shows frame 5 at once, three ticks bring 4, 3 and 2, and the fourth tick ends the play.
    // The check keeps the last frame from being recorded again after that.
    if (a->IsPlaying()) shown.push_back(a->GetCurrentFrame());
  }
  EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2}));
  EXPECT_EQ(Ended(), 1);
  EXPECT_EQ(Pixel(12, 12), RGB(12, 12, 12));  // frame 2 is still shown

  a->Play(0, 9, 1);
  ctl::FakeTimers::Advance(50 * 25);
  EXPECT_TRUE(a->IsPlaying());
  // Starting at frame 0, 25 steps make two full rounds and five more frames.
  EXPECT_EQ(a->GetCurrentFrame(), 5);  // 25 ticks through ten frames
  EXPECT_EQ(Ended(), 1);
  a->Stop();
  ctl::FakeTimers::Advance(100);
  EXPECT_EQ(Ended(), 1);  // a stop is no end
}

TEST_P(Animation, FramesAreClampedAndMinusOneShowsTheBackground) {
  auto a = Make(0, L"ANI_TEN");
  struct Case {
    int asked, shown;
    COLORREF pixel;
  };
  // Too high a number is held at the last frame, 9. Any number below zero in this table becomes
  // -1, where the white background shows.
  for (const Case& c : {Case{100, 9, RGB(19, 19, 19)}, Case{4, 4, RGB(14, 14, 14)}, Case{-5, -1, kWhite}}) {
    a->SetFrame(c.asked);
    plat::RunUntilIdle();
    EXPECT_EQ(a->GetCurrentFrame(), c.shown) << c.asked;
    EXPECT_EQ(Pixel(13, 13), c.pixel) << c.asked;
  }
  a->Play(2, 7, 0);  // without a timer a play never advances
  ctl::FakeTimers::Advance(500);
  EXPECT_EQ(a->GetCurrentFrame(), 2);
  EXPECT_TRUE(a->IsPlaying());
}

TEST_P(Animation, AMissingAnimationLeavesTheBackgroundColour) {
  auto a = Make(0, nullptr);
  EXPECT_EQ(a->SetAnimation(L"ANI_MISSING", 0, 0), 0);
  EXPECT_EQ(a->GetAnimation(), nullptr);
  a->Invalidate();
  plat::RunUntilIdle();
  EXPECT_EQ(Pixel(13, 13), kWhite);
}

TEST_P(Animation, KeyColourRegions) {
  auto a = Make(0, L"ANI_SHAPE");
  // The picture has 64 pixels: 16 in the red square and one red at the origin make 17, and 47 are
  // white. Cutting white therefore keeps 17, and cutting red keeps 47 and loses the origin.
  struct Case {
    COLORREF key;
    int area;       // pixels kept
    bool keepsOrigin;
  };
  // 0xFCFFFFFF: the bottom-right pixel's colour (white) is cut; 0x01000000 cuts nothing;
  // 0xFFFFFFFF: the colour of (0, 0), red, is cut.
  for (const Case& c : {Case{0xFCFFFFFF, 17, true}, Case{0x01000000, 64, true}, Case{0xFFFFFFFF, 47, false},
                        Case{kWhite, 17, true}}) {
    std::unique_ptr<plat::CRgn> region = a->BuildFrameRegion(0, c.key, 0);
    ASSERT_NE(region, nullptr);
    int area = 0;
    // Right and bottom edges lie outside a rectangle, so the plain differences give its pixel
    // count.
    for (const RECT& r : plat::RegionOf(*region)->Rects()) area += (r.right - r.left) * (r.bottom - r.top);
    EXPECT_EQ(area, c.area) << std::hex << c.key;
    EXPECT_EQ(region->PtInRegion(0, 0) != 0, c.keepsOrigin) << std::hex << c.key;
  }
  // The shape has only frame 0, so asking for frame 1 gives no region.
  EXPECT_EQ(a->BuildFrameRegion(1, 0xFCFFFFFF, 0), nullptr);

  // As the window region: painting and hit-testing follow it.
  EXPECT_EQ(a->SetFrameRegion(0, 0xFCFFFFFF), 1);
  ASSERT_NE(a->GetHitRegion(), nullptr);
  EXPECT_TRUE(a->GetHitRegion()->PtInRegion(3, 3));
  EXPECT_FALSE(a->GetHitRegion()->PtInRegion(7, 7));
  // Picture pixel (3, 3) lies in the red square and belongs to the control. The next point is (7,
  // 7), which is white and cut away, so the parent behind it is hit.
  EXPECT_EQ(plat::WindowFromPoint(OnScreen(13, 13)), a->GetSafeHwnd());
  EXPECT_EQ(plat::WindowFromPoint(OnScreen(17, 17)), m_pParent->GetSafeHwnd());
}

TEST_P(Animation, PolygonRegionsNeedAnArea) {
  const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  auto region = CAnimation::PolygonRegion(square, 5);
  ASSERT_NE(region, nullptr);
  EXPECT_TRUE(region->PtInRegion(5, 5));
  // The right edge is not part of the region: x runs from 0 to 9.
  EXPECT_FALSE(region->PtInRegion(10, 5));
  const POINT line[] = {{0, 0}, {10, 0}};
  EXPECT_EQ(CAnimation::PolygonRegion(line, 2), nullptr);
  EXPECT_EQ(CAnimation::PolygonRegion(square, 0), nullptr);
}

TEST_P(Animation, AControlWithoutAWindowDrawsIntoACallersDC) {
  CAnimation a(0, CAnimation::kDrawDib);
  a.SetResourceManager(&m_art.Manager());
  ASSERT_EQ(a.LoadAnimation(L"ANI_SHAPE", 0, 0), 1);
  HDC screen = plat::GetDC(nullptr);
  plat::CDC dc;
  dc.Attach(screen);
  const RECT dest{100, 100, 108, 108};
  EXPECT_EQ(a.DrawFrame(&dc, 0, &dest, nullptr), 1);
  // Detach hands the screen's handle back, so that it is released here and no longer held by the
  // local wrapper.
  plat::ReleaseDC(nullptr, dc.Detach());
  // With the target at (100, 100) this is picture pixel (3, 3), and the next is (7, 7). The white
  // is drawn as well, since no region was set.
  EXPECT_EQ(plat::Desktop::Get().Screen().ColorAt(103, 103), kRed);
  EXPECT_EQ(plat::Desktop::Get().Screen().ColorAt(107, 107), kWhite);
}

// Runs the whole group twice, once for each value of the display parameter.
INSTANTIATE_TEST_SUITE_P(Displays, Animation, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
