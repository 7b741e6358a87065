/*
 * Shows solid-coloured art in a picture control and checks the width it takes, the pixels on the
 * screen and the messages its parent receives. The fixture registers one wide animation and one
 * error animation; Make creates a control of 100 x 100 at (10, 10), gives it the canvas palette,
 * shows it and runs the loop until the screen can be read. Other tests create the control empty
 * and set its animation later. The whole set runs for both values of the display parameter, so
 * expected colours come from Wide and Error.
 */
#include "framework/controls/TPicture.h"

#include "framework/windows/TPanel.h"

#include "framework/AnimationArt.h"
#include "framework/ScreenFixture.h"
#include "platform/window/InputApi.h"

namespace {

constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kErrorRed = RGB(250, 0, 0);
// On the palette display the art's indices name the screen palette's entries, whose first ones
// are the system's static colours: 3 is olive, 4 navy.
constexpr COLORREF kOlive = RGB(128, 128, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);

class Picture : public screentest::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // Both animations are of one colour, so a single pixel tells which is shown. At 200 x 150 the
    // wide one does not match the square control, which makes the aspect rule visible.
    m_art.Add("ANI_WIDE", art::Animation{200, 150, {art::Solid(200, 150, 3)}, 0, 0});
    m_art.Add("ANI_ERROR", art::Animation{16, 16, {art::Solid(16, 16, 4)}, 0, 0});
  }
  // Returns a control the caller owns; its window is still showing when the call ends. A failed
  // creation is reported without leaving, as an asserting macro cannot be used in a function that
  // returns a value.
  std::unique_ptr<TPicture> Make(const wchar_t* name, int command, int keepAspect) {
    auto p = std::make_unique<TPicture>(0);
    p->SetResourceManager(&m_art.Manager());
    EXPECT_TRUE(p->CreateFromResource(name, 10, 10, 110, 110, m_pParent, nullptr, command, 0, keepAspect));
    p->SetPalette(m_pCanvas->GetPalette());  // as the screen that owns it does
    p->ShowWindow(SW_SHOW);
    plat::RunUntilIdle();
    return p;
  }
  static int Width(const plat::CWnd& w) {
    RECT rc;
    w.GetClientRect(&rc);
    return rc.right;
  }

  COLORREF Wide() const { return PaletteDisplay() ? kOlive : kGreen; }
  COLORREF Error() const { return PaletteDisplay() ? kNavy : kErrorRed; }

  art::ArtLibrary m_art{art::Colours{{3, kGreen}, {4, kErrorRed}}};
};

TEST_P(Picture, ShowsTheFrameStretchedAndKeepsTheAspect) {
  auto p = Make(L"ANI_WIDE", 0, 1);
  EXPECT_EQ(Width(*p), 133);  // 200 / 150 x 100
  EXPECT_EQ(Pixel(20, 20), Wide());

  // The same rule must hold when the window exists first and the animation comes later through
  // SetResource.
  TPicture later(0);
  later.SetResourceManager(&m_art.Manager());
  ASSERT_TRUE(later.Create(0, 200, 10, 300, 110, m_pParent, nullptr, 0, 1));
  EXPECT_EQ(later.SetResource(L"ANI_WIDE", 0), 1);
  EXPECT_EQ(Width(later), 133);
}

// The panel notes the child's rectangle when it is added, at a width of 100. Unless the picture
// passes its new width of 133 on, the next layout would work from the old one.
TEST_P(Picture, KeepAspectGivesTheOwnersLayoutTheNewWidth) {
  TPanel panel;
  ASSERT_TRUE(panel.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, m_pParent, 1));
  TPicture picture(0);
  picture.SetResourceManager(&m_art.Manager());
  ASSERT_TRUE(picture.Create(0, 10, 10, 110, 110, &panel, nullptr, 0, 1));
  ToyList::Node* node = panel.AddChildWithLayout(&picture, 0, 0);
  ASSERT_NE(node, nullptr);
  picture.SetResource(L"ANI_WIDE", 0);
  EXPECT_EQ(Width(picture), 133);
  const RECT& source = node->Layout()->GetSourceRect();
  EXPECT_EQ(source.right - source.left, 133);
}

TEST_P(Picture, AMissingAnimationShowsTheErrorArtOnce) {
  auto p = Make(L"ANI_MISSING", 0, 0);
  // The control keeps the name that was asked for, not that of the error art; this is how the next
  // call recognises it.
  EXPECT_EQ(p->GetResourceName(), L"ANI_MISSING");
  // The error art is only 16 x 16, so from (10, 10) it would end at 26. Finding its colour at (50,
  // 50) shows that it is stretched too.
  EXPECT_EQ(Pixel(50, 50), Error());
  EXPECT_EQ(p->LoadFrames(L"ANI_MISSING", 0), 1);  // the same name is not tried again
  EXPECT_EQ(p->LoadFrames(L"ANI_MISSING", 1), 0);  // forced: the error art again, reported as a failure
  // A failed load does not block the control: another name replaces the error art.
  EXPECT_EQ(p->SetResource(L"ANI_WIDE", 0), 1);
  plat::RunUntilIdle();
  EXPECT_EQ(Pixel(50, 50), Wide());
}

TEST_P(Picture, MovesAndReleasesReportTheCommand) {
  auto p = Make(L"ANI_WIDE", 5, 0);
  InjectMove(30, 30);
  InjectMove(40, 30);
  // A press alone reports nothing; the click message belongs to the release and carries the
  // command, 5, as wParam.
  InjectButton(40, 30, true);
  plat::RunUntilIdle();
  EXPECT_EQ(m_pParent->Count(WM_PICTURE_MOUSE_MOVE), 2);
  EXPECT_EQ(m_pParent->Count(WM_PICTURE_CLICKED), 0);
  InjectButton(40, 30, false);
  plat::RunUntilIdle();
  ASSERT_EQ(m_pParent->Count(WM_PICTURE_CLICKED), 1);
  EXPECT_EQ(m_pParent->m_received.back().wParam, 5u);

  // Command 0 means no reports. This control has the same rectangle as the first one, so a message
  // from either of them would fail the check.
  auto quiet = Make(L"ANI_WIDE", 0, 0);
  m_pParent->m_received.clear();
  InjectClick(30, 30);
  plat::RunUntilIdle();
  EXPECT_TRUE(m_pParent->m_received.empty());
}

INSTANTIATE_TEST_SUITE_P(Displays, Picture, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
