// A fixture for control tests on the program's own display path: a TFrameWindow that is the
// application's main window, showing a current canvas on the sample course's gradient backdrop,
// with the course's interface library (built once per process by trlbuild) and a text manager
// whose filter comes from the course's palette picture. The parameter chooses the display: false
// is the default 32-bit display (24-bit surfaces), true the 256-colour palette display.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AnimationFixture.h"
#include "CanvasFixtures.h"
#include "framework/drawing/TBackDrop.h"
#include "framework/drawing/TBlitter.h"
#include "framework/drawing/TResourceBackDrop.h"
#include "framework/text/TTextManager.h"
#include "platform/draw/Picture.h"
#include "platform/window/Desktop.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"

namespace screentest {

// The sample course's interface library as a compound file, made on first use and removed at exit.
inline const std::wstring& InterfaceLibrary() {
  static const struct Built {
    Built() {
      path = std::filesystem::temp_directory_path() / ("orv-screen-interface-" + std::to_string(::getpid()) + ".trl");
      const std::string cmd = "'" + std::string(ORV_BINARY_DIR) + "/tools/trlbuild' --compound '" + path.string() +
                              "' '" + ORV_SOURCE_DIR + "/course/libraries/interface' > /dev/null";
      ok = std::system(cmd.c_str()) == 0;
      win = plat::ToWindowsPath(path.string());
    }
    ~Built() { std::filesystem::remove(path); }
    std::filesystem::path path;
    std::wstring win;
    bool ok = false;
  } built;
  return built.win;
}

class ScreenFixture : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    using canvastest::ScreenA;
    plat::ResetWindowSystem();
    ctl::FakeTimers::All().clear();
    SetTimerService(TimerService{&ctl::FakeTimers::Set, &ctl::FakeTimers::Kill});
    // As the program's start-up does on a palette display: surfaces carry the identity table as
    // their colours, so without it every pixel would name the palette's first entry.
    TBackDrop::SetPaletteMode(GetParam());
    if (GetParam()) BuildIdentityTable();
    m_pApp = std::make_unique<canvastest::ScreenApp>();
    m_pText = std::make_unique<TTextManager>();
    ASSERT_FALSE(InterfaceLibrary().empty());
    m_pApp->OpenLibrary(InterfaceLibrary());
    m_pFilter = std::make_unique<TResourceBackDrop>(L"BCK_MEDIA", Animation);
    ASSERT_TRUE(m_pFilter->HasPixels());
    m_pText->InitializeFilter(m_pFilter->GetFrames());
    m_pFrame = std::make_unique<canvastest::LoggingFrame>();
    ASSERT_TRUE(m_pFrame->Create(0));
    m_pApp->m_pMainWnd = m_pFrame.get();
    m_pFrame->RegisterCanvas(CanvasClass(), 1, 0, L"BCK_CANVAS");
    m_pCanvas = m_pFrame->SwitchToCanvas(1, 0)->m_pCanvas.get();
    ASSERT_NE(m_pCanvas, nullptr);
    ASSERT_EQ(m_pFrame->GetCurrentCanvas(), m_pCanvas);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->UpdateWindow();
    plat::RunUntilIdle();
  }
  void TearDown() override {
    if (m_pFrame) m_pFrame->DestroyWindow();
    m_pFrame.reset();
    m_pFilter.reset();
    m_pText.reset();
    m_pApp.reset();
    TCanvas::DeleteBackBuffers();
    TBackDrop::SetPaletteMode(false);
    plat::ResetWindowSystem();
    SetTimerService(TimerService{});
  }

  // The class of the screen the frame shows.
  virtual const plat::CRuntimeClass* CanvasClass() const {
    using canvastest::ScreenA;
    return RUNTIME_CLASS(ScreenA);
  }

  TBackDrop* CanvasSurface() const { return m_pCanvas->GetSurface(); }
  // A point of the canvas client area on the screen.
  POINT OnScreen(int x, int y) const {
    POINT pt{x, y};
    m_pCanvas->ClientToScreen(&pt);
    return pt;
  }
  // Injected pointer input at a canvas point, with what follows handled.
  void MoveTo(int x, int y) const {
    const POINT pt = OnScreen(x, y);
    plat::InjectMouseMove(pt.x, pt.y);
    Settle();
  }
  void Button(int x, int y, bool down) const {
    const POINT pt = OnScreen(x, y);
    plat::InjectMouseButton(pt.x, pt.y, 0, down);
    Settle();
  }
  static void Settle() {
    plat::RunUntilIdle();
    ctl::FakeTimers::Advance(2);
    plat::RunUntilIdle();
  }
  // The canvas area as it shows on the screen.
  std::unique_ptr<plat::Surface> Grab(const RECT& rc) const {
    const POINT at = OnScreen(rc.left, rc.top);
    const plat::Surface& screen = plat::Desktop::Get().Screen();
    auto out = std::make_unique<plat::Surface>(rc.right - rc.left, rc.bottom - rc.top, 32, true);
    for (int y = 0; y < out->Height(); ++y)
      for (int x = 0; x < out->Width(); ++x) out->SetValue(x, y, screen.Value(at.x + x, at.y + y));
    return out;
  }
  static ::testing::AssertionResult MatchesGolden(const plat::Surface& surface, const std::string& name) {
    const std::string path = std::string(ORV_TEST_DATA_DIR) + "/screens/" + name + ".png";
    const char* update = std::getenv("ORV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
      return plat::SavePng(path, surface) ? ::testing::AssertionSuccess()
                                          : ::testing::AssertionFailure() << "could not write " << path;
    }
    auto golden = plat::LoadPictureFile(path);
    if (!golden) return ::testing::AssertionFailure() << "missing golden " << path;
    if (golden->width != surface.Width() || golden->height != surface.Height())
      return ::testing::AssertionFailure() << "size differs from " << path;
    plat::Surface view(golden->width, golden->height, golden->bitsPerPixel, false, golden->bits.data(), golden->Stride());
    int differing = 0;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) differing += view.ColorAt(x, y) != surface.ColorAt(x, y) ? 1 : 0;
    if (!differing) return ::testing::AssertionSuccess();
    plat::SavePng(std::string(ORV_BINARY_DIR) + "/" + name + ".actual.png", surface);
    return ::testing::AssertionFailure() << differing << " pixels differ from " << path;
  }

  std::unique_ptr<canvastest::ScreenApp> m_pApp;
  std::unique_ptr<TTextManager> m_pText;  // the current text manager while it lives
  std::unique_ptr<TResourceBackDrop> m_pFilter;
  std::unique_ptr<canvastest::LoggingFrame> m_pFrame;
  TCanvas* m_pCanvas = nullptr;
};

using Received = canvastest::Received;

// The control tests' fixture: the screen above, whose canvas is the controls' parent and keeps
// what they send and post to it. `m_pParent` stands where a test's parent window goes; Pixel
// reads the screen at a point of the canvas.
class ControlFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    if (::testing::Test::HasFatalFailure()) return;
    m_pParent = dynamic_cast<canvastest::ControlCanvas*>(m_pCanvas);
    ASSERT_NE(m_pParent, nullptr);
    Settle();
    m_pParent->m_received.clear();  // what the screen's own start sent
  }
  const plat::CRuntimeClass* CanvasClass() const override {
    using canvastest::ControlCanvas;
    return RUNTIME_CLASS(ControlCanvas);
  }

  bool PaletteDisplay() const { return GetParam(); }
  // Injected pointer input at a canvas point, nothing handled yet.
  void InjectMove(int x, int y) const {
    const POINT pt = OnScreen(x, y);
    plat::InjectMouseMove(pt.x, pt.y);
  }
  void InjectButton(int x, int y, bool down) const {
    const POINT pt = OnScreen(x, y);
    plat::InjectMouseButton(pt.x, pt.y, 0, down);
  }
  void InjectClick(int x, int y) const {
    const POINT pt = OnScreen(x, y);
    plat::InjectClick(pt.x, pt.y);
  }
  // A window's rectangle in the canvas.
  RECT InCanvas(const plat::CWnd& wnd) const {
    RECT rc;
    wnd.GetWindowRect(&rc);
    m_pCanvas->ScreenToClient(&rc);
    return rc;
  }
  COLORREF Pixel(int x, int y) const {
    const POINT pt = OnScreen(x, y);
    return plat::Desktop::Get().Screen().ColorAt(pt.x, pt.y);
  }
  // The canvas picture at a point of its client area, as the screen shows it.
  COLORREF Backdrop(int x, int y) const {
    TBackDrop* surface = CanvasSurface();
    return surface ? SurfaceColour(*surface, x, y, m_pCanvas->GetPalette()) : CLR_INVALID;
  }
  // The colour of a surface pixel given top down: an 8-bit surface through its colour table, or
  // through the palette it is drawn with when it has none of its own.
  static COLORREF SurfaceColour(TBackDrop& surface, int x, int y, plat::CPalette* palette = nullptr) {
    const int row = surface.m_iHeight - 1 - y;
    const BYTE* bits = surface.GetBits() + static_cast<std::ptrdiff_t>(row) * surface.m_iRowBytes;
    if (surface.m_iDepth == 8) {
      plat::PALETTEENTRY e{};
      if (const plat::PALETTEENTRY* table = surface.GetColorTable()) {
        e = table[bits[x]];
      } else if (!palette || plat::GetPaletteEntries(*palette, bits[x], 1, &e) != 1) {
        return CLR_INVALID;
      }
      return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    const BYTE* p = bits + 3 * x;
    return RGB(p[2], p[1], p[0]);
  }

  canvastest::ControlCanvas* m_pParent = nullptr;
};

inline std::string DisplayName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Palette8" : "Display32";
}

}  // namespace screentest
