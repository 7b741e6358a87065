#include "platform/controls/DialogDataExchange.h"

#include "platform/controls/ButtonControlTypes.h"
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
  if (text.empty() || used != text.size()) {
    dx->m_bFailed = TRUE;
    return;
  }
  value = static_cast<int>(number);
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
