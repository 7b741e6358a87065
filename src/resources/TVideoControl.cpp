/*
 * Builds a panel with its transport buttons and relays their clicks. The constructor registers
 * WM_TOY_CLICKED for forwarding; Create makes the panel, and then CreateButtonsSmall or
 * CreateButtons makes the buttons as its children. A manager other than the default must be set
 * before that, because MakeButton gives each button the manager held at that moment.
 */
#include "resources/TVideoControl.h"

#include "framework/controls/TToy.h"
#include "framework/base/WinApp.h"

IMPLEMENT_DYNCREATE(TVideoControl, TPanel)

TVideoControl::TVideoControl() : m_pResources(GetResourceManager()) { AddForwardedMessage(WM_TOY_CLICKED); }

TVideoControl::~TVideoControl() {
  m_pPlay.reset();
  m_pPause.reset();
  m_pStop.reset();
  m_pForward.reset();
  m_pRewind.reset();
}

BOOL TVideoControl::Create(DWORD style, RECT& rc, plat::CWnd* parent, int ctrlId, const std::wstring& resourceName) {
  return CreateFromResource(0, style, rc, parent, ctrlId, 0, resourceName);
}

std::unique_ptr<TButtonPush> TVideoControl::MakeButton(RECT rc, const std::wstring& art, bool shown) {
  auto button = std::make_unique<TButtonPush>();
  button->SetResourceManager(m_pResources);
  button->CreateButtonFromResource(this, &rc, art, 2);
  button->SetNotifyMode(1);
  button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  return button;
}

BOOL TVideoControl::CreateButtonsSmall(const std::wstring& play, const std::wstring& pause, const std::wstring& stop) {
  m_pPlay = MakeButton(RECT{3, 4, 47, 32}, play, true);
  // Lies on the same rectangle as play, so it starts hidden; swapping means hiding one and showing
  // the other.
  m_pPause = MakeButton(RECT{3, 4, 47, 32}, pause, false);
  m_pStop = MakeButton(RECT{47, 4, 89, 32}, stop, true);
  return TRUE;
}

BOOL TVideoControl::CreateButtons(const std::wstring& play, const std::wstring& pause, const std::wstring& stop,
                                  const std::wstring& forward, const std::wstring& rewind) {
  // The full bar extends the small one: rewind begins at x 95, past the right edge of stop at 89.
  CreateButtonsSmall(play, pause, stop);
  m_pRewind = MakeButton(RECT{95, 4, 137, 32}, rewind, true);
  m_pForward = MakeButton(RECT{137, 4, 177, 32}, forward, true);
  return TRUE;
}
