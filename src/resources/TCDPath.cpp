/*
 * Resolves a disk number to a drive or path and passes volume changes to the main window.
 * FindDrive returns any setting other than AUTO as it stands; otherwise Scan and the insert prompt
 * alternate until a drive matches or the user declines. Independently of that, a timer rescans the
 * volumes and OnDeviceChange handles the device messages.
 */
#include "resources/TCDPath.h"

#include "framework/base/AppVariables.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/base/WinApp.h"
#include "platform/core/Format.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Volumes.h"
#include "platform/window/MessageApi.h"

namespace {

constexpr wchar_t kAuto[] = L"AUTO";

bool IsMediaVolume(LPARAM data) {
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
  // The type is tested before the cast below, since only a volume message has the flags.
  if (header == nullptr || header->dbch_devicetype != DBT_DEVTYP_VOLUME) return false;
  return (reinterpret_cast<const DEV_BROADCAST_VOLUME*>(data)->dbcv_flags & DBTF_MEDIA) != 0;
}

void RescanOnTimer(HWND, UINT, UINT_PTR, DWORD) { plat::RescanVolumes(); }

}  // namespace

void TCDPath::WatchVolumes(UINT periodMs) {
  // Ends a running timer first; its id would otherwise be overwritten and the timer could not be
  // stopped.
  StopWatchingVolumes();
  m_nScanTimer = plat::SetTimer(nullptr, 0, periodMs, &RescanOnTimer);
}

void TCDPath::StopWatchingVolumes() {
  if (m_nScanTimer != 0) plat::KillTimer(nullptr, m_nScanTimer);
  m_nScanTimer = 0;
}

std::wstring TCDPath::GetSetting() {
  TWinApp* app = GetApp();
  if (app == nullptr) return kAuto;
  std::wstring setting;
  if (AppVariables* store = app->GetAppVariables()) setting = store->GetText(L"CDPATH");
  // A missing variable and an empty one are treated alike: both fall back to the profile.
  if (setting.empty()) setting = app->GetProfileString(L"PATH", L"CD Path", kAuto);
  return setting.empty() ? std::wstring(kAuto) : setting;
}

std::wstring TCDPath::Scan(const std::wstring& label) {
  DWORD drives = plat::GetLogicalDrives();
  for (int bit = 0; drives != 0; ++bit, drives >>= 1) {
    if (!(drives & 1)) continue;
    // Bit 0 is drive A, so bit 5 gives "F:\", which is returned on a match as "F:".
    const std::wstring root = plat::Format(L"%c:\\", static_cast<int>(L'A' + bit));
    if (plat::GetDriveTypeW(root.c_str()) != DRIVE_CDROM) continue;
    wchar_t name[100] = {};
    // A drive whose volume cannot be read, such as an empty one, is passed over.
    if (!plat::GetVolumeInformationW(root.c_str(), name, 100, nullptr, nullptr, nullptr, nullptr, 0)) continue;
    if (std::wstring(name).find(label) != std::wstring::npos) return root.substr(0, root.find(L'\\'));
  }
  return {};
}

std::wstring TCDPath::FindDrive(int disk) {
  TWinApp* app = GetApp();
  if (app == nullptr) return {};
  const std::wstring label = app->GetVolumeLabel(disk);
  const std::wstring setting = GetSetting();
  if (setting != kAuto) return setting;
  for (;;) {
    if (std::wstring drive = Scan(label); !drive.empty()) return drive;
    if (app->PromptForDisk(disk) != IDOK) return {};
  }
}

LRESULT TCDPath::OnDeviceChange(WPARAM event, LPARAM data) {
  auto* frame = dynamic_cast<TFrameWindow*>(GetMainFrame());
  switch (event) {
    case DBT_DEVICEARRIVAL:
      if (IsMediaVolume(data) && frame) frame->OnMediaArrived();
      return TRUE;
    case DBT_DEVICEREMOVECOMPLETE:
      if (IsMediaVolume(data) && frame) frame->OnMediaRemoved();
      return TRUE;
    case DBT_DEVICEQUERYREMOVE:
      // Without a main window of the expected type nothing can object, so the removal is allowed.
      return frame == nullptr || frame->QueryMediaRemove() ? TRUE : BROADCAST_QUERY_DENY;
    default:
      return TRUE;
  }
}
