// Dialog data exchange: CDialog::UpdateData moves values between a dialog's controls and its
// members through DoDataExchange, which calls these for each bound member. Saving (TRUE) takes
// the controls' values; otherwise the members' values are shown.
#pragma once

#include <string>

#include "platform/window/CWnd.h"

namespace plat {

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
  BOOL m_bFailed = FALSE;  // a value could not be taken
};

// The control's text.
void DDX_Text(CDataExchange* dx, int id, std::wstring& value);
// The control's text as a decimal number; a text that is no number fails the exchange.
void DDX_Text(CDataExchange* dx, int id, int& value);
// The control's text as an unsigned decimal (32 bits); a text that is no such number fails the
// exchange.
void DDX_Text(CDataExchange* dx, int id, DWORD& value);
// The check state of a check box (0, 1 or 2).
void DDX_Check(CDataExchange* dx, int id, int& value);
// When saving: a value outside minimum to maximum (inclusive) fails the exchange and tells the
// user the range in a message box.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);

}  // namespace plat
