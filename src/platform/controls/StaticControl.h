// The static control: a child window showing a text or a filled rectangle.
//
// The window class "Static" is registered by RegisterStaticControlClass (CStatic::Create does it).
// Before painting the control asks for its background brush with WM_CTLCOLORSTATIC, offered to
// its own object first and then to its parent (NotifyParent); no answer gives the button-face colour and the
// window-text colour, and an answer that sets TRANSPARENT keeps the brush's colour under the text. Without SS_NOTIFY the
// control is transparent to the mouse (its parent gets the clicks); with it a press sends
// STN_CLICKED and a double click STN_DBLCLK through WM_COMMAND, reflected the same way.
#pragma once

#include "platform/controls/StaticControlTypes.h"
#include "platform/window/CWnd.h"

namespace plat {

// Registers the "Static" class once; true when it is registered.
bool RegisterStaticControlClass();

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  CStatic() = default;

  // A static control with the given text, SS_ style bits and id (0xFFFF: the usual "no id").
  virtual BOOL Create(const wchar_t* text, DWORD style, const RECT& rc, CWnd* parent, UINT id = 0xFFFF);
  using CWnd::Create;
};

}  // namespace plat
