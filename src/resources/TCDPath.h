// Finds the drive that holds a course disk: a fixed path from the settings (variable CDPATH, else
// the profile entry "CD Path" of section "PATH"), or with "AUTO" a scan of the CD-ROM drives for a
// volume whose label contains the disk's expected label, asking the user to insert the disk when
// none has it. It also turns device-change messages about media volumes into calls on the main
// window, and while the main window lives it looks for disks that came or went every few seconds,
// so that they reach the main window as such messages. The application embeds one.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

class TCDPath {
 public:
  static constexpr UINT kVolumeScanMs = 2000;

  TCDPath() = default;
  TCDPath(const TCDPath&) = delete;
  TCDPath& operator=(const TCDPath&) = delete;
  ~TCDPath() { StopWatchingVolumes(); }

  int m_nDisk = 1;  // the course disk to look for

  // "AUTO", or the fixed path of the course disks.
  static std::wstring GetSetting();
  // The drive ("F:") or path of the disk, or empty text when none is found and the prompt is cancelled.
  std::wstring FindDrive(int disk);
  std::wstring GetPath() { return FindDrive(m_nDisk); }
  // WM_DEVICECHANGE: media arrival and removal to the main window, the removal query answered by it.
  LRESULT OnDeviceChange(WPARAM event, LPARAM data);
  // Rescans the volumes every period on the UI thread (a thread timer); a second call starts afresh.
  void WatchVolumes(UINT periodMs = kVolumeScanMs);
  void StopWatchingVolumes();
  bool IsWatchingVolumes() const { return m_nScanTimer != 0; }

 private:
  static std::wstring Scan(const std::wstring& label);

  UINT_PTR m_nScanTimer = 0;
};
