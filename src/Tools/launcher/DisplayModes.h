// Display modes and SetDisplayMode, the mode switch of the video command.
//
// The modes come from a mode list: the platform's lists one mode, the current desktop,
// and refuses every change (DISP_CHANGE_FAILED, traced), so the display never changes.
// Tests give other lists.
#pragma once

#include <string_view>

#include "platform/core/WinTypes.h"

inline constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr LONG DISP_CHANGE_FAILED = -1;
inline constexpr DWORD CDS_TEST = 0x00000002;
inline constexpr DWORD CDS_FULLSCREEN = 0x00000004;

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refresh = 0;  // Hz; 0 and 1 stand for the hardware's default
  long Colours() const { return bitsPerPixel >= 31 ? 0x7fffffffL : 1L << bitsPerPixel; }
};

class IDisplayModeList {
 public:
  virtual ~IDisplayModeList() = default;
  virtual DisplayMode Current() = 0;
  // The mode at an index; false past the end of the list.
  virtual bool Mode(int index, DisplayMode& mode) = 0;
  // Sets (or with CDS_TEST only tests) a mode; null returns to the mode stored in the
  // registry.
  virtual LONG Change(const DisplayMode* mode, DWORD flags) = 0;
};

// The platform's list.
IDisplayModeList& PlatformDisplayModes();

// Seeks width × height with the colour count (0 keeps the current count): 1 when the
// mode already holds, 0 when set, -1 when no listed mode passes the test (or the first
// could not be listed), -2 when the chosen mode could not be listed again, -3 when the
// change failed (the registry's mode is then restored).
int SetDisplayMode(IDisplayModeList& modes, int width, int height, long colours);

// The video command's mode word: "normal", "800x600", "800x600x256", "640x480",
// "640x480x256", "256" or "hicolor" (ignoring case); -1 for any other word.
int SetDisplayModeByName(IDisplayModeList& modes, std::string_view name);
