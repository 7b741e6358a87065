// Keyboard layouts load and activate, and typing goes on as before.
#include "platform/window/KeyboardLayout.h"

#include "WindowTestSupport.h"

namespace wintest {
namespace {

class KeyboardLayoutTest : public WindowTest {};

TEST_F(KeyboardLayoutTest, UnitedStatesInternationalLoadsAndActivatesWithNoEffect) {
  const HKL before = plat::GetKeyboardLayout(0);
  const HKL layout = plat::LoadKeyboardLayoutW(L"00020409", KLF_ACTIVATE);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(layout) & 0xFFFF, 0x0409u);  // the language: US English
  EXPECT_NE(plat::ActivateKeyboardLayout(layout, KLF_SETFORPROCESS), nullptr);
  EXPECT_EQ(plat::GetKeyboardLayout(0), layout);
  // Loading again answers the same layout.
  EXPECT_EQ(plat::LoadKeyboardLayoutW(L"00020409", KLF_ACTIVATE), layout);
  // Characters typed arrive as they were typed.
  const HWND w = Top(0, 0, 100, 100);
  plat::SetFocus(w);
  plat::InjectChar(L'"');
  plat::InjectChar(L'e');
  plat::RunUntilIdle();
  std::wstring typed;
  for (const auto& s : Log()) {
    if (s.hwnd == w && s.msg == WM_CHAR) typed += static_cast<wchar_t>(s.wParam);
  }
  EXPECT_EQ(typed, L"\"e");
  EXPECT_EQ(plat::ActivateKeyboardLayout(before, 0), layout);
}

TEST_F(KeyboardLayoutTest, MalformedIdsAndUnknownHandlesFail) {
  for (const wchar_t* id : {L"", L"0409", L"000204090", L"0002040G"}) EXPECT_EQ(plat::LoadKeyboardLayoutW(id, 0), nullptr) << id;
  EXPECT_EQ(plat::LoadKeyboardLayoutW(nullptr, 0), nullptr);
  EXPECT_EQ(plat::ActivateKeyboardLayout(reinterpret_cast<HKL>(std::uintptr_t{0x12345678}), 0), nullptr);
}

}  // namespace
}  // namespace wintest
