// One TCP connection of the lesson FTP client, optionally with a listening socket for an incoming
// data connection: blocking sends, replies read line by line, and a data stream received into a file
// with a progress hook. Every wait is bounded: sockets carry send and receive time-outs, and the
// waits for readability and for an incoming connection take a number of seconds.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class TcpSocket {
 public:
  // Told after every received chunk with the connection and the bytes received so far.
  using Listener = std::function<void(TcpSocket&, long)>;
  using ContinueCallback = std::function<bool(long)>;
  using SecondCallback = std::function<bool(int)>;

  using Clock = std::chrono::steady_clock;

  static constexpr int kChunk = 256;
  static constexpr int kDefaultTimeoutMs = 30000;

  // What one received stream may take: at most maxBytes (-1: no bound), and, when leastRate is
  // set, at least leastRate bytes a second over every window of rateWindowMs.
  struct StreamLimits {
    long maxBytes = -1;
    long leastRate = 0;
    int rateWindowMs = 30000;
  };

  TcpSocket();
  virtual ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  virtual bool NotifyProgress(long bytes);
  virtual bool NotifySecond(int value);

  // 0 connected; 1 a connection exists; 2 no socket; 3 connect refused.
  int Connect(int port, const char* dotted, int family = AF_INET, int type = SOCK_STREAM);
  // 0 listening; 1 a listening socket exists; 2 no socket; 3 bind failed; 4 listen failed.
  int Listen(int port, int backlog, int family, uint32_t addressNetworkOrder);
  int ListenAny(int port);
  // 0 when a connection waits on the listening socket within the time, 1 otherwise.
  int WaitForConnection(int seconds);
  // Accepts into the connection socket: 0 ok, 1 failed. With a required peer set, connections
  // from any other address are closed and the wait goes on within the given time.
  int Accept();
  int AcceptFrom(const in_addr& requiredPeer, int milliseconds);
  // Whether the connection has bytes (or its end) waiting to be read now.
  bool HasPendingData() const;
  long Send(const char* bytes, int length);
  int ReadLine(char* buffer, int size, int waitSeconds);
  // ReadLine whose every wait ends at the deadline.
  int ReadLineUntil(char* buffer, int size, Clock::time_point deadline);
  static void StripLineEnd(char* text);
  // 0 peer closed; 1 bad mode; 2 file not opened; 3 no data within the wait, or slower than the
  // least rate; 4 receive error; 5 short write; 6 stopped by the progress hook; 7 more than the
  // largest size. Mode 1 creates a new file of the owner's only and never follows a link or opens
  // a file that is already there; mode 2 appends to a plain file.
  int ReceiveToFile(const char* path, int mode, long* count, int waitSeconds);
  void SetStreamLimits(const StreamLimits& limits) { m_limits = limits; }
  void Drain();
  int Close();
  // Shuts both sockets down without closing them, so that a blocked call on another thread
  // returns; every later wait of this socket ends at once.
  void Abort();
  bool IsAborted() const { return m_bAborted.load(); }
  // 0 dotted address stored; 1 buffer too small; 2 not found.
  static int ResolveHost(const char* host, char* out, int size);
  static bool IsDottedAddress(const char* text);
  bool IsAlive();
  // 0 stored, 1 no connection socket.
  int GetLocalAddress(char* out, int size, bool useSocket);
  bool GetPeerAddress(in_addr* out) const;

  void SetListener(Listener listener) { m_listener = std::move(listener); }
  void SetContinueCallback(ContinueCallback callback) { m_continue = std::move(callback); }
  void SetSecondCallback(SecondCallback callback) { m_second = std::move(callback); }
  void SetTimeouts(int sendMs, int receiveMs);

  bool HasConnection() const { return m_iSocket.load() >= 0; }
  bool IsListening() const { return m_iListen.load() >= 0; }

 private:
  void ApplyTimeouts(int fd) const;
  // Waits (in short slices, ended by Abort) until fd is readable or the time is over.
  bool WaitReadable(int fd, int milliseconds) const;

  int m_iPort = 0;
  std::string m_strHost;
  int m_iFamily = AF_INET;
  int m_iType = SOCK_STREAM;
  std::atomic<int> m_iSocket{-1};
  sockaddr_in m_peer{};
  std::atomic<int> m_iListen{-1};
  std::atomic<int> m_iConnecting{-1};
  std::atomic<bool> m_bAborted{false};
  StreamLimits m_limits;
  sockaddr_in m_listenAddr{};
  int m_iProtocol = 0;
  int m_iSendTimeout = kDefaultTimeoutMs;
  int m_iReceiveTimeout = kDefaultTimeoutMs;
  ContinueCallback m_continue;
  SecondCallback m_second;
  Listener m_listener;
};

// Milliseconds from now to the deadline, at least 0.
int MillisecondsLeft(TcpSocket::Clock::time_point deadline);

// Field index of a text split at any of the delimiters (runs count as one): 0 stored; 1 no such
// field or it does not fit (the out buffer then holds an empty text).
int GetField(const char* text, const char* delimiters, int index, char* out, int size);
int GetFieldInt(const char* text, const char* delimiters, int index, int* out);
