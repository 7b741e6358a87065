// The course program's application object: the framework's application base with the
// program's start-up sequence and shutdown, the initialisation thread that runs the speech
// server's first phase while the main window comes up, the program's settings store,
// resource manager, text styles, the lesson lists' row icons, sound and media objects, and the
// course-disk operations.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/base/AppVariables.h"
#include "framework/drawing/TAnimationFrames.h"
#include "framework/base/WinApp.h"
#include "platform/core/Event.h"
#include "resources/TMediaManager.h"
#include "resources/TResourceManager.h"

class CKVSpeechServer;
namespace plat {
class CSingleInstance;
}
class CListBitmaps;
class CMainFrame;
class SoundManager;
class TDirectSound;
class TInternetManager;
struct InitThread;

class CORVApp : public TWinApp {
 public:
  // The waits of the initialisation (tests may shorten them).
  static inline DWORD s_dwInitWaitMs = 100000;
  static inline DWORD s_dwSpeechReadyWaitMs = 10000;
  static inline DWORD s_dwThreadEndWaitMs = 20000;
  // How long a release of the services waits for an initialisation thread that is still starting
  // the recogniser (its model load cannot be interrupted); at the process end it is not waited for.
  static inline DWORD s_dwShutdownThreadWaitMs = 300;
  static constexpr int kPhaseOneAttempts = 5;
  static constexpr int kPhaseTwoCalls = 2;
  static constexpr UINT kErrorsDuringInit = 61268;
  static constexpr UINT kCouldNotComplete = 61269;
  static constexpr UINT kCannotInitSpeech = 61270;
  static constexpr UINT kFrameResourceId = 128;
  static constexpr UINT kHomeCanvas = 500;

  CORVApp();
  ~CORVApp() override;

  AppVariables* GetAppVariables() override;

  // The start-up sequence; FALSE when start-up stops (GetStartupExitCode says how to end).
  BOOL InitInstance() override;
  // Traces the timing counters and gives the user data a last save; the services stay until
  // ReleaseServices.
  int ExitInstance() override;
  // Asks for the speech server once the window is shown (completing its start-up while no
  // screen needs speech yet), then runs the message loop.
  int Run() override;
  // The exit code of a start-up that stopped: 1 for a failure, 0 for a refusal the user chose.
  int GetStartupExitCode() const { return m_iStartupExitCode; }

  // Waits (bounded) for init event `index`; for 2 it then completes the speech server.
  void VerifyInitialized(int index) override;
  void CreateTextStyles() override;
  std::wstring GetVolumeLabel(int disk) override;
  int PromptForDisk(int disk) override;
  // Finds a movie, audio or chapter file on disk or on a course disk.
  std::wstring FindOnCD(int flag, const std::wstring& name, int kind) override;
  bool CreateSoundObjects() override;
  bool CreateInternetManager() override;

  // 1 when no other instance runs (this one then answers later starts once its window shows);
  // else 0 after asking the other one to come forward.
  virtual int SingleInstanceCheck();
  // 1, or 0 without a resource manager; a library that cannot be added stops start-up.
  int OpenGlobalLibraries();
  // The browser control's version code: 16 while the control exists here.
  virtual int GetIEVersionCode();
  // The movie layer's version word: 0x07000000 when it starts, else 0.
  virtual DWORD GetQuickTimeVersion();
  // The QuickTime-install dialog's answer (IDOK repeats the test, IDCANCEL ends start-up).
  virtual INT_PTR ShowQtInstallDialog();

  // The initialisation thread and the speech server's second phase.
  void StartInitThread();
  int InitAdditional(int wait);
  // Asks the thread to stop and waits at most waitMs for it; a thread still running is kept.
  void DeleteInitThread(DWORD waitMs = s_dwThreadEndWaitMs);
  plat::CEvent& InitEvent(int index) { return *m_initEvents[static_cast<std::size_t>(index)]; }
  bool InitThreadRunning() const;
  // True when shutdown left the initialisation thread running (still inside the recogniser's
  // start): the process must then end without destroying what that thread uses (see main.cpp).
  bool InitThreadAbandoned() const { return m_bInitThreadAbandoned; }

  // The main frame made by start-up, or null.
  CMainFrame* GetMainFrameObject() const { return m_pMainFrame.get(); }
  // Tears the services down in order (speech server, sound, internet, media, resources, course
  // data); idempotent. An initialisation thread still starting the recogniser is waited for at
  // most initThreadWaitMs, then left running (InitThreadAbandoned).
  void ReleaseServices(DWORD initThreadWaitMs = s_dwShutdownThreadWaitMs);

  // The thread procedure's body (runs on the initialisation thread). Once the stop is asked it
  // touches only the events it is given, which it shares, so an abandoned thread never reaches
  // into a destroyed application object.
  void RunInitThread(const std::array<std::shared_ptr<plat::CEvent>, 3>& events);

 protected:
  bool CreateResourceManager(int cacheBudgetKb, int memoryLoadPercent) override;
  // The TRL folder's "interface.trl" becomes the secondary current library; a library that
  // cannot be opened stops start-up with FILE_NOT_EXIST and exit code 1.
  bool OpenInterfaceLibrary() override;
  TFrameSource* LoadFilterPicture(const std::wstring& name) override;
  bool CreateMediaManager() override;
  void ServiceSounds() override;
  void ServiceMediaQueue() override;
  void ShutDownSounds() override;
  bool CreateSpeechServerObject() override;
  void MicrophoneOff() override;
  // One call of the speech server's initialisation (tests script it).
  virtual int InitializeSpeechServer(const std::wstring& database, const std::wstring& settings, int mode);
  // Whether the speech server exists and has completed both phases.
  virtual bool SpeechServerReady() const;
  // Makes the main frame and its window; false when it cannot be made.
  virtual bool CreateMainFrame();

  int m_iStartupExitCode = 1;

 private:
  void TraceDataCounts();
  void TraceTimingCounters();
  void ShowInitMessage(UINT stringId);
  void ReleaseSpeechServer();

  std::array<std::shared_ptr<plat::CEvent>, 3> m_initEvents;
  bool m_bInitThreadAbandoned = false;
  // Shared with the thread itself, which keeps it while it runs (also once abandoned).
  std::shared_ptr<InitThread> m_pInitThread;
  std::unique_ptr<TResourceManager> m_pResources;
  std::unique_ptr<TAnimationFrames> m_pFilterPicture;
  std::unique_ptr<TMediaManager> m_pMedia;
  std::unique_ptr<CKVSpeechServer> m_pSpeech;
  std::unique_ptr<TDirectSound> m_pDevice;
  std::unique_ptr<SoundManager> m_pSounds;
  std::unique_ptr<CMainFrame> m_pMainFrame;
  std::unique_ptr<CListBitmaps> m_pListBitmaps;
  std::unique_ptr<plat::CSingleInstance> m_pInstance;
  std::unique_ptr<TInternetManager> m_pInternet;
  int m_iPhaseTwoCalls = 0;
  DWORD m_dwStartTime = 0;
};

// The single application object of the run, or null.
CORVApp* GetORVApp();
