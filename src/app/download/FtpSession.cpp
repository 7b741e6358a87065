/*
 * Looks up a file's size in the listing, then retrieves it while reporting progress and heeding a
 * cancel flag. The data socket calls back into this object during the transfer, both to report
 * bytes and to ask whether to go on.
 */
#include "app/download/FtpSession.h"

#include <strings.h>

#include "platform/core/Format.h"

FtpSession::FtpSession(const std::atomic<bool>* cancelled) : m_pCancelled(cancelled) {
  m_data.SetListener([this](TcpSocket& socket, long bytes) { OnTransferProgress(socket, bytes); });
}

// The listener captures this object, while the socket belongs to the base class and is closed
// after these members are gone.
FtpSession::~FtpSession() { m_data.SetListener(nullptr); }

void FtpSession::SetProgressWindows(ProgressSink sink, std::wstring statusFormat) {
  m_sink = std::move(sink);
  m_strStatusFormat = std::move(statusFormat);
}

// Returns 0 for a dead connection, a failed listing, an absent name or an empty file; Download
// treats them all as size unknown.
long FtpSession::FindFileSize(const std::string& remoteName) {
  if (!m_control.IsAlive() || List() != 0) return 0;
  for (int i = 0; i < GetEntryCount(); ++i) {
    FtpListEntry entry;
    GetEntry(i, &entry);
    if (strcasecmp(entry.name, remoteName.c_str()) == 0) return entry.size;
  }
  return 0;
}

int FtpSession::Download(const std::string& remoteName, const std::string& localPath, bool showProgress,
                         long largest) {
  const long bound = largest > 0 ? largest : GetLimits().largestFile;
  m_lExpected = FindFileSize(remoteName);
  if (m_lExpected > bound) return kTransferFailed;
  // An unknown size becomes -1, because an expected size of 0 would limit the transfer to no
  // bytes.
  SetExpectedSize(m_lExpected > 0 ? m_lExpected : -1, bound);
  m_lLastShown = 0;
  m_lCurrent = 0;
  m_bShowProgress = showProgress;
  if (showProgress) {
    if (m_sink.setRange) m_sink.setRange(0, m_lExpected);
    if (m_sink.setPosition) m_sink.setPosition(0);
    if (m_sink.setStatus) m_sink.setStatus(std::wstring());
  }
  auto proceed = [this](long bytes) { return ContinueTransfer(bytes); };
  m_control.SetContinueCallback(proceed);
  m_data.SetContinueCallback(proceed);
  return RetrieveFile(remoteName, localPath);
}

bool FtpSession::ContinueTransfer(long) const { return !(m_pCancelled && m_pCancelled->load()); }

void FtpSession::OnTransferProgress(TcpSocket&, long bytes) {
  m_lCurrent = bytes;
  // Counts of 4000, 9000 and 12000 update the display only at 12000; the next update needs at
  // least 22000.
  if (!m_bShowProgress || m_lCurrent - m_lLastShown < kProgressStep) return;
  m_lLastShown = m_lCurrent;
  // The bar shows full once, then starts again from 0.
  if (m_sink.setPosition) {
    m_sink.setPosition(m_lCurrent);
    if (m_lCurrent == m_lExpected) m_sink.setPosition(0);
  }
  if (m_sink.setStatus && !m_strStatusFormat.empty()) {
    m_sink.setStatus(plat::Format(m_strStatusFormat, static_cast<int>(m_lCurrent / 1024),
                                  static_cast<int>(m_lExpected / 1024)));
  }
}
