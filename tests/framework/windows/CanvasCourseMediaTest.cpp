// The sample course's screen media: the interface library built by trlbuild holds the screens'
// backdrop, the palette picture, a screen's layout and intro sound, and a screen shows them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/CanvasFixtures.h"
#include "framework/drawing/TResourceBackDrop.h"
#include "platform/window/WindowReset.h"

namespace {

using namespace canvastest;

// Builds the library with the tool into a temporary file, opens it in an app and reads several
// kinds of resource back, then shows that a screen's palette comes from the same library. The
// window system is reset at both ends, so that neither this test nor the next starts from
// another's windows.
TEST(CanvasCourseMedia, TheInterfaceLibraryHoldsTheScreensMedia) {
  plat::ResetWindowSystem();
  const std::string tool = std::string(ORV_BINARY_DIR) + "/tools/trlbuild";
  ASSERT_TRUE(std::filesystem::exists(tool)) << "build the trlbuild target first";
  // The process id in the name keeps test processes running side by side from writing the same
  // file.
  const auto out = std::filesystem::temp_directory_path() / ("orv-course-media-" + std::to_string(::getpid()) + ".trl");
  const std::string cmd = "'" + tool + "' --compound '" + out.string() + "' '" + ORV_SOURCE_DIR +
                          "/course/libraries/interface'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  {
    // The app, the frame and the backdrops end with this block, before the back buffers are
    // deleted and the library file is removed.
    ScreenApp app;
    app.OpenLibrary(plat::ToWindowsPath(out.string()));
    TResourceBackDrop backdrop(L"BCK_CANVAS");
    EXPECT_TRUE(backdrop.HasPixels());
    EXPECT_EQ(backdrop.m_iHeight, 64);
    TResourceBackDrop palette(L"BCK_MEDIA", Animation);
    ASSERT_TRUE(palette.HasPixels());
    EXPECT_NE(palette.GetFrames()->GetColors(), nullptr);
    TResource* layout = app.Manager().GetResource(CtrlInfo, L"CTL_CSampleCanvas", FALSE, 3);
    // Confirms the type before the static_cast below relies on it.
    ASSERT_NE(dynamic_cast<TResourceCtrlInfo*>(layout), nullptr);
    EXPECT_NE(static_cast<TResourceCtrlInfo*>(layout)->FindCtrlInfo(L"Title"), nullptr);
    // Each GetResource here is paired with a release once the checks are done.
    app.Manager().ReleaseResource(layout);
    TResource* intro = app.Manager().GetResource(Sound, L"SND_INTRO_SAMPLE", FALSE, 3);
    ASSERT_NE(dynamic_cast<TResourceSound*>(intro), nullptr);
    EXPECT_GT(static_cast<TResourceSound*>(intro)->m_dwPCMLength, 0u);
    app.Manager().ReleaseResource(intro);

    // A screen registered with the course's backdrop takes its palette from BCK_MEDIA.
    LoggingFrame frame;
    ASSERT_TRUE(frame.Create(0));
    // SwitchToCanvas asks for the screen by the numbers 1 and 0 given here, so registering comes
    // first.
    frame.RegisterCanvas(RUNTIME_CLASS(ScreenA), 1, 0, L"BCK_CANVAS");
    TCanvas* canvas = frame.SwitchToCanvas(1, 0)->m_pCanvas.get();
    ASSERT_NE(canvas->GetBackDrop(), nullptr);
    plat::PALETTEENTRY entry{};
    // Entry 100 alone is sampled, and its flags are not compared.
    canvas->GetPalette()->GetPaletteEntries(100, 1, &entry);
    const plat::PALETTEENTRY& expected = palette.GetFrames()->GetColors()[100];
    EXPECT_EQ(entry.peRed, expected.peRed);
    EXPECT_EQ(entry.peGreen, expected.peGreen);
    EXPECT_EQ(entry.peBlue, expected.peBlue);
  }
  TCanvas::DeleteBackBuffers();
  std::filesystem::remove(out);
  plat::ResetWindowSystem();
}

}  // namespace
