/*
 * Window handles become signed decimal text and come back through a 32-bit int, so only their low
 * 32 bits survive the trip.
 */
#include "Tools/launcher/WindowHandles.h"

#include <cstdint>

#include "Tools/launcher/ScriptText.h"

std::string HandleText(HWND hwnd) {
  return std::to_string(static_cast<int>(reinterpret_cast<std::intptr_t>(hwnd)));
}

HWND HandleFromText(std::string_view text) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<int>(ReadScriptLong(text))));
}
