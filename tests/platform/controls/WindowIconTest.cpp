// Icons of the program's own resources: one-colour icon pictures from the resource source, the
// icon static, a window's big and small icons and the one its host window shows, and the
// paint of a minimised window.
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/ControlTestSupport.h"
#include "platform/controls/ResourceSource.h"
#include "platform/controls/StaticControl.h"
#include "platform/controls/WindowIcon.h"
#include "platform/core/Text.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/IconFile.h"
#include "platform/window/DisplayedWindow.h"
#include "platform/window/IconMessages.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace {

using wintest::Handlers;

// After the number and name, an icon line may give width, height, red, green and blue. 701 and 703
// have a picture; 702 is a name alone.
constexpr wchar_t kSource[] = LR"(ICON 701 "round" 4 3 10 20 30
ICON 702 "plain"
ICON 703 "big" 32 32 200 40 0
)";

// Loads the icons above before each test and stops it with the parser's message if they are
// refused.
class WindowIcon : public ctltest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    std::wstring error;
    ASSERT_TRUE(plat::LoadResourceSource(kSource, &error)) << plat::ToUtf8(error);
  }
};

TEST_F(WindowIcon, AnIconResourceWithAPictureIsOneSharedIconOfThatColour) {
  const HICON icon = plat::LoadResourceIcon(701);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(plat::LoadResourceIcon(701), icon) << "shared, made once";
  const plat::Picture* picture = plat::GetIconPicture(icon);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 4);
  EXPECT_EQ(picture->height, 3);
  // The byte offsets below hold only for four bytes per pixel, so the test stops here otherwise.
  ASSERT_EQ(picture->bitsPerPixel, 32);
  // Blue, green, red, alpha: red 10, green 20, blue 30, opaque.
  EXPECT_EQ(picture->bits[0], 30);
  EXPECT_EQ(picture->bits[1], 20);
  EXPECT_EQ(picture->bits[2], 10);
  EXPECT_EQ(picture->bits[3], 255);
  // The resource is known even though it has no picture to load; 704 is not in the source at all.
  EXPECT_TRUE(plat::HasResourceIcon(702));
  EXPECT_EQ(plat::LoadResourceIcon(702), nullptr) << "a name alone has no picture";
  EXPECT_EQ(plat::LoadResourceIcon(704), nullptr);
}

TEST_F(WindowIcon, BadIconLinesAreRefused) {
  // In turn: a width of zero, a colour part above 255, and a colour with its third part missing.
  for (const wchar_t* source : {L"ICON 1 \"a\" 0 3 1 2 3", L"ICON 1 \"a\" 3 3 1 2 256", L"ICON 1 \"a\" 3 3 1 2"}) {
    plat::ResourceSourceContents contents;
    std::wstring error;
    EXPECT_FALSE(plat::ParseResourceSource(source, contents, error)) << plat::ToUtf8(source);
  }
}

TEST_F(WindowIcon, AnIconStaticTakesTheIconsSizeAndShowsIt) {
  plat::CWnd* parent = Parent(0, 0, 200, 100);
  plat::CStatic picture;
  // The text is the resource number. The control is asked for at 20 x 20 and grows to the icon's
  // 32 x 32, keeping its top left corner.
  ASSERT_TRUE(picture.Create(L"703", WS_VISIBLE | plat::SS_ICON, RECT{10, 20, 30, 40}, parent, 5));
  plat::RunUntilIdle();
  RECT rc;
  picture.GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 32);
  EXPECT_EQ(rc.bottom - rc.top, 32);
  EXPECT_EQ(picture.SendMessage(plat::STM_GETICON), reinterpret_cast<LRESULT>(plat::LoadResourceIcon(703)));
  EXPECT_EQ(Pixel(10, 20), RGB(200, 40, 0));
  // The last pixel of the icon: 10 + 31 and 20 + 31. One further each way is outside.
  EXPECT_EQ(Pixel(41, 51), RGB(200, 40, 0));
  EXPECT_NE(Pixel(42, 52), RGB(200, 40, 0));
}

TEST_F(WindowIcon, TheHostShowsTheBigIconThenTheSmallOneThenTheClassIcon) {
  const HICON big = plat::LoadResourceIcon(701);
  const HICON small = plat::LoadResourceIcon(703);
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &plat::DefWindowProcW;
  wc.lpszClassName = L"IconTestClass";
  wc.hIcon = plat::LoadResourceIcon(703);
  ASSERT_TRUE(plat::RegisterClassW(wc));
  const HWND hwnd = plat::CreateWindowExW(0, L"IconTestClass", L"icons", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                          nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  // With neither window icon set, the class icon is shown.
  EXPECT_EQ(plat::DisplayedIcon(hwnd), wc.hIcon);
  // Setting answers the icon that was there before, none at this point.
  EXPECT_EQ(plat::SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
  EXPECT_EQ(plat::DisplayedIcon(hwnd), small);
  EXPECT_EQ(plat::SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
  EXPECT_EQ(plat::DisplayedIcon(hwnd), big);
  EXPECT_EQ(plat::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
  EXPECT_EQ(plat::SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(small));
  // Setting again answers the icon it replaces.
  EXPECT_EQ(plat::SendMessageW(hwnd, WM_SETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
  // The big icon was just cleared, so the small one is shown again.
  EXPECT_EQ(plat::DisplayedIcon(hwnd), small);
  // Sets the big and the small icon to the same one, as the two checks below confirm.
  plat::SetWindowIcons(hwnd, big);
  EXPECT_EQ(plat::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
  EXPECT_EQ(plat::SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(big));
  plat::DestroyWindow(hwnd);
}

// A minimised window paints its icon centred on the icon background: a 64 x 64 client area and a
// 32 x 32 icon put it at (16, 16) to (47, 47).
TEST_F(WindowIcon, TheMinimisedPaintCentresTheIconOnItsBackground) {
  plat::CWnd* window = Parent(0, 0, 64, 64);
  const HWND hwnd = window->GetSafeHwnd();
  const HICON icon = plat::LoadResourceIcon(703);
  HBRUSH back = plat::CreateSolidBrush(RGB(0, 0, 90));
  int erased = 0;
  // Sent while the icon is being painted, with the device context in wParam. Answering 1 says the
  // background has been filled.
  Handlers()[{hwnd, WM_ICONERASEBKGND}] = [&](HWND h, UINT, WPARAM wParam, LPARAM) {
    ++erased;
    RECT rc;
    plat::GetClientRect(h, &rc);
    plat::FillRect(reinterpret_cast<HDC>(wParam), &rc, back);
    return LRESULT{1};
  };
  Handlers()[{hwnd, WM_PAINT}] = [&](HWND h, UINT, WPARAM, LPARAM) {
    plat::PaintMinimizedIcon(h, icon);
    return LRESULT{0};
  };
  // Invalidating marks the area and UpdateWindow paints it before returning, so the handlers can
  // be removed straight afterwards. They refer to this test's local variables and must not outlive
  // them.
  plat::InvalidateRect(hwnd, nullptr, TRUE);
  plat::UpdateWindow(hwnd);
  Handlers().clear();
  EXPECT_EQ(erased, 1);
  // (64 - 32) / 2 = 16, so the icon covers 16 to 47 and the pixels just outside, 15 and 48, show
  // the background.
  EXPECT_EQ(Pixel(15, 15), RGB(0, 0, 90));
  EXPECT_EQ(Pixel(16, 16), RGB(200, 40, 0));
  EXPECT_EQ(Pixel(47, 47), RGB(200, 40, 0));
  EXPECT_EQ(Pixel(48, 48), RGB(0, 0, 90));
  plat::DeleteObject(back);
}

}  // namespace
