// The framework's application base: the current application, its settings store and
// program folder, and the folder and file lookups every part of the program asks for.
//
// The program's application class derives from it and creates the settings store in
// GetAppVariables. Folders are Windows-style texts; the platform maps them when a file
// is opened. Each folder query is a virtual with a free function of the same name that
// asks the current application.
//
// Start-up (InitializeBramble), the UI thread's message loop with its idle servicing of sound
// and media, stopping media by kind, and the program-wide services. The services that other
// subsystems build (resource manager, media manager, sound device and manager, speech server,
// internet manager) are made through the virtual hooks below; until a subsystem provides its
// service the hook makes none, and every accessor answers null.
#pragma once

#include <memory>
#include <string>

#include "platform/core/RuntimeClass.h"
#include "platform/window/CWinApp.h"
#include "resources/TCDPath.h"

class AppVariables;
class TTextManager;
class TFrameSource;
class TResourceManager;
class TMediaManager;
class SoundManager;
class TDirectSound;
class TInternetManager;
class CKVSpeechServer;
namespace plat {
class CWnd;
}

class TWinApp : public plat::CWinApp {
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
  // no disk has it. The base answers the CD path's path; the arguments are ignored.
  virtual std::wstring FindOnCD(int flag, const std::wstring& fileName, int kind);

  std::wstring GetTrlPath();
  std::wstring FindMovieFile(const std::wstring& name);

  // Start-up and services, in the order of the class's virtual interface.
  // Hooks of the program's application class around start-up; true lets start-up go on.
  virtual bool OnSettingsLoaded() { return true; }
  // "BRAMBLE"; the disk number is ignored.
  virtual std::wstring GetVolumeLabel(int disk);
  // One idle service pass (sounds, then media); always 1.
  virtual int ServiceMedia();
  // "Please Insert Disk:  n" with OK and Cancel (Cancel the default); the button pressed.
  virtual int PromptForDisk(int disk);
  virtual bool OnFrameworkInitialized() { return true; }
  // True when the settings store exists.
  virtual bool OpenInterfaceLibrary();
  virtual void VerifyInitialized(int) {}
  virtual void CreateTextStyles() {}
  // The framework's start-up; false ends the program's start-up.
  virtual bool InitializeBramble();
  virtual bool CreateSoundObjects();
  // Whether an internet manager was made.
  virtual bool CreateInternetManager();

  int Run() override;
  int ExitInstance() override;

  // 0 everything; 1 microphone and movies; 2 sounds and microphone; 3 sounds and movies.
  void StopAll(int kind);
  // Whether a speech server exists afterwards.
  bool CreateSpeechServer();
  // The speech server or null; the first call in the process waits for the initialisation.
  CKVSpeechServer* GetSpeechServer();
  // Forgets that the first GetSpeechServer call has happened, as in a new process (tests).
  static void ForgetSpeechSetUp();
  SIZE GetScreenSize() const { return SIZE{m_iScreenWidth, m_iScreenHeight}; }
  SIZE GetDesktopSize() const { return SIZE{m_iDesktopWidth, m_iDesktopHeight}; }
  int GetScreenDepth() const { return m_nScreenDepth; }
  // Bits per pixel and resolution again (the main frame calls it on a display change).
  void MeasureScreen();
  // The size the main frame treats as the screen: MAIN_FRAME_MIN_WID x MAIN_FRAME_MIN_HGT with
  // "/640Debug" on the command line, else the desktop window's size.
  void MeasureDesktop();
  std::wstring GetHelpFolder() const;
  std::wstring ReadProfileString(const std::wstring& section, const std::wstring& entry);
  // The "TestForMMX" switch of the initialisation file and the processor's MMX bit.
  bool UseMMX();

  TTextManager* GetTextManagerOfApp() const { return m_pTextManager.get(); }
  TResourceManager* GetResourceManagerOfApp() const { return m_pResourceManager; }
  TMediaManager* GetMediaManagerOfApp() const { return m_pMediaManager; }
  SoundManager* GetSoundManagerOfApp() const { return m_pSoundManager; }
  TDirectSound* GetSoundDeviceOfApp() const { return m_pSoundDevice; }
  TInternetManager* GetInternetManagerOfApp() const { return m_pInternetManager; }
  TCDPath& GetCDPathOfApp() { return m_cdPath; }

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

  // Service hooks of the subsystems that provide the services. Each answers false only when
  // start-up must end; the base provides no service and answers true.
  virtual bool CreateResourceManager(int cacheBudgetKb, int memoryLoadPercent);
  virtual bool CreateMediaManager();
  // The picture of the text manager's anti-aliasing filter, or null.
  virtual TFrameSource* LoadFilterPicture(const std::wstring& name);
  // Whether a speech server exists after the attempt.
  virtual bool CreateSpeechServerObject();
  // The two steps of the idle service: finished sounds deleted and playing ones serviced, then
  // the media queue advanced. Called only when the service exists.
  virtual void ServiceSounds() {}
  virtual void ServiceMediaQueue() {}
  // The three stops of StopAll, called only when their service exists (movies always).
  virtual void ShutDownSounds() {}
  // Every movie window stopped.
  virtual void StopAllMovies();
  virtual void MicrophoneOff() {}

  // Services made by the hooks above, owned by their subsystem's hooks; null while none.
  TResourceManager* m_pResourceManager = nullptr;
  TMediaManager* m_pMediaManager = nullptr;
  SoundManager* m_pSoundManager = nullptr;
  TDirectSound* m_pSoundDevice = nullptr;
  TInternetManager* m_pInternetManager = nullptr;
  CKVSpeechServer* m_pSpeechServer = nullptr;

 private:
  std::unique_ptr<TTextManager> m_pTextManager;
  TCDPath m_cdPath;
  std::wstring m_strProfileSection;
  BYTE m_nScreenDepth = 0;
  int m_iScreenWidth = 0;
  int m_iScreenHeight = 0;
  int m_iDesktopWidth = 0;
  int m_iDesktopHeight = 0;

  std::wstring m_strAppPath;
  std::wstring m_strAppName;
};

// The current application (the last one constructed and still alive), or null.
TWinApp* GetApp();
// The current application's settings store, or null.
AppVariables* GetAppVariables();
// The current thread's main window (the main frame), or null.
plat::CWnd* GetMainFrame();
TResourceManager* GetResourceManager();
TMediaManager* GetMediaManager();
SoundManager* GetSoundManager();
TDirectSound* GetSoundDevice();
TInternetManager* GetInternetManager();
// The application's CD path object (requires an application).
TCDPath& GetCDPath();
// The application's desktop size; 800 x 600 without an application.
SIZE GetScreenSize();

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
