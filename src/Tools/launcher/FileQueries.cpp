/*
 * Answers the queries a script uses to learn about files, settings and mutexes. Each handler reads
 * its arguments from token 1 onwards, converts them to wide text for the platform and converts the
 * answer back to 8-bit text. Finding nothing is not an error: the handler returns 0 and mostly
 * leaves the result as the caller passed it. Only mutexexists returns 1, when it is given no name.
 * The counter in tempfile is the only state kept here between calls.
 */
#include "Tools/launcher/FileQueries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Tools/launcher/LauncherFiles.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "Tools/launcher/SettingsCommands.h"
#include "platform/core/DriveTable.h"
#include "platform/core/FileFind.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NamedMutex.h"
#include "platform/core/PathMap.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/Registry.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/Text.h"
#include "platform/shell/ShellLink.h"

namespace {

constexpr std::size_t kMaxRead = 65534;

// Files and folders both count as existing; an empty path does not, and is not put to the
// platform.
bool Exists(std::string_view path) {
  return !path.empty() && plat::GetFileAttributes(ToWideText(path)) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(std::string_view path) {
  const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : plat::GetFileAttributes(ToWideText(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder entry that is a symbolic link (never followed by the search).
bool IsLink(const std::wstring& path) {
  const std::string host = plat::ToHostPath(path);
  struct stat st {};
  // lstat examines the entry itself, not what a link points to. A path that cannot be mapped or
  // examined is also reported as a link, so the search stays out of it.
  return host.empty() || ::lstat(host.c_str(), &st) != 0 || S_ISLNK(st.st_mode);
}

// Searches the folder itself, then its subfolders with one level less, and stops at the first
// match. Depth 0 or below looks at this folder alone; depth 1 adds its direct subfolders. The
// result is written only on a match.
bool FindBelow(const std::string& folder, const std::string& name, long depth, std::string& result) {
  plat::CFileFind find;
  if (find.FindFile(ToWideText(folder + "\\" + name))) {
    find.FindNextFile();
    // The name comes from the entry found, not from the argument, because the argument may hold
    // wildcards.
    result = folder + "\\" + ToScriptText(find.GetFileName());
    return true;
  }
  find.Close();
  if (depth <= 0) return false;
  std::vector<std::string> folders;
  plat::CFileFind list;
  BOOL more = list.FindFile(ToWideText(folder + "\\*.*"));
  while (more) {
    more = list.FindNextFile();
    const std::wstring entry = list.GetFileName();
    // The test on the first character drops "." and "..", which would lead the search in circles,
    // and with them every other folder whose name begins with a dot.
    if (!list.IsDirectory() || entry.empty() || entry[0] == L'.' || IsLink(list.GetFilePath())) continue;
    folders.push_back(folder + "\\" + ToScriptText(entry));
  }
  list.Close();
  // Both searches are closed before going down, so no level keeps one open while deeper levels
  // run.
  for (const auto& sub : folders) {
    if (FindBelow(sub, name, depth - 1, result)) return true;
  }
  return false;
}

bool LoadLink(const std::string& name, plat::CShellLink& link) {
  return !name.empty() && link.Load(ToWideText(name));
}

// The first four bytes of a value as a signed 32-bit number; a text counts by its 8-bit
// bytes, as the system's 8-bit reading call gives them.
std::string NumberOfFirstBytes(const std::string& bytes) {
  // Bytes the value does not have stay zero, and the first byte is the lowest. "AB" gives 65 + 66
  // * 256 = 16961; four bytes of 255 give -1.
  unsigned char four[4] = {0, 0, 0, 0};
  std::memcpy(four, bytes.data(), bytes.size() < 4 ? bytes.size() : 4);
  const std::uint32_t value = four[0] | (four[1] << 8) | (four[2] << 16) | (static_cast<std::uint32_t>(four[3]) << 24);
  return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace

// Each comparison stands alone; a part name other than "path", "start" or "arglist" leaves the
// result untouched.
int QueryAlias(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  plat::CShellLink link;
  if (!LoadLink(tokens[1], link)) return 0;
  const std::string& part = tokens[2];
  if (EqualsIgnoringCase(part, "path")) result = ToScriptText(link.GetPath());
  if (EqualsIgnoringCase(part, "start")) result = ToScriptText(link.GetWorkingDirectory());
  if (EqualsIgnoringCase(part, "arglist")) result = ToScriptText(link.GetArguments());
  return 0;
}

int QueryFindfile(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  std::string folder = tokens[1];
  // FindBelow adds its own backslash, so one at the end is taken off: "C:\" is searched as "C:".
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (tokens[2].empty()) return 0;
  FindBelow(folder, tokens[2], ReadScriptLong(tokens[3]), result);
  return 0;
}

int QueryInifile(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  if (tokens[1].empty()) return 0;
  // The script names the INI file first, then section, key and default; the platform call wants
  // the file last.
  result = ToScriptText(plat::GetPrivateProfileText(ToWideText(tokens[2]), ToWideText(tokens[3]),
                                                    ToWideText(tokens[4]), ToWideText(tokens[1])));
  return 0;
}

// Tries the path on each known drive except A and B, in the drive table's order, and gives the
// first that opens for reading. One leading backslash is dropped because the candidate brings its
// own: "\x\y.txt" is tried on C as "C:\x\y.txt".
int QueryLocate(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  std::string_view path = tokens[1];
  if (!path.empty() && path[0] == '\\') path.remove_prefix(1);
  for (const auto& [letter, root] : plat::DriveTable::Instance().Drives()) {
    if (letter == L'A' || letter == L'B') continue;
    const std::string candidate = std::string(1, static_cast<char>(letter)) + ":\\" + std::string(path);
    if (CanOpenForReading(candidate)) {
      result = candidate;
      return 0;
    }
  }
  return 0;
}

int QueryReadfile(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  std::string bytes;
  // The text ends at the first NUL byte; without one, all that was read is given.
  if (ReadFileStart(tokens[1], kMaxRead, bytes)) result = bytes.substr(0, bytes.find('\0'));
  return 0;
}

int QueryRegistry(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  // The fourth token chooses the root key; with fewer tokens it is HKEY_LOCAL_MACHINE.
  const HKEY root = tokens.Count() >= 4 ? RegistryRootByNumber(ReadScriptLong(tokens[3])) : HKEY_LOCAL_MACHINE;
  HKEY key = nullptr;
  if (plat::RegOpenKeyEx(root, ToWideText(tokens[1]), &key) != ERROR_SUCCESS) return 0;
  const std::wstring name = ToWideText(tokens[2]);
  DWORD type = REG_NONE;
  DWORD size = 0;
  // Called without a buffer, this gives only the type and size, which decide how the value is then
  // read.
  if (plat::RegQueryValueEx(key, name, &type, nullptr, &size) == ERROR_SUCCESS) {
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      std::wstring text;
      plat::RegGetString(key, name, text);
      const std::string bytes = ToScriptText(text).substr(0, kMaxRead);
      // Only REG_SZ comes back as text. A REG_EXPAND_SZ value becomes the number of its first
      // bytes: "%T" gives 37 + 84 * 256 = 21541.
      result = type == REG_SZ ? bytes : NumberOfFirstBytes(bytes);
    } else {
      std::vector<BYTE> data(size);
      // An empty value needs no second read and gives "0".
      if (size == 0 || plat::RegQueryValueEx(key, name, &type, data.data(), &size) == ERROR_SUCCESS) {
        result = NumberOfFirstBytes(std::string(data.begin(), data.begin() + size));
      }
    }
  }
  // Every path after a successful open arrives here, so the key is closed whether or not a value
  // was found.
  plat::RegCloseKey(key);
  return 0;
}

// An existing path is given back exactly as it was passed; no shorter form is worked out.
int QueryShortname(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  if (Exists(tokens[1])) result = tokens[1];
  return 0;
}

// Gives a free name but creates nothing. Without an argument the name holds the process number and
// a counter that lives across calls: process 812 gets "kob812.1", then "kob812.2". With an
// argument counting restarts at 1 each time, so "kob_1" is given again until something of that
// name exists.
int QueryTempfile(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  static unsigned s_nNext = 0;
  const std::string temp = ToScriptText(plat::GetSpecialFolderPath(plat::SpecialFolder::Temp)) + "\\";
  if (!tokens.Has(1)) {
    const std::string stem = "kob" + std::to_string(::getpid()) + ".";
    for (;;) {
      const std::string candidate = temp + stem + std::to_string(++s_nNext);
      if (!Exists(candidate)) {
        result = candidate;
        return 0;
      }
    }
  }
  std::string folder = temp;
  const char* tmp = std::getenv("TMP");
  // The TMP folder comes before the one the script names; the platform's temporary folder remains
  // when neither is a folder.
  if (tmp != nullptr && IsFolder(ToScriptText(plat::ToWindowsPath(tmp)))) {
    folder = ToScriptText(plat::ToWindowsPath(tmp));
  } else if (IsFolder(tokens[1])) {
    folder = tokens[1];
  }
  // Reading the last character is valid because the folder is never empty here: the default ends
  // in a backslash and IsFolder turns down empty paths.
  if (folder.back() != '\\') folder += '\\';
  for (unsigned n = 1;; ++n) {
    const std::string candidate = folder + "kob_" + std::to_string(n);
    if (!Exists(candidate)) {
      result = candidate;
      return 0;
    }
  }
}

int QueryShortcutpath(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  plat::CShellLink link;
  if (!LoadLink(tokens[1], link)) return 0;
  const std::string target = ToScriptText(link.GetPath());
  // A target that does not exist, or is longer than 259 characters, leaves the result untouched.
  if (Exists(target) && target.size() <= 259) result = target;
  return 0;
}

int QueryMutexexists(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  if (tokens.Count() < 2) return 1;
  // The test constructs a mutex of that name and reads its error. The object is local, so it lasts
  // only until the return.
  const plat::CNamedMutex probe(tokens[1]);
  result = probe.Error() == ERROR_ALREADY_EXISTS ? "1" : "0";
  return 0;
}
