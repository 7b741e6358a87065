// The class-library tooltip control: a CWnd over a tooltip window owned by another window, with
// the tooltip calls as members.
#pragma once

#include "platform/controls/ToolTipControlMessages.h"
#include "platform/window/CWnd.h"

namespace plat {

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  // A hidden topmost popup owned by the parent.
  virtual BOOL Create(CWnd* parent, DWORD style = 0);
  using CWnd::Create;

  // A tool of the window: id and rectangle in its client area (null: an empty rectangle).
  // A null text asks the window for it (TTN_NEEDTEXT).
  BOOL AddTool(CWnd* wnd, const wchar_t* text, const RECT* rc = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* wnd, UINT_PTR id = 0);
  void UpdateTipText(const wchar_t* text, CWnd* wnd, UINT_PTR id = 0);
  void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate, 0); }
  void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
  void Pop() { SendMessage(TTM_POP, 0, 0); }
  int GetToolCount() const { return static_cast<int>(const_cast<CToolTipCtrl*>(this)->SendMessage(TTM_GETTOOLCOUNT)); }
  void SetDelayTime(WPARAM which, int ms) { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(static_cast<WORD>(ms), 0)); }
};

}  // namespace plat
