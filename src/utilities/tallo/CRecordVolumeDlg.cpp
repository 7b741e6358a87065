/*
 * Sets the trackbar up once, when the hidden dialog is made, then passes each dragged thumb
 * position straight to the main dialog; no volume is kept here.
 */
#include "utilities/tallo/CRecordVolumeDlg.h"

#include "platform/controls/OwnerDraw.h"
#include "platform/controls/TrackBar.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "utilities/tallo/CAudioTestDlg.h"

BOOL CRecordVolumeDlg::CreateFor(plat::CWnd* parent, WORD position) {
  if (!Create(IDD_RECORD_VOLUME, parent)) return FALSE;
  HWND slider = plat::GetDlgItem(m_hWnd, IDC_VOLUME_SLIDER);
  plat::SendMessageW(slider, plat::TBM_SETRANGEMIN, FALSE, 0);
  plat::SendMessageW(slider, plat::TBM_SETRANGEMAX, FALSE, 65535);
  // Ten steps of 6553 make 65530, so the tenth tick stands just 5 short of the maximum.
  plat::SendMessageW(slider, plat::TBM_SETTICFREQ, 6553, 0);
  plat::SendMessageW(slider, plat::TBM_SETPOS, TRUE, position);
  return TRUE;
}

LRESULT CRecordVolumeDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The position travels in the message's high word, and 65535 is the largest value its 16 bits
  // can carry.
  if (msg == plat::WM_HSCROLL) {
    // Only the dragged thumb changes the volume.
    if (LOWORD(wParam) == plat::SB_THUMBTRACK && m_pMain) m_pMain->OnHScroll(plat::SB_THUMBTRACK, HIWORD(wParam));
    return 0;
  }
  return CDialog::WindowProc(msg, wParam, lParam);
}
