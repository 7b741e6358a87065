// Dialogs from templates: the resource source, a modal dialog with its owner disabled, the
// keys of a dialog (Tab order, Enter for the default button, Escape), data exchange, colours.
#include <gtest/gtest.h>

#include "platform/controls/ButtonControlTypes.h"
#include "platform/controls/Dialog.h"
#include "platform/controls/DialogDataExchange.h"
#include "platform/controls/ResourceSource.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringTable.h"
#include "platform/core/Text.h"
#include "platform/draw/Gdi.h"
#include "platform/window/Desktop.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

// The tests rely on this layout. The label has no WS_TABSTOP, which makes check box 11 the first
// stop, followed by "Yes" and "No". "Yes" has id 1, which is IDOK, and is the default button. In
// this raw literal the \t reaches the parser as two characters, and the parser turns it into a
// tab.
constexpr wchar_t kSource[] = LR"(# the test's resources
STRING 61001 "Hello\tworld"
CURSOR 163 ARROW
CURSOR 165 HAND
ICON 167 "orvalis"
BITMAP 300 4 2 10 20 30
DIALOG 500 10 10 120 60
  CAPTION "Question"
  STYLE WS_POPUP | WS_CAPTION | DS_CENTER
  FONT 8 "MS Sans Serif"
  CONTROL "Name" 10 Static SS_LEFT 5 5 40 10
  CONTROL "" 11 Button BS_AUTOCHECKBOX|WS_TABSTOP 5 20 40 10
  CONTROL "Yes" 1 Button BS_DEFPUSHBUTTON | WS_TABSTOP 50 40 30 14
  CONTROL "No" 12 Button WS_TABSTOP 85 40 30 14
END
)";

// Loaded resources are shared by the whole process, so every test loads them anew and TearDown
// removes the templates again.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    std::wstring error;
    ASSERT_TRUE(plat::LoadResourceSource(kSource, &error)) << plat::ToUtf8(error);
  }
  void TearDown() override {
    plat::ForgetDialogTemplates();
    plat::ResetWindowSystem();
  }
};

TEST_F(DialogTest, TheResourceSourceDefinesStringsCursorsIconsBitmapsAndTemplates) {
  std::wstring text;
  ASSERT_TRUE(plat::LoadString(61001, text));
  EXPECT_EQ(text, L"Hello\tworld");
  EXPECT_EQ(plat::FindResourceCursor(165), IDC_HAND);
  EXPECT_EQ(plat::FindResourceCursor(163), IDC_ARROW);
  EXPECT_EQ(plat::FindResourceCursor(164), nullptr);
  EXPECT_TRUE(plat::HasResourceIcon(167));
  // Each call makes a bitmap that the caller has to delete.
  HBITMAP bitmap = plat::CreateResourceBitmap(300);
  EXPECT_NE(bitmap, nullptr);
  plat::DeleteObject(bitmap);
  const plat::DialogTemplate* dialog = plat::FindDialogTemplate(500);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_strCaption, L"Question");
  EXPECT_EQ(dialog->m_dwStyle, WS_POPUP | WS_CAPTION | plat::DS_CENTER);
  ASSERT_EQ(dialog->m_items.size(), 4u);
  // Items keep the order of the source, so index 2 is "Yes". The style is exactly what the source
  // says, with no child or visible flag added by the parser.
  EXPECT_EQ(dialog->m_items[2].m_dwStyle, plat::BS_DEFPUSHBUTTON | WS_TABSTOP);
  // The right edge is x plus width, 10 + 120 = 130 units, and 130 * 6 / 4 = 195 pixels.
  EXPECT_EQ(plat::DialogUnitsToPixels(*dialog, dialog->m_rc).right, 180 + 15) << "4 units are 6 pixels";
}

TEST_F(DialogTest, BadSourcesAreRefusedWithTheirLine) {
  struct Case {
    const wchar_t* source;
    const wchar_t* error;
  } cases[] = {
      {L"STRING 1 \"open", L"line 1: a text without its closing quote"},
      {L"\nSTRING 70000 \"x\"", L"line 2: expected a statement and an id from 0 to 65535"},
      {L"DIALOG 1 0 0 10 10\nSTYLE WS_NOTHING\nEND", L"line 2: unknown style"},
      {L"DIALOG 1 0 0 10 10\n", L"line 2: the dialog has no END"},
      {L"BITMAP 2 0 1 0 0 0", L"line 1: a bitmap of 1 to 4096 pixels and colour values 0 to 255"},
      {L"SOUND 1 x", L"line 1: unknown statement SOUND"},
  };
  for (const Case& c : cases) {
    plat::ResourceSourceContents contents;
    std::wstring error;
    EXPECT_FALSE(plat::ParseResourceSource(c.source, contents, error)) << plat::ToUtf8(c.source);
    EXPECT_EQ(error, c.error);
  }
}

// A dialog on template 500 that notes whether its owner was enabled while it ran. The flag starts
// as TRUE, so the test also fails if OnInitDialog is not called.
class Question : public plat::CDialog {
 public:
  explicit Question(plat::CWnd* owner) : CDialog(500, owner) {}
  BOOL OnInitDialog() override {
    // Read here because the owner is enabled again by the time DoModal returns.
    m_bOwnerEnabledDuring = m_pParentWnd->IsWindowEnabled();
    return CDialog::OnInitDialog();
  }
  // One call serves both directions: it sets the check box from m_iChecked when the dialog opens
  // and reads it back on OK.
  void DoDataExchange(plat::CDataExchange* dx) override { plat::DDX_Check(dx, 11, m_iChecked); }
  BOOL m_bOwnerEnabledDuring = TRUE;
  // Starts checked, so a single toggle with Space shows up as 0.
  int m_iChecked = 1;
};

class OwnerWindow : public plat::CWnd {
 public:
  OwnerWindow() {
    CreateEx(0, plat::AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }
};

// Only queues the key. It takes effect when a message loop runs.
void Press(UINT vk) {
  plat::InjectKey(vk, true);
  plat::InjectKey(vk, false);
}

TEST_F(DialogTest, AModalDialogDisablesItsOwnerAndEndsWithTheKeyPressed) {
  struct Case {
    std::vector<UINT> keys;
    INT_PTR result;
    int checked;
  } cases[] = {
      {{VK_RETURN}, IDOK, 1},               // the default button; the check box shown and taken back
      {{VK_ESCAPE}, IDCANCEL, 1},
      {{VK_SPACE, VK_RETURN}, IDOK, 0},     // space toggles the focused check box
  };
  for (const Case& c : cases) {
    OwnerWindow owner;
    Question dialog(&owner);
    // The keys are queued before the dialog exists, because DoModal does not return until the
    // dialog ends. Its own message loop then takes them, and the last key of each case closes it.
    for (UINT vk : c.keys) Press(vk);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_FALSE(dialog.m_bOwnerEnabledDuring);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    // The row for Escape is compared by its result only, so its last number is not used.
    if (c.result == IDOK) {
      EXPECT_EQ(dialog.m_iChecked, c.checked);
    }
  }
}

TEST_F(DialogTest, TabAndShiftTabWalkTheTabStopsInOrder) {
  OwnerWindow owner;
  Question dialog(&owner);
  // Created without a modal loop, so the test can send single messages and look at the focus in
  // between.
  ASSERT_TRUE(dialog.Create(500, &owner));
  const HWND check = plat::GetDlgItem(dialog.m_hWnd, 11);
  const HWND yes = plat::GetDlgItem(dialog.m_hWnd, 1);
  const HWND no = plat::GetDlgItem(dialog.m_hWnd, 12);
  EXPECT_EQ(plat::GetFocus(), check) << "the first tab stop has the focus after WM_INITDIALOG";
  EXPECT_EQ(dialog.GetNextTabItem(check, FALSE), yes);
  EXPECT_EQ(dialog.GetNextTabItem(no, FALSE), check) << "wraps";
  EXPECT_EQ(dialog.GetNextTabItem(check, TRUE), no);
  // Built by hand and given straight to the dialog, so that one Tab can be checked without a
  // message loop.
  plat::MSG tab{check, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_TRUE(dialog.IsDialogMessage(&tab));
  EXPECT_EQ(plat::GetFocus(), yes);
  // The message itself carries no Shift state. The key has to be injected and processed first so
  // that the dialog finds it held down and walks backwards.
  plat::InjectKey(VK_SHIFT, true);
  plat::RunUntilIdle();
  plat::MSG back{yes, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_TRUE(dialog.IsDialogMessage(&back));
  plat::InjectKey(VK_SHIFT, false);
  plat::RunUntilIdle();
  EXPECT_EQ(plat::GetFocus(), check);
}

// Answers with its brush only when asked for the dialog's own background. The null answer for
// other messages names no brush for the controls. The brush is a member, so it lasts as long as
// the dialog that paints with it.
class ColouredDialog : public plat::CDialog {
 public:
  ColouredDialog() : CDialog(500, nullptr) {}
  HBRUSH OnCtlColor(UINT msg, HDC, HWND) override {
    m_lastMessage = msg;
    return msg == plat::WM_CTLCOLORDLG ? static_cast<HBRUSH>(m_brush) : nullptr;
  }
  plat::CBrush m_brush{RGB(1, 2, 3)};
  UINT m_lastMessage = 0;
};

TEST_F(DialogTest, TheDialogAsksItselfForItsBackgroundBrush) {
  ColouredDialog dialog;
  ASSERT_TRUE(dialog.Create(500, nullptr));
  dialog.ShowWindow(SW_SHOW);
  // TRUE asks for the background to be erased as well, which is the step that uses the brush.
  dialog.Invalidate(TRUE);
  plat::RunUntilIdle();
  RECT rc;
  dialog.GetClientRect(&rc);
  // Two pixels in from the bottom right corner no control is in the way: "No" ends at 85 + 30 =
  // 115 of the 120 units.
  POINT corner{rc.right - 2, rc.bottom - 2};
  dialog.ClientToScreen(&corner);
  EXPECT_EQ(plat::Desktop::Get().Screen().ColorAt(corner.x, corner.y), RGB(1, 2, 3));
}

}  // namespace
