// A checked lesson installer, started from the open file that was checked (fexecve, so a file
// put in its place by name afterwards is not what runs) with {name, "<hwnd>;32812"} in the
// program folder, and its reply channel: a pipe whose write end the installer finds in ORV_REPLY_FD. A
// reply is a line "<hwnd> <message>"; only the dialog's own window and the two installer messages
// pass, anything else is dropped and traced. The channel ends with the child, which is reaped.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class InstallerProcess {
 public:
  static constexpr unsigned kInstallDone = 32812;  // WM_APP + 44
  static constexpr unsigned kComplete = 32813;     // WM_APP + 45

  // Told on the reader thread for every accepted reply.
  using ReplyHandler = std::function<void(unsigned message)>;

  InstallerProcess() = default;
  ~InstallerProcess();
  InstallerProcess(const InstallerProcess&) = delete;
  InstallerProcess& operator=(const InstallerProcess&) = delete;

  // Makes the open file executable by its owner only and starts it, named name; false when it
  // could not start.
  bool Start(int fd, const std::string& name, long hwnd, const std::string& workingFolder, ReplyHandler handler);
  bool IsRunning() const { return m_bReading.load(); }
  // Waits (bounded) for the child to end and its channel to close; true when it did.
  bool WaitForExit(int milliseconds);
  int ExitStatus() const { return m_iExitStatus.load(); }

  // One reply line: the message when it is for hwnd and one of the installer's messages, else 0.
  static unsigned ParseReply(const std::string& line, long hwnd);

 private:
  void ReadReplies();
  void Reap(bool force);

  pid_t m_pid = -1;
  int m_iReadFd = -1;
  long m_lHwnd = 0;
  ReplyHandler m_handler;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bReading{false};
  std::atomic<int> m_iExitStatus{-1};
  std::thread m_reader;
};
