// Shared by the control tests of this folder: a clean headless window system with a
// controllable clock, a parent window that records the WM_APP messages its controls send, and
// the comparison of a desktop area with a golden PNG under tests/data/controls2/
// (ORV_UPDATE_GOLDEN=1 writes the PNGs instead).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/text/TTextManager.h"
#include "platform/draw/Picture.h"
#include "platform/window/CWnd.h"
#include "platform/window/Desktop.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace ctltest {

struct Posted {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Keeps framework messages and WM_COMMAND in one list, so a test can check their order as well as
// their counts. Other messages return false from OnMessage and stay unhandled there.
class RecordingParent : public plat::CWnd {
 public:
  std::vector<Posted> seen;
  int Count(UINT msg) const {
    int n = 0;
    for (const Posted& p : seen) n += p.msg == msg ? 1 : 0;
    return n;
  }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (msg >= WM_APP) {
      seen.push_back(Posted{msg, wParam, lParam});
      *result = 0;
      return true;
    }
    return false;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    seen.push_back(Posted{WM_COMMAND, wParam, lParam});
    return TRUE;
  }
};

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    // The clock reads m_now at each call, so message time moves only when the test changes that
    // field.
    plat::SetMessageClock([this] { return m_now; });
    m_pManager = std::make_unique<TTextManager>();
    const wchar_t* cls = plat::AfxRegisterWndClass(0);
    ASSERT_TRUE(m_Parent.CreateEx(0, cls, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  void TearDown() override {
    m_Parent.DestroyWindow();
    plat::ResetWindowSystem();
  }
  // Jumps the clock in one step and then pumps: from 1000, Wait(500) handles messages at 1500 and
  // at no time in between. Use several short waits where intermediate ticks matter.
  void Wait(DWORD ms) {
    m_now += ms;
    plat::RunUntilIdle();
  }
  static void Pump() { plat::RunUntilIdle(); }

  // The desktop area as a surface of its own.
  static std::unique_ptr<plat::Surface> Grab(const RECT& rc) {
    // Right and bottom are exclusive: an area of {10,20,30,25} gives a 20 by 5 surface whose (0,0)
    // is screen pixel (10,20). Later painting does not change the result.
    const plat::Surface& screen = plat::Desktop::Get().Screen();
    auto out = std::make_unique<plat::Surface>(rc.right - rc.left, rc.bottom - rc.top, 32, true);
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) out->SetValue(x - rc.left, y - rc.top, screen.Value(x, y));
    return out;
  }
  // In update mode the picture is written and nothing is compared, so success then only means the
  // file could be saved. Otherwise a missing file or another size fails before any pixel is read,
  // and a single differing pixel is enough to fail.
  static ::testing::AssertionResult MatchesGolden(const plat::Surface& surface, const std::string& name) {
    const std::string path = std::string(ORV_TEST_DATA_DIR) + "/controls2/" + name + ".png";
    const char* update = std::getenv("ORV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
      return plat::SavePng(path, surface) ? ::testing::AssertionSuccess()
                                          : ::testing::AssertionFailure() << "could not write " << path;
    }
    auto golden = plat::LoadPictureFile(path);
    if (!golden) return ::testing::AssertionFailure() << "missing golden " << path << " (ORV_UPDATE_GOLDEN=1 makes it)";
    if (golden->width != surface.Width() || golden->height != surface.Height())
      return ::testing::AssertionFailure() << "size differs from " << path;
    // Wrapping the golden picture at its own depth and stride lets both sides be compared through
    // ColorAt, as colours instead of raw pixel values.
    plat::Surface view(golden->width, golden->height, golden->bitsPerPixel, false, golden->bits.data(), golden->Stride());
    int differing = 0;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) differing += view.ColorAt(x, y) != surface.ColorAt(x, y) ? 1 : 0;
    if (!differing) return ::testing::AssertionSuccess();
    // The mismatching picture goes to the build folder, leaving the golden file untouched.
    plat::SavePng(std::string(ORV_BINARY_DIR) + "/" + name + ".actual.png", surface);
    return ::testing::AssertionFailure() << differing << " pixels differ from " << path;
  }

  // Test time in milliseconds, starting at 1000 for each test because gtest builds a new fixture
  // object every time.
  DWORD m_now = 1000;
  std::unique_ptr<TTextManager> m_pManager;
  RecordingParent m_Parent;
};

}  // namespace ctltest
