/*
 * Keeps the set of loaded layout handles and the current one, both guarded by one mutex. Loading
 * turns an id into a handle and adds it to the set; activation accepts only handles found there.
 */
#include "platform/window/KeyboardLayout.h"

#include <cwchar>
#include <mutex>
#include <set>

namespace plat {
namespace {

constexpr std::uintptr_t kUnitedStates = 0x04090409;

std::mutex g_lock;
// The United States layout starts out loaded, so switching back to it needs no load first.
std::set<std::uintptr_t> g_loaded{kUnitedStates};
std::uintptr_t g_current = kUnitedStates;

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

HKL LoadKeyboardLayoutW(const wchar_t* layoutId, UINT flags) {
  if (!layoutId || std::wcslen(layoutId) != 8) return nullptr;
  std::uint32_t id = 0;
  for (int i = 0; i < 8; ++i) {
    const int digit = HexDigit(layoutId[i]);
    if (digit < 0) return nullptr;
    id = (id << 4) | static_cast<std::uint32_t>(digit);
  }
  // The platform's form: the language in the low word; a variant layout marks the high word.
  const std::uint32_t language = id & 0xFFFF;
  const std::uint32_t variant = id >> 16;
  // "00000409" gives 0x04090409, and "00020409", with variant 2, gives 0xF0020409. Loading the
  // same id twice yields the same handle.
  const std::uintptr_t handle = variant == 0 ? (language << 16) | language : ((0xF000u | variant) << 16) | language;
  std::lock_guard<std::mutex> lock(g_lock);
  g_loaded.insert(handle);
  if (flags & KLF_ACTIVATE) g_current = handle;
  return reinterpret_cast<HKL>(handle);
}

HKL ActivateKeyboardLayout(HKL layout, UINT) {
  std::lock_guard<std::mutex> lock(g_lock);
  const auto handle = reinterpret_cast<std::uintptr_t>(layout);
  // An unknown handle leaves the current layout as it was.
  if (g_loaded.count(handle) == 0) return nullptr;
  const std::uintptr_t previous = g_current;
  g_current = handle;
  return reinterpret_cast<HKL>(previous);
}

HKL GetKeyboardLayout(DWORD) {
  std::lock_guard<std::mutex> lock(g_lock);
  return reinterpret_cast<HKL>(g_current);
}

}  // namespace plat
