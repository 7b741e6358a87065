// An FtpClient that reports its progress to the download dialog: the file's size is taken from the
// listing first, then the transfer moves a progress bar and a status line at most once per 10000
// bytes. The display is reached through a sink, so the worker thread never touches a window.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "app/download/FtpClient.h"

class FtpSession : public FtpClient {
 public:
  static constexpr long kProgressStep = 10000;

  struct ProgressSink {
    std::function<void(long low, long high)> setRange;
    std::function<void(long position)> setPosition;
    std::function<void(const std::wstring& text)> setStatus;
  };

  // cancelled, when given, stops a running transfer as soon as it reads true.
  explicit FtpSession(const std::atomic<bool>* cancelled = nullptr);
  ~FtpSession() override;

  // sink callbacks run on the worker thread; statusFormat takes two decimal integers (kilobytes
  // received, kilobytes expected).
  void SetProgressWindows(ProgressSink sink, std::wstring statusFormat);
  long FindFileSize(const std::string& remoteName);
  // Without showProgress the transfer leaves the progress bar and the status line as they are
  // (the small file fetched beside the one they show). The file may not be larger than largest
  // (<= 0: the limits' largestFile): a larger listed size is refused before the transfer, and a
  // stream stops at the listed size, or at largest when none is listed.
  int Download(const std::string& remoteName, const std::string& localPath, bool showProgress = true,
               long largest = 0);

  long GetLastShown() const { return m_lLastShown; }

 private:
  void OnTransferProgress(TcpSocket& socket, long bytes);
  bool ContinueTransfer(long bytes) const;

  ProgressSink m_sink;
  std::wstring m_strStatusFormat;
  const std::atomic<bool>* m_pCancelled;
  long m_lLastShown = 0;
  long m_lExpected = 0;
  long m_lCurrent = 0;
  bool m_bShowProgress = true;
};
