// A scripted FTP server for the client's tests: it listens on 127.0.0.1 at a free port, answers
// one control connection from a table of replies, and opens the active-mode data connection to the
// address the client sent in PORT, optionally from another local address first (an intruder).
// Every wait is bounded so that a faulty client cannot hang a test.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct FtpScript {
  // Sent at connection; "" closes the connection at once.
  std::string greeting = "220 ready\r\n";
  // Reply per command verb (upper case); kClose closes the control connection instead.
  std::map<std::string, std::string> replies;
  std::string listing;
  std::string payload;
  // Served by RETR by name in place of the payload; a name missing here is refused when the
  // map is not empty.
  std::map<std::string, std::string> files;
  // Sent after the data connection for RETR and LIST.
  std::string closing = "226 done\r\n";
  bool connectData = true;
  std::string dataSource = "127.0.0.1";
  // When set, a first data connection comes from this address and carries "INTRUDER".
  std::string intruderSource;
  // A hostile server: with dripMs set, the greeting (dripGreeting) or each data body
  // (dripData) is sent one byte every dripMs.
  int dripMs = 0;
  bool dripGreeting = false;
  bool dripData = false;
  // After a RETR body, this many filler bytes more, as fast as the client takes them.
  long extraData = 0;
};

class ScriptedFtpPeer {
 public:
  static inline const std::string kClose = "<close>";

  explicit ScriptedFtpPeer(FtpScript script);
  ~ScriptedFtpPeer();

  int Port() const { return m_port; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
  // Command lines received, without their line ends. Waits (bounded) for the session to end.
  std::vector<std::string> Commands();
  std::vector<std::string> Verbs();
  bool IntruderRefused() const { return m_intruderRefused; }

 private:
  void Run();
  std::string ReplyFor(const std::string& verb) const;
  void OpenData(const std::string& body, long extra);
  // Sends the text, one byte every dripMs when drip is set; false once the client is gone.
  bool Send(int fd, const std::string& text, bool drip);

  FtpScript m_script;
  int m_listen = -1;
  int m_port = 0;
  int m_control = -1;
  std::string m_dataHost;
  int m_dataPort = 0;
  bool m_intruderRefused = false;
  std::atomic<bool> m_bStop{false};
  std::mutex m_mutex;
  std::vector<std::string> m_commands;
  std::thread m_thread;
};
