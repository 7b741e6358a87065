/*
 * Builds push buttons from generated art in which each region has its own palette index, then
 * reads the state images back to see which source pixel landed where. Other tests inject keys and
 * mouse events and compare the button's state with the messages its parent recorded. Injected
 * input takes effect when the message loop runs, so a test pumps it before reading a result. Each
 * test runs once for each of the two display settings.
 */
#include "framework/controls/TButtonPush.h"

#include "framework/windows/TWndFocusItem.h"

#include "framework/AnimationArt.h"
#include "framework/ScreenFixture.h"
#include "platform/window/InputApi.h"

namespace {

// The value must stay clear of 1 to 8 and 20 to 27, which the face uses, so that one pixel alone
// has the key's index.
constexpr int kKey = 99;

// A 24 x 24 face in surface order (row 0 at the bottom): corners 1 to 4, edges 5 to 8, and a
// centre whose columns count 20, 21, ... so the tiling can be read back. Pixel (0, 0) is the key.
int FaceIndex(int x, int r) {
  // This test has to come first, because (0, 0) also lies in the corner that returns 1.
  if (x == 0 && r == 0) return kKey;
  if (r < 8) return x < 8 ? 1 : x >= 16 ? 2 : 5;
  if (r >= 16) return x < 8 ? 3 : x >= 16 ? 4 : 6;
  return x < 8 ? 7 : x >= 16 ? 8 : 20 + (x - 8);
}

art::Pixels Face() {
  art::Pixels p(24 * 24);
  for (int y = 0; y < 24; ++y) {
    // The pixel array starts with the top row, so the row is flipped: r = 0 is written at y = 23,
    // which puts the key at element 23 * 24 = 552.
    for (int x = 0; x < 24; ++x) p[static_cast<std::size_t>(y * 24 + x)] = static_cast<std::uint8_t>(FaceIndex(x, 23 - y));
  }
  return p;
}

class ButtonPush : public screentest::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    m_art.Add("ANI_BUTTONS_PUSH", art::Animation{24, 24, {Face(), Face(), Face(), Face()}, 0, 0});
    art::Animation five{24, 24, {}, 0, 0};
    for (int i = 0; i < 5; ++i) five.frames.push_back(Face());
    m_art.Add("ANI_FIVE", five);
  }
  // The resource manager is set before CreateButton because that call looks up the art. The
  // command 77 and the parameter 5 come back as wParam and lParam of the click message.
  std::unique_ptr<TButtonPush> Make(RECT rc, const wchar_t* art = L"DEFAULT") {
    auto b = std::make_unique<TButtonPush>();
    b->SetResourceManager(&m_art.Manager());
    b->CreateButton(L"", &rc, m_pParent, -1, -1, -1, art, 0);
    b->ShowWindow(SW_SHOW);
    b->SetNotifyMode(0);
    b->SetCommand(77);
    b->SetParam(5);
    plat::RunUntilIdle();
    return b;
  }
  static int At(const TBackDrop& image, int x, int r) { return art::IndexAt(image, x, r); }
  // Nothing is filtered out, so a test that compares the whole list also shows that no other
  // recorded message arrived.
  std::vector<UINT> Posted() const {
    std::vector<UINT> out;
    for (const screentest::Received& r : m_pParent->m_received) out.push_back(r.msg);
    return out;
  }

  art::ArtLibrary m_art;
};

TEST_P(ButtonPush, NineSlicesOfA24PixelFaceMakeA100By30Button) {
  auto b = Make(RECT{10, 10, 110, 40});
  // Six state images come from art of only four frames, so the images do not match the frames one
  // to one.
  ASSERT_EQ(b->GetStateImageCount(), 6);
  const TBackDrop& image = *b->GetStateImage(0);
  ASSERT_EQ(image.m_iWidth, 100);
  ASSERT_EQ(image.m_iHeight, 30);
  struct Case {
    int x, r, index;
  };
  // The centre is 100 - 16 = 84 columns wide: ten whole tiles fill x 8 to 87, and a rest of 4
  // columns fills 88 to 91. At x 50 the source column is (50 - 8) % 8 = 2, hence index 22; at x 91
  // it is 83 % 8 = 3, hence 23.
  const Case cases[] = {
      {3, 3, 1},   {96, 3, 2},   {3, 26, 3},   {96, 26, 4},   // corners come last
      {50, 3, 5},   {50, 26, 6}, {3, 15, 7},   {96, 15, 8},                  // edges
      {8, 8, 20},   {50, 15, 22}, {87, 15, 27}, {90, 15, 22}, {91, 21, 23},  // centre tiles, rest column and row
      {89, 3, 5},   {3, 21, 7},  {96, 21, 8},  {89, 26, 6},                  // edge rests
  };
  for (const Case& c : cases) EXPECT_EQ(At(image, c.x, c.r), c.index) << c.x << "," << c.r;
  // The key pixel: the palette image keeps the key's index; a deeper image is shown through a
  // mask made from the key's colour, which clears it to black.
  EXPECT_EQ(At(image, 0, 0), PaletteDisplay() ? kKey : 0);
}

TEST_P(ButtonPush, ANarrowButtonCutsTheCentrePiece) {
  auto b = Make(RECT{10, 10, 30, 34});  // 20 wide: the centre is 4 columns
  const TBackDrop& image = *b->GetStateImage(0);
  // Columns 8 to 11 show 20 to 23, the first four of the tile's eight, so the piece is cut on its
  // right side and not squeezed.
  EXPECT_EQ(At(image, 8, 12), 20);
  EXPECT_EQ(At(image, 11, 12), 23);
  EXPECT_EQ(At(image, 12, 12), 8);  // the right edge at W - 8
}

TEST_P(ButtonPush, ArtOfFiveFramesBuildsNoImages) {
  auto b = Make(RECT{10, 10, 110, 40}, L"ANI_FIVE");
  EXPECT_EQ(b->GetStateImageCount(), 0);
  auto missing = Make(RECT{10, 50, 110, 80}, L"ANI_MISSING");
  EXPECT_EQ(missing->GetStateImageCount(), 0);
  EXPECT_NE(missing->GetSafeHwnd(), nullptr);  // a button without art keeps its window
}

TEST_P(ButtonPush, EnterOnTheFocusedButtonFiresOnce) {
  auto b = Make(RECT{10, 10, 110, 40});
  b->SetFocus();
  plat::RunUntilIdle();
  // The three samples are focused, pressed and focused again, taken after each pump so that the
  // short pressed state is seen.
  std::vector<int> states{b->GetState()};
  plat::InjectKey(VK_RETURN, true);
  plat::RunUntilIdle();
  states.push_back(b->GetState());
  plat::InjectKey(VK_RETURN, false);
  plat::RunUntilIdle();
  states.push_back(b->GetState());
  EXPECT_EQ(states, (std::vector<int>{4, 2, 4}));
  ASSERT_EQ(Posted(), (std::vector<UINT>{WM_TOY_CLICKED}));
  EXPECT_EQ(m_pParent->m_received[0].wParam, 77u);
  EXPECT_EQ(m_pParent->m_received[0].lParam, 5);
}

TEST_P(ButtonPush, HoverPressAndClickWithTheMouse) {
  auto b = Make(RECT{10, 10, 110, 40});
  InjectMove(50, 20);
  // Each step is pumped on its own; otherwise only the last state could be observed.
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetState(), 1);
  InjectButton(50, 20, true);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetState(), 2);
  InjectButton(50, 20, false);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetState(), 4);  // focused after the click
  EXPECT_EQ(Posted(), (std::vector<UINT>{WM_PUSH_HOVER_ENTERED, WM_TOY_CLICKED}));
}

TEST_P(ButtonPush, PressDragOffAndReleaseDoesNotFire) {
  auto b = Make(RECT{10, 10, 110, 40});
  InjectMove(50, 20);
  InjectButton(50, 20, true);
  InjectMove(200, 200);
  InjectButton(200, 200, false);
  plat::RunUntilIdle();
  // Leaving is reported even while the button is held, and the release outside adds no click.
  EXPECT_EQ(Posted(), (std::vector<UINT>{WM_PUSH_HOVER_ENTERED, WM_PUSH_HOVER_LEFT}));
  EXPECT_EQ(plat::GetCapture(), nullptr);
}

TEST_P(ButtonPush, WindowFocusItemsGiveTheRectangleInTheParent) {
  auto b = Make(RECT{10, 20, 110, 50});
  TWndFocusItem item(b->GetSafeHwnd(), 2, RGB(1, 2, 3), 3, 0);
  // The two items differ in their last argument: with 0 the item follows the window's visibility,
  // with 1 it still reports visible after the window is hidden.
  TWndFocusItem always(b->GetSafeHwnd(), 1, 0, 0, 1);
  RECT rc{};
  ASSERT_TRUE(item.GetRect(&rc));
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.top, 20);
  EXPECT_EQ(rc.right, 110);
  EXPECT_EQ(item.GetWnd(), b.get());
  EXPECT_TRUE(item.IsVisible());
  b->ShowWindow(SW_HIDE);
  EXPECT_FALSE(item.IsVisible());
  EXPECT_TRUE(always.IsVisible());
  b->DestroyWindow();
  // The item was built from the window handle, so GetRect has to report failure once that window
  // is destroyed.
  EXPECT_FALSE(item.GetRect(&rc));
}

INSTANTIATE_TEST_SUITE_P(Displays, ButtonPush, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
