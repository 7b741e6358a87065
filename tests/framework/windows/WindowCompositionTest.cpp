// A window on the headless desktop that paints a backdrop picture with two text
// styles: what it shows on the desktop is the composed picture, and the saved
// desktop PNG holds it.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/drawing/DrawingHelpers.h"
#include "framework/drawing/TBackDrop.h"
#include "framework/text/TTextManager.h"
#include "platform/draw/GoldenImage.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

TBackDrop* g_pPicture = nullptr;

LRESULT PictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_PAINT) {
    plat::PAINTSTRUCT ps;
    HDC hdc = plat::BeginPaint(hwnd, &ps);
    plat::CDC dc;
    dc.Attach(hdc);
    if (g_pPicture) g_pPicture->Draw(&dc, 0, 0, g_pPicture->m_iWidth, g_pPicture->m_iHeight, 0, 0, g_pPicture->m_iWidth, g_pPicture->m_iHeight);
    dc.Detach();
    plat::EndPaint(hwnd, &ps);
    return 0;
  }
  return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The picture of the golden image "backdrop-two-styles": a tiled backdrop, a bold
// heading and a body line.
std::unique_ptr<TBackDrop> ComposePicture(TTextManager& manager) {
  TBackDrop tile(10, 10, 0x02E0D0B0);
  tile.FillRect(0, 0, 4, 4, RGB(150, 120, 90));
  auto screen = std::make_unique<TBackDrop>(96, 48, 0x02000000);
  TileBackDrop(screen.get(), &tile, 0);
  TTextStyle* heading = manager.GetStyle(13);
  heading->m_crText = PALETTERGB(20, 20, 120);
  TTextStyle* body = manager.GetStyle(14);
  body->m_crText = PALETTERGB(120, 20, 20);
  manager.DrawTextInRect(screen.get(), heading, L"Title", 0, 2, 96, 20, plat::DT_CENTER, nullptr);
  manager.DrawTextInRect(screen.get(), body, L"two words", 0, 24, 96, 46, plat::DT_CENTER | plat::DT_WORDBREAK, nullptr);
  return screen;
}

TEST(WindowComposition, TheDesktopShowsTheBackdropAndBothStyles) {
  plat::ResetWindowSystem();
  TTextManager manager;
  auto picture = ComposePicture(manager);
  g_pPicture = picture.get();
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &PictureProc;
  wc.lpszClassName = L"ComposedPicture";
  plat::RegisterClassW(wc);
  const HWND w = plat::CreateWindowExW(0, L"ComposedPicture", L"picture", WS_POPUP | WS_VISIBLE, 20, 10, 96, 48,
                                       nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  plat::RunUntilIdle();
  // The window's area of the desktop is the golden picture.
  const plat::Surface& desktop = plat::Desktop::Get().Screen();
  plat::Surface shown(96, 48, 32, true);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 96; ++x) shown.SetValue(x, y, shown.ValueOf(desktop.ColorAt(20 + x, 10 + y)));
  EXPECT_TRUE(plat::test::MatchesGolden(shown, "backdrop-two-styles"));
  EXPECT_EQ(desktop.ColorAt(19, 10), plat::Desktop::kBackground);
  // And the saved desktop holds it too.
  const auto path = std::filesystem::path(ORV_BINARY_DIR) / "composed-desktop.png";
  ASSERT_TRUE(plat::Desktop::Get().SavePng(path.string()));
  auto saved = plat::LoadPictureFile(path.string());
  ASSERT_TRUE(saved);
  plat::Surface view(saved->width, saved->height, saved->bitsPerPixel, false, saved->bits.data(), saved->Stride());
  int heading = 0, body = 0;
  for (int y = 10; y < 58; ++y)
    for (int x = 20; x < 116; ++x) {
      const COLORREF c = view.ColorAt(x, y);
      heading += c == RGB(20, 20, 120) ? 1 : 0;
      body += c == RGB(120, 20, 20) ? 1 : 0;
    }
  EXPECT_GT(heading, 20);
  EXPECT_GT(body, 20);
  g_pPicture = nullptr;
  plat::ResetWindowSystem();
}

}  // namespace
