/*
 * Searches a mode list for a size and colour count and switches to the best match.
 * SetDisplayModeByName turns a word into such a request, and SetDisplayMode tests the candidates,
 * ranks them by refresh rate and applies the winner. Both work only through IDisplayModeList, so
 * the same search runs on the platform's list or any other.
 */
#include "Tools/launcher/DisplayModes.h"

#include "Tools/launcher/LauncherTrace.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/window/ScreenApi.h"

namespace {

class CPlatformDisplayModes : public IDisplayModeList {
 public:
  DisplayMode Current() override {
    const SIZE size = plat::GetScreenSize();
    return {static_cast<int>(size.cx), static_cast<int>(size.cy), plat::GetScreenBitsPerPixel(), 0};
  }
  bool Mode(int index, DisplayMode& mode) override {
    // The false at index 1 is what ends the search loop in SetDisplayMode.
    if (index != 0) return false;
    mode = Current();
    return true;
  }
  LONG Change(const DisplayMode* mode, DWORD) override {
    LauncherTrace(mode == nullptr ? std::string("the display mode is not changed here")
                                  : "the display mode " + std::to_string(mode->width) + "x" +
                                        std::to_string(mode->height) + "x" + std::to_string(mode->bitsPerPixel) +
                                        " is not set here");
    // CDS_TEST fails here as well, so a search on this list finds no candidate.
    return DISP_CHANGE_FAILED;
  }
};

// Lower is preferred: the hardware's default rate, then 0, 72 Hz, 60 Hz, any other.
int RefreshPreference(int refresh) {
  switch (refresh) {
    case 1: return 1;
    case 0: return 2;
    case 72: return 3;
    case 60: return 4;
    default: return 5;
  }
}

}  // namespace

IDisplayModeList& PlatformDisplayModes() {
  static CPlatformDisplayModes s_modes;
  return s_modes;
}

int SetDisplayMode(IDisplayModeList& modes, int width, int height, long colours) {
  const DisplayMode current = modes.Current();
  // Filled in before the comparison, so asking for 800x600 with 0 colours on an 800x600 desktop
  // returns 1 at any depth.
  if (colours == 0) colours = current.Colours();
  if (current.width == width && current.height == height && current.Colours() == colours) return 1;
  DisplayMode mode;
  if (!modes.Mode(0, mode)) return -1;
  int chosen = -1;
  int best = 0;
  for (int index = 0; modes.Mode(index, mode); ++index) {
    if (mode.width != width || mode.height != height || mode.Colours() != colours) continue;
    if (modes.Change(&mode, CDS_TEST) != DISP_CHANGE_SUCCESSFUL) continue;
    const int preference = RefreshPreference(mode.refresh);
    // The strict comparison keeps the earlier of two equal entries. Listed rates of 60, 72 and 75
    // rank 4, 3 and 5, so 72 is chosen.
    if (chosen < 0 || preference < best) {
      chosen = index;
      best = preference;
    }
  }
  if (chosen < 0) return -1;
  // The loop has overwritten mode with later entries, so the chosen one is read again by its
  // index.
  if (!modes.Mode(chosen, mode)) return -2;
  if (modes.Change(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
    modes.Change(nullptr, 0);
    return -3;
  }
  return 0;
}

int SetDisplayModeByName(IDisplayModeList& modes, std::string_view name) {
  const DisplayMode current = modes.Current();
  if (EqualsIgnoringCase(name, "normal")) return modes.Change(nullptr, 0) == DISP_CHANGE_SUCCESSFUL ? 0 : -3;
  if (EqualsIgnoringCase(name, "800x600")) return SetDisplayMode(modes, 800, 600, 0);
  if (EqualsIgnoringCase(name, "800x600x256")) return SetDisplayMode(modes, 800, 600, 256);
  if (EqualsIgnoringCase(name, "640x480")) return SetDisplayMode(modes, 640, 480, 0);
  if (EqualsIgnoringCase(name, "640x480x256")) return SetDisplayMode(modes, 640, 480, 256);
  if (EqualsIgnoringCase(name, "256")) return SetDisplayMode(modes, current.width, current.height, 256);
  // 65536 is 1 << 16, so only 16-bit modes match, just as 256 matches only 8-bit ones.
  if (EqualsIgnoringCase(name, "hicolor")) return SetDisplayMode(modes, current.width, current.height, 65536);
  return -1;
}
