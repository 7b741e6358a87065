// The class-library list box: a CWnd over a "LISTBOX" window with the list calls as members.
// Owner-drawn lists override DrawItem and MeasureItem; the messages the list sends its parent
// reach OnChildNotify first.
#pragma once

#include <string>

#include "platform/controls/ListBoxMessages.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/window/CWnd.h"

namespace plat {

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  virtual BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id);
  using CWnd::Create;

  int AddString(const wchar_t* text) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  int InsertString(int index, const wchar_t* text) {
    return Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  }
  int DeleteString(UINT index) { return Send(LB_DELETESTRING, index, 0); }
  void ResetContent() { Send(LB_RESETCONTENT, 0, 0); }
  int GetCount() const { return Send(LB_GETCOUNT, 0, 0); }
  int GetCurSel() const { return Send(LB_GETCURSEL, 0, 0); }
  int SetCurSel(int index) { return Send(LB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  int GetTopIndex() const { return Send(LB_GETTOPINDEX, 0, 0); }
  int SetTopIndex(int index) { return Send(LB_SETTOPINDEX, static_cast<WPARAM>(index), 0); }
  // The whole pointer-sized item data (not cut to the int of the other calls).
  UINT_PTR GetItemData(int index) const {
    return static_cast<UINT_PTR>(const_cast<CListBox*>(this)->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  }
  int SetItemData(int index, UINT_PTR data) {
    return Send(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
  }
  int GetItemHeight(int index) const { return Send(LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0); }
  int SetItemHeight(int index, UINT height) {
    return Send(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(static_cast<WORD>(height), 0));
  }
  int GetItemRect(int index, RECT* rc) const {
    return Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rc));
  }
  std::wstring GetText(int index) const;

  // Owner draw: called for the list's own WM_DRAWITEM and WM_MEASUREITEM.
  virtual void DrawItem(DRAWITEMSTRUCT*) {}
  virtual void MeasureItem(MEASUREITEMSTRUCT*) {}

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  // A message the list sends its parent; true when handled here (the parent then never sees it).
  virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

 private:
  int Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(msg, wParam, lParam));
  }
};

}  // namespace plat
