// Course disks that come or go reach the main window as WM_DEVICECHANGE, sent on the UI thread.
#include "platform/core/Volumes.h"
#include "platform/window/CWinThread.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"

namespace plat {
namespace {

void SendVolumeChange(WPARAM event, DWORD unitMask) {
  if (!IsUiThread()) return;
  CWnd* main = AfxGetMainWnd();
  if (main == nullptr || main->m_hWnd == nullptr) return;
  DEV_BROADCAST_VOLUME volume{sizeof(DEV_BROADCAST_VOLUME), DBT_DEVTYP_VOLUME, 0, unitMask, DBTF_MEDIA};
  SendMessageW(main->m_hWnd, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&volume));
}

const bool g_installed = (SetVolumeChangeSink(&SendVolumeChange), true);

}  // namespace
}  // namespace plat
