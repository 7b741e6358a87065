/*
 * Takes a drop-down hint through fitting, sliding open and closing on mouse input. The fixture
 * supplies an owner window, turns on fitting to the text and shortens the slide, and a callback
 * counts closings in the shared Closes object. Each test sets the text before the position, since
 * the fitted rectangle is computed from both, and only then slides the hint down. After injecting
 * input, a test runs the message loop until idle before it looks at the result.
 */
#include "framework/controls/ORVPullDown.h"

#include "framework/AnimationFixture.h"
#include "framework/base/TMemberCallback.h"
#include "platform/window/InputApi.h"
#include "platform/window/WindowApi.h"

namespace {

struct Closes {
  int count = 0;
  void OnClose(ORVPullDown*) { ++count; }
};

class PullDown : public ctl::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    ASSERT_TRUE(m_owner.CreateEx(0, plat::AfxRegisterWndClass(0, nullptr, plat::GetSysColorBrush(plat::COLOR_BTNFACE)),
                                 L"owner", WS_CHILD | WS_VISIBLE, 100, 100, 60, 20, m_parent.GetSafeHwnd(), nullptr));
    m_hint.m_dSlideSeconds = 0.02;
    m_hint.m_iFitToText = 1;
    const TMemberCallback<Closes, ORVPullDown> callback(&m_closes, &Closes::OnClose);
    // The local callback ends with SetUp, so the hint receives a clone, which still counts into
    // the fixture's m_closes.
    m_hint.m_pOnClose = callback.Clone();
    plat::RunUntilIdle();
  }
  void TearDown() override {
    m_hint.DestroyWindow();
    ControlFixture::TearDown();
  }
  static RECT WindowRect(const plat::CWnd& w) {
    RECT rc;
    w.GetWindowRect(&rc);
    return rc;
  }

  plat::CWnd m_owner;
  ORVPullDown m_hint;
  Closes m_closes;
};

TEST_F(PullDown, ATextSetFirstIsFittedAndTheHintIsDrawnInItsWindow) {
  m_hint.SetText(L"Say hello");
  // Top and bottom are both 120, so whatever height the fitted rectangle has comes from the text.
  m_hint.SetPosition(100, 120, 300, 120);
  const RECT fitted = m_hint.GetRect();
  EXPECT_GT(fitted.bottom - fitted.top, 10);  // the text's height plus 10
  m_hint.SlideDown(&m_owner);
  const RECT rc = WindowRect(m_hint);
  EXPECT_EQ(rc.top, 120);
  EXPECT_EQ(rc.bottom, fitted.bottom);
  EXPECT_TRUE(m_hint.IsWindowVisible());
  EXPECT_EQ(Pixel(102, 122), RGB(0, 0, 128));
  EXPECT_EQ(Pixel(298, rc.bottom - 2), RGB(0, 0, 128));
}

TEST_F(PullDown, AnUpwardHintEndsAtItsAnchorsTop) {
  m_hint.m_iDownward = 0;
  const RECT anchor{100, 100, 160, 120};
  m_hint.SetAnchor(&anchor);
  m_hint.SetText(L"Above");
  m_hint.SetPosition(100, 60, 300, 100);
  // An upward hint keeps its bottom on the anchor's top, so fitting can move only its upper edge.
  EXPECT_EQ(m_hint.GetRect().bottom, 100);
  m_hint.SlideDown(&m_owner);
  EXPECT_EQ(WindowRect(m_hint).bottom, 100);
}

TEST_F(PullDown, StaysOverItsOwnerAndClosesOnAClickElsewhere) {
  m_hint.SetText(L"Hint");
  m_hint.SetPosition(100, 120, 300, 120);
  m_hint.SlideDown(&m_owner);
  plat::InjectMouseMove(150, 125);  // the hint
  plat::InjectMouseMove(110, 110);  // its owner
  plat::RunUntilIdle();
  // The owner covers y 100 to 119 and the hint starts at 120; crossing from one to the other must
  // not count as leaving.
  EXPECT_TRUE(m_hint.IsOpen());
  EXPECT_EQ(m_closes.count, 0);
  plat::InjectClick(350, 250);  // the parent, elsewhere
  plat::RunUntilIdle();
  EXPECT_FALSE(m_hint.IsOpen());
  EXPECT_FALSE(m_hint.IsWindowVisible());
  EXPECT_EQ(m_closes.count, 1);
  EXPECT_EQ(plat::GetCapture(), nullptr);
}

TEST_F(PullDown, ClosesWhenTheMouseIsOverNoWindow) {
  m_hint.SetText(L"Hint");
  m_hint.SetPosition(100, 120, 300, 120);
  m_hint.SlideDown(&m_owner);
  // No button is pressed: moving off every window is enough to close the hint.
  plat::InjectMouseMove(900, 700);
  plat::RunUntilIdle();
  EXPECT_FALSE(m_hint.IsOpen());
  EXPECT_EQ(m_closes.count, 1);
}

}  // namespace
