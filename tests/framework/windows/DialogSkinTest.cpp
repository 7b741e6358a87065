// The skinned dialog base: the background picture (with its "_800" fallback) sizing the window
// and filling the client area, the frame pieces drawn around it, and Enter and Escape swallowed
// while the close command cancels.
#include <gtest/gtest.h>

#include "framework/CanvasFixtures.h"
#include "framework/windows/TDialog.h"
#include "framework/controls/CAnimation.h"
#include "platform/controls/ButtonControlTypes.h"
#include "platform/controls/DialogTemplate.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/Gdi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/Desktop.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

using namespace canvastest;

constexpr UINT kTemplate = 700;

class SkinnedDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    m_library.AddPicture(Animation, "ANI_BACK", "Back", 40, 30, 0, 150, 250);
    // This picture exists under the _800 name alone, so asking for ANI_PLAIN can succeed only
    // through the fallback. Its size differs from that of ANI_BACK, which lets a test tell which
    // of the two was loaded.
    m_library.AddPicture(Animation, "ANI_PLAIN_800", "Plain800", 24, 20, 250, 150, 0);
    m_library.Finish();
    m_app.OpenLibrary(m_library.Win());
    m_app.Define({L"WHITE = RGB(255, 255, 255)"});
    plat::DialogTemplate dialog;
    dialog.m_nId = kTemplate;
    dialog.m_dwStyle = WS_POPUP;
    // These are dialog units, not pixels. The resulting size differs from both pictures, so the
    // measured window shows whether the picture or the template decided it.
    dialog.m_rc = RECT{0, 0, 100, 80};
    plat::DialogItemTemplate ok;
    ok.m_strClass = L"Button";
    ok.m_strText = L"OK";
    ok.m_nId = IDOK;
    // A default push button is what Enter normally triggers in a dialog. Without it, the test of
    // swallowed keys would prove nothing.
    ok.m_dwStyle = plat::BS_DEFPUSHBUTTON | WS_TABSTOP;
    ok.m_rc = RECT{4, 4, 30, 16};
    dialog.m_items.push_back(ok);
    plat::RegisterDialogTemplate(dialog);
  }
  void TearDown() override {
    plat::ForgetDialogTemplates();
    plat::ResetWindowSystem();
  }

  FolderLibrary m_library;
  ScreenApp m_app;
};

// A modal dialog that ends by itself: it posts its own close command while it is being set up, and
// records whether OnOK was ever reached.
class ClosingDialog : public TDialog {
 public:
  ClosingDialog() : TDialog(kTemplate, nullptr, L"ANI_BACK", L"", 0, 0) {}
  BOOL OnInitDialog() override {
    TDialog::OnInitDialog();
    // After the keys already waiting: the close command of a shaped close button.
    PostMessage(WM_SHAPED_BUTTON_CLICKED, kCloseCommand, 0);
    // TRUE leaves it to the dialog manager to set the initial focus.
    return TRUE;
  }
  void OnOK() override {
    m_bOk = TRUE;
    TDialog::OnOK();
  }
  BOOL m_bOk = FALSE;
};

TEST_F(SkinnedDialog, EnterAndEscapeAreSwallowedAndTheCloseCommandCancels) {
  ClosingDialog dialog;
  // The keys are injected before DoModal, so they already wait when the modal loop starts. If
  // Enter got through, the dialog would end by way of OnOK before the close command is handled.
  for (UINT vk : {VK_RETURN, VK_ESCAPE, VK_RETURN}) {
    plat::InjectKey(vk, true);
    plat::InjectKey(vk, false);
  }
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(dialog.m_bOk) << "Enter never reached the default button";
}

TEST_F(SkinnedDialog, TheBackgroundPictureSizesTheWindowAndFillsIt) {
  TDialog dialog(kTemplate, nullptr, L"ANI_BACK", L"", 0, 0);
  // The back mode is 2 when the picture was found and 0 when there is none, as the test of the
  // missing picture shows.
  EXPECT_EQ(dialog.GetBackMode(), 2);
  ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
  dialog.ShowWindow(SW_SHOW);
  plat::RunUntilIdle();
  RECT rc;
  dialog.GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 40);
  EXPECT_EQ(rc.bottom - rc.top, 30);
  RECT client;
  dialog.GetClientRect(&client);
  // A point close to the far corner, (37, 27) in a client area of 40 x 30, so a picture that
  // stopped short of the edges would be noticed.
  POINT at{client.right - 3, client.bottom - 3};
  dialog.ClientToScreen(&at);
  EXPECT_EQ(plat::Desktop::Get().Screen().ColorAt(at.x, at.y), RGB(0, 150, 250));
}

// A pop-up dialog with the drag option follows the pointer dragged from its body until the button
// is released; without the option it stays.
TEST_F(SkinnedDialog, APopupWithTheDragOptionMovesWhenDraggedByItsBody) {
  for (int drag : {1, 0}) {
    TDialog dialog(kTemplate, nullptr, L"ANI_BACK", L"", drag, 0);
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.ShowWindow(SW_SHOW);
    // The body alone is pressed: the template's button is out of the way.
    plat::ShowWindow(plat::GetDlgItem(dialog.m_hWnd, IDOK), SW_HIDE);
    plat::RunUntilIdle();
    RECT before;
    dialog.GetWindowRect(&before);
    // The right and bottom edges are exclusive, so this lies inside the window, at (35, 25) from
    // its corner.
    const POINT press{before.right - 5, before.bottom - 5};
    plat::InjectMouseMove(press.x, press.y);
    plat::InjectMouseButton(press.x, press.y, 0, true);
    plat::InjectMouseMove(press.x + 10, press.y + 4);
    // Both moves are measured from the press point. The window must end up 30, 20 away, the offset
    // of the last move, and not 40, 24, the sum of the two.
    plat::InjectMouseMove(press.x + 30, press.y + 20);
    plat::InjectMouseButton(press.x + 30, press.y + 20, 0, false);
    // The button is up again, so this move must change nothing. A window still following the
    // pointer would end 50 pixels away.
    plat::InjectMouseMove(press.x + 50, press.y + 50);
    plat::RunUntilIdle();
    RECT after;
    dialog.GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, drag ? 30 : 0) << "drag option " << drag;
    EXPECT_EQ(after.top - before.top, drag ? 20 : 0) << "drag option " << drag;
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(plat::GetCapture(), nullptr);
    // Destroyed before the next pass, which creates its own dialog from the same template.
    dialog.DestroyWindow();
  }
}

TEST_F(SkinnedDialog, APictureMissingUnderItsNameIsTakenWith800AndOtherwiseNone) {
  TDialog fallback(kTemplate, nullptr, L"ANI_PLAIN", L"", 0, 0);
  ASSERT_NE(fallback.GetBackAnimation(), nullptr);
  EXPECT_EQ(fallback.GetBackResource(), fallback.GetBackAnimation()->GetAnimation());
  ASSERT_TRUE(fallback.GetBackResource() && fallback.GetBackResource()->GetFrames());
  // A bitmap header has a negative height when its rows run from top to bottom, so the sign is
  // dropped. The 20 identifies ANI_PLAIN_800.
  EXPECT_EQ(std::abs(fallback.GetBackResource()->GetFrames()->front().Header()->biHeight), 20);
  TDialog none(kTemplate, nullptr, L"ANI_NOWHERE", L"", 0, 0);
  EXPECT_EQ(none.GetBackMode(), 0);
  ASSERT_TRUE(none.Create(kTemplate, nullptr));
  none.ShowWindow(SW_SHOW);
  RECT rc;
  none.GetClientRect(&rc);
  EXPECT_EQ(rc.right, 150) << "the template's size: 100 units of 6/4 pixels";
}

// A bitmap in the screen's format filled with one colour.
HBITMAP OneColourBitmap(COLORREF colour) {
  HDC screen = plat::GetDC(nullptr);
  // Made compatible with the screen and not with the memory context, which starts out with a
  // monochrome bitmap and would give a bitmap without colours.
  HBITMAP bitmap = plat::CreateCompatibleBitmap(screen, 3, 3);
  HDC memory = plat::CreateCompatibleDC(screen);
  const HGDIOBJ old = plat::SelectObject(memory, static_cast<HGDIOBJ>(static_cast<void*>(bitmap)));
  const RECT all{0, 0, 3, 3};
  plat::FillSolidRect(memory, &all, colour);
  // Puts the old bitmap back before the context is deleted, so the new one is selected nowhere
  // when the caller receives it.
  plat::SelectObject(memory, old);
  plat::DeleteDC(memory);
  plat::ReleaseDC(nullptr, screen);
  return bitmap;
}

TEST_F(SkinnedDialog, TheFramePiecesWidenTheWindowAndAreDrawnAroundThePicture) {
  TDialog dialog(kTemplate, nullptr, L"ANI_BACK", L"", 0, 0);
  // A caption strip, a left and a right side and a bottom strip; piece 1 stays empty.
  const RECT pieces[5] = {{0, 0, 3, 6}, {}, {0, 0, 4, 3}, {0, 0, 5, 3}, {0, 0, 3, 3}};
  const COLORREF colours[5] = {RGB(250, 0, 0), 0, RGB(0, 250, 0), RGB(0, 0, 250), RGB(250, 250, 0)};
  for (int i = 0; i < 5; ++i) {
    // The pieces are set before Create, since their sizes are part of the size the window gets.
    dialog.SetFramePiece(i, pieces[i]);
    if (i != 1) dialog.SetFramePieceBitmaps(i, OneColourBitmap(colours[i]), nullptr);
  }
  ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
  dialog.ShowWindow(SW_SHOW);
  plat::RunUntilIdle();
  RECT rc;
  dialog.GetWindowRect(&rc);
  // The sides add their widths, 4 and 5, to the picture's 40, and the strips their heights, 6 and
  // 3, to its 30, which makes 49 x 39.
  ASSERT_EQ(rc.right - rc.left, 40 + 4 + 5);
  ASSERT_EQ(rc.bottom - rc.top, 30 + 6 + 3);
  struct Probe {
    int x, y;
    COLORREF colour;
  };
  // The picture begins at (4, 6), after the left side and the caption. It ends at (43, 35), since
  // 4 + 40 - 1 = 43 and 6 + 30 - 1 = 35, so the last probe is its far corner pixel. The right side
  // covers columns 44 to 48 and the bottom strip rows 36 to 38. Piece 1 has no probe.
  const Probe probes[] = {{20, 2, colours[0]},  {1, 20, colours[2]},         {47, 20, colours[3]},
                          {20, 37, colours[4]}, {5, 7, RGB(0, 150, 250)},   {43, 35, RGB(0, 150, 250)}};
  for (const Probe& probe : probes) {
    POINT at{probe.x, probe.y};
    dialog.ClientToScreen(&at);
    EXPECT_EQ(plat::Desktop::Get().Screen().ColorAt(at.x, at.y), probe.colour) << probe.x << "," << probe.y;
  }
}

}  // namespace
