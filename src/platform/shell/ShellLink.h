// A shell shortcut, kept on this platform as a desktop entry (a ".desktop" file).
//
// The link's texts are the Windows-form texts the caller sets: target path, arguments,
// working folder, icon location (with its index) and description. Saving writes a
// desktop entry with Type=Application, Name (the file's base name), Exec (the target's
// host path and the arguments split by the platform's command-line rules, each quoted
// as desktop entries require, "%" doubled), Path, Icon and Comment, and keeps the
// Windows-form texts in X-Orvalis-Target, -Arguments, -WorkingDirectory and -Icon so
// that loading gives back exactly what was set. An entry without them is read from
// Exec, Path, Icon and Comment.
//
// A link file name ending in ".lnk" is saved as ".desktop" instead; ".desktop" is
// appended to any other name without it. Files are replaced atomically, mode 0755.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WinTypes.h"

namespace plat {

class CShellLink {
 public:
  void SetPath(std::wstring_view path) { m_strPath.assign(path); }
  const std::wstring& GetPath() const { return m_strPath; }
  void SetArguments(std::wstring_view arguments) { m_strArguments.assign(arguments); }
  const std::wstring& GetArguments() const { return m_strArguments; }
  void SetWorkingDirectory(std::wstring_view folder) { m_strWorkingDirectory.assign(folder); }
  const std::wstring& GetWorkingDirectory() const { return m_strWorkingDirectory; }
  void SetIconLocation(std::wstring_view icon, int index);
  const std::wstring& GetIconLocation(int* index = nullptr) const;
  void SetDescription(std::wstring_view text) { m_strDescription.assign(text); }
  const std::wstring& GetDescription() const { return m_strDescription; }

  // Reads a link file (Windows form); FALSE, with the link unchanged, when the file
  // cannot be read or is no usable desktop entry.
  BOOL Load(std::wstring_view linkFile);
  // Writes the link file; FALSE when it cannot be written.
  BOOL Save(std::wstring_view linkFile) const;

  // The file a link name stands for: ".lnk" replaced by ".desktop", or ".desktop" appended.
  static std::wstring DesktopEntryName(std::wstring_view linkFile);
  // The desktop entry's text for this link.
  std::string RenderDesktopEntry(std::wstring_view name) const;
  // The command line split by the platform's rules (blanks separate, double quotes group,
  // backslashes escape a quote).
  static std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine);

 private:
  std::wstring m_strPath;
  std::wstring m_strArguments;
  std::wstring m_strWorkingDirectory;
  std::wstring m_strIcon;
  int m_nIconIndex = 0;
  std::wstring m_strDescription;
};

}  // namespace plat
