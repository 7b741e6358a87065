// The home fixture with a restart: the program closed and started again on the same home and
// program folder, the learner offered (the last one) signing in again.
#pragma once

#include <memory>

#include "app/lessons/LessonStatus.h"
#include "platform/core/PathMap.h"
#include "screens/home/HomeFixture.h"

namespace screens {

class RestartableHomeFixture : public HomeFixture {
 protected:
  // The program closed and started again on the same home and program folder, the returning
  // learner signing in.
  void Restart() {
    m_pApp->ReleaseServices();
    m_pApp.reset();
    GetLessonStatus().Clear();
    ForgetLessonTypeNumbers();
    TCanvas::DeleteBackBuffers();
    plat::ResetWindowSystem();
    plat::RegistryReload();
    TWinApp::ForgetSpeechSetUp();
    CMainFrame::ForgetProcessState();
    ASSERT_TRUE(LoadProgramResources());
    m_answers = {L""};
    m_pApp = std::make_unique<FixtureApp>(plat::ToWindowsPath(m_home / "program"));
    ASSERT_TRUE(m_pApp->InitInstance()) << "start-up stopped with " << m_pApp->GetStartupExitCode();
    AfterStart();
  }
};

}  // namespace screens
