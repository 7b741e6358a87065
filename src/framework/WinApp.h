// The framework's application base: the current application, its settings store and
// program folder, and the folder and file lookups every part of the program asks for.
//
// The program's application class derives from it and creates the settings store in
// GetAppVariables. Folders are Windows-style texts; the platform maps them when a file
// is opened. Each folder query is a virtual with a free function of the same name that
// asks the current application. Message loop and program-wide services come later.
#pragma once

#include <memory>
#include <string>

#include "platform/core/RuntimeClass.h"

class AppVariables;

class TWinApp : public plat::CObject {
 public:
  TWinApp();
  ~TWinApp() override;
  TWinApp(const TWinApp&) = delete;
  TWinApp& operator=(const TWinApp&) = delete;

  // Creates the store on first use and returns it; null when there is none.
  virtual AppVariables* GetAppVariables() = 0;

  virtual std::wstring GetAppPath();
  virtual std::wstring GetDataPath();
  virtual std::wstring GetChapterLibPath();
  virtual std::wstring GetWorkbookPath();
  virtual std::wstring FindAudioFile(const std::wstring& name);
  virtual std::wstring GetAudioPath();
  virtual std::wstring GetHTMLPath();
  // The course disk holding a file: a full path, a bare drive ("D:") or empty text when
  // no disk has it. The base has no disks and always answers empty text.
  virtual std::wstring FindOnCD(int flag, const std::wstring& fileName, int kind);

  std::wstring GetTrlPath();
  std::wstring FindMovieFile(const std::wstring& name);

  // Finds the program folder (the executable's folder, no trailing backslash); tells
  // the user when it cannot. True when a folder was found.
  bool FindProgramFolder();
  const std::wstring& GetAppName() const { return m_strAppName; }
  void SetAppName(std::wstring name) { m_strAppName = std::move(name); }

 protected:
  void SetAppPath(std::wstring path) { m_strAppPath = std::move(path); }
  // The sub-folder rule: default when the variable is empty, else the variable's
  // text below the program folder.
  std::wstring SubFolder(const std::wstring& variable, const std::wstring& fallback);

  std::unique_ptr<AppVariables> m_pAppVariables;  // created by GetAppVariables

 private:
  std::wstring m_strAppPath;
  std::wstring m_strAppName;
};

// The current application (the last one constructed and still alive), or null.
TWinApp* GetApp();
// The current application's settings store, or null.
AppVariables* GetAppVariables();

std::wstring GetAppPath();
std::wstring GetDataPath();
std::wstring GetChapterLibPath();
std::wstring GetAudioPath();
std::wstring GetHTMLPath();
std::wstring GetWorkbookPath();
std::wstring GetTrlPath();
std::wstring FindAudioFile(const std::wstring& name);
std::wstring GetMoviePath(const std::wstring& name);

// Application-data folders: the roots end in a backslash; UserDataFolder ends in one,
// SharedDataFolder does not; both create their two levels (CompanyName, ORV).
std::wstring GetUserAppDataRoot();
std::wstring GetSharedAppDataRoot();
std::wstring UserDataFolder();
std::wstring SharedDataFolder();
std::wstring GetSharedDataPath();
std::wstring GetSharedChapterLibPath();
std::wstring GetSharedAudioPath();
