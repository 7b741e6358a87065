// Keyboard layouts. The host's keyboard already gives us characters as text, so a layout is
// only a name here: loading a well-formed layout id ("00020409" is United States-International)
// answers a handle, activating it succeeds, and neither changes the characters typed.
#pragma once

#include <cstdint>

#include "platform/core/WinTypes.h"

struct HKL__;
using HKL = HKL__*;

inline constexpr UINT KLF_ACTIVATE = 0x00000001;
inline constexpr UINT KLF_SETFORPROCESS = 0x00000100;

namespace plat {

// A handle for an id of eight hexadecimal digits (language in the low four); null otherwise.
// With KLF_ACTIVATE the layout also becomes the current one.
HKL LoadKeyboardLayoutW(const wchar_t* layoutId, UINT flags);
// Makes a loaded layout current and answers the previous one; null for a handle never loaded.
HKL ActivateKeyboardLayout(HKL layout, UINT flags);
// The current layout (United States, 0x04090409, until another is activated).
HKL GetKeyboardLayout(DWORD threadId);

}  // namespace plat
