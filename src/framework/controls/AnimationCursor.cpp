/*
 * Loads a cursor by number, carried in the name pointer as MAKEINTRESOURCE does.
 */
#include "framework/controls/AnimationCursor.h"

#include <cstdint>

#include "platform/window/InputApi.h"

HCURSOR LoadControlCursor(WORD resourceId) {
  return plat::LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(resourceId)));
}
