/*
 * Tests buttons whose place and shape can come from a string, first the parsing alone, then live
 * buttons on the headless desktop. The fixture writes an animation of four frames, each a single
 * grey, so one screen pixel tells which state is drawn. A test registers a string under the
 * control's ID or passes a rectangle, creates the button, injects mouse input and pumps messages
 * until idle, then reads the frame, the pixels and the messages the parent recorded.
 */
#include "framework/AnimationArt.h"
#include "framework/AnimationFixture.h"
#include "framework/ButtonShapeString.h"
#include "framework/TPushButton.h"
#include "platform/core/StringTable.h"
#include "platform/window/InputApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr wchar_t kPolygonString[] =
    L"263,354,000,000;295,476,000,000;Polygon:004,004,029,025;051,025;051,035,029,035;029,025;051,025;051,035,029,035;";

// The rectangle comes from the second group of four (295,476), not the first. The outline has four
// corners, and the parser repeats the first one at the end, which makes five points.
TEST(ButtonShapeString, PolygonsAreClosedAndShortTextsGiveWhatTheyHold) {
  const ButtonShape shape = ParseButtonShape(kPolygonString);
  EXPECT_EQ(shape.rect.left, 295);
  EXPECT_EQ(shape.rect.top, 476);
  ASSERT_EQ(shape.points.size(), 5u);
  EXPECT_EQ(shape.points[0].x, 29);
  EXPECT_EQ(shape.points[0].y, 25);
  EXPECT_EQ(shape.points[2].x, 51);
  EXPECT_EQ(shape.points[2].y, 35);
  EXPECT_EQ(shape.points[4].x, shape.points[0].x);
  EXPECT_EQ(shape.points[4].y, shape.points[0].y);

  // The first 95 characters end just after the last 051,025, before its semicolon. A number group
  // that closes the text without a separator must therefore still count as a point.
  const ButtonShape cut = ParseButtonShape(std::wstring(kPolygonString).substr(0, 95));
  EXPECT_EQ(cut.points.size(), 3u);  // two whole points of the second outline, closed
  EXPECT_TRUE(ParseButtonShape(L"1,2").points.empty());
  // The ellipse is read from the second group after the keyword, so right and bottom are 30 and 20
  // rather than 0.
  const ButtonShape ellipse =
      ParseButtonShape(L"000,000,000,000;010,020,050,040;Elliptic:000,000,000,000;002,003,030,020;");
  EXPECT_TRUE(ellipse.hasEllipse);
  EXPECT_EQ(ellipse.ellipse.right, 30);
  EXPECT_EQ(ellipse.ellipse.bottom, 20);
}

class ShapedButton : public ctl::ControlFixture {
 protected:
  // Frame i is filled with index 40 + i, which the default palette shows as grey 40 to 43. The
  // animation has to be added before the first Manager() call, because that call writes the name
  // index once.
  void SetUp() override {
    ControlFixture::SetUp();
    art::Animation states{40, 20, {}, 0, 0};
    for (int i = 0; i < 4; ++i) states.frames.push_back(art::Solid(40, 20, static_cast<std::uint8_t>(40 + i)));
    m_art.Add("ANI_STATES", states);
  }
  void TearDown() override {
    plat::UnregisterString(kId);
    ControlFixture::TearDown();
  }
  // Creates the button in two steps and pumps, so it is painted before the test looks at it. A
  // null rc leaves the placement to the string registered under kId.
  std::unique_ptr<TPushButton> Make(const RECT* rc) {
    auto b = std::make_unique<TPushButton>();
    b->SetResourceManager(&m_art.Manager());
    EXPECT_EQ(b->CreateFromDialogItem(&m_parent, L"ANI_STATES", kId, rc), 1);
    EXPECT_TRUE(b->Create(TButton::kRectangle, &m_parent, nullptr, 0, 0, 0));
    plat::RunUntilIdle();
    return b;
  }
  // Keeps only presses and clicks, in order of arrival, since the parent records other WM_APP
  // messages too.
  std::vector<UINT> Sent() const {
    std::vector<UINT> out;
    for (const ctl::Received& r : m_parent.m_received) {
      if (r.msg == WM_BUTTON_PRESSED || r.msg == WM_BUTTON_CLICKED) out.push_back(r.msg);
    }
    return out;
  }
  static RECT WindowRect(const plat::CWnd& w) {
    RECT rc;
    w.GetWindowRect(&rc);
    return rc;
  }

  static constexpr int kId = 4321;
  art::ArtLibrary m_art;
};

TEST_F(ShapedButton, AStringWithoutSizeTakesTheFrameSizeAtItsCorner) {
  plat::RegisterString(kId, L"000,000,000,000;030,050,000,000;");
  auto b = Make(nullptr);
  const RECT rc = WindowRect(*b);
  EXPECT_EQ(rc.left, 30);
  EXPECT_EQ(rc.top, 50);
  EXPECT_EQ(rc.right - rc.left, 40);
  EXPECT_EQ(rc.bottom - rc.top, 20);
  EXPECT_EQ(b->GetDlgCtrlID(), kId);
}

TEST_F(ShapedButton, APolygonStringGivesTheClosedOutline) {
  plat::RegisterString(kId, kPolygonString);
  TButton b;
  b.SetResourceManager(&m_art.Manager());
  b.CreateFromDialogItem(&m_parent, L"ANI_STATES", kId, nullptr);
  EXPECT_EQ(b.GetOutline().size(), 5u);
}

// The release at (200,200) lies outside the button, so no click may follow the press. The frame
// must fall back to 0 as soon as the pointer leaves, while the mouse button is still down.
TEST_F(ShapedButton, PressDragOffAndReleaseOnlyPresses) {
  const RECT at{20, 20, 60, 40};
  auto b = Make(&at);
  plat::InjectMouseMove(30, 30);
  plat::InjectMouseButton(30, 30, 0, true);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 1);
  plat::InjectMouseMove(200, 200);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 0);
  plat::InjectMouseButton(200, 200, 0, false);
  plat::RunUntilIdle();
  EXPECT_EQ(Sent(), (std::vector<UINT>{WM_BUTTON_PRESSED}));
  EXPECT_EQ(plat::GetCapture(), nullptr);
  // The message carries the control ID in wParam and the button object's address in lParam.
  EXPECT_EQ(m_parent.m_received[0].wParam, static_cast<WPARAM>(kId));
  EXPECT_EQ(m_parent.m_received[0].lParam, reinterpret_cast<LPARAM>(b.get()));
}

TEST_F(ShapedButton, PressAndReleaseInsideClicksAndShowsPressedThenHover) {
  const RECT at{20, 20, 60, 40};
  auto b = Make(&at);
  plat::InjectMouseMove(30, 30);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 2);  // hover
  EXPECT_EQ(Pixel(30, 30), RGB(42, 42, 42));
  plat::InjectMouseButton(30, 30, 0, true);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 1);
  EXPECT_EQ(Pixel(30, 30), RGB(41, 41, 41));
  plat::InjectMouseButton(30, 30, 0, false);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 2);
  EXPECT_EQ(Sent(), (std::vector<UINT>{WM_BUTTON_PRESSED, WM_BUTTON_CLICKED}));
  plat::InjectMouseMove(300, 250);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 0);
  EXPECT_EQ(plat::GetCapture(), nullptr);
}

TEST_F(ShapedButton, DisabledShowsFrameThreeAndIgnoresTheMouse) {
  const RECT at{20, 20, 60, 40};
  auto b = Make(&at);
  b->Enable(0);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetCurrentFrame(), 3);
  plat::InjectClick(30, 30);
  plat::RunUntilIdle();
  EXPECT_TRUE(Sent().empty());
  b->Enable(1);
  EXPECT_EQ(b->GetCurrentFrame(), 0);
}

// The ellipse has its centre at (120,110) and radii 20 and 10. At (101,101) the sum is (19/20)² +
// (9/10)², about 1.71, which is over 1, so that corner belongs to the parent and shows its face
// colour.
TEST_F(ShapedButton, EllipticWindowsAreHitOnlyInsideTheEllipse) {
  const RECT at{100, 100, 140, 120};
  TButton b;
  b.SetResourceManager(&m_art.Manager());
  b.CreateFromDialogItem(&m_parent, L"ANI_STATES", kId, &at);
  ASSERT_TRUE(b.Create(TButton::kEllipse, &m_parent, nullptr, 0, 0, 0));
  plat::RunUntilIdle();
  EXPECT_EQ(plat::WindowFromPoint(POINT{120, 110}), b.GetSafeHwnd());
  EXPECT_EQ(plat::WindowFromPoint(POINT{101, 101}), m_parent.GetSafeHwnd());
  EXPECT_EQ(Pixel(101, 101), plat::GetSysColor(plat::COLOR_BTNFACE));
  EXPECT_EQ(Pixel(120, 110), RGB(40, 40, 40));
}

}  // namespace
