// The microphone test's window as the user sees it: icon 128 on the window (the host window
// and the task bar show it, minimised too), in the About box and as the drag icon; the dialog
// on the screen.
#include <gtest/gtest.h>

#include "TalloFixture.h"
#include "platform/controls/ResourceSource.h"
#include "platform/controls/StaticControlTypes.h"
#include "platform/draw/GoldenImage.h"
#include "platform/draw/IconFile.h"
#include "platform/window/Desktop.h"
#include "platform/window/DisplayedWindow.h"
#include "platform/window/IconMessages.h"
#include "utilities/tallo/CAboutDlg.h"

namespace {

using tallotest::TalloTest;

TEST_F(TalloTest, IconIsTheWindowsBigAndSmallIconAndItsDragIcon) {
  CAudioTestDlg& dialog = Open();
  const HWND hwnd = dialog.GetSafeHwnd();
  const HICON icon = plat::LoadResourceIcon(128);
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(plat::GetIconPicture(icon), nullptr);
  EXPECT_EQ(plat::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(icon));
  EXPECT_EQ(plat::SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(icon));
  EXPECT_EQ(plat::SendMessageW(hwnd, WM_QUERYDRAGICON, 0, 0), reinterpret_cast<LRESULT>(icon));
  EXPECT_EQ(plat::DisplayedIcon(hwnd), icon) << "the host window shows it";
}

// A paint while minimised draws the icon and runs no checks: the first-paint report is not shown.
TEST_F(TalloTest, TheMinimisedWindowPaintsOnlyItsIcon) {
  m_backend->SetInputDevices({});
  m_dialog = std::make_unique<CAudioTestDlg>();
  ASSERT_TRUE(m_dialog->Create(IDD_TALLO_DIALOG, nullptr));
  plat::ShowWindow(m_dialog->GetSafeHwnd(), SW_MINIMIZE);
  ASSERT_TRUE(plat::IsIconic(m_dialog->GetSafeHwnd()));
  plat::InvalidateRect(m_dialog->GetSafeHwnd(), nullptr, TRUE);
  plat::UpdateWindow(m_dialog->GetSafeHwnd());
  plat::RunUntilIdle();
  EXPECT_EQ(m_boxes.Count(), 0u) << "no microphone, but no report while minimised";
  plat::ShowWindow(m_dialog->GetSafeHwnd(), SW_RESTORE);
  plat::UpdateWindow(m_dialog->GetSafeHwnd());
  plat::RunUntilIdle();
  EXPECT_EQ(m_boxes.Count(), 1u) << "the first paint once restored";
}

// The About box shows icon 128 at 11, 17 (dialog units) at the icon's size.
TEST_F(TalloTest, TheAboutBoxShowsTheIcon) {
  CAudioTestDlg& dialog = Open();
  CAboutDlg about(&dialog);
  ASSERT_TRUE(about.Create(IDD_TALLO_ABOUTBOX, &dialog));
  plat::ShowWindow(about.GetSafeHwnd(), SW_SHOW);
  plat::UpdateWindow(about.GetSafeHwnd());
  plat::RunUntilIdle();
  const HWND picture = plat::GetDlgItem(about.GetSafeHwnd(), 65535);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(plat::GetWindowLongPtrW(picture, GWL_STYLE) & plat::SS_TYPEMASK, plat::SS_ICON);
  const HICON icon = plat::LoadResourceIcon(128);
  EXPECT_EQ(plat::SendMessageW(picture, plat::STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
  const plat::DialogTemplate* box = plat::FindDialogTemplate(IDD_TALLO_ABOUTBOX);
  ASSERT_NE(box, nullptr);
  const RECT place = plat::DialogUnitsToPixels(*box, RECT{11, 17, 31, 37});
  RECT rc;
  plat::GetWindowRect(picture, &rc);
  POINT origin{place.left, place.top};
  plat::ClientToScreen(about.GetSafeHwnd(), &origin);
  EXPECT_EQ(rc.left, origin.x);
  EXPECT_EQ(rc.top, origin.y);
  const plat::Picture* art = plat::GetIconPicture(icon);
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(rc.right - rc.left, art->width);
  EXPECT_EQ(rc.bottom - rc.top, art->height);
  // The top-left pixel of the icon (its picture's rows are bottom-up) on the screen.
  const BYTE* top = art->bits.data() + static_cast<std::size_t>(art->height - 1) * art->Stride();
  EXPECT_EQ(plat::Desktop::Get().Screen().ColorAt(rc.left, rc.top), RGB(top[2], top[1], top[0]));
  about.DestroyWindow();
}

// The dialog as the screen shows it after the first paint found both devices.
TEST_F(TalloTest, TheDialogOnTheScreen) {
  CAudioTestDlg& dialog = Open();
  EXPECT_EQ(m_boxes.Count(), 0u);
  RECT rc;
  plat::GetWindowRect(dialog.GetSafeHwnd(), &rc);
  const plat::Surface& screen = plat::Desktop::Get().Screen();
  plat::Surface shown(rc.right - rc.left, rc.bottom - rc.top, 32, true);
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) shown.SetValue(x, y, screen.Value(rc.left + x, rc.top + y));
  EXPECT_TRUE(plat::test::MatchesGolden(shown, "tallo-dialog"));
}

}  // namespace
