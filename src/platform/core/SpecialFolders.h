// The special folders of the platform, placed after the XDG base directories.
//
// With ORV_HOME set, everything lives under that one folder (so tests and trial runs
// never touch the real home folder):
//   $ORV_HOME/data/       per-user application data (CSIDL_APPDATA)
//   $ORV_HOME/shared/     shared (all users) application data (CSIDL_COMMON_APPDATA)
//   $ORV_HOME/registry/   the registry store: user.reg (HKEY_CURRENT_USER), machine.reg
//   $ORV_HOME/drive_c/    the root of the system drive C:
//   $ORV_HOME/temp/       the temporary folder
//   $ORV_HOME/media/      course disk folders
//   $ORV_HOME/desktop/    the desktop folder
//   $ORV_HOME/data/applications/  the start menu (desktop entries)
// Without it:
//   per-user data         $XDG_DATA_HOME (default ~/.local/share)
//   shared data           $XDG_DATA_HOME/orvalis/all-users (a program run by a user has no
//                         machine-wide writable folder)
//   registry              $XDG_CONFIG_HOME/orvalis (default ~/.config/orvalis)
//   system drive C:       $XDG_DATA_HOME/orvalis/drive_c
//   temp                  $TMPDIR, else /tmp
//   media                 $XDG_DATA_HOME/orvalis/media
//   desktop               $XDG_DESKTOP_DIR, else ~/Desktop
//   start menu            $XDG_DATA_HOME/applications
// There are no all-users desktop and start menu here: their CSIDL values give the user's.
// The program folder is the folder of the running executable. The environment is read
// on every call, and each folder is created when it is asked for.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

inline constexpr int CSIDL_APPDATA = 0x001A;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr int CSIDL_STARTMENU = 0x000B;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
inline constexpr int CSIDL_COMMON_STARTMENU = 0x0016;
inline constexpr int CSIDL_COMMON_DESKTOPDIRECTORY = 0x0019;

namespace plat {

// Media: the folder whose sub-folders holding a ".volume-label" file are course disks.
enum class SpecialFolder { UserAppData, SharedAppData, Registry, SystemDrive, Temp, Program, Media, Desktop, StartMenu };

// The host folder (UTF-8, no trailing "/"); created when missing (except Program) unless
// create is false.
std::string GetSpecialFolderHostPath(SpecialFolder folder, bool create = true);

// The same folder in Windows form, without a trailing backslash.
std::wstring GetSpecialFolderPath(SpecialFolder folder);

// The running program file, in Windows form; empty (with the host's error number in
// osError when given) when it cannot be read.
std::wstring GetProgramFilePath(int* osError = nullptr);

// The shell's folder for a CSIDL value (the application-data, desktop and start-menu
// values above); empty for any other value.
std::wstring GetSpecialFolderPath(int csidl);

}  // namespace plat
