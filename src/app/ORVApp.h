// The course program's application object: the framework's application base with the
// program's own settings store, resource manager, interface library and media queue.
#pragma once

#include <memory>
#include <thread>

#include "framework/AppVariables.h"
#include "framework/TAnimationFrames.h"
#include "framework/WinApp.h"
#include "resources/TMediaManager.h"
#include "resources/TResourceManager.h"
#include "speech/CKVSpeechServer.h"

class CORVApp : public TWinApp {
 public:
  ~CORVApp() override;

  // Creates the store on the first call and returns it on every call.
  AppVariables* GetAppVariables() override;

  // The framework's start-up, then the program's text styles. False when start-up must end.
  BOOL InitInstance() override;
  // Gives back the services before the framework's own teardown.
  int ExitInstance() override;
  // Asks for the speech server once the window is shown, then runs the message loop.
  int Run() override;
  // Completes the speech server's start-up on the UI thread: the first phase's end is awaited,
  // then the second phase runs until the server is ready or gives a final code.
  void VerifyInitialized(int index) override;

 protected:
  bool CreateResourceManager(int cacheBudgetKb, int memoryLoadPercent) override;
  // The resource folder is the TRL folder; "interface.trl" becomes the secondary current
  // library. Without it the program ends at once (exit code 0).
  bool OpenInterfaceLibrary() override;
  TFrameSource* LoadFilterPicture(const std::wstring& name) override;
  bool CreateMediaManager() override;
  void ServiceMediaQueue() override;
  // Makes the speech server and starts its first phase off the UI thread.
  bool CreateSpeechServerObject() override;
  void MicrophoneOff() override;

 private:
  // Asks for the course data store (which loads the global file) and traces what each
  // manager holds.
  void TraceDataCounts();
  void ReleaseServices();
  void ReleaseSpeechServer();

  std::unique_ptr<TResourceManager> m_pResources;
  std::unique_ptr<TAnimationFrames> m_pFilterPicture;
  std::unique_ptr<TMediaManager> m_pMedia;
  std::unique_ptr<CKVSpeechServer> m_pSpeech;
  std::thread m_speechPhaseOne;
};
