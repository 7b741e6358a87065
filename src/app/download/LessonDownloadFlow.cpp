/*
 * Moves a lesson download from step to step by posted messages. StartDownload posts
 * kStartDownload, which creates the worker job, or kDownloadDone at once when not in FTP mode.
 * OnDownloadDone then obtains an open, checked installer by either route and starts it, and the
 * installer's replies return through the same post hook as kInstallDone and kComplete. A failure
 * ends the sequence through the failed hook.
 */
#include "app/download/LessonDownloadFlow.h"

#include <filesystem>

#include "framework/base/Trace.h"
#include "platform/core/Text.h"

LessonDownloadFlow::LessonDownloadFlow(Config config, Hooks hooks)
    : m_config(std::move(config)), m_hooks(std::move(hooks)) {}

LessonDownloadFlow::~LessonDownloadFlow() {
  // The job goes first, because its finished hook uses this object and its m_hooks.
  m_pJob.reset();
  m_pInstaller.reset();
}

void LessonDownloadFlow::SetState(int state) {
  if (state < 1 || state > 4) return;
  m_iState = state;
  if (m_hooks.setState) m_hooks.setState(state);
}

void LessonDownloadFlow::StartDownload(const std::wstring& address, int version, int installedVersion) {
  // Must come before the report below, whose hook can ask this object for the lesson path.
  SplitLessonAddress(address, m_config.serverName, &m_strHost, &m_strLessonPath);
  m_iVersion = version;
  m_iInstalledVersion = installedVersion;
  if (m_config.ftpMode) {
    if (m_hooks.report) m_hooks.report(1);
    SetState(1);
    if (m_hooks.post) m_hooks.post(kStartDownload);
  } else {
    SetState(1);
    if (m_hooks.post) m_hooks.post(kDownloadDone);
  }
}

void LessonDownloadFlow::OnMessage(unsigned message) {
  switch (message) {
    case kStartDownload: {
      // One job for each flow: a repeated start message is ignored.
      if (m_pJob) return;
      LessonDownloadJob::Settings settings;
      settings.host = plat::ToUtf8(m_strHost);
      settings.lessonPath = plat::ToUtf8(m_strLessonPath);
      settings.downloadFolder = m_config.downloadFolder;
      settings.version = m_iVersion;
      settings.installedVersion = m_iInstalledVersion;
      settings.limits = m_config.limits;
      settings.password = m_config.password;
      settings.publisherKey = m_config.publisherKey;
      settings.statusFormat = m_config.statusFormat;
      LessonDownloadJob::Hooks hooks;
      hooks.progress = m_hooks.progress;
      if (m_hooks.connecting) hooks.connecting = [connecting = m_hooks.connecting](const std::wstring&) { connecting(); };
      hooks.folderFailed = m_hooks.folderFailed;
      // Only posts; the outcome is read from the job later, in OnDownloadDone.
      hooks.finished = [this](LessonDownloadJob::Outcome) {
        if (m_hooks.post) m_hooks.post(kDownloadDone);
      };
      m_bCancelled = false;
      m_pJob = std::make_unique<LessonDownloadJob>(std::move(settings), std::move(hooks));
      m_pJob->Start();
      return;
    }
    case kDownloadDone:
      OnDownloadDone();
      return;
    case kInstallDone: {
      const std::optional<int> imported = m_hooks.importLessons ? m_hooks.importLessons() : std::nullopt;
      // Five imported chapters give report 2, none gives 3, and a missing store gives no report;
      // state 3 follows in each case.
      if (imported && m_hooks.report) m_hooks.report(*imported > 0 ? 2 : 3);
      SetState(3);
      return;
    }
    case kComplete:
      SetState(4);
      return;
    default:
      return;
  }
}

void LessonDownloadFlow::OnDownloadDone() {
  // The message may already have been queued when the user cancelled; without this test the
  // installer would still start.
  if (m_bCancelled) return;
  FileHandle installer;
  std::string name;
  Failure failure = Failure::None;
  if (m_config.ftpMode) {
    if (!m_pJob) return;
    // The message is posted from the job's own finished hook, so the worker may still be ending
    // when it is handled.
    m_pJob->Wait(30000);
    m_outcome = m_pJob->GetOutcome();
    // Without a login nothing was fetched: the dialog stays in state 1.
    if (m_outcome != LessonDownloadJob::Outcome::LoginFailed) SetState(2);
    switch (m_outcome) {
      case LessonDownloadJob::Outcome::Fetched:
        installer = m_pJob->TakeInstaller();
        name = m_pJob->LocalFile();
        break;
      case LessonDownloadJob::Outcome::LoginFailed: failure = Failure::Login; break;
      case LessonDownloadJob::Outcome::Untrusted: failure = Failure::Untrusted; break;
      case LessonDownloadJob::Outcome::UnsafeName: failure = Failure::UnsafeName; break;
      default: failure = Failure::Transfer; break;
    }
  } else {
    SetState(2);
    // The file is taken from the download folder as it is: the same check applies.
    const std::string lesson = plat::ToUtf8(m_strLessonPath);
    // Only the last part is used in the folder: "math/unit1/setup" gives "setup", and a path
    // without a slash stays whole.
    name = lesson.substr(lesson.rfind('/') == std::string::npos ? 0 : lesson.rfind('/') + 1);
    std::error_code ec;
    std::string folder =
        m_config.downloadFolder.empty() ? std::filesystem::temp_directory_path(ec).string() : m_config.downloadFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::string statement;
    if (!IsSafeLessonPath(name)) {
      failure = Failure::UnsafeName;
    } else {
      ReadPlainFile(folder + name + ".sig", kMaxStatementBytes, &statement);
      // Opened once: CheckInstaller reads this descriptor and Start runs the same one, so a file
      // put under that name in between is not what runs.
      installer = OpenPlainFile(folder + name);
      const InstallerRequest request{lesson, m_iVersion, m_iInstalledVersion};
      if (installer.Get() < 0 ||
          CheckInstaller(installer.Get(), statement, m_config.publisherKey, request) != InstallerTrust::Trusted)
        failure = Failure::Untrusted;
    }
  }
  if (failure != Failure::None) {
    Trace(L"CLessonDownloadDlg: nothing is opened (%d)\n", static_cast<int>(failure));
    if (m_hooks.failed) m_hooks.failed(failure);
    return;
  }
  auto process = std::make_unique<InstallerProcess>();
  // The handler runs on the installer's reader thread, so it holds a copy of post and not this.
  auto post = m_hooks.post;
  const std::string program = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
  if (process->Start(installer.Get(), program, m_config.hwnd, m_config.programFolder, [post](unsigned message) {
        if (post) post(message);
      })) {
    // Kept for as long as the flow lives, because destroying the object also ends the installer's
    // process.
    m_pInstaller = std::move(process);
  } else if (m_hooks.failed) {
    m_hooks.failed(Failure::Transfer);
  }
}

void LessonDownloadFlow::Cancel() {
  // Set before the job is told, so a kDownloadDone that the cancelling itself brings about is
  // ignored too.
  m_bCancelled = true;
  if (m_pJob) m_pJob->Cancel();
}
