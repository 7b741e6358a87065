// Two compositions of every framework control on one parent window, compared with golden PNGs
// under tests/data/controls/ (ORV_UPDATE_GOLDEN=1 rewrites them): all controls in their normal
// states, and the same with hover and pressed states.
#include <cstring>

#include "framework/AnimationArt.h"
#include "framework/AnimationFixture.h"
#include "framework/controls/CORVListBox.h"
#include "framework/controls/ORVPullDown.h"
#include "framework/controls/TButtonFlex.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TPicture.h"
#include "framework/controls/TProgressBar.h"
#include "framework/controls/TPushButton.h"
#include "framework/text/TTextManager.h"
#include "framework/text/TTextStyle.h"
#include "platform/controls/ButtonControl.h"
#include "platform/draw/GoldenImage.h"
#include "platform/window/InputApi.h"
#include "resources/TImageButton.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// SetUp passes this map to the art library and also copies it into the shared colour table, so an
// index from 1 to 9 has the same colour in both. Indices outside the map become the grey of their
// own number in the table.
art::Colours Palette() {
  return art::Colours{{1, RGB(200, 40, 40)},  {2, RGB(40, 160, 40)},  {3, RGB(40, 40, 200)},
                      {4, RGB(230, 200, 60)}, {5, RGB(250, 250, 250)}, {6, RGB(20, 20, 20)},
                      {7, RGB(90, 140, 200)}, {8, RGB(120, 180, 230)}, {9, RGB(60, 100, 160)}};
}

// A 24 x 24 push face: dark rim, light border, coloured centre per frame.
art::Pixels PushFace(std::uint8_t centre) {
  art::Pixels p(24 * 24, 5);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      const bool rim = x == 0 || y == 0 || x == 23 || y == 23;
      const bool inner = x >= 8 && x < 16 && y >= 8 && y < 16;
      // The rim is tested first, then the 8 x 8 centre: (0, 10) gets 6, (4, 10) gets 5 and (10,
      // 10) gets the frame's own index. Only that centre tells the frames apart, so each state
      // that must look different in the picture needs its own value.
      p[static_cast<std::size_t>(y * 24 + x)] = rim ? 6 : inner ? centre : 5;
    }
  }
  p[0] = 0;  // the key pixel
  return p;
}

class ButtonGoldenComposition : public ctl::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    plat::RGBQUAD* table = TBackDrop::GetSharedColorTable();
    const art::Colours colours = Palette();
    // All 256 entries are written, before Build creates the controls. Index 4 is in the map and
    // becomes RGB(230, 200, 60), while index 40 is not and becomes RGB(40, 40, 40).
    for (int i = 0; i < 256; ++i) {
      auto it = colours.find(i);
      const COLORREF c = it == colours.end() ? RGB(i, i, i) : it->second;
      // RGBQUAD stores blue first, the reverse of COLORREF, so the channels are taken out one by
      // one.
      table[i] = plat::RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
    }
    m_art.Add("ANI_BUTTONS_PUSH", art::Animation{24, 24, {PushFace(7), PushFace(8), PushFace(9), PushFace(6)}, 0, 0});
    art::Animation shape{40, 24, {}, 0, 0};
    for (std::uint8_t c : {1, 2, 3, 4}) shape.frames.push_back(art::Solid(40, 24, c));
    m_art.Add("ANI_SHAPE", shape);
    art::Animation flex{30, 30, {PushFace(7), PushFace(9)}, 0, 0};
    // PushFace returns 24 * 24 = 576 pixels, so the size has to be 24 x 24 before Add is called;
    // 30 x 30 would call for 900.
    flex.width = 24, flex.height = 24;
    m_art.Add("ANI_BUTTONS_FLEX2", flex);
    art::Animation light{8, 8, {}, 0, 0};
    for (std::uint8_t c : {6, 2, 1, 4}) light.frames.push_back(art::Solid(8, 8, c));
    m_art.Add("ANI_COMPONENTS_LIGHT", light);
    m_art.Add("ANI_PICTURE", art::Animation{32, 16, {art::Solid(32, 16, 4)}, 0, 0});
    // These numbers are the three styles Build hands to the link. Style 73 is bold, so text drawn
    // with it differs from the other two in the picture.
    for (int n : {72, 73, 74}) {
      auto* style = new TTextStyle(12, L"Arial", n == 73 ? 700 : 400, false, false, false, false, false, 0);
      style->m_crText = 0x02FFFFFF;
      // The raw pointer is handed over here; the fixture neither keeps nor deletes it.
      m_text.AddStyle(style, n);
    }
    Build();
  }

  // Every rectangle lies inside the 400 x 300 area that Shot copies and none overlaps another, so
  // each control shows in full. Each one gets its resource or text manager before the call that
  // loads art or text by name.
  void Build() {
    m_animation = std::make_unique<CAnimation>(0, CAnimation::kDrawDib);
    m_animation->SetResourceManager(&m_art.Manager());
    m_animation->LoadAnimation(L"ANI_SHAPE", 0, 0);
    const RECT at{10, 10, 50, 34};
    m_animation->CreateInPlaceOf(&m_parent, 0, &at, 0, 0);
    // Frame 2 is the third solid colour, index 3, so the animation shows blue rather than the red
    // of its first frame.
    m_animation->SetFrame(2);

    m_shaped = std::make_unique<TPushButton>();
    m_shaped->SetResourceManager(&m_art.Manager());
    const RECT shapedAt{60, 10, 100, 34};
    m_shaped->CreateFromDialogItem(&m_parent, L"ANI_SHAPE", 501, &shapedAt);
    // The call before this one supplied the art, the id and the place; this one chooses the
    // elliptic form.
    m_shaped->Create(TButton::kEllipse, &m_parent, nullptr, 501, 0, 0);

    m_push = std::make_unique<TButtonPush>();
    m_push->SetResourceManager(&m_art.Manager());
    RECT pushAt{110, 10, 210, 40};
    m_push->CreateButton(L"", &pushAt, &m_parent, -1, -1, -1, L"DEFAULT", 0);
    m_push->ShowWindow(SW_SHOW);

    m_flex = std::make_unique<TButtonFlex>();
    m_flex->SetResourceManager(&m_art.Manager());
    m_flex->CreateButton(L"", 220, 10, 320, 40, &m_parent, -1, -1, 6, L"DEFAULT", L"DEFAULT", 0);
    m_flex->ShowWindow(SW_SHOW);

    m_picture = std::make_unique<TPicture>(0);
    m_picture->SetResourceManager(&m_art.Manager());
    m_picture->CreateFromResource(L"ANI_PICTURE", 10, 50, 74, 82, &m_parent, nullptr, 0, 0, 0);
    m_picture->ShowWindow(SW_SHOW);

    m_progress = std::make_unique<TProgressBar>();
    m_progress->Create(plat::kProgressClassName, nullptr, WS_VISIBLE, RECT{90, 50, 290, 62}, &m_parent, 99);
    // No range is set, so 40 is measured against the control's default range.
    m_progress->SetPos(40);

    m_label = std::make_unique<CORVListBox>(RGB(0, 0, 0), RGB(120, 200, 120), -1);
    m_label->Create(L"", WS_VISIBLE, RECT{10, 100, 200, 130}, &m_parent, 0xFFFF);
    m_label->SetText(L"Well done");

    m_button = std::make_unique<plat::CButton>();
    m_button->Create(L"OK", WS_VISIBLE | plat::BS_PUSHBUTTON, RECT{220, 100, 300, 124}, &m_parent, 7);

    m_link = std::make_unique<TImageButton>(0);
    m_link->SetTextManager(&m_text);
    m_link->Create(L"Hide", 10, 150, 110, 170, &m_parent, 72, 73, 74);
    m_link->ShowWindow(SW_SHOW);

    m_hint = std::make_unique<ORVPullDown>();
    // With no slide time the hint opens without animation, so the picture does not depend on
    // timing. It has to be set before SlideDown.
    m_hint->m_dSlideSeconds = 0;
    m_hint->SetText(L"A hint");
    m_hint->SetPosition(220, 150, 380, 190);
    // The other controls handle their pending messages before the hint opens, and the second run
    // below lets the hint finish.
    plat::RunUntilIdle();
    m_hint->SlideDown(&m_parent);
    plat::RunUntilIdle();
  }

  // Controls go in the reverse order of their creation, while the parent window, the art and the
  // text styles still exist. Left to the fixture's destructor, they would outlive the base
  // TearDown.
  void TearDown() override {
    m_hint.reset();
    m_link.reset();
    m_button.reset();
    m_label.reset();
    m_progress.reset();
    m_picture.reset();
    m_flex.reset();
    m_push.reset();
    m_shaped.reset();
    m_animation.reset();
    ControlFixture::TearDown();
  }

  // The parent's part of the desktop.
  static plat::Surface Shot() {
    plat::Surface& screen = plat::Desktop::Get().Screen();
    plat::Surface shot(kWidth, kHeight, 32, true);
    // Copying starts at the desktop's top-left pixel, so the parent must sit there, and the screen
    // must have 4 bytes per pixel: 400 * 4 = 1600 bytes a row. Going row by row keeps the copy
    // independent of how either surface spaces its rows.
    for (int y = 0; y < kHeight; ++y) std::memcpy(shot.Row(y), screen.Row(y), static_cast<std::size_t>(kWidth) * 4);
    return shot;
  }

  // The art and the text styles are declared before the controls, so they are destroyed after them
  // even if TearDown did not reset the controls.
  art::ArtLibrary m_art{Palette()};
  TTextManager m_text;
  std::unique_ptr<CAnimation> m_animation;
  std::unique_ptr<TPushButton> m_shaped;
  std::unique_ptr<TButtonPush> m_push;
  std::unique_ptr<TButtonFlex> m_flex;
  std::unique_ptr<TPicture> m_picture;
  std::unique_ptr<TProgressBar> m_progress;
  std::unique_ptr<CORVListBox> m_label;
  std::unique_ptr<plat::CButton> m_button;
  std::unique_ptr<TImageButton> m_link;
  std::unique_ptr<ORVPullDown> m_hint;
};

TEST_F(ButtonGoldenComposition, EveryControlInItsNormalState) {
  // Build has already run the message loop until idle, so the shot can be taken without input or
  // more pumping.
  EXPECT_TRUE(plat::test::MatchesGolden(Shot(), "../controls/controls-normal"));
}

TEST_F(ButtonGoldenComposition, HoverAndPressedStates) {
  m_hint->Close();
  // Only one control can be under the pointer, so the others are put into their states by direct
  // calls and the real mouse is left for the push button.
  m_shaped->SetFrame(2);
  m_flex->ShowState(1, FALSE);
  m_link->ShowState(1, FALSE);
  m_button->SetState(TRUE);
  // The point (150, 25) lies inside the push button's rectangle, 110 to 210 by 10 to 40.
  plat::InjectMouseMove(150, 25);
  plat::InjectMouseButton(150, 25, 0, true);
  plat::RunUntilIdle();
  // Checking the state first tells a failed press apart from a drawing difference in the golden
  // picture.
  EXPECT_EQ(m_push->GetState(), TButtonPush::kStatePressed);
  EXPECT_TRUE(plat::test::MatchesGolden(Shot(), "../controls/controls-hover-pressed"));
  // The press is ended while the button still exists, before TearDown destroys it.
  plat::InjectMouseButton(150, 25, 0, false);
  plat::RunUntilIdle();
}

}  // namespace
