// The platform's volume queries over the drive table, and the course disks that become drives.
//
// Course disks are mounted optical volumes (iso9660 and udf in /proc/self/mounts, their labels
// from /dev/disk/by-label) and the folders below the media folder (SpecialFolders.h) that hold a
// label file ".volume-label". They get letters from D: on, in the order of their paths, skipping
// letters mapped otherwise; a disk keeps its letter while it stays. A rescan on the UI thread that
// sees a disk come or go sends WM_DEVICECHANGE to the main window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;

inline constexpr UINT WM_DEVICECHANGE = 0x0219;
inline constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
inline constexpr WPARAM DBT_DEVICEQUERYREMOVE = 0x8001;
inline constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;
inline constexpr DWORD DBT_DEVTYP_VOLUME = 2;
inline constexpr WORD DBTF_MEDIA = 0x0001;
inline constexpr LRESULT BROADCAST_QUERY_DENY = 0x424D5144;

// What WM_DEVICECHANGE's lParam points to for a volume.
struct DEV_BROADCAST_HDR {
  DWORD dbch_size;
  DWORD dbch_devicetype;
  DWORD dbch_reserved;
};
struct DEV_BROADCAST_VOLUME {
  DWORD dbcv_size;
  DWORD dbcv_devicetype;
  DWORD dbcv_reserved;
  DWORD dbcv_unitmask;
  WORD dbcv_flags;
};

namespace plat {

// Bit n set for each drive letter 'A' + n that exists (course disks rescanned first).
DWORD GetLogicalDrives();
// DRIVE_CDROM for a course disk, DRIVE_FIXED for another mapped drive, else DRIVE_NO_ROOT_DIR.
UINT GetDriveTypeW(const wchar_t* root);
// The volume's label (a course disk's, empty for other drives); FALSE when the volume cannot be read.
BOOL GetVolumeInformationW(const wchar_t* root, wchar_t* name, DWORD nameSize, DWORD* serial, DWORD* maxComponent,
                           DWORD* flags, wchar_t* fileSystem, DWORD fileSystemSize);

struct CourseDisk {
  std::string m_strRoot;   // host folder
  std::wstring m_strLabel;
};

// The course disks present now, in path order (optical volumes, then disk folders).
std::vector<CourseDisk> FindCourseDisks();
// Brings the drive table up to date with the disks present; on the UI thread each disk that came
// or went is sent to the main window as WM_DEVICECHANGE.
void RescanVolumes();
// A label file's text: at most 99 characters, as UTF-8 with bad bytes replaced, line ends cut.
std::wstring ReadVolumeLabel(const std::string& path);

// Where RescanVolumes reports a disk that came (DBT_DEVICEARRIVAL) or went (DBT_DEVICEREMOVECOMPLETE)
// with its drive's bit; the window seam installs one that sends WM_DEVICECHANGE to the main window.
using VolumeChangeSink = std::function<void(WPARAM event, DWORD unitMask)>;
void SetVolumeChangeSink(VolumeChangeSink sink);

// Tests: where the mount table and the label links are read (empty: the system's).
void SetVolumeSources(std::string mountsFile, std::string labelFolder);

}  // namespace plat
