// The lesson plan's two-button question (template 379): a message band across the top and two
// push buttons centred 20 pixels apart near the bottom. The first button ends the dialog with
// IDOK, the second with IDCANCEL. The caller gives the caption, the texts, the button widths and
// the message band's height.
#pragma once

#include <string>

#include "platform/core/MessageBox.h"
#include "screens/lessons/plan/PaneDialog.h"

class CLessonPlanConfirmDlg : public CPaneDialog {
 public:
  static constexpr UINT kTemplate = 379;
  static constexpr int kAcceptCommand = 1;
  static constexpr int kOtherCommand = 2;

  CLessonPlanConfirmDlg(const std::wstring& caption, plat::CWnd* parent, int firstWidth, int secondWidth,
                        int messageHeight);

  void SetMessage(const std::wstring& text) { m_strMessage = text; }
  void SetAcceptText(const std::wstring& text) { m_strAccept = text; }
  void SetOtherText(const std::wstring& text) { m_strOther = text; }

  BOOL OnInitDialog() override;

  TButtonText* GetMessageLabel() const { return m_pMessage; }
  TButtonPush* GetAcceptButton() const { return m_pAccept; }
  TButtonPush* GetOtherButton() const { return m_pOther; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  std::wstring m_strCaption;
  std::wstring m_strMessage;
  std::wstring m_strAccept;
  std::wstring m_strOther;
  int m_iFirstWidth;
  int m_iSecondWidth;
  int m_iMessageHeight;
  TButtonText* m_pMessage = nullptr;
  TButtonPush* m_pAccept = nullptr;
  TButtonPush* m_pOther = nullptr;
};
