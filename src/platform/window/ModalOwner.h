// The owner side of a modal window: while it lives the owner is disabled (so input to it goes
// nowhere); when it ends the owner is enabled again, if it was enabled before, and activated.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

class ModalOwner {
 public:
  explicit ModalOwner(HWND owner);
  ~ModalOwner();
  ModalOwner(const ModalOwner&) = delete;
  ModalOwner& operator=(const ModalOwner&) = delete;

  HWND Owner() const { return m_hOwner; }

 private:
  HWND m_hOwner = nullptr;
  bool m_bReEnable = false;
};

}  // namespace plat
