// The download worker of the lesson download dialog: anonymous FTP login, the walk into
// "Tuvora/<folders>", the transfer of the installer and its signature into the download folder,
// and the publisher's signature check. Nothing it fetched survives a failure. The worker thread is
// joinable: the destructor raises the cancel flag, shuts both connections down and joins.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "app/download/FtpSession.h"
#include "app/download/InstallerCheck.h"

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
    std::string downloadFolder;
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

 private:
  Outcome Run();
  void Discard() const;

  Settings m_settings;
  Hooks m_hooks;
  std::atomic<bool> m_bCancelled{false};
  std::atomic<bool> m_bDone{false};
  std::atomic<Outcome> m_outcome{Outcome::None};
  FtpSession m_session;
  std::string m_strLocalFile;
  InstallerTrust m_trust = InstallerTrust::NoKey;
  std::thread m_worker;
};
