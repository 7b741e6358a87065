// CORVApp's speech server: made at start-up with its first phase on a thread of its own, its
// second phase completed on the UI thread the first time a screen asks for it, released first.
#include "app/ORVApp.h"
#include "framework/AppVariables.h"
#include "framework/Trace.h"
#include "speech/KVCaptureSource.h"
#include "speech/KVError.h"

bool CORVApp::CreateSpeechServerObject() {
  // The recogniser's own microphone is the sound card's input.
  KVCaptureSource::Install();
  m_pSpeech = std::make_unique<CKVSpeechServer>(nullptr);
  m_pSpeechServer = m_pSpeech.get();
  const std::wstring database = GetAppVariables()->GetText(L"SpeechDatabase");
  CKVSpeechServer* server = m_pSpeech.get();
  m_speechPhaseOne = std::thread([server, database] { server->Initialize(database, database, 3); });
  return true;
}

void CORVApp::VerifyInitialized(int) {
  if (!m_pSpeech) return;
  if (m_speechPhaseOne.joinable()) m_speechPhaseOne.join();
  // The second phase makes the window first (status 10), then the recogniser.
  for (int attempt = 0; attempt < 3 && CKVSpeechServer::InitStatus() == KVE_WindowCreated; ++attempt)
    m_pSpeech->Initialize(std::wstring(), std::wstring(), 3);
  Trace(L"VerifyInitialized: speech status %d\n", CKVSpeechServer::InitStatus());
}

int CORVApp::Run() {
  GetSpeechServer();
  return TWinApp::Run();
}

void CORVApp::MicrophoneOff() { m_pSpeech->ServerSetMicOff(); }

void CORVApp::ReleaseSpeechServer() {
  if (m_speechPhaseOne.joinable()) m_speechPhaseOne.join();
  m_pSpeechServer = nullptr;
  m_pSpeech.reset();
}
