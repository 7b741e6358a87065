// TWinApp's message loop with its idle servicing, stopping media, the speech server and the end.
#include "framework/drawing/TBlitter.h"
#include "framework/windows/TCanvas.h"
#include "framework/base/WinApp.h"
#include "platform/window/MessageApi.h"
#include "resources/MovieWindows.h"

namespace {

// Whether GetSpeechServer has completed the speech set-up once; UI thread only.
bool g_speechInitChecked = false;

}  // namespace

int TWinApp::Run() {
  bool idle = true;
  LONG idleCount = 0;
  for (;;) {
    // Sounds and media advance once per idle pass while the queue is empty. PM_NOREMOVE leaves the
    // message for PumpMessage to take. Once OnIdle answers false, this loop is skipped until an
    // idle message arrives.
    while (idle && !plat::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (m_pSoundManager) ServiceSounds();
      if (m_pMediaManager) ServiceMediaQueue();
      if (!OnIdle(idleCount++)) idle = false;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      // Messages that IsIdleMessage rejects do not restart the idle work or its count.
      if (IsIdleMessage(&m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (plat::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

int TWinApp::ServiceMedia() {
  if (m_pSoundManager) ServiceSounds();
  if (m_pMediaManager) ServiceMediaQueue();
  return 1;
}

void TWinApp::StopAll(int kind) {
  switch (kind) {
    case 0:
      if (m_pSoundManager) ShutDownSounds();
      StopAllMovies();
      if (m_pSpeechServer) MicrophoneOff();
      break;
    case 1:
      if (m_pSpeechServer) MicrophoneOff();
      StopAllMovies();
      break;
    case 2:
      if (m_pSoundManager) ShutDownSounds();
      if (m_pSpeechServer) MicrophoneOff();
      break;
    case 3:
      if (m_pSoundManager) ShutDownSounds();
      StopAllMovies();
      break;
    default:
      break;
  }
}

// The leading :: picks the free function; without it the method would call itself without end.
void TWinApp::StopAllMovies() { ::StopAllMovies(); }

bool TWinApp::CreateSpeechServer() {
  // These checks come first, so the answer can be false even when a server already exists.
  if (!GetAppVariables() || !InitQuickTime()) return false;
  if (m_pSpeechServer) return true;
  return CreateSpeechServerObject();
}

CKVSpeechServer* TWinApp::GetSpeechServer() {
  // The flag is shared by the whole process and set after VerifyInitialized returns, so a nested
  // call from inside it would run the set-up again.
  if (!g_speechInitChecked) {
    VerifyInitialized(2);
    g_speechInitChecked = true;
  }
  return m_pSpeechServer;
}

void TWinApp::ForgetSpeechSetUp() { g_speechInitChecked = false; }

int TWinApp::ExitInstance() {
  TermQuickTime();
  TCanvas::DeleteBackBuffers();
  DeleteBlitter();
  return CWinApp::ExitInstance();
}
