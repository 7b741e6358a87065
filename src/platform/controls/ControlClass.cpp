/*
 * Registers a window class only if its name is still free.
 */
#include "platform/controls/ControlClass.h"

namespace plat {

bool RegisterClassOnce(const WNDCLASSW& wc) {
  WNDCLASSW existing;
  return GetClassInfoW(wc.lpszClassName, &existing) || RegisterClassW(wc);
}

}  // namespace plat
