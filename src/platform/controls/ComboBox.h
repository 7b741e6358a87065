// The class-library combo box: a CWnd over a "COMBOBOX" window with the entry calls as members,
// and ComboBoxRef, the same calls on a combo box window of a dialog template. Both take the calls
// from ComboBoxCalls, which sends each message to the window its user names.
#pragma once

#include <string>

#include "platform/controls/ComboBoxMessages.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"

namespace plat {

// The combo box messages as calls; Owner gives ComboWindow(), the window they go to.
template <typename Owner>
class ComboBoxCalls {
 public:
  int AddString(const wchar_t* text) { return Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  int InsertString(int index, const wchar_t* text) {
    return Send(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  }
  int DeleteString(UINT index) { return Send(CB_DELETESTRING, index, 0); }
  void ResetContent() { Send(CB_RESETCONTENT, 0, 0); }
  int InitStorage(int count) { return Send(CB_INITSTORAGE, static_cast<WPARAM>(count), 0); }
  int GetCount() const { return Send(CB_GETCOUNT, 0, 0); }
  int GetCurSel() const { return Send(CB_GETCURSEL, 0, 0); }
  int SetCurSel(int index) { return Send(CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  UINT_PTR GetItemData(int index) const {
    return static_cast<UINT_PTR>(SendWide(CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  }
  int SetItemData(int index, UINT_PTR data) {
    return Send(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
  }
  BOOL GetDroppedState() const { return Send(CB_GETDROPPEDSTATE, 0, 0); }
  void ShowDropDown(BOOL show = TRUE) { Send(CB_SHOWDROPDOWN, static_cast<WPARAM>(show), 0); }
  void GetDroppedControlRect(RECT* rc) const { Send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rc)); }
  std::wstring GetLBText(int index) const {
    const int n = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n < 0) return {};
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(n));
    return text;
  }

 private:
  int Send(UINT msg, WPARAM wParam, LPARAM lParam) const { return static_cast<int>(SendWide(msg, wParam, lParam)); }
  // The whole answer: item data is pointer-sized.
  LRESULT SendWide(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(static_cast<const Owner*>(this)->ComboWindow(), msg, wParam, lParam);
  }
};

class CComboBox : public CWnd, public ComboBoxCalls<CComboBox> {
  DECLARE_DYNAMIC(CComboBox)

 public:
  BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
    if (!RegisterComboBoxClass()) return FALSE;
    return CreateEx(0, kComboBoxClass, L"", style, rc, parent, id);
  }
  using CWnd::Create;
  HWND ComboWindow() const { return m_hWnd; }
};

class ComboBoxRef : public ComboBoxCalls<ComboBoxRef> {
 public:
  explicit ComboBoxRef(HWND hwnd = nullptr) : m_hWnd(hwnd) {}
  HWND ComboWindow() const { return m_hWnd; }

  HWND m_hWnd;
};

}  // namespace plat
