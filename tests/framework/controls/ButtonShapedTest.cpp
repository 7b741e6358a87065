/*
 * Parses shape strings into a rectangle with an outline or an ellipse, from literals and from the
 * program's own resource text, and then drives buttons that use such shapes. A button gets its
 * place from a given rectangle or, when that is null, from the string registered under its id,
 * which must therefore be registered first. Injected mouse input then moves the button through
 * frames 0 (normal), 1 (pressed) and 2 (hover), with 3 for disabled, while the parent records the
 * press and click messages.
 */
#include <fstream>
#include <iterator>

#include "framework/AnimationArt.h"
#include "framework/ScreenFixture.h"
#include "framework/controls/ButtonShapeString.h"
#include "framework/controls/TPushButton.h"
#include "platform/controls/ResourceSource.h"
#include "platform/core/Text.h"
#include "platform/core/StringTable.h"
#include "platform/window/InputApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr wchar_t kPolygonString[] =
    L"263,354,000,000;295,476,000,000;Polygon:004,004,029,025;051,025;051,035,029,035;029,025;051,025;051,035,029,035;";

TEST(ButtonShapeString, PolygonsAreClosedAndShortTextsGiveWhatTheyHold) {
  const ButtonShape shape = ParseButtonShape(kPolygonString);
  EXPECT_EQ(shape.rect.left, 295);
  EXPECT_EQ(shape.rect.top, 476);
  // The outline has four corners, and the first is repeated at the end to close it, which makes
  // five points.
  ASSERT_EQ(shape.points.size(), 5u);
  EXPECT_EQ(shape.points[0].x, 29);
  EXPECT_EQ(shape.points[0].y, 25);
  EXPECT_EQ(shape.points[2].x, 51);
  EXPECT_EQ(shape.points[2].y, 35);
  EXPECT_EQ(shape.points[4].x, shape.points[0].x);
  EXPECT_EQ(shape.points[4].y, shape.points[0].y);

  // The first 95 characters end right after "051,025" in the second outline, one short of its
  // semicolon. That leaves (29, 25) and (51, 25), and the closing point makes three.
  const ButtonShape cut = ParseButtonShape(std::wstring(kPolygonString).substr(0, 95));
  EXPECT_EQ(cut.points.size(), 3u);  // two whole points of the second outline, closed
  // A text too short to hold a shape gives an empty outline instead of a failure.
  EXPECT_TRUE(ParseButtonShape(L"1,2").points.empty());
  const ButtonShape ellipse =
      ParseButtonShape(L"000,000,000,000;010,020,050,040;Elliptic:000,000,000,000;002,003,030,020;");
  EXPECT_TRUE(ellipse.hasEllipse);
  // The ellipse comes from the second group after "Elliptic:", whose last two numbers are 30 and
  // 20.
  EXPECT_EQ(ellipse.ellipse.right, 30);
  EXPECT_EQ(ellipse.ellipse.bottom, 20);
}

TEST(ButtonShapeString, TheProgramsPolygonButtonIsAClosedDiamond) {
  // Binary mode keeps the bytes as stored. If the file cannot be opened the text is empty, and the
  // asserts below fail instead of the parser's result being used.
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/src/app/resources/orv.rsrc", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  plat::ResourceSourceContents contents;
  std::wstring error;
  ASSERT_TRUE(plat::ParseResourceSource(plat::FromUtf8(text), contents, error));
  // This must hold before at() is called below, which throws when the key is absent.
  ASSERT_EQ(contents.m_strings.count(1201), 1u);
  const ButtonShape shape = ParseButtonShape(contents.m_strings.at(1201));
  ASSERT_EQ(shape.points.size(), 5u);
  EXPECT_EQ(shape.points[1].x, 60);
  EXPECT_EQ(shape.points[1].y, 20);
  EXPECT_EQ(shape.points[4].x, shape.points[0].x);
  EXPECT_EQ(shape.points[4].y, shape.points[0].y);
}

class ShapedButton : public screentest::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    art::Animation states{40, 20, {}, 0, 0};
    // Each frame is one solid index from 40 to 43, so a pixel on the screen tells which frame is
    // shown: RGB(42, 42, 42) means frame 2.
    for (int i = 0; i < 4; ++i) states.frames.push_back(art::Solid(40, 20, static_cast<std::uint8_t>(40 + i)));
    m_art.Add("ANI_STATES", states);
  }
  void TearDown() override {
    // Registered strings live outside the fixture, so the id is cleared for the next test, also
    // after tests that registered nothing.
    plat::UnregisterString(kId);
    ControlFixture::TearDown();
  }
  // A null rectangle makes the button take its place from the string under kId. The checks are
  // EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that returns
  // a value.
  std::unique_ptr<TPushButton> Make(const RECT* rc) {
    auto b = std::make_unique<TPushButton>();
    b->SetResourceManager(&m_art.Manager());
    EXPECT_EQ(b->CreateFromDialogItem(m_pParent, L"ANI_STATES", kId, rc), 1);
    EXPECT_TRUE(b->Create(TButton::kRectangle, m_pParent, nullptr, 0, 0, 0));
    plat::RunUntilIdle();
    return b;
  }
  // Only press and click messages are kept, so the tests can compare exact lists whatever else the
  // parent receives.
  std::vector<UINT> Sent() const {
    std::vector<UINT> out;
    for (const screentest::Received& r : m_pParent->m_received) {
      if (r.msg == WM_BUTTON_PRESSED || r.msg == WM_BUTTON_CLICKED) out.push_back(r.msg);
    }
    return out;
  }
  RECT WindowRect(const plat::CWnd& w) const { return InCanvas(w); }

  static constexpr int kId = 4321;
  art::ArtLibrary m_art;
};

TEST_P(ShapedButton, AStringWithoutSizeTakesTheFrameSizeAtItsCorner) {
  plat::RegisterString(kId, L"000,000,000,000;030,050,000,000;");
  auto b = Make(nullptr);
  const RECT rc = WindowRect(*b);
  EXPECT_EQ(rc.left, 30);
  EXPECT_EQ(rc.top, 50);
  EXPECT_EQ(rc.right - rc.left, 40);
  EXPECT_EQ(rc.bottom - rc.top, 20);
  // Create was given 0 as the id, so this shows that the id from CreateFromDialogItem is the one
  // that stays.
  EXPECT_EQ(b->GetDlgCtrlID(), kId);
}

TEST_P(ShapedButton, APolygonStringGivesTheClosedOutline) {
  plat::RegisterString(kId, kPolygonString);
  TButton b;
  b.SetResourceManager(&m_art.Manager());
  b.CreateFromDialogItem(m_pParent, L"ANI_STATES", kId, nullptr);
  // Create is not called here: the outline is already available once the dialog item has been
  // read.
  EXPECT_EQ(b.GetOutline().size(), 5u);
}

TEST_P(ShapedButton, PressDragOffAndReleaseOnlyPresses) {
  const RECT at{20, 20, 60, 40};
  auto b = Make(&at);
  InjectMove(30, 30);
  InjectButton(30, 30, true);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 1);
  InjectMove(200, 200);
  plat::RunUntilIdle();
  // Leaving while the button is held brings back the normal frame, not the hover frame.
  EXPECT_EQ(b->GetCurrentFrame(), 0);
  InjectButton(200, 200, false);
  plat::RunUntilIdle();
  EXPECT_EQ(Sent(), (std::vector<UINT>{WM_BUTTON_PRESSED}));
  EXPECT_EQ(plat::GetCapture(), nullptr);
  // Index 0 is taken from the unfiltered list, so the press must be the first message the parent
  // recorded. It carries the control id and the address of the button object.
  EXPECT_EQ(m_pParent->m_received[0].wParam, static_cast<WPARAM>(kId));
  EXPECT_EQ(m_pParent->m_received[0].lParam, reinterpret_cast<LPARAM>(b.get()));
}

TEST_P(ShapedButton, PressAndReleaseInsideClicksAndShowsPressedThenHover) {
  const RECT at{20, 20, 60, 40};
  auto b = Make(&at);
  InjectMove(30, 30);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 2);  // hover
  EXPECT_EQ(Pixel(30, 30), RGB(42, 42, 42));
  InjectButton(30, 30, true);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 1);
  EXPECT_EQ(Pixel(30, 30), RGB(41, 41, 41));
  InjectButton(30, 30, false);
  plat::RunUntilIdle();
  // The pointer is still inside after the release, so the button returns to hover; it goes to
  // frame 0 only after the move away below.
  EXPECT_EQ(b->GetCurrentFrame(), 2);
  EXPECT_EQ(Sent(), (std::vector<UINT>{WM_BUTTON_PRESSED, WM_BUTTON_CLICKED}));
  InjectMove(300, 250);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 0);
  EXPECT_EQ(plat::GetCapture(), nullptr);
}

TEST_P(ShapedButton, DisabledShowsFrameThreeAndIgnoresTheMouse) {
  const RECT at{20, 20, 60, 40};
  auto b = Make(&at);
  b->Enable(0);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 3);
  InjectClick(30, 30);
  plat::RunUntilIdle();
  EXPECT_TRUE(Sent().empty());
  b->Enable(1);
  // The frame is read without pumping, so Enable has to change it during the call.
  EXPECT_EQ(b->GetCurrentFrame(), 0);
}

TEST_P(ShapedButton, EllipticWindowsAreHitOnlyInsideTheEllipse) {
  const RECT at{100, 100, 140, 120};
  TButton b;
  b.SetResourceManager(&m_art.Manager());
  b.CreateFromDialogItem(m_pParent, L"ANI_STATES", kId, &at);
  ASSERT_TRUE(b.Create(TButton::kEllipse, m_pParent, nullptr, 0, 0, 0));
  plat::RunUntilIdle();
  EXPECT_EQ(plat::WindowFromPoint(OnScreen(120, 110)), b.GetSafeHwnd());
  // The ellipse is centred at (120, 110) with radii 20 and 10. For (101, 101) the sum (19/20)² +
  // (9/10)² is about 1.71, above 1, so the point is outside although it lies in the window's
  // rectangle, and the hit goes to the parent.
  EXPECT_EQ(plat::WindowFromPoint(OnScreen(101, 101)), m_pParent->GetSafeHwnd());
  EXPECT_EQ(Pixel(101, 101), Backdrop(101, 101));  // the canvas shows outside the ellipse
  EXPECT_EQ(Pixel(120, 110), RGB(40, 40, 40));
}

INSTANTIATE_TEST_SUITE_P(Displays, ShapedButton, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
