// Shared set-up of the speech tests: a fresh window system on this thread, the sample course's
// speech databases, a settings file in a temporary folder, message boxes recorded, the trace
// collected, and helpers that pump messages until something happened (bounded).
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"
#include "platform/core/TraceSink.h"
#include "platform/speech/AsrApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"
#include "speech/CKVSpeechClient.h"
#include "speech/CKVSpeechServer.h"

inline const std::string kCourseSpeech = ORV_SOURCE_DIR "/course/speech";
inline const std::string kSpeechData = ORV_TEST_DATA_DIR "/speech";

class SpeechTest : public ::testing::Test {
 public:
  void SetUp() override {
    plat::ResetWindowSystem();
    plat::RunUntilIdle();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_temp = std::filesystem::temp_directory_path() /
             ("orv-speech-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_temp);
    std::filesystem::create_directories(m_temp);
    plat::AsrSetDatabaseFolder(kCourseSpeech);
    plat::SetTraceResponder([this](plat::TraceChannel, std::wstring_view line) {
      const std::lock_guard lock(m_traceMutex);
      m_trace.emplace_back(line);
    });
  }
  void TearDown() override {
    m_server.reset();
    plat::SetTraceResponder({});
    plat::ResetWindowSystem();
    std::filesystem::remove_all(m_temp);
  }

  // A server whose settings file is in the temporary folder; not initialised.
  CKVSpeechServer& MakeServer() {
    m_server = std::make_unique<CKVSpeechServer>(nullptr);
    m_server->SetSettingsFile(plat::ToWindowsPath((m_temp / "orv.INI").string()));
    return *m_server;
  }
  // A server taken through both phases on the database (status 0 expected).
  CKVSpeechServer& ReadyServer(const std::wstring& database = L"orvalis-scripted") {
    CKVSpeechServer& server = MakeServer();
    EXPECT_EQ(server.Initialize(database, database, 3), 10);
    EXPECT_EQ(server.Initialize(database, database, 3), 10);
    EXPECT_EQ(server.Initialize(database, database, 3), 0);
    return server;
  }
  // A copy of a course database below the temporary folder, which becomes the database folder.
  std::filesystem::path CopyDatabase(const std::string& from, const std::string& to) {
    const auto target = m_temp / "dbs" / to;
    std::filesystem::create_directories(target);
    for (const auto& item : std::filesystem::directory_iterator(kCourseSpeech + "/" + from))
      std::filesystem::copy_file(item.path(), target / item.path().filename());
    plat::AsrSetDatabaseFolder((m_temp / "dbs").string());
    return target;
  }
  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // Pumps messages until done answers true; false after the limit.
  static bool PumpUntil(const std::function<bool()>& done, int limitMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      plat::RunUntilIdle();
      if (!done()) plat::WaitMessageTimeout(5);
    }
    return true;
  }
  bool TraceHas(const std::wstring& text) {
    const std::lock_guard lock(m_traceMutex);
    for (const auto& line : m_trace)
      if (line.find(text) != std::wstring::npos) return true;
    return false;
  }
  static std::wstring Fixture(const std::string& name) { return plat::ToWindowsPath(kSpeechData + "/" + name); }

  std::filesystem::path m_temp;
  std::unique_ptr<CKVSpeechServer> m_server;
  plat::MessageBoxRecorder m_boxes;
  std::mutex m_traceMutex;
  std::vector<std::wstring> m_trace;
};

// A client's results and states as its callbacks saw them.
struct ClientLog {
  std::vector<KVResult> results;  // text "(null)" for an invalid result
  std::vector<WORD> states;
  static int OnResult(const KVResult* result, void* user) {
    static_cast<ClientLog*>(user)->results.push_back(result ? *result : KVResult{L"(null)", L"", 0});
    return 0;
  }
  static void OnState(WORD state, WORD, void* user) { static_cast<ClientLog*>(user)->states.push_back(state); }
};
