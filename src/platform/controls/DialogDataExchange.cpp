/*
 * Moves one value at a time between a control and a bound variable, in the direction
 * m_bSaveAndValidate gives. An id without a control leaves both sides untouched. When saving, a
 * number that cannot be read sets m_bFailed and leaves the variable as it was. DDV_MinMaxInt
 * judges the value it is handed, so it belongs after the DDX_Text call that fills that value.
 */
#include "platform/controls/DialogDataExchange.h"

#include "platform/controls/ButtonControlTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberParse.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

namespace {

HWND Control(CDataExchange* dx, int id) {
  return dx && dx->m_pDlgWnd ? plat::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id) : nullptr;
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, std::wstring& value) {
  HWND control = Control(dx, id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    value = GetWindowTextW(control);
  } else {
    SetWindowTextW(control, value.c_str());
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND control = Control(dx, id);
  if (!control) return;
  if (!dx->m_bSaveAndValidate) {
    SetWindowTextW(control, std::to_wstring(value).c_str());
    return;
  }
  const std::wstring text = GetWindowTextW(control);
  std::size_t used = 0;
  const LONG number = WcsToL(text, 10, &used);
  // The parse must use up the whole text, so "12a" fails with 2 of 3 characters used. An empty
  // text needs its own test, because 0 used equals its size.
  if (text.empty() || used != text.size()) {
    dx->m_bFailed = TRUE;
    return;
  }
  value = static_cast<int>(number);
}

void DDX_Text(CDataExchange* dx, int id, DWORD& value) {
  HWND control = Control(dx, id);
  if (!control) return;
  if (!dx->m_bSaveAndValidate) {
    SetWindowTextW(control, std::to_wstring(value).c_str());
    return;
  }
  const std::wstring text = GetWindowTextW(control);
  // Ten characters are enough for 4294967295 and keep the sum far inside 64 bits; 9999999999
  // passes here and fails the range test below.
  bool digits = !text.empty() && text.size() <= 10;
  unsigned long long number = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') digits = false;
    if (digits) number = number * 10 + static_cast<unsigned>(c - L'0');
  }
  if (!digits || number > 0xFFFFFFFFull) {
    dx->m_bFailed = TRUE;
    MessageBox(dx->m_pDlgWnd ? dx->m_pDlgWnd->m_hWnd : nullptr, L"Please enter a positive integer.", nullptr,
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  value = static_cast<DWORD>(number);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum) {
  // After an earlier failure the value may be stale, so its range is not judged.
  if (!dx || !dx->m_bSaveAndValidate || dx->m_bFailed) return;
  if (value >= minimum && value <= maximum) return;
  dx->m_bFailed = TRUE;
  MessageBox(dx->m_pDlgWnd ? dx->m_pDlgWnd->m_hWnd : nullptr,
             L"Please enter an integer between " + std::to_wstring(minimum) + L" and " + std::to_wstring(maximum) + L".",
             nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND control = Control(dx, id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
  } else {
    SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

}  // namespace plat
