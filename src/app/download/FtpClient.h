// The FTP protocol over two TcpSockets, control and data: login, change of folder, listing of the
// current folder (UNIX-style and DOS-style lines) and retrieval of a file. Data connections are
// active: the client listens and sends PORT, and takes the data connection only from the control
// connection's peer.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "app/download/TcpSocket.h"

struct FtpListEntry {
  char name[256] = {};
  int size = 0;
  int day = 0;
  int month = 0;
  int year = 0;
  int hour = 0;
  int minute = 0;
  bool directory = false;
};

class FtpClient {
 public:
  static constexpr int kLineSize = 256;
  static constexpr int kMaxReplyLines = 1000;
  static constexpr int kMaxEntries = 10000;
  static constexpr int kDefaultPort = 21;
  // Result of RetrieveFile when the stream ended in error or did not bring the listed size.
  static constexpr int kTransferFailed = 6;

  // Bounds of every wait and size: a whole reply (all its lines) within replyDeadlineMs; a
  // transfer at least leastRate bytes a second over every rateWindowMs; a file without a listed
  // size at most largestFile bytes.
  struct Limits {
    int replyDeadlineMs = 30000;
    long leastRate = 1024;
    int rateWindowMs = 30000;
    long largestFile = 256L << 20;
  };

  FtpClient();
  virtual ~FtpClient();
  FtpClient(const FtpClient&) = delete;
  FtpClient& operator=(const FtpClient&) = delete;

  virtual void ParseUnixLine(const char* line, FtpListEntry* entry);
  virtual void ParseDosLine(const char* line, FtpListEntry* entry);
  virtual int List();

  // host is a name or dotted address, optionally followed by ":port" (21 by default).
  int Login(const std::string& host, const std::string& user, const std::string& password,
            const std::string& account);
  int ChangeDir(const std::string& folder);
  int RetrieveFile(const std::string& remoteName, const std::string& localPath);
  int ReadReply(TcpSocket& socket, char* out, int size);

  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  int GetEntry(int n, FtpListEntry* out) const;
  void ClearEntries() { m_entries.clear(); }

  void SetLimits(const Limits& limits) { m_limits = limits; }
  const Limits& GetLimits() const { return m_limits; }
  // Byte count the next retrieval must bring, and stops at; -1 takes what the server sends up to
  // the largest size (largest <= 0: the limits' largestFile).
  void SetExpectedSize(long size, long largest = 0) {
    m_lExpectedSize = size;
    m_lLargest = largest;
  }
  long GetReceivedBytes() const { return m_lReceived; }
  // Ends a blocked operation from another thread: both connections are shut down.
  void Abort();

  TcpSocket& Control() { return m_control; }
  TcpSocket& Data() { return m_data; }

 protected:
  // Formats a command into the line buffer; false when it does not fit (nothing is sent).
  bool SendCommand(const char* format, const char* argument);
  // Listens on the next free data port and sends PORT: 0, 1 no listening port, 2 PORT refused.
  int PrepareDataPort();
  // Waits for the data connection from the control connection's peer: 0 taken, 1 none in time.
  // With watchControl, a refusal arriving on the control connection ends the wait at once.
  int AcceptData(int seconds, bool watchControl);

  TcpSocket m_control;
  TcpSocket m_data;
  int m_iDataPort;
  std::vector<FtpListEntry> m_entries;
  char m_szLine[kLineSize] = {};
  Limits m_limits;
  long m_lExpectedSize = -1;
  long m_lLargest = 0;
  long m_lReceived = 0;
};
