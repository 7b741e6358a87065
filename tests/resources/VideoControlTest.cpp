/*
 * Tests the video control bar with plain art made by the fixture, so that sizes are known exactly.
 * One test checks which buttons the small bar creates, where they sit and which are visible. The
 * other sends mouse input to the full bar and checks that the parent receives the button's own
 * command and parameter.
 */
#include "resources/TVideoControl.h"

#include "framework/AnimationArt.h"
#include "framework/ScreenFixture.h"
#include "platform/window/InputApi.h"

namespace {

class VideoControl : public screentest::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    for (const char* name : {"PLAY", "PAUSE", "STOP", "FORWARD", "REWIND"}) {
      art::Animation a{40, 28, {}, 0, 0};
      // Four frames of one size with the values 50 to 53, so each frame differs from the next.
      for (int i = 0; i < 4; ++i) a.frames.push_back(art::Solid(40, 28, static_cast<std::uint8_t>(50 + i)));
      m_art.Add(std::string("ANI_BUTTONS_VIDEOCONTROL_") + name, a);
    }
  }
  std::unique_ptr<TVideoControl> Make() {
    auto c = std::make_unique<TVideoControl>();
    c->SetResourceManager(&m_art.Manager());
    // The bar's corner is at 20,20 in the parent, which is why the tests add 20 to their offsets.
    RECT rc{20, 20, 200, 56};
    EXPECT_TRUE(c->Create(WS_CHILD | WS_VISIBLE, rc, m_pParent, 10000, L"ANI_BUTTONS_VIDEOCONTROL_VIDEOBCKFULL"));
    return c;
  }

  art::ArtLibrary m_art;
};

TEST_P(VideoControl, TheSmallBarHasThreeButtonsWithPauseHidden) {
  auto c = Make();
  ASSERT_TRUE(c->CreateButtonsSmall(L"ANI_BUTTONS_VIDEOCONTROL_PLAY", L"ANI_BUTTONS_VIDEOCONTROL_PAUSE",
                                    L"ANI_BUTTONS_VIDEOCONTROL_STOP"));
  EXPECT_EQ(c->GetRewind(), nullptr);
  EXPECT_EQ(c->GetForward(), nullptr);
  ASSERT_NE(c->GetPlay(), nullptr);
  EXPECT_TRUE(c->GetPlay()->IsWindowVisible());
  EXPECT_FALSE(c->GetPause()->IsWindowVisible());
  const RECT play = InCanvas(*c->GetPlay());
  const RECT pause = InCanvas(*c->GetPause());
  // Play and pause share one corner, since the hidden button takes the visible one's place.
  EXPECT_EQ(play.left, pause.left);
  EXPECT_EQ(play.top, pause.top);
  // The first place starts 3 pixels inside the bar, so play spans 23 to 63.
  EXPECT_EQ(play.left, 20 + 3);
  EXPECT_EQ(play.right - play.left, 40);  // the art's size at the place's corner
}

TEST_P(VideoControl, AButtonsClickReachesTheScreenUnchanged) {
  auto c = Make();
  ASSERT_TRUE(c->CreateButtons(L"ANI_BUTTONS_VIDEOCONTROL_PLAY", L"ANI_BUTTONS_VIDEOCONTROL_PAUSE",
                               L"ANI_BUTTONS_VIDEOCONTROL_STOP", L"ANI_BUTTONS_VIDEOCONTROL_FORWARD",
                               L"ANI_BUTTONS_VIDEOCONTROL_REWIND"));
  ASSERT_NE(c->GetForward(), nullptr);
  c->GetStop()->SetNotifyMode(0);
  // Command 31 and parameter 7 are arbitrary marks that must come back as wParam and lParam.
  c->GetStop()->SetCommand(31);
  c->GetStop()->SetParam(7);
  // Handles everything the creation posted, so the input below meets a settled window.
  plat::RunUntilIdle();
  // The point 80,35 lies to the right of the first button, on the stop button whose command is
  // expected.
  InjectMove(20 + 60, 20 + 15);
  InjectButton(20 + 60, 20 + 15, true);
  InjectButton(20 + 60, 20 + 15, false);
  plat::RunUntilIdle();
  // With exactly one click message required here, the loop below cannot pass by finding none.
  ASSERT_EQ(m_pParent->Count(WM_TOY_CLICKED), 1);
  for (const screentest::Received& r : m_pParent->m_received) {
    if (r.msg != WM_TOY_CLICKED) continue;
    EXPECT_EQ(r.wParam, 31u);
    EXPECT_EQ(r.lParam, 7);
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, VideoControl, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
