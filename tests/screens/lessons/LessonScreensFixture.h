// The lesson screens' tests: the program fixture with two extra screens of the bases registered
// on the real frame (a plain screen, built again at each activation, and a lesson screen), the
// navigation requests the frame has waiting, a canvas resized to a client size, and the sample
// course's art read by a BMP reader of the tests' own.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "screens/AppScreenFixture.h"
#include "screens/lessons/CanvasBase.h"
#include "screens/lessons/CanvasLessonBase.h"

namespace lessontest {

inline constexpr UINT kPlainScreen = 777;
inline constexpr UINT kLessonScreen = 778;

// A screen with the base's furniture only; what the tests vary is public.
class PlainScreen : public CCanvasBase {
  DECLARE_DYNCREATE(PlainScreen)

 public:
  BOOL GetSidePanelRect(RECT& rc) override { return s_bSidePanel ? CCanvasBase::GetSidePanelRect(rc) : FALSE; }
  std::wstring GetSubtitleText() override { return s_bSubtitle ? L"A subtitle" : std::wstring(); }
  BOOL GetSubtitleRect(RECT& rc) override { return s_bSubtitle && CCanvasBase::GetSubtitleRect(rc); }
  std::wstring GetInstructionText() override { return L"Do this."; }
  BOOL GetInfoPaneRect(RECT& rc) override {
    if (!s_bTinyInfoPane) return CCanvasBase::GetInfoPaneRect(rc);
    rc = RECT{50, 300, 60, 308};
    return TRUE;
  }
  void ConstructObjects() override {
    CCanvasBase::ConstructObjects();
    RECT rc = s_rcRing;
    AddPaneBorder(PaneBorder{s_rcRing, 2, s_crRing}, CreateItem(0, 3, rc));
  }
  static inline BOOL s_bSidePanel = TRUE;
  static inline BOOL s_bSubtitle = TRUE;
  static inline BOOL s_bTinyInfoPane = FALSE;
  static inline RECT s_rcRing{100, 300, 200, 400};
  static inline COLORREF s_crRing = 0x00123456;
};

// A lesson screen that keeps every default of the lesson base.
class LessonScreen : public CCanvasLessonBase {
  DECLARE_DYNCREATE(LessonScreen)
};

class LessonScreensFixture : public screens::AppScreenFixture {
 protected:
  void SetUp() override {
    AppScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Frame()->RegisterCanvas(RUNTIME_CLASS(PlainScreen), kPlainScreen,
                                             TCanvas::kFlagDefault | TCanvas::kFlagDestructOnLeave, L"BCK_CANVAS"));
    ASSERT_TRUE(
        Frame()->RegisterCanvas(RUNTIME_CLASS(LessonScreen), kLessonScreen, TCanvas::kFlagDefault, L"BCK_CANVAS"));
  }
  void TearDown() override {
    PlainScreen::s_bSidePanel = TRUE;
    PlainScreen::s_bSubtitle = TRUE;
    PlainScreen::s_bTinyInfoPane = FALSE;
    AppScreenFixture::TearDown();
  }
  // The ids of the navigation requests waiting for the frame, taken out.
  std::vector<std::pair<UINT, LPARAM>> Requests() const {
    std::vector<std::pair<UINT, LPARAM>> out;
    plat::MSG msg;
    while (plat::PeekMessageW(&msg, Frame()->m_hWnd, WM_NAVIGATE, WM_NAVIGATE, PM_REMOVE))
      out.emplace_back(static_cast<UINT>(msg.wParam), msg.lParam);
    return out;
  }
  // The screen's client area made that size (its top-left kept), with the relayout done.
  static void SizeCanvas(TCanvas& canvas, int width, int height) {
    RECT rc;
    canvas.GetWindowRect(&rc);
    canvas.GetParent()->ScreenToClient(&rc);
    canvas.MoveWindow(rc.left, rc.top, width, height);
    screens::AppScreenFixture::Settle();
  }
  template <class Screen>
  Screen* Shown(UINT id) {
    Navigate(id);
    return dynamic_cast<Screen*>(Current());
  }
};

// An 8-bit BMP of the sample course's art: its pixels as 0xRRGGBB, rows top down.
struct Art {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline Art ReadArt(const std::string& relative) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/course/libraries/" + relative, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
  };
  Art art;
  if (b.size() < 54 || b[28] != 8) return art;
  const std::uint32_t offset = u32(10);
  art.width = static_cast<int>(u32(18));
  art.height = static_cast<int>(u32(22));
  const std::size_t table = 14 + u32(14);
  const std::size_t stride = (static_cast<std::size_t>(art.width) + 3) / 4 * 4;
  for (int y = 0; y < art.height; ++y) {
    const std::size_t row = offset + static_cast<std::size_t>(art.height - 1 - y) * stride;
    for (int x = 0; x < art.width; ++x) {
      const std::size_t entry = table + 4u * b[row + static_cast<std::size_t>(x)];
      art.pixels.push_back(static_cast<std::uint32_t>(b[entry + 2] << 16 | b[entry + 1] << 8 | b[entry]));
    }
  }
  return art;
}

// A desktop colour (COLORREF, 0x00BBGGRR) as 0xRRGGBB.
inline std::uint32_t Rgb(COLORREF c) {
  return static_cast<std::uint32_t>((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
}

}  // namespace lessontest
