/*
 * Disables the owner's top-level window while a modal window runs, remembering its earlier state
 * so that nested modals do not enable it too early.
 */
#include "platform/window/ModalOwner.h"

#include "platform/window/WindowApi.h"

namespace plat {

ModalOwner::ModalOwner(HWND owner) : m_hOwner(GetAncestorTopLevel(owner)) {
  if (m_hOwner && IsWindowEnabled(m_hOwner)) {
    m_bReEnable = true;
    EnableWindow(m_hOwner, FALSE);
  }
}

ModalOwner::~ModalOwner() {
  if (!IsWindow(m_hOwner)) return;
  if (m_bReEnable) EnableWindow(m_hOwner, TRUE);
  if (IsWindowVisible(m_hOwner)) SetActiveWindow(m_hOwner);
}

}  // namespace plat
