// The standard edit control: typing (accented characters included), caret keys and Shift
// selection, mouse selection, clipboard within the program, limit, read-only, modified flag,
// notifications and the colour message.
#include <gtest/gtest.h>

#include "../window/WindowTestSupport.h"
#include "platform/controls/EditControl.h"
#include "platform/window/PaintApi.h"

namespace {

using namespace wintest;

// Each test drives the control through injected input, then reads it back with messages and the
// log of what the parent received. The edit sits at (10, 10) in a parent placed at the origin, so
// injected mouse points are offset by 10.
class EditControlTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_parent = Top(0, 0, 300, 200);
    ASSERT_TRUE(plat::RegisterEditClass());
    // The clipboard text is shared by the whole program, so text copied by an earlier test would
    // otherwise still be there.
    plat::EditClipboardText().clear();
  }
  HWND Edit(DWORD style = 0, const wchar_t* text = L"") {
    const HWND edit = plat::CreateWindowExW(0, plat::kEditClass, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 60,
                                            m_parent, reinterpret_cast<HMENU>(std::uintptr_t{9}), nullptr, nullptr);
    // Injected characters and keys name no window; they go to the one with the focus. Calling this
    // again therefore redirects typing to the newer edit.
    plat::SetFocus(edit);
    return edit;
  }
  static void Type(const std::wstring& text) {
    for (wchar_t ch : text) plat::InjectChar(ch);
    plat::RunUntilIdle();
  }
  // The modifiers go down before the key and up after it, and the queue is pumped once at the end.
  // The control must therefore see the modifier state at the key's own place in the sequence.
  static void Key(UINT vk, bool shift = false, bool control = false) {
    if (shift) plat::InjectKey(VK_SHIFT, true);
    if (control) plat::InjectKey(VK_CONTROL, true);
    plat::InjectKey(vk, true);
    plat::InjectKey(vk, false);
    if (control) plat::InjectKey(VK_CONTROL, false);
    if (shift) plat::InjectKey(VK_SHIFT, false);
    plat::RunUntilIdle();
  }
  static std::pair<int, int> Sel(HWND edit) {
    DWORD a = 0, b = 0;
    plat::SendMessageW(edit, plat::EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {static_cast<int>(a), static_cast<int>(b)};
  }
  // Counts over everything logged so far and does not look at the control id, so notifications
  // from two edits of one test would add up.
  int Notified(UINT code) {
    int n = 0;
    for (const auto& s : Log())
      n += (s.hwnd == m_parent && s.msg == WM_COMMAND && HIWORD(static_cast<DWORD_PTR>(s.wParam)) == code) ? 1 : 0;
    return n;
  }
  HWND m_parent = nullptr;
};

TEST_F(EditControlTest, TypedTextWithAccentsReadsBack) {
  const HWND edit = Edit();
  Type(L"Señor çà été");
  EXPECT_EQ(plat::GetWindowTextW(edit), L"Señor çà été");
  EXPECT_TRUE(plat::SendMessageW(edit, plat::EM_GETMODIFY, 0, 0));
  // One change per character: 5 + 1 + 2 + 1 + 3 = 12, spaces included.
  EXPECT_EQ(Notified(plat::EN_CHANGE), 12);
}

TEST_F(EditControlTest, CaretKeysBackspaceDeleteAndShiftSelection) {
  const HWND edit = Edit();
  Type(L"abcdef");
  Key(VK_HOME);
  Key(VK_RIGHT);
  Key(VK_DELETE);  // removes b
  Key(VK_END);
  // Backspace is handled as a character, whereas Delete above is a key.
  plat::InjectChar(L'\b');
  plat::RunUntilIdle();  // removes f
  EXPECT_EQ(plat::GetWindowTextW(edit), L"acde");
  Key(VK_LEFT, true);
  Key(VK_LEFT, true);
  // The caret moved left from 4 to 2, yet the pair comes back in ascending order. Typing then
  // replaces "de".
  EXPECT_EQ(Sel(edit), std::make_pair(2, 4));
  Type(L"Z");
  EXPECT_EQ(plat::GetWindowTextW(edit), L"acZ");
}

TEST_F(EditControlTest, CutCopyPasteStayWithinTheProgram) {
  const HWND edit = Edit();
  Type(L"hello world");
  Key(VK_HOME);
  for (int i = 0; i < 5; ++i) Key(VK_RIGHT, true);
  Key('C', false, true);
  EXPECT_EQ(plat::EditClipboardText(), L"hello");
  // End drops the selection, so the paste appends instead of replacing "hello".
  Key(VK_END);
  Key('V', false, true);
  EXPECT_EQ(plat::GetWindowTextW(edit), L"hello worldhello");
  plat::SendMessageW(edit, plat::EM_SETSEL, 0, 6);
  Key('X', false, true);
  EXPECT_EQ(plat::GetWindowTextW(edit), L"worldhello");
  EXPECT_EQ(plat::EditClipboardText(), L"hello ");
}

TEST_F(EditControlTest, MouseDragSelects) {
  const HWND edit = Edit(0, L"abcdefghij");
  // The press is 2 pixels inside the edit, before the first character; the release lies past the
  // tenth, so the selection ends at the text's length.
  plat::InjectMouseMove(12, 15);
  plat::InjectMouseButton(12, 15, 0, true);
  plat::InjectMouseMove(150, 15);
  plat::InjectMouseButton(150, 15, 0, false);
  plat::RunUntilIdle();
  EXPECT_EQ(Sel(edit), std::make_pair(0, 10));
}

TEST_F(EditControlTest, LimitReadOnlyAndMultiLine) {
  const HWND edit = Edit();
  plat::SendMessageW(edit, plat::EM_LIMITTEXT, 3, 0);
  Type(L"abcd");
  EXPECT_EQ(plat::GetWindowTextW(edit), L"abc");
  EXPECT_EQ(Notified(plat::EN_MAXTEXT), 1);
  plat::SendMessageW(edit, plat::EM_SETREADONLY, TRUE, 0);
  Type(L"x");
  // Read-only has to refuse backspace as well as new characters.
  plat::InjectChar(L'\b');
  plat::RunUntilIdle();
  EXPECT_EQ(plat::GetWindowTextW(edit), L"abc");

  const HWND multi = Edit(plat::ES_MULTILINE | WS_VSCROLL);
  Type(L"one\rtwo");
  EXPECT_EQ(plat::GetWindowTextW(multi), L"one\r\ntwo");
  EXPECT_EQ(plat::SendMessageW(multi, plat::EM_GETLINECOUNT, 0, 0), 2);
  // The caret stood after "two" and moves up to the end of "one", so the next character lands
  // before the line break.
  Key(VK_UP);
  Type(L"!");
  EXPECT_EQ(plat::GetWindowTextW(multi), L"one!\r\ntwo");
}

TEST_F(EditControlTest, ColourMessageGoesToTheParentWhileNotReflected) {
  const HWND edit = Edit(0, L"x");
  plat::UpdateWindow(edit);
  EXPECT_GE(Count(m_parent, plat::WM_CTLCOLOREDIT), 1);
  // A read-only edit asks for its colours with the static message instead of the edit one.
  plat::SendMessageW(edit, plat::EM_SETREADONLY, TRUE, 0);
  plat::UpdateWindow(edit);
  EXPECT_GE(Count(m_parent, plat::WM_CTLCOLORSTATIC), 1);
}

}  // namespace
