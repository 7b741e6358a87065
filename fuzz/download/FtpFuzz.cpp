// FTP server text through the client's readers. The first byte chooses: even, the bytes are a
// server's control stream read reply by reply over a loopback connection; odd, they are lines
// of a folder listing (both line parsers) and address fields ("h1,h2,h3,h4,p1,p2").
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/download/FtpClient.h"

namespace {

// A loopback listener made once; each input gets a connection of its own.
int Listener(int* port) {
  static int fd = -1;
  static int listenPort = 0;
  if (fd < 0) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 4);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    listenPort = ntohs(addr.sin_port);
  }
  *port = listenPort;
  return fd;
}

void ReadReplies(const std::string& stream) {
  int port = 0;
  const int listener = Listener(&port);
  FtpClient client;
  FtpClient::Limits limits;
  limits.replyDeadlineMs = 200;
  client.SetLimits(limits);
  if (client.Control().Connect(port, "127.0.0.1") != 0) return;
  const int server = ::accept(listener, nullptr, nullptr);
  if (server < 0) return;
  // Loopback buffers take a fuzz input whole; the end of the stream ends the replies.
  size_t sent = 0;
  while (sent < stream.size()) {
    const ssize_t n = ::send(server, stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::shutdown(server, SHUT_WR);
  char text[64];
  for (int replies = 0; replies < 64; ++replies) {
    const int code = client.ReadReply(client.Control(), text, sizeof text);
    if (code == 0 && !client.Control().HasPendingData()) break;
  }
  ::close(server);
}

void ParseLines(const std::string& text) {
  FtpClient client;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    const char* c = line.c_str();
    FtpListEntry entry;
    client.ParseUnixLine(c, &entry);
    client.ParseDosLine(c, &entry);
    int fields[6] = {};
    for (int i = 0; i < 6; ++i) GetFieldInt(c, ",", i, &fields[i]);
    char field[16];
    GetField(c, " ,", 3, field, sizeof field);
    GetField(c, "", 0, field, 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 8192) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    ReadReplies(text);
  else
    ParseLines(text);
  return 0;
}
