// The disk-change dialog: asks the user to insert another course disk. OK (1854) means the
// disk is in, Cancel (1853) that the user gave up; Tab alternates the focus mark between them.
#pragma once

#include <memory>
#include <string>

#include "framework/windows/TDialog.h"

class TPushButton;

class TCDChangeDialog : public TDialog {
 public:
  static constexpr UINT kTemplate = 147;
  static constexpr int kCancelId = 1853;
  static constexpr int kOkId = 1854;

  TCDChangeDialog(plat::CWnd* parent, const std::wstring& background);
  ~TCDChangeDialog() override;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(plat::MSG* msg) override;
  // The key rule on a key's release: the dialog's answer, or 0 when the key goes on as usual.
  int AnswerForKey(UINT vk);
  int GetFocusMark() const { return m_iFocus; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnDestroy() override;

 private:
  std::unique_ptr<TPushButton> m_pCancel;
  std::unique_ptr<TPushButton> m_pOk;
  int m_iFocus = kOkId;
};
