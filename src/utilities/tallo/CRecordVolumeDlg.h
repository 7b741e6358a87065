// The Record Volume dialog (template 131): a trackbar over the microphone volume, 0 to 65,535.
// It lives modeless and hidden beside the main dialog; while its thumb is dragged the positions
// go to the main dialog, which sets the volume at once. OK and Cancel only hide it.
#pragma once

#include "platform/controls/Dialog.h"

inline constexpr UINT IDD_RECORD_VOLUME = 131;
inline constexpr int IDC_VOLUME_SLIDER = 1010;

class CAudioTestDlg;

class CRecordVolumeDlg : public plat::CDialog {
 public:
  explicit CRecordVolumeDlg(CAudioTestDlg* main) : m_pMain(main) {}

  // Made hidden; its trackbar's range, ticks and position set.
  BOOL CreateFor(plat::CWnd* parent, WORD position);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  CAudioTestDlg* m_pMain;
};
