// The class-library dialog: a window made from a dialog template (DialogTemplate.h), modal or
// modeless.
//
// Modal (DoModal): the owner (the parent's top-level window, else the main window) is disabled,
// the dialog is created and initialised (WM_INITDIALOG, then OnInitDialog), shown, and a nested
// message loop runs until EndDialog; the owner is enabled again before the dialog goes, and the
// result is the value given to EndDialog (-1 when the dialog could not be made or was destroyed).
// Modeless (Create): the same window without the loop; EndDialog hides it.
//
// Keys (in PreTranslateMessage, for messages to the dialog or its controls): Tab and Shift+Tab
// move the focus to the next or previous control with WS_TABSTOP (wrapping); Enter sends
// WM_COMMAND for the default push button (IDOK when there is none); Escape sends WM_COMMAND
// IDCANCEL. Controls that ask for those keys (WM_GETDLGCODE) keep them. WM_COMMAND IDOK calls
// OnOK (data exchange, then EndDialog(IDOK)), IDCANCEL calls OnCancel (EndDialog(IDCANCEL)).
//
// Colours: the background is filled with the brush the dialog answers to WM_CTLCOLORDLG (sent
// to itself; the button-face colour without an answer). WM_CTLCOLORDLG and the WM_CTLCOLOR
// messages of the controls (static, button, ...) reach the virtual OnCtlColor.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/DialogTemplate.h"
#include "platform/draw/CGdiObject.h"
#include "platform/window/CWnd.h"

namespace plat {

inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr WORD DC_HASDEFID = 0x534B;

class CDataExchange;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  CDialog(UINT templateId, CWnd* parent);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  // Creates the dialog modeless; FALSE when the template is unknown or the window cannot be made.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  using CWnd::Create;
  virtual void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Moves values between the controls and the members the dialog binds (DialogDataExchange.h).
  virtual void DoDataExchange(CDataExchange*) {}
  // FALSE when a value could not be taken from its control.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  BOOL PreTranslateMessage(MSG* msg) override;
  // The dialog's handling of Tab, Shift+Tab, Enter and Escape; TRUE when it used the message.
  BOOL IsDialogMessage(MSG* msg);
  // The next (or previous) control with WS_TABSTOP after the given one, wrapping.
  HWND GetNextTabItem(HWND from, BOOL previous) const;
  CWnd* GetDlgItem(int id) const;
  void NextDlgCtrl();
  void PrevDlgCtrl();

  UINT GetTemplateId() const { return m_nTemplateId; }
  CWnd* GetOwnerWindow() const { return m_pParentWnd; }
  BOOL IsModal() const { return m_bModal; }

 protected:
  // The brush answer of a WM_CTLCOLOR message (WM_CTLCOLORDLG for the dialog itself); null
  // for the default colours.
  virtual HBRUSH OnCtlColor(UINT msg, HDC hdc, HWND control);
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnEraseBkgnd(HDC hdc) override;

  UINT m_nTemplateId = 0;
  CWnd* m_pParentWnd = nullptr;

 private:
  BOOL CreateFromTemplate(CWnd* parent);
  HWND OwnerFor(CWnd* parent) const;

  BOOL m_bModal = FALSE;
  int m_nResult = -1;
  BOOL m_bEnded = FALSE;
  CFont m_font;
};

}  // namespace plat
