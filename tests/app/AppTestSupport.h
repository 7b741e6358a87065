// Fixtures of the application shell's tests: a temporary home, an application object whose
// speech server, browser and movie checks are scripted, the boxes shown and the trace lines
// written, and the sample course's global library built by trlbuild.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/ORVApp.h"
#include "framework/windows/TCanvas.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"
#include "platform/window/WindowReset.h"
#include "platform/core/TempHome.h"

namespace apptest {

// Every trace line while it lives.
class TraceLines {
 public:
  TraceLines() {
    plat::SetTraceResponder([this](plat::TraceChannel, std::wstring_view line) {
      std::lock_guard lock(m_mutex);
      m_lines.emplace_back(line);
    });
  }
  ~TraceLines() { plat::SetTraceResponder({}); }
  TraceLines(const TraceLines&) = delete;
  TraceLines& operator=(const TraceLines&) = delete;

  int Count(const std::wstring& part) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const auto& line : m_lines) n += line.find(part) != std::wstring::npos ? 1 : 0;
    return n;
  }
  std::vector<std::wstring> Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::wstring> m_lines;
};

// The application with its outside answers scripted.
class ScriptedApp : public CORVApp {
 public:
  using TWinApp::SetAppPath;
  void SetHelpPath(std::wstring path) { m_strHelpFilePath = std::move(path); }
  void Define(std::initializer_list<const wchar_t*> lines) {
    for (const wchar_t* line : lines) GetAppVariables()->ParseLine(line);
  }
  // The results the speech server's initialisation gives, one per call (then the last again).
  void ScriptSpeech(std::deque<int> results) {
    std::lock_guard lock(m_mutex);
    m_speech = std::move(results);
  }
  int SpeechCalls() const {
    std::lock_guard lock(m_mutex);
    return m_iSpeechCalls;
  }
  bool SpeechServerReady() const override {
    std::lock_guard lock(m_mutex);
    return m_bReady;
  }
  bool CreateSoundObjects() override { return m_bSound && CORVApp::CreateSoundObjects(); }
  using CORVApp::OpenInterfaceLibrary;
  int GetIEVersionCode() override { return m_iBrowserCode; }
  DWORD GetQuickTimeVersion() override { return m_movieVersions.empty() ? m_dwMovieVersion : NextMovieVersion(); }
  INT_PTR ShowQtInstallDialog() override {
    ++m_iQtDialogs;
    return m_qtAnswers.empty() ? IDCANCEL : NextAnswer();
  }
  // Start-up without the framework's display and files: the test's program folder and variables.
  bool InitializeBramble() override {
    if (!m_bFramework) return false;
    SetAppPath(m_strProgramFolder);
    CreateResourceManager(8192, 90);
    return true;
  }

  int m_iBrowserCode = 16;
  DWORD m_dwMovieVersion = 0x07000000;
  std::deque<DWORD> m_movieVersions;
  std::deque<INT_PTR> m_qtAnswers;
  int m_iQtDialogs = 0;
  bool m_bFramework = true;
  bool m_bSound = true;
  std::wstring m_strProgramFolder;

 protected:
  int InitializeSpeechServer(const std::wstring&, const std::wstring&, int) override {
    std::lock_guard lock(m_mutex);
    ++m_iSpeechCalls;
    if (m_speech.empty()) return 1;
    const int result = m_speech.front();
    if (m_speech.size() > 1) m_speech.pop_front();
    if (result == 0) m_bReady = true;
    return result;
  }

 private:
  DWORD NextMovieVersion() {
    const DWORD v = m_movieVersions.front();
    if (m_movieVersions.size() > 1) m_movieVersions.pop_front();
    return v;
  }
  INT_PTR NextAnswer() {
    const INT_PTR a = m_qtAnswers.front();
    m_qtAnswers.pop_front();
    return a;
  }
  mutable std::mutex m_mutex;
  std::deque<int> m_speech;
  int m_iSpeechCalls = 0;
  bool m_bReady = false;
};

// The sample course's global library (course/libraries/global) as a compound file at `path`.
inline bool BuildLibrary(const std::string& source, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const std::string cmd = "'" + std::string(ORV_BINARY_DIR) + "/tools/trlbuild' --compound '" + path + "' '" +
                          ORV_SOURCE_DIR + "/course/libraries/" + source + "' > /dev/null";
  return std::system(cmd.c_str()) == 0;
}

// The shared data folder of the test's home ("Orvalis Learning\Orvalis" + "\Data").
inline std::string SharedData(const testing_support::TempHome& home) {
  return home / "shared/Orvalis Learning/Orvalis/Data";
}

// A window system, a home and the boxes for one test.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::RegistryReload();
    plat::ResetWindowSystem();
    CORVApp::s_dwInitWaitMs = 3000;
    CORVApp::s_dwSpeechReadyWaitMs = 300;
    CORVApp::s_dwThreadEndWaitMs = 3000;
    TWinApp::ForgetSpeechSetUp();
    CMainFrame::ForgetProcessState();
  }
  void TearDown() override {
    plat::ResetWindowSystem();
    TCanvas::DeleteBackBuffers();
  }
  testing_support::TempHome m_home;
  plat::MessageBoxRecorder m_boxes;
  TraceLines m_trace;
};

}  // namespace apptest

namespace apptest {

// The variables the shell's tests use, as the sample course's files set them.
inline void DefineCourse(ScriptedApp& app) {
  app.Define({L"CompanyName = \"Orvalis Learning\"", L"ORV = \"Orvalis\"", L"TITLE = \"Orvalis\"",
              L"DATA_SUB_PATH = \"\\Data\"", L"CHAPTER_LIB_SUB_PATH = \"\\Data\\Chapter Libraries\"",
              L"HTML_SUB_PATH = \"\\Data\\HTML\"", L"MOVIE_SUB_PATH = \"\\Data\\Movie\"",
              L"TRL_SUB_PATH = \"\\Data\\TRL\"", L"Grammar_Extention = \"html\"",
              L"FILE_NOT_EXIST = \"Cannot find %{1}s.\"", L"SEL_CHAPTER_OPEN_FAILURE = \"No chapter.\"",
              L"IE_VERSION_TOO_LOW = \"Browser too old.\"", L"COMPLETE_CURRICULUM_NAME = \"Everything\"",
              L"DEFAULT_ACCEPTANCE_LEVEL = 60", L"SpeechDatabase = \"orvalis\"", L"Language = \"English\"",
              L"LanguagePrefix = \"EN\"", L"VOLUME_LABEL = \"COURSE\"", L"CULTMOVIE_DISK_NUM = 3",
              L"AUDIO_DISK_NUM = 2"});
}

}  // namespace apptest
