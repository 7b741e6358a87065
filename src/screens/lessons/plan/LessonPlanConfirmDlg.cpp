/*
 * Lays out a message and two buttons from the sizes given to the constructor and turns the clicked
 * button into the dialog's result. OnInitDialog reads the texts once, so they have to be set
 * before DoModal.
 */
#include "screens/lessons/plan/LessonPlanConfirmDlg.h"

#include "framework/controls/TToy.h"

CLessonPlanConfirmDlg::CLessonPlanConfirmDlg(const std::wstring& caption, plat::CWnd* parent, int firstWidth,
                                             int secondWidth, int messageHeight)
    : CPaneDialog(kTemplate, parent),
      m_strCaption(caption),
      m_iFirstWidth(firstWidth),
      m_iSecondWidth(secondWidth),
      m_iMessageHeight(messageHeight) {}

BOOL CLessonPlanConfirmDlg::OnInitDialog() {
  CPaneDialog::OnInitDialog();
  SetWindowText(m_strCaption);
  const RECT client = ClientRect();
  const int w = client.right;
  const int h = client.bottom;
  m_pMessage = AddLabel(RECT{30, 30, w - 30, 30 + m_iMessageHeight}, m_strMessage);
  // Centres both buttons with their gap: a client width of 400 and two widths of 120 give x = 70,
  // so the buttons span 70 to 190 and 210 to 330.
  const int x = (w - m_iFirstWidth - m_iSecondWidth - 20) / 2;
  m_pAccept = AddButton(RECT{x, h - 52, x + m_iFirstWidth, h - 30}, m_strAccept, kAcceptCommand);
  m_pOther = AddButton(RECT{w - x - m_iSecondWidth, h - 52, w - x, h - 30}, m_strOther, kOtherCommand);
  return TRUE;
}

bool CLessonPlanConfirmDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_TOY_CLICKED && (wParam == kAcceptCommand || wParam == kOtherCommand)) {
    EndDialog(wParam == kAcceptCommand ? IDOK : IDCANCEL);
    *result = 0;
    return true;
  }
  return CPaneDialog::OnMessage(msg, wParam, lParam, result);
}
