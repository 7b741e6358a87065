/*
 * Carries out the script commands that change files and folders. Each handler takes its arguments
 * from the split call by position and works through the platform layer. Attrib and delete share
 * one wildcard walker, and the two copy commands share one byte copier whose result becomes
 * theirs. Attrib, copy, copysp, delete and rmdir first resolve their paths through
 * ProgramRelativePath; the other handlers use the path as the script wrote it. Outside the copies,
 * what the file system answers does not reach the script.
 */
#include "Tools/launcher/FileCommands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "Tools/launcher/LauncherFiles.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/core/File.h"
#include "platform/core/FileFind.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathMap.h"

namespace {

constexpr std::size_t kCopyBlock = 2048;

// Calls act on the path itself, or, when it holds a '*', on every entry that matches
// it ("." and ".." included), each name put in place of the pattern's last part.
void ForEachMatch(const std::string& path, const std::function<void(const std::string&)>& act) {
  if (path.find('*') == std::string::npos) {
    act(path);
    return;
  }
  // The folder part keeps its backslash: for "C:\tmp\*.log" it is "C:\tmp\", so a match "a.log" is
  // passed on as "C:\tmp\a.log". A pattern without a backslash passes on bare names.
  const auto slash = path.rfind('\\');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::vector<std::string> names;
  plat::CFileFind find;
  BOOL more = find.FindFile(ToWideText(path));
  while (more) {
    // FindNextFile has to run before the name can be read, and its result tells whether another
    // entry follows. The last name is therefore still taken in the round where it gives FALSE.
    more = find.FindNextFile();
    names.push_back(ToScriptText(find.GetFileName()));
  }
  find.Close();
  // Acting starts only after the search is closed, so deleting or changing entries cannot disturb
  // the listing.
  for (const auto& name : names) act(folder + name);
}

// True when both names lead to one file on the host (same device and inode).
bool SameFile(const std::string& a, const std::string& b) {
  const std::string hostA = plat::ToHostPath(ToWideText(a));
  const std::string hostB = plat::ToHostPath(ToWideText(b));
  struct stat sa {}, sb {};
  // A name that cannot be mapped or examined counts as a different file; a destination that does
  // not exist yet gives false here and the copy goes ahead.
  if (hostA.empty() || hostB.empty()) return false;
  if (::stat(hostA.c_str(), &sa) != 0 || ::stat(hostB.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Copies the bytes of one file. A copy of a file onto itself would empty it: it is
// refused and the file left alone.
int CopyOneFile(const std::string& source, const std::string& destination) {
  if (SameFile(source, destination)) return -1;
  plat::CFile in;
  // The source is opened first: modeCreate empties the destination, which must not happen when
  // there is nothing to read.
  if (!in.Open(ToWideText(source), plat::CFile::modeRead | plat::CFile::shareDenyNone)) return -1;
  plat::CFile out;
  if (!out.Open(ToWideText(destination), plat::CFile::modeWrite | plat::CFile::modeCreate)) return -1;
  try {
    char block[kCopyBlock];
    for (;;) {
      const UINT n = in.Read(block, sizeof block);
      if (n == 0) break;
      out.Write(block, n);
    }
    // Closing inside the try block lets an error reported at that point still turn the result into
    // -1.
    out.Close();
    return 0;
  } catch (const plat::CException&) {
    out.Abort();
    return -1;
  }
}

}  // namespace

int CmdAttrib(CScriptInterpreter& script, ScriptCall& call) {
  // Only "ro", in any letter case, sets the read-only attribute; any other word clears it.
  const bool readOnly = EqualsIgnoringCase(call[2], "ro");
  ForEachMatch(script.ProgramRelativePath(call[1]), [readOnly](const std::string& path) {
    const std::wstring wide = ToWideText(path);
    const DWORD attributes = plat::GetFileAttributes(wide);
    // Entries without readable attributes and folders are passed over, which also drops the "."
    // and ".." a pattern brings in.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    plat::SetFileAttributes(wide, readOnly ? (attributes | FILE_ATTRIBUTE_READONLY)
                                           : (attributes & ~FILE_ATTRIBUTE_READONLY));
  });
  return 0;
}

int CmdCopy(CScriptInterpreter& script, ScriptCall& call) {
  return CopyOneFile(script.ProgramRelativePath(call[1]), script.ProgramRelativePath(call[2]));
}

// Takes the source from the last of a run of numbered sibling folders. For "C:\kit\a.dll" it tries
// "C:\kit(1)\a.dll", then "C:\kit(2)\a.dll" and so on. If 1 and 2 open and 3 does not, the copy
// comes from 2, and 4 is not looked at. Without a readable number 1 the plain source is used.
int CmdCopysp(CScriptInterpreter& script, ScriptCall& call) {
  std::string source = script.ProgramRelativePath(call[1]);
  const auto slash = source.rfind('\\');
  const std::string folder = slash == std::string::npos ? std::string() : source.substr(0, slash);
  const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
  for (int n = 1;; ++n) {
    const std::string candidate = folder + "(" + std::to_string(n) + ")\\" + name;
    if (!CanOpenForReading(candidate)) break;
    source = candidate;
  }
  return CopyOneFile(source, script.ProgramRelativePath(call[2]));
}

int CmdDelete(CScriptInterpreter& script, ScriptCall& call) {
  ForEachMatch(script.ProgramRelativePath(call[1]),
               [](const std::string& path) { plat::DeleteFile(ToWideText(path)); });
  return 0;
}

int CmdMkdir(CScriptInterpreter&, ScriptCall& call) {
  plat::CreateDirectory(ToWideText(call[1]));
  return 0;
}

int CmdRename(CScriptInterpreter&, ScriptCall& call) {
  plat::MoveFile(ToWideText(call[1]), ToWideText(call[2]));
  return 0;
}

int CmdRmdir(CScriptInterpreter& script, ScriptCall& call) {
  plat::RemoveDirectory(ToWideText(script.ProgramRelativePath(call[1])));
  return 0;
}

// The change applies to the whole process; it is the folder that CurrentFolder reads back.
int CmdSetcurrentdir(CScriptInterpreter&, ScriptCall& call) {
  const std::string host = plat::ToHostPath(ToWideText(call[1]));
  // A folder that cannot be entered leaves the current folder as it was.
  if (!host.empty()) static_cast<void>(::chdir(host.c_str()) == 0);
  return 0;
}

int CmdWritefile(CScriptInterpreter&, ScriptCall& call) {
  // The count includes the command's own name, so both a path and a text are required.
  if (call.Count() < 3) return 1;
  std::string text;
  for (char c : call[2]) {
    // Each line feed gets a carriage return before it: "a\nb", three characters, is written as
    // four.
    if (c == '\n') text += '\r';  // text mode
    text += c;
  }
  WriteFileBytes(call[1], text, EqualsIgnoringCase(call[3], "append"));
  return 0;
}
