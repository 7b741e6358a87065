/*
 * Runs one lesson download on a worker thread. Start launches Run, which checks the path, logs in,
 * walks the server's folders, fetches the installer with its statement and has the opened file
 * checked. Cancel and the destructor reach the worker through the atomic m_bCancelled and by
 * aborting the session. The results are stored before m_bDone goes up, so a caller reads them once
 * Wait has returned true. Any outcome but Fetched passes through Discard first.
 */
#include "app/download/LessonDownloadJob.h"

#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/core/Text.h"

void SplitLessonAddress(const std::wstring& address, const std::wstring& fallbackPath, std::wstring* host,
                        std::wstring* lessonPath) {
  *host = address;
  *lessonPath = fallbackPath;
  // Six characters that also take six bytes in UTF-8 are all ASCII, so the byte-wise comparison
  // below covers the whole prefix.
  if (address.size() < 6 || plat::ToUtf8(address.substr(0, 6)).size() != 6 ||
      strncasecmp(plat::ToUtf8(address.substr(0, 6)).c_str(), "ftp://", 6) != 0)
    return;
  const auto slash = address.find(L'/', 6);
  if (slash == std::wstring::npos) return;
  *host = address.substr(6, slash - 6);
  *lessonPath = address.substr(slash + 1);
}

bool IsSafeLessonPath(const std::string& lessonPath) {
  if (lessonPath.empty()) return false;
  size_t start = 0;
  for (;;) {
    const size_t slash = lessonPath.find('/', start);
    const std::string part = lessonPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // An empty part also rules out a leading, trailing or doubled slash: "/a", "a/" and "a//b" all
    // fail here.
    if (part.empty() || part == "." || part == "..") return false;
    // Read as unsigned, the bytes of UTF-8 letters are 0x80 and above and pass; as signed values
    // they would fall below 0x20.
    for (unsigned char c : part)
      if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

LessonDownloadJob::LessonDownloadJob(Settings settings, Hooks hooks)
    : m_settings(std::move(settings)), m_hooks(std::move(hooks)), m_session(&m_bCancelled) {
  m_session.SetProgressWindows(m_hooks.progress, m_settings.statusFormat);
  m_session.SetLimits(m_settings.limits);
}

LessonDownloadJob::~LessonDownloadJob() {
  m_bCancelled = true;
  m_session.Abort();
  // The worker uses this object's members, and destroying a joinable std::thread would end the
  // program.
  if (m_worker.joinable()) m_worker.join();
}

void LessonDownloadJob::Start() {
  // A worker that has ended stays joinable until it is joined, so a second Start before that does
  // nothing.
  if (m_worker.joinable()) return;
  m_bCancelled = false;
  m_worker = std::thread([this] {
    const Outcome outcome = Run();
    // A cancel wins even over a finished transfer, whose files are then discarded.
    const Outcome reported = m_bCancelled ? Outcome::Cancelled : outcome;
    if (reported != Outcome::Fetched) Discard();
    m_outcome = reported;
    m_bDone = true;
    if (reported != Outcome::Cancelled && m_hooks.finished) m_hooks.finished(reported);
  });
}

void LessonDownloadJob::Cancel() {
  m_bCancelled = true;
  m_session.Abort();
}

bool LessonDownloadJob::Wait(int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!m_bDone && std::chrono::steady_clock::now() < deadline) ::usleep(5000);
  if (!m_bDone) return false;
  // The finished hook may still be running when m_bDone is seen, so this join can outlast the
  // given time.
  if (m_worker.joinable()) m_worker.join();
  return true;
}

void LessonDownloadJob::Discard() {
  m_installer.Reset();
  if (m_strLocalFile.empty()) return;
  std::error_code ec;
  // The error_code form keeps a file that was never written from raising an exception.
  std::filesystem::remove(m_strLocalFile, ec);
  std::filesystem::remove(m_strLocalFile + ".sig", ec);
}

LessonDownloadJob::Outcome LessonDownloadJob::Run() {
  if (!IsSafeLessonPath(m_settings.lessonPath)) return Outcome::UnsafeName;
  if (!m_folder.Create(m_settings.downloadFolder)) return Outcome::TransferFailed;
  if (m_hooks.connecting) m_hooks.connecting(L"");
  if (m_session.Login(m_settings.host, "anonymous", m_settings.password, "") != 0) return Outcome::LoginFailed;
  std::string remote = "Tuvora/" + m_settings.lessonPath;
  // For "Tuvora/de/a.exe" this enters "Tuvora", then "de", and leaves "a.exe". If "de" is refused,
  // "de/a.exe" is requested from the folder reached so far.
  for (size_t slash; !m_bCancelled && (slash = remote.find('/')) != std::string::npos;) {
    const std::string folder = remote.substr(0, slash);
    if (m_session.ChangeDir(folder) != 0) {
      if (m_hooks.folderFailed) m_hooks.folderFailed(folder);
      break;
    }
    remote = remote.substr(slash + 1);
  }
  // Whatever the walk left, only the lesson file's own name is joined to the download folder.
  const std::string name = remote.substr(remote.rfind('/') == std::string::npos ? 0 : remote.rfind('/') + 1);
  m_strLocalFile = m_folder.FileFor(name);
  if (m_bCancelled) return Outcome::Cancelled;
  if (m_session.Download(remote, m_strLocalFile) != 0) return Outcome::TransferFailed;
  if (m_bCancelled) return Outcome::Cancelled;
  // A missing statement is the check's to report; the display keeps the installer's transfer.
  m_session.Download(remote + ".sig", m_strLocalFile + ".sig", false, static_cast<long>(kMaxStatementBytes));
  if (m_bCancelled) return Outcome::Cancelled;
  std::string statement;
  ReadPlainFile(m_strLocalFile + ".sig", kMaxStatementBytes, &statement);
  FileHandle installer = OpenPlainFile(m_strLocalFile);
  if (installer.Get() < 0) {
    m_trust = InstallerTrust::Unreadable;
    return Outcome::Untrusted;
  }
  const InstallerRequest request{m_settings.lessonPath, m_settings.version, m_settings.installedVersion};
  m_trust = CheckInstaller(installer.Get(), statement, m_settings.publisherKey, request);
  if (m_trust != InstallerTrust::Trusted) return Outcome::Untrusted;
  // The checked descriptor itself is handed on; opening the path again could yield another file.
  m_installer = std::move(installer);
  return Outcome::Fetched;
}
