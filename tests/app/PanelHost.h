// A host window for the shell's panels and lists on the screen fixture: a child of the current
// canvas that records the messages the panels send and post to their parent.
#pragma once

#include <vector>

#include "app/TextStyles.h"
#include "framework/ScreenFixture.h"
#include "framework/windows/TPanel.h"

namespace paneltest {

struct Arrived {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class RecordingHost : public TPanel {
 public:
  std::vector<Arrived> arrived;
  std::vector<Arrived> Of(UINT msg) const {
    std::vector<Arrived> out;
    for (const Arrived& a : arrived)
      if (a.msg == msg) out.push_back(a);
    return out;
  }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg >= WM_APP) {
      arrived.push_back(Arrived{msg, wParam, lParam});
      return 0;
    }
    return TPanel::WindowProc(msg, wParam, lParam);
  }
};

// The screen fixture with the program's text styles and a 600 x 400 host at (10, 10) of the canvas.
class PanelFixture : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    screentest::ScreenFixture::SetUp();
    AddApplicationTextStyles(*m_pText);
    ASSERT_TRUE(m_host.Create(0, WS_CHILD | WS_VISIBLE, RECT{10, 10, 610, 410}, m_pCanvas, 0));
  }
  void TearDown() override {
    m_host.DestroyWindow();
    screentest::ScreenFixture::TearDown();
  }
  // A child's rectangle in its parent's client coordinates.
  static RECT InParent(const plat::CWnd& child) {
    RECT rc;
    child.GetWindowRect(&rc);
    child.GetParent()->ScreenToClient(&rc);
    return rc;
  }
  // A child's rectangle in canvas coordinates, for injected input.
  RECT OnCanvas(const plat::CWnd& child) const {
    RECT rc;
    child.GetWindowRect(&rc);
    m_pCanvas->ScreenToClient(&rc);
    return rc;
  }
  RecordingHost m_host;
};

}  // namespace paneltest
