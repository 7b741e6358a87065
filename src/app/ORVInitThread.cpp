// CORVApp's initialisation thread: the speech server's first phase runs on it while the main
// window comes up; the UI thread waits for it (bounded) the first time a screen needs speech,
// then runs the second phase itself and disposes of the thread.
#include <thread>

#include "app/InitThread.h"
#include "app/ORVApp.h"
#include "framework/base/Trace.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringTable.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"
#include "speech/CKVSpeechServer.h"
#include "speech/KVCaptureSource.h"
#include "speech/KVError.h"

namespace {

constexpr int kInitEventSpeechReady = 1;
constexpr int kInitEventComplete = 2;

bool IsSuccessStatus(int status) { return status == KVE_Ready || status == KVE_WindowCreated || status == KVE_NothingDone; }

template <class... Args>
void ThreadTrace(std::wstring_view format, const Args&... args) {
  if (!plat::TraceEnabled()) return;
  const std::wstring prefixed = L"Thread ID: %x\t" + std::wstring(format);
  Trace(prefixed, plat::GetCurrentThreadId(), args...);
}

}  // namespace

void CORVApp::ShowInitMessage(UINT stringId) {
  std::wstring text;
  if (!plat::LoadString(stringId, text)) text = L"(string " + std::to_wstring(stringId) + L")";
  plat::MessageBox(nullptr, text, nullptr, MB_OK);
}

bool CORVApp::InitThreadRunning() const { return m_pInitThread && !m_pInitThread->m_evFinished.Lock(0); }

void CORVApp::StartInitThread() {
  // One thread at a time: a frame that starts it while the previous one runs changes nothing.
  if (InitThreadRunning()) return;
  Trace(L"InitInstance: Starting init thread\n");
  if (m_pInitThread) DeleteInitThread();
  auto thread = std::make_shared<InitThread>();
  try {
    thread->m_thread = std::thread([this, self = thread, events = m_initEvents] {
      RunInitThread(events);
      self->m_evFinished.SetEvent();
    });
  } catch (const std::system_error&) {
    TraceError(L"InitInstance: the init thread could not be started\n");
    return;
  }
  m_pInitThread = std::move(thread);
  Trace(L"InitInstance: Init thread started\n");
}

void CORVApp::RunInitThread(const std::array<std::shared_ptr<plat::CEvent>, 3>& events) {
  plat::CEvent& die = *events[kInitEventComplete];
  ThreadTrace(L"ORVInitThread: Starting init thread\n");
  if (die.Lock(0)) {
    ThreadTrace(L"ORVInitThreadFunc: Got Die event\n");
  } else {
    try {
      if (!m_pSpeechServer) CreateSpeechServerObject();
      const std::wstring database = GetAppString(L"SpeechDatabase");
      bool ready = false;
      // Each attempt can take long (the recogniser loads its model); a stop asked meanwhile ends
      // the attempts, so nothing of the application is used after it.
      bool stopped = false;
      for (int attempt = 1; attempt <= kPhaseOneAttempts && !ready && !stopped; ++attempt) {
        const int result = InitializeSpeechServer(database, database, 3);
        ThreadTrace(L"ORVInitThread: Trying to init SR..., attempt %d, result %d\n", attempt, result);
        ready = IsSuccessStatus(result);
        stopped = die.Lock(0) != 0;
      }
      if (ready) {
        events[kInitEventSpeechReady]->SetEvent();
        ThreadTrace(L"ORVInitThread: SR init completed\n");
      } else if (stopped) {
        ThreadTrace(L"ORVInitThreadFunc: Got Die event\n");
      } else {
        ShowInitMessage(kCannotInitSpeech);
      }
    } catch (...) {
      ShowInitMessage(kErrorsDuringInit);
    }
  }
  ThreadTrace(L"ORVInitThread: Complete, setting event\n");
  die.SetEvent();
}

void CORVApp::VerifyInitialized(int index) {
  ThreadTrace(L"VerifyInitialized: Check initialization state\n");
  if (index >= 0 && index <= 2) {
    if (!InitEvent(index).Lock(s_dwInitWaitMs)) {
      ShowInitMessage(kCouldNotComplete);
      ThreadTrace(L"VerifyInitialized: Initialization failed, posting Quit message\n");
      if (m_pMainWnd) plat::PostMessageW(m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
    } else if (index == kInitEventComplete) {
      InitAdditional(1);
      DeleteInitThread();
    }
  }
  ThreadTrace(L"VerifyInitialized: Initialization state Complete\n");
}

int CORVApp::InitAdditional(int wait) {
  ThreadTrace(L"InitAdditional: Entering procedure\n");
  CreateSpeechServer();
  if (m_pSpeechServer && !SpeechServerReady() &&
      InitEvent(kInitEventSpeechReady).Lock(wait ? s_dwSpeechReadyWaitMs : 0)) {
    const std::wstring database = GetAppString(L"SpeechDatabase");
    for (;;) {
      // The second phase takes two calls (the speech window, then the recogniser); a further
      // "window created" would repeat without end, so it counts as a failure.
      if (m_iPhaseTwoCalls >= kPhaseTwoCalls) {
        ShowInitMessage(kCannotInitSpeech);
        break;
      }
      ThreadTrace(L"InitAdditional: Initializing SR Server\n");
      ++m_iPhaseTwoCalls;
      const int result = InitializeSpeechServer(database, database, 3);
      if (result == KVE_Ready) break;
      if (IsSuccessStatus(result)) {
        if (!wait) break;
        continue;
      }
      ShowInitMessage(kCannotInitSpeech);
      break;
    }
  }
  return SpeechServerReady() ? 0 : 1;
}

bool CORVApp::SpeechServerReady() const { return m_pSpeechServer && m_pSpeechServer->IsInitialized(); }

void CORVApp::DeleteInitThread(DWORD waitMs) {
  ThreadTrace(L"DeleteInitThread: Entering procedure\n");
  if (!m_pInitThread) return;
  ThreadTrace(L"DeleteInitThread: Setting Die event\n");
  InitEvent(kInitEventComplete).SetEvent();
  const bool ended = m_pInitThread->m_evFinished.Lock(waitMs);
  ThreadTrace(L"DeleteInitThread: Thread dead...\n");
  if (!ended) {
    // The thread still uses the object: it is kept, and the next call waits once more.
    TraceError(L"DeleteInitThread: the init thread did not end in time\n");
    return;
  }
  if (m_pInitThread->m_thread.joinable()) m_pInitThread->m_thread.join();
  m_pInitThread.reset();
}

bool CORVApp::CreateSpeechServerObject() {
  if (m_pSpeech) return true;
  // The recogniser's own microphone is the sound card's input.
  KVCaptureSource::Install();
  m_pSpeech = std::make_unique<CKVSpeechServer>(nullptr);
  m_pSpeechServer = m_pSpeech.get();
  return true;
}

int CORVApp::InitializeSpeechServer(const std::wstring& database, const std::wstring& settings, int mode) {
  return m_pSpeech ? m_pSpeech->Initialize(database, settings, mode) : KVE_Unexpected;
}

int CORVApp::Run() {
  GetSpeechServer();
  return TWinApp::Run();
}

void CORVApp::MicrophoneOff() {
  if (m_pSpeech) m_pSpeech->ServerSetMicOff();
}

void CORVApp::ReleaseSpeechServer() {
  // A thread that ended after the release stopped waiting for it is joined now: its object must
  // not go with the thread still joinable.
  if (m_pInitThread && !InitThreadRunning()) DeleteInitThread();
  // A thread that never ended keeps the server it may still be using.
  if (InitThreadRunning()) {
    TraceError(L"CORVApp: the init thread still runs; the speech server is left to the process end\n");
    if (m_pInitThread->m_thread.joinable()) m_pInitThread->m_thread.detach();
    m_pInitThread.reset();
    (void)m_pSpeech.release();
    m_pSpeechServer = nullptr;
    m_bInitThreadAbandoned = true;
    return;
  }
  m_pSpeechServer = nullptr;
  m_pSpeech.reset();
}
