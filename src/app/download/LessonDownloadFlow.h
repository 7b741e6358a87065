// The lesson download dialog's sequence without its windows: start (status report 1, state 1),
// the worker's transfer and check, the checked installer started with "<hwnd>;32812", its replies
// (import, report 2 or 3, state 3; then state 4). The dialog gives it a way to post messages to
// itself, so that every step after the worker's and the installer's runs on the UI thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/download/InstallerProcess.h"
#include "app/download/LessonDownloadJob.h"

class LessonDownloadFlow {
 public:
  static constexpr unsigned kStartDownload = 32810;  // WM_APP + 42
  static constexpr unsigned kDownloadDone = 32811;   // WM_APP + 43
  static constexpr unsigned kInstallDone = InstallerProcess::kInstallDone;
  static constexpr unsigned kComplete = InstallerProcess::kComplete;

  enum class Failure { None, Login, Transfer, Untrusted, UnsafeName };

  struct Config {
    bool ftpMode = true;
    // The profile's Path\Temp; empty: the temporary folder. Each download gets a private folder
    // in it.
    std::string downloadFolder;
    FtpClient::Limits limits;
    std::wstring serverName;
    std::string password = "orvalis@";
    std::string publisherKey;
    std::string programFolder;
    std::wstring statusFormat;
    long hwnd = 0;
  };
  struct Hooks {
    std::function<void(unsigned message)> post;  // to the dialog, from any thread
    std::function<void(int state)> setState;
    std::function<void(int status)> report;
    // The number of chapters installed; nothing when there is no course data store.
    std::function<std::optional<int>()> importLessons;
    std::function<void(Failure)> failed;
    FtpSession::ProgressSink progress;
    // Both told on the worker thread: the connection starts; a folder of the path was refused.
    std::function<void()> connecting;
    std::function<void(const std::string& folder)> folderFailed;
  };

  LessonDownloadFlow(Config config, Hooks hooks);
  ~LessonDownloadFlow();

  // version: the lesson's version asked for (0: any); installedVersion: the one installed (0:
  // none). The installer's signed statement must agree with both.
  void StartDownload(const std::wstring& address, int version = 0, int installedVersion = 0);
  // The dialog's handlers of its four messages.
  void OnMessage(unsigned message);
  void Cancel();

  int GetState() const { return m_iState; }
  const std::wstring& GetHost() const { return m_strHost; }
  const std::wstring& GetLessonPath() const { return m_strLessonPath; }
  bool InstallerStarted() const { return m_pInstaller != nullptr; }

 private:
  void SetState(int state);
  void OnDownloadDone();

  Config m_config;
  Hooks m_hooks;
  std::wstring m_strHost;
  std::wstring m_strLessonPath;
  int m_iVersion = 0;
  int m_iInstalledVersion = 0;
  int m_iState = 0;
  bool m_bCancelled = false;
  std::unique_ptr<LessonDownloadJob> m_pJob;
  LessonDownloadJob::Outcome m_outcome = LessonDownloadJob::Outcome::None;
  std::unique_ptr<InstallerProcess> m_pInstaller;
};
