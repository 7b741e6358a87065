// A panel whose parent is an animated control (the record control's button panels) takes the part
// of the picture the control shows under it, on both displays, so keyed button corners show the
// control's own backdrop.
#include "framework/AnimationArt.h"
#include "framework/controls/CAnimation.h"
#include "framework/ScreenFixture.h"
#include "framework/windows/TPanel.h"

namespace {

// A 60 x 40 picture whose 10 x 10 blocks have their own colours: block (bx, by), counted from the
// top-left, is index 100 + bx + 10 * by, drawn as that grey.
art::Pixels Blocks() {
  art::Pixels p(60 * 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) p[static_cast<std::size_t>(y * 60 + x)] = static_cast<std::uint8_t>(100 + x / 10 + 10 * (y / 10));
  return p;
}

int Grey(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) ? GetRValue(c) : -1; }

class PanelOverAnimation : public screentest::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    m_art.Add("ANI_BLOCKS", art::Animation{60, 40, {Blocks(), art::Solid(60, 40, 7)}, 0, 0});
    m_animation.SetResourceManager(&m_art.Manager());
    ASSERT_EQ(m_animation.LoadAnimation(L"ANI_BLOCKS", 0, 0), 1);
    const RECT rc{20, 20, 80, 60};
    ASSERT_TRUE(m_animation.CreateInPlaceOf(m_pParent, 999, &rc, 0, 0));
    plat::RunUntilIdle();
  }
  void TearDown() override {
    m_panel.DestroyWindow();
    m_animation.DestroyWindow();
    ControlFixture::TearDown();
  }

  art::ArtLibrary m_art;
  CAnimation m_animation{0, CAnimation::kDrawDib};
  TPanel m_panel;
};

TEST_P(PanelOverAnimation, ThePanelHoldsThePictureUnderIt) {
  ASSERT_TRUE(m_panel.Create(0, WS_CHILD | WS_VISIBLE, RECT{15, 5, 47, 28}, &m_animation, 0));
  TBackDrop* surface = m_panel.GetSurface();
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->m_iWidth, 32);
  struct Case {
    int x, y;  // in the panel, top down
    int index;
  };
  // Panel (0, 0) is picture (15, 5): block (1, 0); its right edge x 31 is picture x 46, block 4.
  const Case cases[] = {{0, 0, 101}, {4, 0, 101}, {5, 0, 102}, {31, 0, 104},
                        {0, 4, 101}, {0, 5, 111}, {31, 22, 124}, {14, 15, 122}};
  for (const Case& c : cases)
    EXPECT_EQ(Grey(SurfaceColour(*surface, c.x, c.y)), c.index) << c.x << "," << c.y;
}

TEST_P(PanelOverAnimation, APanelPastThePictureKeepsItsFaceThereAndFollowsAMove) {
  ASSERT_TRUE(m_panel.Create(0, WS_CHILD | WS_VISIBLE, RECT{50, 30, 70, 50}, &m_animation, 0));
  TBackDrop* surface = m_panel.GetSurface();
  ASSERT_NE(surface, nullptr);
  const COLORREF face = SurfaceColour(*surface, 19, 19);  // picture (69, 49): outside the 60 x 40 picture
  EXPECT_EQ(Grey(SurfaceColour(*surface, 0, 0)), 135);
  EXPECT_EQ(Grey(SurfaceColour(*surface, 9, 9)), 135);
  EXPECT_NE(Grey(face), 135);
  EXPECT_EQ(SurfaceColour(*surface, 10, 0), face);  // picture x 60 is past its right edge
  EXPECT_EQ(SurfaceColour(*surface, 0, 10), face);  // picture y 40 is past its bottom edge
  m_panel.MoveWindow(RECT{0, 0, 20, 20});
  plat::RunUntilIdle();
  EXPECT_EQ(Grey(SurfaceColour(*m_panel.GetSurface(), 0, 0)), 100);
  EXPECT_EQ(Grey(SurfaceColour(*m_panel.GetSurface(), 19, 19)), 111);
}

TEST_P(PanelOverAnimation, ASolidPanelKeepsItsColour) {
  ASSERT_TRUE(m_panel.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, &m_animation, 0));
  m_panel.SetBackColor(RGB(10, 200, 30));
  m_panel.MoveWindow(RECT{5, 5, 25, 25});
  plat::RunUntilIdle();
  EXPECT_EQ(SurfaceColour(*m_panel.GetSurface(), 3, 3), RGB(10, 200, 30));
}

INSTANTIATE_TEST_SUITE_P(Displays, PanelOverAnimation, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
