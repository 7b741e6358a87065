// The names of the recogniser's states for the trace.
#pragma once

#include "platform/core/WinTypes.h"

inline const wchar_t* AsrStateName(WORD state) {
  static const wchar_t* const kNames[] = {L"Boot", L"Empty Idle", L"Emtpy", L"Mute",   L"Idle",
                                          L"Sleep", L"Run",       L"Recover", L"Prompt", L"Processing"};
  return state < 10 ? kNames[state] : L"Unknown";
}
