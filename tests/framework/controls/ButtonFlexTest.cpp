#include "framework/controls/TButtonFlex.h"

#include "framework/AnimationArt.h"
#include "framework/ScreenFixture.h"
#include "platform/window/InputApi.h"

namespace {

// A 30 x 30 face (rows in stored order): corners 1 to 4, edge tiles 5 (left), 6 (top), 7 (right),
// 8 (bottom), the centre colour 9 at (10, 10), which is also the key pixel.
art::Pixels FlexFace() {
  art::Pixels p(30 * 30, 9);
  auto put = [&p](int x0, int y0, std::uint8_t v) {
    for (int y = y0; y < y0 + 10; ++y) {
      for (int x = x0; x < x0 + 10; ++x) p[static_cast<std::size_t>(y * 30 + x)] = v;
    }
  };
  put(0, 0, 1), put(20, 0, 2), put(0, 20, 3), put(20, 20, 4);
  put(0, 10, 5), put(10, 0, 6), put(20, 10, 7), put(10, 20, 8);
  return p;
}

class ButtonFlex : public screentest::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    m_art.Add("ANI_BUTTONS_FLEX2", art::Animation{30, 30, {FlexFace(), FlexFace()}, 10, 10});
    art::Animation light{8, 8, {}, 0, 0};
    for (int i = 0; i < 4; ++i) light.frames.push_back(art::Solid(8, 8, static_cast<std::uint8_t>(40 + i)));
    m_art.Add("ANI_COMPONENTS_LIGHT", light);
  }
  std::unique_ptr<TButtonFlex> Make(RECT rc, int states) {
    auto b = std::make_unique<TButtonFlex>();
    b->SetResourceManager(&m_art.Manager());
    b->CreateButton(L"", rc.left, rc.top, rc.right, rc.bottom, m_pParent, -1, -1, states, L"DEFAULT", L"DEFAULT", 0);
    b->ShowWindow(SW_SHOW);
    plat::RunUntilIdle();
    return b;
  }
  static int At(const TBackDrop& image, int x, int r) { return art::IndexAt(image, x, r); }

  art::ArtLibrary m_art;
};

TEST_P(ButtonFlex, BorderTilesOfA95By35Button) {
  auto b = Make(RECT{10, 10, 105, 45}, 4);
  const TBackDrop& image = *b->GetStateImage(0);
  struct Case {
    int x, r, index;
  };
  const Case cases[] = {
      {5, 5, 1},   {90, 5, 2},  {5, 30, 3},  {90, 30, 4},  // corners; the bottom ones at y 25
      {5, 15, 5},  {5, 22, 5},  {90, 15, 7},               // edge tiles at y 10 and 20
      {40, 5, 6},  {84, 5, 6},  {40, 30, 8},               // top and bottom tiles from x 0 to 80
  };
  for (const Case& c : cases) EXPECT_EQ(At(image, c.x, c.r), c.index) << c.x << "," << c.r;
  // The centre is the fill colour, which is this art's key: the palette image keeps its index,
  // a deeper image is shown through a mask, which clears its key-coloured pixels to black.
  const int fill = PaletteDisplay() ? 9 : 0;
  for (POINT p : {POINT{47, 17}, POINT{80, 22}}) EXPECT_EQ(At(image, p.x, p.y), fill) << p.x << "," << p.y;
}

TEST_P(ButtonFlex, SixStatesToggleAndShowTheirLights) {
  auto b = Make(RECT{10, 10, 110, 40}, 6);
  // The light at x 10, y (30 - 8) / 2 = 11: frame 0 unchecked, frame 1 checked.
  EXPECT_EQ(At(*b->GetStateImage(0), 12, 13), 40);
  EXPECT_EQ(At(*b->GetStateImage(3), 12, 13), 41);
  EXPECT_EQ(At(*b->GetStateImage(5), 11, 12), 41);  // pressed: shifted one up and left
  InjectMove(50, 20);
  InjectButton(50, 20, true);
  InjectButton(50, 20, false);
  plat::RunUntilIdle();
  EXPECT_TRUE(b->IsChecked());
  EXPECT_GE(b->GetState(), 3);
  InjectButton(50, 20, true);
  InjectButton(50, 20, false);
  plat::RunUntilIdle();
  EXPECT_FALSE(b->IsChecked());
  EXPECT_LT(b->GetState(), 3);

  EXPECT_EQ(b->SetChecked(1), 1);
  EXPECT_EQ(b->GetState(), 3);
  auto four = Make(RECT{10, 50, 110, 80}, 4);
  EXPECT_EQ(four->SetChecked(1), 0);
}

TEST_P(ButtonFlex, MissingArtLeavesAWindowThatStillNotifies) {
  auto b = std::make_unique<TButtonFlex>();
  b->SetResourceManager(&m_art.Manager());
  b->CreateButton(L"", 10, 10, 110, 40, m_pParent, -1, -1, 4, L"ANI_MISSING", L"DEFAULT", 0);
  b->ShowWindow(SW_SHOW);
  b->SetNotifyMode(0);
  b->SetCommand(3);
  EXPECT_EQ(b->GetStateImage(0), nullptr);
  InjectClick(50, 20);
  plat::RunUntilIdle();
  EXPECT_EQ(m_pParent->Count(WM_TOY_CLICKED), 1);
}

INSTANTIATE_TEST_SUITE_P(Displays, ButtonFlex, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
