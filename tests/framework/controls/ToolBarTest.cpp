// The tool bar base: its tiled background from the first frame of its art, its width from the
// main frame's maximum track width, and the fill colour when the art is missing.
#include "framework/controls/TToolBar.h"

#include "framework/MenuBarFixture.h"

namespace {

using bartest::BarFixture;

// Four columns of their own colours (10, 11, 12, 13), three rows high.
art::Pixels Columns() {
  art::Pixels p;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) p.push_back(static_cast<std::uint8_t>(10 + x));
  return p;
}

class ToolBarTest : public BarFixture {
 protected:
  void SetUp() override {
    BarFixture::SetUp();
    m_art.Add("ANI_COMPONENTS_MENUBUTTON", art::Animation{4, 3, {Columns()}, 0, 0});
    m_art.Add("ANI_OTHER_BAR", art::Animation{4, 3, {art::Solid(4, 3, 7)}, 0, 0});
  }
  static int At(TBackDrop& s, int x, int r) { return s.GetBits()[r * s.m_iRowBytes + x]; }
};

TEST_F(ToolBarTest, DefaultArtIsTiledAcrossTheMaximumTrackWidth) {
  TToolBar bar;
  bar.SetResourceManager(&m_art.Manager());
  ASSERT_TRUE(bar.CreateBar(m_frame.get(), L"DEFAULT"));
  bar.SetHeight(6);
  TBackDrop* background = bar.GetBarSurface(0);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->m_iWidth, kMaxTrackWidth);  // not the frame's current width
  EXPECT_EQ(background->m_iHeight, 6);
  EXPECT_EQ(bar.GetWidth(), kMaxTrackWidth);
  for (int x : {0, 1, 3, 4, 6, 321, kMaxTrackWidth - 1})
    for (int r : {0, 2, 3, 5}) EXPECT_EQ(At(*background, x, r), 10 + x % 4) << x << "," << r;
  // A new height always makes new surfaces at that width.
  bar.SetHeight(4);
  EXPECT_EQ(bar.GetBarSurface(0)->m_iHeight, 4);
  EXPECT_EQ(bar.GetBarSurface(0)->m_iWidth, kMaxTrackWidth);
}

TEST_F(ToolBarTest, TheBarJoinsTheFramesBandAndLeavesItWhenDestroyed) {
  {
    TToolBar bar;
    bar.SetResourceManager(&m_art.Manager());
    ASSERT_TRUE(bar.CreateBar(m_frame.get(), L"ANI_OTHER_BAR"));
    bar.SetHeight(6);
    bar.ShowWindow(SW_SHOW);
    m_frame->LayoutChildren();
    RECT rc;
    bar.GetWindowRect(&rc);
    EXPECT_EQ(rc.top, 70);
    EXPECT_EQ(rc.bottom - rc.top, 6);
    EXPECT_EQ(At(*bar.GetBarSurface(0), 5, 1), 7);
  }
  m_frame->LayoutChildren();  // must not reach the destroyed bar
}

TEST_F(ToolBarTest, MissingArtLeavesTheFillColour) {
  TToolBar bar;
  bar.SetResourceManager(&m_art.Manager());
  EXPECT_FALSE(bar.CreateBar(m_frame.get(), L"ANI_MISSING"));
  bar.SetHeight(5);
  ASSERT_NE(bar.GetBarSurface(0), nullptr);
  EXPECT_EQ(At(*bar.GetBarSurface(0), 9, 2), 0);
}

}  // namespace
