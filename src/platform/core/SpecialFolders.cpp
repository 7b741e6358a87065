/*
 * Turns a folder kind into a host path, and that into a Windows path. FolderPath picks the
 * location from the environment, with ORV_HOME taking precedence over the XDG variables.
 * GetSpecialFolderHostPath then trims and creates it, and the wide-string functions convert the
 * result through ToWindowsPath. Nothing is cached, so a changed variable takes effect on the next
 * call.
 */
#include "platform/core/SpecialFolders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/PathMap.h"

namespace plat {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// The XDG rules say a relative path must be ignored, so only a value starting with "/" counts.
// With XDG_DATA_HOME=data and HOME=/home/u the result is /home/u/.local/share; without HOME it is
// /tmp/.local/share.
std::string XdgBase(const char* variable, const char* fallbackBelowHome) {
  std::string base = Env(variable);
  if (!base.empty() && base.front() == '/') return base;
  std::string home = Env("HOME");
  if (home.empty()) home = "/tmp";
  return home + fallbackBelowHome;
}

// A failed read gives an empty path, which ExecutableFolder passes on as an empty string. On
// success osError receives 0.
std::filesystem::path Executable(int* osError = nullptr) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (osError != nullptr) *osError = ec.value();
  return ec ? std::filesystem::path() : exe;
}

std::string ExecutableFolder() { return Executable().parent_path().string(); }

std::string FolderPath(SpecialFolder folder) {
  const std::string home = Env("ORV_HOME");
  // This switch handles every enumerator, so once ORV_HOME is set no folder falls through to the
  // XDG locations.
  if (!home.empty()) {
    switch (folder) {
      case SpecialFolder::UserAppData: return home + "/data";
      case SpecialFolder::SharedAppData: return home + "/shared";
      case SpecialFolder::Registry: return home + "/registry";
      case SpecialFolder::SystemDrive: return home + "/drive_c";
      case SpecialFolder::Temp: return home + "/temp";
      case SpecialFolder::Media: return home + "/media";
      case SpecialFolder::Desktop: return home + "/desktop";
      case SpecialFolder::StartMenu: return home + "/data/applications";
      case SpecialFolder::Program: return ExecutableFolder();
    }
  }
  const std::string data = XdgBase("XDG_DATA_HOME", "/.local/share");
  switch (folder) {
    case SpecialFolder::UserAppData: return data;
    case SpecialFolder::SharedAppData: return data + "/orvalis/all-users";
    case SpecialFolder::Registry: return XdgBase("XDG_CONFIG_HOME", "/.config") + "/orvalis";
    case SpecialFolder::SystemDrive: return data + "/orvalis/drive_c";
    case SpecialFolder::Temp: {
      const std::string tmp = Env("TMPDIR");
      return !tmp.empty() && tmp.front() == '/' ? tmp : std::string("/tmp");
    }
    case SpecialFolder::Program: return ExecutableFolder();
    case SpecialFolder::Media: return data + "/orvalis/media";
    case SpecialFolder::Desktop: return XdgBase("XDG_DESKTOP_DIR", "/Desktop");
    case SpecialFolder::StartMenu: return data + "/applications";
  }
  return {};
}

}  // namespace

std::string GetSpecialFolderHostPath(SpecialFolder folder, bool create) {
  // Stopping at one character keeps the root "/" intact, while "/tmp//" becomes "/tmp".
  std::string path = FolderPath(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The error_code overload keeps a failed creation from throwing. The path is returned all the
  // same, so a caller meets the failure only on using the folder.
  if (create && !path.empty() && folder != SpecialFolder::Program) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
  }
  return path;
}

std::wstring GetSpecialFolderPath(SpecialFolder folder) {
  const std::string host = GetSpecialFolderHostPath(folder);
  if (host.empty()) return {};
  std::wstring path = ToWindowsPath(host);
  // A drive root such as "C:\" is three characters long and must keep its backslash, since "C:"
  // alone means the current folder on that drive.
  if (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

std::wstring GetProgramFilePath(int* osError) {
  const std::string exe = Executable(osError).string();
  return exe.empty() ? std::wstring() : ToWindowsPath(exe);
}

std::wstring GetSpecialFolderPath(int csidl) {
  switch (csidl) {
    case CSIDL_APPDATA: return GetSpecialFolderPath(SpecialFolder::UserAppData);
    case CSIDL_COMMON_APPDATA: return GetSpecialFolderPath(SpecialFolder::SharedAppData);
    case CSIDL_DESKTOPDIRECTORY:
    case CSIDL_COMMON_DESKTOPDIRECTORY: return GetSpecialFolderPath(SpecialFolder::Desktop);
    case CSIDL_STARTMENU:
    case CSIDL_COMMON_STARTMENU: return GetSpecialFolderPath(SpecialFolder::StartMenu);
    default: return {};
  }
}

}  // namespace plat
