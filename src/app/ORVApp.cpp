/*
 * Runs the program's start-up and shutdown and owns the services in between. InitInstance works as
 * a chain of checks and creations, each relying on the ones before it, and stops at the first that
 * fails with an exit code already set. The Create methods keep each service in a smart pointer and
 * publish a raw pointer to it in the framework base, which the rest of the program uses.
 * ReleaseServices undoes this in a fixed order, clearing each raw pointer along with its owner.
 */
#include "app/ORVApp.h"

#include "app/CoursePaths.h"
#include "app/InitThread.h"
#include "app/ListBitmaps.h"
#include "app/MainFrame.h"
#include "app/UserPreferences.h"
#include "app/lessons/NewInstalls.h"
#include "data/CDATAUsrPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/FormatReordered.h"
#include "framework/base/TimingCounters.h"
#include "framework/base/Trace.h"
#include "platform/core/Clock.h"
#include "platform/core/FileStatus.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SpecialFolders.h"
#include "platform/window/SingleInstance.h"
#include "platform/window/WindowApi.h"
#include "resources/MovieWindows.h"
#include "resources/ResourceType.h"
#include "resources/SoundManager.h"
#include "resources/TDirectSound.h"
#include "speech/CKVSpeechServer.h"
#include "app/download/TInternetManager.h"

namespace {

constexpr DWORD kQuickTimeMinimum = 0x064FFFFF;
constexpr DWORD kQuickTimeHere = 0x07000000;
constexpr UINT kGlobalLibraryFlags = 0x42;
constexpr UINT kInterfaceLibraryFlags = 0x40;

// Set by the constructor and cleared by the destructor, the latter only if it still refers to the
// object being destroyed.
CORVApp* g_pApp = nullptr;

// FILE_NOT_EXIST with the path, in a plain box.
void ShowFileNotExist(const std::wstring& path) {
  std::wstring message;
  // If the message cannot be formatted, the bare path is shown, so the user still learns which
  // file is meant.
  if (!FormatReordered(message, L"FILE_NOT_EXIST", path)) message = path;
  plat::MessageBox(nullptr, message, nullptr, MB_OK);
}

// The program file's name without its folder and extension.
std::wstring ProgramFileName() {
  // For example, "C:\Course\Bramble.exe" is cut to "Bramble.exe" and then to "Bramble". The test
  // for a dot beyond position 0 keeps a name such as ".exe" from becoming empty.
  std::wstring name = plat::GetProgramFilePath();
  if (const auto cut = name.find_last_of(L'\\'); cut != std::wstring::npos) name.erase(0, cut + 1);
  if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

CORVApp* GetORVApp() { return g_pApp; }

CORVApp::CORVApp() {
  // The events are shared pointers because the initialisation thread holds them too and may
  // outlive this object.
  for (auto& event : m_initEvents) event = std::make_shared<plat::CEvent>(FALSE, TRUE);
  g_pApp = this;
}

CORVApp::~CORVApp() {
  // Services go while g_pApp is still set, so code that runs during their teardown can still call
  // GetORVApp.
  ReleaseServices();
  if (g_pApp == this) g_pApp = nullptr;
}

AppVariables* CORVApp::GetAppVariables() {
  // Made on first request, so callers need no particular start-up step before asking for the
  // settings.
  if (!m_pAppVariables) m_pAppVariables = std::make_unique<AppVariables>();
  return m_pAppVariables.get();
}

BOOL CORVApp::InitInstance() {
  m_dwStartTime = plat::timeGetTime();
  // Failure is assumed from here on, so a plain return of FALSE ends with code 1. Only a second
  // running copy, a declined movie layer and a completed start-up change it to 0.
  m_iStartupExitCode = 1;
  if (!InitializeBramble()) return FALSE;
  Trace(L"Program folder: %s\n", GetAppPath());
  m_strHelpFilePath = GetAppPath() + L"\\" + ProgramFileName() + L".HLP";
  // Tested before the data folders and libraries are touched, so a second copy leaves without
  // doing that work.
  if (!SingleInstanceCheck()) {
    m_iStartupExitCode = 0;
    return FALSE;
  }
  CreateDataFolders();
  if (!OpenGlobalLibraries()) return FALSE;
  // GetIEVersionCode returns 16 here, so this stops start-up only when an override reports 13 or
  // less.
  if (GetIEVersionCode() <= 13) {
    plat::MessageBox(nullptr, GetAppString(L"IE_VERSION_TOO_LOW"), nullptr, MB_OK | MB_ICONERROR);
    return FALSE;
  }
  // Repeats until the movie layer starts with a high enough version or the user cancels. When it
  // starts, the version word 0x07000000 is above 0x064FFFFF and the loop ends. An answer other
  // than IDCANCEL leads to another test.
  for (;;) {
    if (InitQuickTime() && GetQuickTimeVersion() > kQuickTimeMinimum) break;
    if (ShowQtInstallDialog() == IDCANCEL) {
      Trace(L"InitInstance: the movie layer was declined\n");
      m_iStartupExitCode = 0;
      return FALSE;
    }
  }
  Trace(L"+++InitializeBramble: %d\n", static_cast<int>(plat::timeGetTime() - m_dwStartTime));
  CreateTextStyles();
  // The row icons are built on the resource manager, which must therefore outlive them;
  // ReleaseServices keeps that order.
  m_pListBitmaps = std::make_unique<CListBitmaps>(m_pResources.get());
  if (!CreateMainFrame()) return FALSE;
  // Needs the main frame first, since the sound device is created with that window's handle.
  if (!CreateSoundObjects()) return FALSE;
  CreateInternetManager();
  ImportNewInstalls(GetSharedDataPath());
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  // SingleInstanceCheck is virtual, and an override may return 1 without making the instance
  // object, hence the test. Listening starts only now because it needs the window's handle.
  if (m_pInstance) m_pInstance->ListenForWindow(m_pMainWnd->m_hWnd);
  TraceDataCounts();
  m_iStartupExitCode = 0;
  return TRUE;
}

bool CORVApp::CreateMainFrame() {
  m_pMainFrame = std::make_unique<CMainFrame>(nullptr, 0, kHomeCanvas);
  // Set before Create, so code that runs while the window is being made already finds the main
  // window. On failure the raw pointer is cleared before the frame is destroyed.
  m_pMainWnd = m_pMainFrame.get();
  if (!m_pMainFrame->Create(kFrameResourceId)) {
    Trace(L"InitInstance: the main frame could not be created\n");
    m_pMainWnd = nullptr;
    m_pMainFrame.reset();
    return false;
  }
  return true;
}

int CORVApp::SingleInstanceCheck() {
  m_pInstance = std::make_unique<plat::CSingleInstance>(GetAppString(L"TITLE"));
  if (m_pInstance->IsFirst()) return 1;
  const bool answered = m_pInstance->RequestRestore();
  Trace(L"SingleInstanceCheck: another copy runs%s\n", answered ? L"" : L" (it did not answer)");
  // This copy is about to exit, so it gives up its instance object whether or not the other one
  // answered.
  m_pInstance.reset();
  return 0;
}

int CORVApp::GetIEVersionCode() { return 16; }

DWORD CORVApp::GetQuickTimeVersion() { return InitQuickTime() ? kQuickTimeHere : 0; }

bool CORVApp::CreateResourceManager(int cacheBudgetKb, int memoryLoadPercent) {
  m_pResources = std::make_unique<TResourceManager>(static_cast<UINT>(cacheBudgetKb),
                                                    static_cast<UINT>(memoryLoadPercent));
  m_pResourceManager = m_pResources.get();
  return true;
}

bool CORVApp::OpenInterfaceLibrary() {
  if (!GetAppVariables() || !m_pResources) return false;
  const std::wstring folder = GetTrlPath();
  const DWORD attributes = plat::GetFileAttributes(folder);
  // A missing folder only brings up a message here; the result of this method depends on
  // OpenLibrary alone.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) ShowFileNotExist(folder);
  m_pResources->SetRootPath(folder);
  if (!m_pResources->OpenLibrary(L"interface.trl", TRUE, kInterfaceLibraryFlags, TRUE)) {
    // Without the interface nothing can be drawn: the user is told which file, and the run fails.
    Trace(L"OpenInterfaceLibrary: interface.trl could not be opened\n");
    ShowFileNotExist(folder + L"\\interface.trl");
    m_iStartupExitCode = 1;
    return false;
  }
  return true;
}

int CORVApp::OpenGlobalLibraries() {
  if (!m_pResources) return 0;
  const std::wstring root = GetSharedDataPath() + L"\\TRL";
  m_pResources->SetRootPath(root);
  // A separate pass checks both files before either is added, so if both are missing the user sees
  // both names. The second pass stops at the first library that fails.
  for (const wchar_t* name : {L"global.trl", L"globalex.trl"}) {
    const std::wstring path = root + L"\\" + name;
    if (!plat::FileExists(path)) ShowFileNotExist(path);
  }
  for (const wchar_t* name : {L"global.trl", L"globalex.trl"}) {
    if (!m_pResources->AddLibrary(name, kGlobalLibraryFlags)) {
      Trace(L"OpenGlobalLibraries: %s could not be added\n", name);
      m_iStartupExitCode = 1;
      return 0;
    }
  }
  return 1;
}

TFrameSource* CORVApp::LoadFilterPicture(const std::wstring& name) {
  // The application keeps the picture and the caller gets a plain pointer. A later call replaces
  // the picture and destroys the earlier one, so an older pointer must not be used after that.
  m_pFilterPicture = std::make_unique<TAnimationFrames>(ResourceType::Animation, name);
  return m_pFilterPicture.get();
}

bool CORVApp::CreateMediaManager() {
  m_pMedia = std::make_unique<TMediaManager>();
  m_pMediaManager = m_pMedia.get();
  return true;
}

// Call only between CreateMediaManager and ReleaseServices, since m_pMedia is null outside that
// span.
void CORVApp::ServiceMediaQueue() { m_pMedia->Update(); }

bool CORVApp::CreateSoundObjects() {
  auto device = std::make_unique<TDirectSound>();
  // The lambda reads m_pSpeech at each call instead of storing a pointer, so the device may be
  // made before the speech server and gets null once the server is released.
  device->SetSpeechServerSource([this]() -> TSoundSpeechServer* { return m_pSpeech.get(); });
  if (!device->Create(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr)) return false;
  // The device stays in a local until Create succeeds; on failure it is destroyed on return and
  // the members keep their old values.
  m_pDevice = std::move(device);
  m_pSoundDevice = m_pDevice.get();
  m_pSounds = std::make_unique<SoundManager>();
  m_pSounds->StartTimer();
  m_pSoundManager = m_pSounds.get();
  return true;
}

void CORVApp::ServiceSounds() { m_pSounds->DeleteFinishedSounds(); }

void CORVApp::ShutDownSounds() { m_pSounds->ShutDown(); }

void CORVApp::TraceDataCounts() {
  InfoManager* store = GetInfoManager();
  auto trace = [](const wchar_t* name, DataManager& manager) {
    std::size_t lists = 0, records = 0;
    for (const auto& desc : manager.Lists()) {
      const std::size_t count = desc->GetCount();
      // Counts only lists that hold something: lists of 0, 4 and 7 records are traced as 2 of 3
      // lists holding 11 records.
      lists += count ? 1 : 0;
      records += count;
    }
    Trace(L"Course data: %s manager, %d of %d lists hold %d records%s\n", name, static_cast<int>(lists),
          static_cast<int>(manager.Lists().size()), static_cast<int>(records),
          manager.LoadFailed() ? L" (the file did not load)" : L"");
  };
  trace(L"global", store->GetGlobalDataManager());
  trace(L"chapter", store->GetChapterDataManager());
  trace(L"user", store->GetUserDataManager());
}

void CORVApp::TraceTimingCounters() {
  const TimingCounters& counters = GetTimingCounters();
  Trace(L"Creates:%d\n", counters.m_iCreates);
  Trace(L"Total Time: %d\n", static_cast<int>(counters.m_dwTotalTime));
  Trace(L"TFrameWindow::ActivateCanvas: %d\n", static_cast<int>(counters.m_dwActivateCanvas));
  Trace(L"TFrameWindow::pCanvas->ActivateCanvas: %d\n", static_cast<int>(counters.m_dwCanvasActivate));
  Trace(L"TCanvas::ConstructObjects: %d\n", static_cast<int>(counters.m_dwConstructObjects));
  Trace(L"TCanvas::LoadData: %d\n", static_cast<int>(counters.m_dwLoadData));
  Trace(L"TCanvas::OnSetActive: %d\n", static_cast<int>(counters.m_dwOnSetActive));
  Trace(L"TCanvas::StartActivateTime: %d\n", static_cast<int>(counters.m_dwStartActivate));
  Trace(L"TButtonFlex::FlexCreateTime: %d\n", static_cast<int>(counters.m_dwFlexCreate));
  Trace(L"TButtonText::TextCreateTime: %d\n", static_cast<int>(counters.m_dwTextCreate));
}

int CORVApp::ExitInstance() {
  TraceTimingCounters();
  // The frame is null when start-up stopped before making it. The save has to happen here, because
  // ReleaseServices destroys the frame later.
  if (m_pMainFrame) m_pMainFrame->SaveUserData();
  return TWinApp::ExitInstance();
}

void CORVApp::ReleaseServices(DWORD initThreadWaitMs) {
  // The initialisation thread and the speech server go first, then sound, internet, media,
  // resources and the course data, all before any static object of the program.
  DeleteInitThread(initThreadWaitMs);
  // The instance object was given the frame's window handle to listen for, so it goes before the
  // frame. Every reset below does nothing on an empty pointer, which lets the destructor repeat a
  // release already made.
  m_pInstance.reset();
  if (m_pMainFrame) {
    if (m_pMainWnd == m_pMainFrame.get()) m_pMainWnd = nullptr;
    m_pMainFrame.reset();
  }
  m_pListBitmaps.reset();
  ReleaseSpeechServer();
  // From here on the framework's raw pointer is cleared before its owner is reset, so code running
  // inside a service's destructor sees null and not a half-destroyed object.
  m_pSoundManager = nullptr;
  m_pSounds.reset();
  m_pSoundDevice = nullptr;
  m_pDevice.reset();
  m_pInternetManager = nullptr;
  m_pInternet.reset();
  m_pMediaManager = nullptr;
  m_pMedia.reset();
  m_pFilterPicture.reset();
  m_pResourceManager = nullptr;
  m_pResources.reset();
  ReleaseInfoManager();
}
