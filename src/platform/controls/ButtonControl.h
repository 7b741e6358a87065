// The button control: push buttons (plain and default), check boxes and radio buttons.
//
// The window class "Button" is registered by RegisterButtonControlClass (CButton::Create does it).
// A press takes the focus and the capture; the button shows itself pushed while the mouse is over
// it, and a release over it is a click. Space pressed and released on the focused button, Enter on
// a focused push button, and BM_CLICK are clicks too. A click toggles an automatic check box,
// checks an automatic radio button, and sends BN_CLICKED through WM_COMMAND. Before painting the
// button asks for its brush with WM_CTLCOLORBTN (null answer: button face). Both are offered to
// the button's own object first, then to the parent (NotifyParent).
#pragma once

#include "platform/controls/ButtonControlTypes.h"
#include "platform/controls/StaticControlTypes.h"
#include "platform/window/CWnd.h"

namespace plat {

// Registers the "Button" class once; true when it is registered.
bool RegisterButtonControlClass();

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  CButton() = default;

  // A button with the given text, BS_ style bits and id.
  virtual BOOL Create(const wchar_t* text, DWORD style, const RECT& rc, CWnd* parent, UINT id);
  using CWnd::Create;

  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL pushed);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
};

}  // namespace plat
