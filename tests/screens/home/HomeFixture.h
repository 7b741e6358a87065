// The home screen's tests: the course program started on the sample course, whose home asks for
// the sign-in on its first activation. The fixture answers each sign-in dialog as a learner would
// (a name typed for a new learner, else Enter for the learner offered), keeps every request
// the main frame received (WM_APP + 64: id and data), counts the sign-in dialogs shown and can
// start the program again on the same home, as a second start of the machine's program.
#pragma once

#include <chrono>
#include <deque>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/AppVariable.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonText.h"
#include "platform/browser/WebBrowserControl.h"
#include "app/LoginDlg.h"
#include "platform/core/Registry.h"
#include "screens/AppScreenFixture.h"
#include "screens/home/CanvasHome.h"

namespace screens {

class HomeFixture : public AppScreenFixture {
 protected:
  using Request = std::pair<UINT, LPARAM>;

  void AfterStart() override {
    plat::SetWindowProcHook([this](const plat::MSG& msg) { Seen(msg); });
    m_strTitleBeforeSignIn = TitleText();
    Settle();
  }

  CCanvasHome* Home() const { return Frame() ? dynamic_cast<CCanvasHome*>(Frame()->GetHomeCanvas()) : nullptr; }
  std::wstring TitleText() const {
    const CCanvasHome* home = Home();
    return home && home->GetTitleLabel() ? home->GetTitleLabel()->GetText() : std::wstring();
  }
  // The requests for an id, their data in order.
  std::vector<LPARAM> RequestsFor(UINT id) const {
    std::vector<LPARAM> data;
    for (const auto& [requested, value] : m_requests)
      if (requested == id) data.push_back(value);
    return data;
  }
  // The learner folder's notes page as it is on disk.
  std::string NotesBytes() const { return ReadHostFile(plat::ToHostPath(UserDataFolder() + L"notes.html")); }
  static std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Changes a variable of the running program (a test's own course variant).
  static void SetVariable(const std::wstring& name, const std::wstring& text) {
    AppVariables* store = GetApp()->GetAppVariables();
    if (const AppVariable* entry = store->Find(name)) {
      auto* changed = const_cast<AppVariable*>(entry);
      changed->m_strText = text;
      changed->m_iKind = AppVariable::kindText;
      return;
    }
    store->ParseLine(name + L" = \"" + text + L"\"");
  }
  // Waits (bounded) until a browser has read its network page.
  static void WaitForPage(HWND browser) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (plat::BrowserIsLoading(browser) && std::chrono::steady_clock::now() < end) {
      Settle();
      plat::WaitMessageTimeout(20);
    }
    Settle();
  }

  // Ends the program and starts it again on the same home and program folder: what the learner and
  // the machine chose is read back from disk. The requests seen so far are forgotten.
  void Restart() {
    m_pApp->ReleaseServices();
    m_pApp.reset();
    ForgetLessonTypeNumbers();
    TCanvas::DeleteBackBuffers();
    plat::ResetWindowSystem();
    plat::RegistryReload();
    TWinApp::ForgetSpeechSetUp();
    CMainFrame::ForgetProcessState();
    m_requests.clear();
    m_nSignInDialogsShown = 0;
    m_pApp = std::make_unique<FixtureApp>(plat::ToWindowsPath(m_home / "program"));
    ASSERT_TRUE(m_pApp->InitInstance()) << "start-up stopped with " << m_pApp->GetStartupExitCode();
    ASSERT_NE(Frame(), nullptr);
    AfterStart();
  }

  // The answers to the coming sign-in dialogs: a name to type (a new learner), or empty text
  // for Enter alone (the learner the dialog offers).
  std::deque<std::wstring> m_answers{L"Anna"};
  std::vector<Request> m_requests;
  std::wstring m_strTitleBeforeSignIn;
  int m_nSignInDialogsShown = 0;

 private:
  void Seen(const plat::MSG& msg) {
    if (msg.message == WM_SHOWWINDOW && msg.wParam && dynamic_cast<CLoginDlg*>(plat::CWnd::FromHandle(msg.hwnd)))
      ++m_nSignInDialogsShown;
    if (msg.message != WM_NAVIGATE || !Frame() || msg.hwnd != Frame()->m_hWnd) return;
    m_requests.emplace_back(static_cast<UINT>(msg.wParam), msg.lParam);
    if (msg.wParam != CCanvasHome::kSignInCommand || m_answers.empty()) return;
    // Queued now, the input reaches the dialog that this request opens.
    for (const wchar_t ch : m_answers.front()) plat::InjectChar(ch);
    plat::InjectKey(VK_RETURN, true);
    plat::InjectKey(VK_RETURN, false);
    m_answers.pop_front();
  }
};

}  // namespace screens
