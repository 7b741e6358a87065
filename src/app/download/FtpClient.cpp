/*
 * Speaks FTP to a server over a control connection and one data connection at a time. Commands and
 * replies share one line buffer, so a command's text is gone once its reply is read, and replies
 * are matched to commands only by their order. List and RetrieveFile take the same route:
 * PrepareDataPort announces a listening port, the command goes out, AcceptData takes the server's
 * connection, the data is read and its socket closed, and then the closing reply decides. Both
 * need a successful Login first; like ChangeDir they return 0 for success and otherwise a number
 * for the step that failed.
 */
#include "app/download/FtpClient.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/core/Clock.h"

namespace {

constexpr int kPortAttempts = 128;
// RetrieveFile starts this wait once the reply to RETR has been read; List starts its longer one
// right after sending LIST, so that one also covers the server's first reply.
constexpr int kRetrieveAcceptSeconds = 5;
constexpr int kListAcceptSeconds = 15;

bool IsCode(int code, int low, int high) { return code >= low && code <= high; }

// Reads one line by the deadline; the rest of a line longer than the buffer is read and dropped.
int ReadWholeLine(TcpSocket& socket, char* buffer, int size, TcpSocket::Clock::time_point deadline) {
  int n = socket.ReadLineUntil(buffer, size, deadline);
  // A full buffer without a line end means the line was cut. With 256 bytes that is n = 255 and a
  // last byte other than '\n'; left unread, the tail would be taken for the next line.
  if (n == size - 1 && buffer[n - 1] != '\n') {
    char rest[TcpSocket::kChunk];
    for (int passes = 0; passes < 4096; ++passes) {
      int m = socket.ReadLineUntil(rest, sizeof rest, deadline);
      if (m <= 0 || rest[m - 1] == '\n') break;
    }
  }
  // The count is that of the kept beginning, so callers parse a cut line like a short one.
  return n;
}

}  // namespace

// Starts the port search at a point that depends on the clock: a tick count of 45123 gives 5123 +
// 10000 = 15123.
FtpClient::FtpClient()
    : m_iDataPort(static_cast<int>(plat::GetTickCount() % 20000) + 10000) {}

FtpClient::~FtpClient() {
  ClearEntries();
  // The reply to this farewell is not read, so destruction does not wait for the server to answer.
  if (m_control.HasConnection()) m_control.Send("Quit\r\n", 0);
  m_control.Close();
  m_data.Close();
}

// Touches only the two sockets, not the line buffer or the entries, which the blocked thread may
// still be using.
void FtpClient::Abort() {
  m_control.Abort();
  m_data.Abort();
}

bool FtpClient::SendCommand(const char* format, const char* argument) {
  int n = argument ? std::snprintf(m_szLine, sizeof m_szLine, format, argument)
                   : std::snprintf(m_szLine, sizeof m_szLine, "%s", format);
  // snprintf returns the length the whole text needs, so a result of 256 or more means it was cut.
  // "RETR " with a 250-character name and the line end needs 257 and is refused, rather than
  // asking for a shortened name.
  if (n < 0 || n >= static_cast<int>(sizeof m_szLine)) {
    m_szLine[0] = 0;
    return false;
  }
  return m_control.Send(m_szLine, n) == n;
}

// Returns the three-digit code, or 0 when no line came in time or the first line does not begin
// with three digits. One deadline covers all lines of the reply, and out receives the text after
// the code of the last line read.
int FtpClient::ReadReply(TcpSocket& socket, char* out, int size) {
  if (out && size > 0) out[0] = 0;
  const auto deadline = TcpSocket::Clock::now() + std::chrono::milliseconds(m_limits.replyDeadlineMs);
  if (ReadWholeLine(socket, m_szLine, sizeof m_szLine, deadline) <= 0) return 0;
  TcpSocket::StripLineEnd(m_szLine);
  auto codeOf = [](const char* line) {
    // The tests stop at the first non-digit, so a line shorter than three characters is never read
    // past its terminator.
    if (!std::isdigit(static_cast<unsigned char>(line[0])) || !std::isdigit(static_cast<unsigned char>(line[1])) ||
        !std::isdigit(static_cast<unsigned char>(line[2])))
      return 0;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  };
  const int code = codeOf(m_szLine);
  // A dash after the code opens a reply of several lines. "230-Welcome" runs on until a line
  // starts with "230 "; the space is part of the comparison, so a further "230-" line does not end
  // it.
  if (std::strlen(m_szLine) >= 4 && m_szLine[3] == '-') {
    char prefix[4] = {m_szLine[0], m_szLine[1], m_szLine[2], ' '};
    bool ended = false;
    for (int lines = 1; lines < kMaxReplyLines && !ended; ++lines) {
      if (ReadWholeLine(socket, m_szLine, sizeof m_szLine, deadline) <= 0) break;
      TcpSocket::StripLineEnd(m_szLine);
      ended = std::strncmp(m_szLine, prefix, 4) == 0;
    }
    // A reply still running at its deadline is no reply: what follows would be taken for the next.
    if (!ended && MillisecondsLeft(deadline) == 0) return 0;
  }
  if (out && size > 0 && std::strlen(m_szLine) > 4) {
    std::snprintf(out, static_cast<size_t>(size), "%s", m_szLine + 4);
  }
  return code;
}

// Returns 1 for an unusable host or port and 2 for a failed connection. From 3 on, an odd number
// means no reply and an even one a refusal or a command that could not be sent: 3 and 4 for the
// greeting, 5 and 6 for USER, 7 and 8 for PASS, 9 and 10 for ACCT.
int FtpClient::Login(const std::string& host, const std::string& user, const std::string& password,
                     const std::string& account) {
  // A client may log in again: the earlier session is ended and both sockets closed before the new
  // connection is made.
  if (m_control.HasConnection()) m_control.Send("Quit\r\n", 0);
  m_control.Close();
  m_data.Close();

  std::string name = host;
  int port = kDefaultPort;
  // Anything up to the last '@' is dropped before the port is looked for, so "me@host:2121" gives
  // the name "host" and port 2121.
  if (auto at = name.rfind('@'); at != std::string::npos) name = name.substr(at + 1);
  if (auto colon = name.rfind(':'); colon != std::string::npos) {
    char* end = nullptr;
    long value = std::strtol(name.c_str() + colon + 1, &end, 10);
    // Refuses "host:" (no digits), "host:21x" (text after the number) and ports outside 1 to
    // 65535.
    if (end == name.c_str() + colon + 1 || *end || value <= 0 || value > 65535) return 1;
    port = static_cast<int>(value);
    name.resize(colon);
  }
  char dotted[64] = {};
  if (TcpSocket::IsDottedAddress(name.c_str())) {
    std::snprintf(dotted, sizeof dotted, "%s", name.c_str());
  } else if (name.empty() || TcpSocket::ResolveHost(name.c_str(), dotted, sizeof dotted) != 0) {
    return 1;
  }
  if (m_control.Connect(port, dotted, AF_INET, SOCK_STREAM) != 0) return 2;

  int code = ReadReply(m_control, nullptr, 0);
  if (code == 0) return 3;
  if (!IsCode(code, 200, 399)) return 4;

  if (!SendCommand("USER %s\r\n", user.c_str())) return 6;
  code = ReadReply(m_control, nullptr, 0);
  if (code == 0) return 5;
  if (!IsCode(code, 200, 399)) return 6;
  // A 2xx answer to USER means the server wants no password, so PASS and ACCT are skipped.
  if (!IsCode(code, 200, 299)) {
    if (!SendCommand("PASS %s\r\n", password.c_str())) return 8;
    code = ReadReply(m_control, nullptr, 0);
    if (code == 0) return 7;
    if (!IsCode(code, 200, 399)) return 8;
    if (code == 300) {
      if (!SendCommand("ACCT %s\r\n", account.c_str())) return 10;
      code = ReadReply(m_control, nullptr, 0);
      if (code == 0) return 9;
      if (!IsCode(code, 200, 399)) return 10;
    }
  }
  // Refusals here do not fail the login, but each reply must still be read, or it would be taken
  // for the answer to the next command.
  for (const char* command : {"TYPE A\r\n", "MODE S\r\n", "STRU F\r\n"}) {
    SendCommand(command, nullptr);
    ReadReply(m_control, nullptr, 0);
  }
  return 0;
}

// Returns 1 when no reply came, 2 when the server refused or the command could not be sent.
int FtpClient::ChangeDir(const std::string& folder) {
  if (!SendCommand("CWD %s\r\n", folder.c_str())) return 2;
  int code = ReadReply(m_control, nullptr, 0);
  if (code == 0) return 1;
  return IsCode(code, 200, 299) ? 0 : 2;
}

int FtpClient::PrepareDataPort() {
  m_data.Close();
  bool listening = false;
  // A port that cannot be listened on is passed over, and the member itself advances, so later
  // transfers do not try it again until the numbers wrap.
  for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
    if (m_data.ListenAny(m_iDataPort) == 0) {
      listening = true;
      break;
    }
    ++m_iDataPort;
  }
  if (!listening) return 1;
  char local[64] = {};
  // The address announced is the local end of the control connection, and PORT wants its dots
  // written as commas.
  if (m_control.GetLocalAddress(local, sizeof local, true) != 0) {
    m_data.Close();
    return 1;
  }
  for (char* p = local; *p; ++p)
    if (*p == '.') *p = ',';
  char command[kLineSize];
  // The port travels as its high and low byte: 15123 is sent as "59,19", since 59 * 256 + 19 =
  // 15123.
  std::snprintf(command, sizeof command, "PORT %s,%d,%d\r\n", local, (m_iDataPort >> 8) & 0xff, m_iDataPort & 0xff);
  const bool sent = SendCommand(command, nullptr);
  // Moves on even when PORT fails, so the next transfer starts with another port; past 32000 the
  // numbers begin again at 10000.
  ++m_iDataPort;
  if (m_iDataPort > 32000 || m_iDataPort < 0) m_iDataPort = 10000;
  // The reply is read only if the command went out; otherwise the call would wait for an answer
  // nobody owes.
  if (!sent || !IsCode(ReadReply(m_control, nullptr, 0), 200, 299)) {
    m_data.Close();
    return 2;
  }
  return 0;
}

int FtpClient::AcceptData(int seconds, bool watchControl) {
  in_addr peer{};
  if (!m_control.GetPeerAddress(&peer)) return 1;
  const auto deadline = TcpSocket::Clock::now() + std::chrono::seconds(seconds);
  // In short steps, so that a reply on the control connection is seen while the data port waits.
  for (;;) {
    const int left = MillisecondsLeft(deadline);
    if (left == 0 || m_control.IsAborted()) return 1;
    // Each step lasts at most 100 ms and no longer than the time left, so an abort is noticed
    // between steps and the last step does not overrun the deadline.
    if (m_data.AcceptFrom(peer, std::min(left, 100)) == 0) return 0;
    if (watchControl && m_control.HasPendingData()) {
      const int code = ReadReply(m_control, nullptr, 0);
      // A preliminary reply ("150 opening") is the server's; anything else means no data comes.
      if (!IsCode(code, 100, 199)) return 1;
    }
  }
}

// Returns 1 or 2 from PrepareDataPort, 3 when RETR is refused, 4 when no data connection came, 5
// when the closing reply is missing or bad, and kTransferFailed for a bad stream or size.
int FtpClient::RetrieveFile(const std::string& remoteName, const std::string& localPath) {
  m_lReceived = 0;
  // The login asks for ASCII, in which a conforming server rewrites line ends: files travel as images.
  SendCommand("TYPE I\r\n", nullptr);
  ReadReply(m_control, nullptr, 0);
  if (int prepared = PrepareDataPort(); prepared != 0) return prepared;
  if (!SendCommand("RETR %s\r\n", remoteName.c_str()) ||
      !IsCode(ReadReply(m_control, nullptr, 0), 100, 299)) {
    m_data.Close();
    return 3;
  }
  // The control connection is not watched here, because the reply to RETR has already been read.
  if (AcceptData(kRetrieveAcceptSeconds, false) != 0) {
    m_data.Close();
    m_control.Drain();
    return 4;
  }
  long received = 0;
  TcpSocket::StreamLimits limits;
  // A listed size is the limit itself, even when it is 0; without one the caller's largest size
  // applies, and after that the general limit.
  limits.maxBytes = m_lExpectedSize >= 0 ? m_lExpectedSize : (m_lLargest > 0 ? m_lLargest : m_limits.largestFile);
  limits.leastRate = m_limits.leastRate;
  limits.rateWindowMs = m_limits.rateWindowMs;
  m_data.SetStreamLimits(limits);
  const int stream = m_data.ReceiveToFile(localPath.c_str(), 1, &received, 0);
  m_lReceived = received;
  m_data.Close();
  // Read even after a failed stream, so that it is not left over for the next command.
  const int closing = ReadReply(m_control, nullptr, 0);
  // A stream stopped for being too slow or too large has failed, whatever the server says after.
  if (stream == 3 || stream == 7) return kTransferFailed;
  if (!IsCode(closing, 200, 299)) return 5;
  // A good closing reply is not enough: with 5000 bytes listed and 4800 received, a 226 still
  // gives kTransferFailed.
  if (stream != 0 || (m_lExpectedSize >= 0 && received != m_lExpectedSize)) return kTransferFailed;
  return 0;
}

int FtpClient::List() {
  if (int prepared = PrepareDataPort(); prepared != 0) return prepared;
  if (!SendCommand("LIST\r\n", nullptr)) {
    m_data.Close();
    return 2;
  }
  if (AcceptData(kListAcceptSeconds, true) != 0) {
    m_data.Close();
    m_control.Drain();
    return 3;
  }
  // The old entries are dropped only once the data connection stands, so results 1 to 3 leave the
  // previous listing in place.
  ClearEntries();
  bool totalSkipped = false;
  char line[kLineSize];
  // The whole listing is bounded like one reply.
  const auto deadline = TcpSocket::Clock::now() + std::chrono::milliseconds(m_limits.replyDeadlineMs);
  while (GetEntryCount() < kMaxEntries && ReadWholeLine(m_data, line, sizeof line, deadline) > 0) {
    TcpSocket::StripLineEnd(line);
    if (!line[0]) continue;
    // Only the first such line is the listing's summary; a later line that begins the same way is
    // parsed as an entry.
    if (!totalSkipped && strncasecmp(line, "total", 5) == 0) {
      totalSkipped = true;
      continue;
    }
    FtpListEntry entry;
    // DOS-style lines start with the date, hence a digit, and UNIX-style lines with the type
    // letter or a dash. No line is rejected: one with missing fields still becomes an entry.
    if (std::isdigit(static_cast<unsigned char>(line[0])))
      ParseDosLine(line, &entry);
    else
      ParseUnixLine(line, &entry);
    m_entries.push_back(entry);
  }
  m_data.Close();
  int code = ReadReply(m_control, nullptr, 0);
  // AcceptData may or may not have consumed the preliminary reply. If the code just read is a 150,
  // the next reply decides; a 226 read at once is already the final one.
  if (code < 200) return IsCode(ReadReply(m_control, nullptr, 0), 200, 299) ? 0 : 4;
  return code > 299 ? 4 : 0;
}

// Copies the entry and returns 0; a bad index or a null out returns 1.
int FtpClient::GetEntry(int n, FtpListEntry* out) const {
  if (n < 0 || n >= GetEntryCount() || !out) return 1;
  *out = m_entries[static_cast<size_t>(n)];
  return 0;
}

// Fields are counted from 0. In "-rw-r--r-- 1 ftp ftp 5120 Mar 7 14:30 a.zip" the size is field 4,
// the month 5, the day 6, the time or year 7 and the name 8.
void FtpClient::ParseUnixLine(const char* line, FtpListEntry* entry) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  *entry = FtpListEntry{};
  GetField(line, " ", 8, entry->name, sizeof entry->name);
  entry->directory = line[0] == 'd' || line[0] == 'D';
  GetFieldInt(line, " ", 4, &entry->size);
  char field[64];
  // January stands when the month is missing or not one of the English abbreviations.
  entry->month = 1;
  if (GetField(line, " ", 5, field, sizeof field) == 0) {
    for (int m = 0; m < 12; ++m)
      if (strcasecmp(field, kMonths[m]) == 0) entry->month = m + 1;
  }
  GetFieldInt(line, " ", 6, &entry->day);
  if (GetField(line, " ", 7, field, sizeof field) == 0) {
    // Field 7 holds either a time or a year. With "14:30" the line carries no year, so the current
    // local one is filled in; with "2019" the hour and minute stay 0.
    if (std::strchr(field, ':')) {
      std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      entry->year = local.tm_year + 1900;
      GetFieldInt(field, ":", 0, &entry->hour);
      GetFieldInt(field, ":", 1, &entry->minute);
    } else {
      GetFieldInt(line, " ", 7, &entry->year);
    }
  }
}

// Fields are counted from 0. In "03-07-24 02:30PM 5120 a.zip" the date is field 0, the time 1, the
// size 2 and the name 3; a folder has "<DIR>" in place of the size.
void FtpClient::ParseDosLine(const char* line, FtpListEntry* entry) {
  *entry = FtpListEntry{};
  GetField(line, " ", 3, entry->name, sizeof entry->name);
  char field[64];
  if (GetField(line, " ", 2, field, sizeof field) == 0) {
    // Recognizes "<DIR>" by its second character; testing the first one keeps an empty field from
    // being read past its end.
    entry->directory = field[0] && (field[1] == 'd' || field[1] == 'D');
    GetFieldInt(field, " ", 0, &entry->size);
  }
  if (GetField(line, " ", 0, field, sizeof field) == 0) {
    GetFieldInt(field, "-", 0, &entry->month);
    GetFieldInt(field, "-", 1, &entry->day);
    if (std::strlen(field) >= 8 && std::isdigit(static_cast<unsigned char>(field[6])) &&
        std::isdigit(static_cast<unsigned char>(field[7]))) {
      int yy = (field[6] - '0') * 10 + (field[7] - '0');
      // Two-digit years below 70 belong to the 2000s: 24 gives 1900 + 24 + 100 = 2024, while 98
      // gives 1998.
      entry->year = 1900 + yy + (yy < 70 ? 100 : 0);
    }
  }
  if (GetField(line, " ", 1, field, sizeof field) == 0) {
    GetFieldInt(field, ":", 0, &entry->hour);
    if (std::strlen(field) >= 5) {
      char minute[3] = {field[3], field[4], 0};
      entry->minute = std::atoi(minute);
    }
  }
}
