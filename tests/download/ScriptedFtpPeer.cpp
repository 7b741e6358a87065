/*
 * Plays the server side of one FTP session on its own thread, as an FtpScript directs. Run accepts
 * a single client, greets it, then reads, records and answers one command line at a time. PORT
 * stores the client's data address, which OpenData connects back to for RETR and LIST, so PORT
 * must come before them. Commands and Verbs join the thread, so a test calls them once its client
 * has finished.
 */
#include "download/ScriptedFtpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Also true when the other side has closed or failed, so callers need recv to tell data from an
// end.
bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

// send may take only part of the text, hence the loop. MSG_NOSIGNAL keeps a vanished client from
// killing the test process with SIGPIPE.
void SendAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// Binding before connecting fixes the source address the client sees; the local port stays 0, so
// the system picks one. The caller closes the returned socket; -1 means the bind or connect
// failed.
int ConnectFrom(const std::string& source, const std::string& host, int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    ::close(fd);
    return -1;
  }
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, host.c_str(), &remote.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

ScriptedFtpPeer::ScriptedFtpPeer(FtpScript script) : m_script(std::move(script)) {
  m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(m_listen, 4);
  socklen_t length = sizeof addr;
  ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
  m_port = ntohs(addr.sin_port);
  // Started last, since Run uses the listening socket. A client may connect before the thread
  // accepts, because the backlog holds it.
  m_thread = std::thread([this] { Run(); });
}

ScriptedFtpPeer::~ScriptedFtpPeer() {
  // The flag does not wake a poll in progress, so the join can last until that wait of up to 20
  // seconds ends. The listening socket is closed only after the join because Run uses it.
  m_bStop = true;
  if (m_thread.joinable()) m_thread.join();
  if (m_listen >= 0) ::close(m_listen);
}

// Does not set m_bStop, so the session runs to its own end. The join also makes m_intruderRefused,
// a plain bool written by the thread, ready to read.
std::vector<std::string> ScriptedFtpPeer::Commands() {
  if (m_thread.joinable()) m_thread.join();
  std::lock_guard lock(m_mutex);
  return m_commands;
}

std::vector<std::string> ScriptedFtpPeer::Verbs() {
  std::vector<std::string> verbs;
  for (const auto& command : Commands()) verbs.push_back(command.substr(0, command.find(' ')));
  return verbs;
}

std::string ScriptedFtpPeer::ReplyFor(const std::string& verb) const {
  if (auto it = m_script.replies.find(verb); it != m_script.replies.end()) return it->second;
  static const std::map<std::string, std::string> defaults = {
      {"USER", "331 password please\r\n"}, {"PASS", "230 logged in\r\n"}, {"ACCT", "230 account ok\r\n"},
      {"TYPE", "200 ok\r\n"}, {"MODE", "200 ok\r\n"}, {"STRU", "200 ok\r\n"}, {"CWD", "250 ok\r\n"},
      {"PORT", "200 ok\r\n"}, {"RETR", "150 opening\r\n"}, {"LIST", "150 opening\r\n"}};
  if (auto it = defaults.find(verb); it != defaults.end()) return it->second;
  return "502 not here\r\n";
}

// Only the drip path reports a lost client; the fast path returns true whatever happened.
bool ScriptedFtpPeer::Send(int fd, const std::string& text, bool drip) {
  if (!drip || m_script.dripMs <= 0) {
    SendAll(fd, text);
    return true;
  }
  for (char byte : text) {
    if (m_bStop || ::send(fd, &byte, 1, MSG_NOSIGNAL) != 1) return false;
    ::usleep(static_cast<useconds_t>(m_script.dripMs) * 1000);
  }
  return true;
}

void ScriptedFtpPeer::OpenData(const std::string& body, long extra) {
  if (!m_script.intruderSource.empty()) {
    int intruder = ConnectFrom(m_script.intruderSource, m_dataHost, m_dataPort);
    if (intruder >= 0) {
      SendAll(intruder, "INTRUDER");
      char byte;
      // The client closes a connection from the wrong peer without reading it.
      m_intruderRefused = Readable(intruder, 5000) && ::recv(intruder, &byte, 1, 0) <= 0;
      ::close(intruder);
    }
  }
  // Run still sends the closing reply after either early return, so the client can see a 150 and a
  // 226 with no data.
  if (!m_script.connectData) return;
  int data = ConnectFrom(m_script.dataSource, m_dataHost, m_dataPort);
  if (data < 0) return;
  if (Send(data, body, m_script.dripData)) {
    const std::string filler(65536, 'z');
    for (long sent = 0; sent < extra && !m_bStop;) {
      const ssize_t n = ::send(data, filler.data(), static_cast<size_t>(std::min<long>(extra - sent, 65536)), MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += n;
    }
  }
  ::shutdown(data, SHUT_WR);
  // The half-close has marked the end of the body. Reading until the client closes, or five
  // seconds pass in silence, avoids a reset that could discard bytes it has not read yet.
  char sink[256];
  while (Readable(data, 5000) && ::recv(data, sink, sizeof sink, 0) > 0) {
  }
  ::close(data);
}

void ScriptedFtpPeer::Run() {
  if (!Readable(m_listen, 20000)) return;
  m_control = ::accept(m_listen, nullptr, nullptr);
  if (m_control < 0) return;
  if (m_script.greeting.empty()) {
    ::close(m_control);
    return;
  }
  if (!Send(m_control, m_script.greeting, m_script.dripGreeting)) {
    ::close(m_control);
    return;
  }
  std::string line;
  while (!m_bStop && Readable(m_control, 20000)) {
    char byte;
    if (::recv(m_control, &byte, 1, 0) != 1) break;
    line += byte;
    if (byte != '\n') continue;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    {
      std::lock_guard lock(m_mutex);
      m_commands.push_back(line);
    }
    std::string verb = line.substr(0, line.find(' '));
    std::transform(verb.begin(), verb.end(), verb.begin(), [](unsigned char c) { return std::toupper(c); });
    std::string argument = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
    line.clear();
    if (verb == "QUIT") break;
    const std::string reply = ReplyFor(verb);
    // QUIT and kClose end the session without a reply, but the command is already recorded.
    if (reply == kClose) break;
    if (verb == "PORT") {
      int h[4] = {}, p[2] = {};
      if (std::sscanf(argument.c_str(), "%d,%d,%d,%d,%d,%d", &h[0], &h[1], &h[2], &h[3], &p[0], &p[1]) == 6) {
        m_dataHost = std::to_string(h[0]) + "." + std::to_string(h[1]) + "." + std::to_string(h[2]) + "." +
                     std::to_string(h[3]);
        m_dataPort = p[0] * 256 + p[1];
      }
    }
    std::string body = verb == "RETR" ? m_script.payload : m_script.listing;
    if (verb == "RETR" && !m_script.files.empty()) {
      auto file = m_script.files.find(argument);
      if (file == m_script.files.end()) {
        SendAll(m_control, "550 no such file\r\n");
        continue;
      }
      body = file->second;
    }
    SendAll(m_control, reply);
    // A scripted refusal such as 550 opens no data connection and gets no closing reply.
    if ((verb == "RETR" || verb == "LIST") && reply[0] == '1') {
      OpenData(body, verb == "RETR" ? m_script.extraData : 0);
      SendAll(m_control, m_script.closing);
    }
  }
  ::close(m_control);
}
