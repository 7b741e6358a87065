// The class-library edit control: a CWnd over an "EDIT" window with the edit calls as members.
// The messages the field sends its parent (colours, notifications) reach OnChildNotify first.
#pragma once

#include "platform/controls/EditControlMessages.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/window/CWnd.h"

namespace plat {

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  virtual BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id);
  using CWnd::Create;

  void SetSel(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
  void GetSel(int& start, int& end) const;
  void ReplaceSel(const wchar_t* text) { SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }
  void LimitText(int count) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(count), 0); }
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly, 0)); }
  BOOL GetModify() const { return static_cast<BOOL>(const_cast<CEdit*>(this)->SendMessage(EM_GETMODIFY, 0, 0)); }
  void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified, 0); }
  int GetLineCount() const { return static_cast<int>(const_cast<CEdit*>(this)->SendMessage(EM_GETLINECOUNT, 0, 0)); }
  void Cut() { SendMessage(WM_CUT); }
  void Copy() { SendMessage(WM_COPY); }
  void Paste() { SendMessage(WM_PASTE); }
  void Clear() { SendMessage(WM_CLEAR); }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  // A message the field sends its parent; true when handled here (the parent then never sees it).
  virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

}  // namespace plat
