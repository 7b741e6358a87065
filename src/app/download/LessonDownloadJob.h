// The download worker of the lesson download dialog: anonymous FTP login, the walk into
// "Tuvora/<folders>", the transfer of the installer and its signed statement into a private
// folder of this download (made inside the download folder), and the publisher's check of the
// very file that is kept open to be started. Nothing it fetched survives a failure, and the
// private folder goes with the job. The worker thread is joinable: the destructor raises the
// cancel flag, shuts both connections down and joins; every wait of the worker sees that within
// a fraction of a second.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "app/download/FtpSession.h"
#include "app/download/InstallerCheck.h"
#include "app/download/PrivateFiles.h"

// Splits "FTP://host/path" (scheme without regard to case) into host and lesson path; an address
// of another form gives host = address and path = fallbackPath.
void SplitLessonAddress(const std::wstring& address, const std::wstring& fallbackPath, std::wstring* host,
                        std::wstring* lessonPath);
// Whether each "/"-separated part of a lesson path is one plain name: not empty, not "." or "..",
// without "\", ":" or any control character.
bool IsSafeLessonPath(const std::string& lessonPath);

class LessonDownloadJob {
 public:
  enum class Outcome { None, Fetched, LoginFailed, UnsafeName, TransferFailed, Untrusted, Cancelled };

  struct Settings {
    std::string host;
    std::string lessonPath;
    // The folder in which the private folder is made; empty: the temporary folder.
    std::string downloadFolder;
    // The version asked for (0: any) and the one installed (0: none).
    int version = 0;
    int installedVersion = 0;
    FtpClient::Limits limits;
    std::string password = "orvalis@";
    std::string publisherKey;
    std::wstring statusFormat;
  };
  struct Hooks {
    FtpSession::ProgressSink progress;
    std::function<void(const std::wstring& status)> connecting;
    std::function<void(const std::string& folder)> folderFailed;
    // Told on the worker thread when it ends (not after a cancel).
    std::function<void(Outcome)> finished;
  };

  LessonDownloadJob(Settings settings, Hooks hooks);
  ~LessonDownloadJob();
  LessonDownloadJob(const LessonDownloadJob&) = delete;
  LessonDownloadJob& operator=(const LessonDownloadJob&) = delete;

  void Start();
  void Cancel();
  // Waits for the worker to end; true when it did within the time.
  bool Wait(int milliseconds);
  Outcome GetOutcome() const { return m_outcome.load(); }
  const std::string& LocalFile() const { return m_strLocalFile; }
  InstallerTrust GetTrust() const { return m_trust; }
  // The checked installer, open for reading (after Fetched); the caller starts what it holds.
  FileHandle TakeInstaller() { return std::move(m_installer); }

 private:
  Outcome Run();
  void Discard();

  Settings m_settings;
  Hooks m_hooks;
  std::atomic<bool> m_bCancelled{false};
  std::atomic<bool> m_bDone{false};
  std::atomic<Outcome> m_outcome{Outcome::None};
  FtpSession m_session;
  PrivateDownloadFolder m_folder;
  std::string m_strLocalFile;
  FileHandle m_installer;
  InstallerTrust m_trust = InstallerTrust::NoKey;
  std::thread m_worker;
};
