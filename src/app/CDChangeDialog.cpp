/*
 * Both ways of answering, the release of a key or a click on one of the two push buttons, end in
 * EndDialog with IDOK or IDCANCEL. The focus mark is a plain member of the dialog, separate from
 * the system's keyboard focus, and clicks do not consult it. Whatever is not recognised as an
 * answer goes on to TDialog.
 */
#include "app/CDChangeDialog.h"

#include "framework/controls/TPushButton.h"
#include "platform/core/MessageBox.h"
#include "platform/window/WinUser.h"

namespace {
constexpr UINT WM_DIALOG_BUTTON = WM_APP + 11;
}

TCDChangeDialog::TCDChangeDialog(plat::CWnd* parent, const std::wstring& background)
    : TDialog(kTemplate, parent, background, std::wstring(), 0, 0) {}

TCDChangeDialog::~TCDChangeDialog() = default;

BOOL TCDChangeDialog::OnInitDialog() {
  TDialog::OnInitDialog();
  m_pCancel = std::make_unique<TPushButton>();
  m_pCancel->CreateFromDialogItem(this, L"ANI_CDCHANGE_CANCEL", kCancelId, nullptr);
  m_pCancel->Create(0, this, nullptr, kCancelId, 0, 0);
  m_pOk = std::make_unique<TPushButton>();
  m_pOk->CreateFromDialogItem(this, L"ANI_CDCHANGE_OK", kOkId, nullptr);
  m_pOk->Create(0, this, nullptr, kOkId, 0, 0);
  m_iFocus = kOkId;
  return TRUE;
}

// IDOK and IDCANCEL are both nonzero, so 0 is free to mean no answer. Tab moves the mark and still
// returns 0, so its message carries on to TDialog.
int TCDChangeDialog::AnswerForKey(UINT vk) {
  switch (vk) {
    case VK_TAB:
      m_iFocus = m_iFocus == kOkId ? kCancelId : kOkId;
      return 0;
    case VK_RETURN:
    case VK_SPACE:
      return m_iFocus == kOkId ? IDOK : IDCANCEL;
    case VK_ESCAPE:
      return IDCANCEL;
    default:
      return 0;
  }
}

BOOL TCDChangeDialog::PreTranslateMessage(plat::MSG* msg) {
  if (msg && msg->message == WM_KEYUP) {
    const int answer = AnswerForKey(static_cast<UINT>(msg->wParam));
    if (answer != 0) {
      EndDialog(answer);
      return TRUE;
    }
  }
  return TDialog::PreTranslateMessage(msg);
}

bool TCDChangeDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_DIALOG_BUTTON && (wParam == kCancelId || wParam == kOkId)) {
    EndDialog(wParam == kOkId ? IDOK : IDCANCEL);
    *result = 0;
    return true;
  }
  return TDialog::OnMessage(msg, wParam, lParam, result);
}

// The buttons go first, while the dialog window still exists.
void TCDChangeDialog::OnDestroy() {
  m_pCancel.reset();
  m_pOk.reset();
  TDialog::OnDestroy();
}
