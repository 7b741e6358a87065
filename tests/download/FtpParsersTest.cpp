/*
 * Checks the text side of the FTP client and the line handling of its socket. The parser and field
 * tests feed fixed strings through tables and compare what comes out, so they need no network. The
 * socket tests connect a TcpSocket to a loopback listener made in SetUp, write raw bytes at the
 * far end and read them back as lines or as server replies. Those tests depend on order: bytes
 * that one read leaves behind are what the next read must return.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>

#include "app/download/FtpClient.h"
#include "app/download/TcpSocket.h"

namespace {

// tm_year counts from 1900, hence the addition.
int ThisYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

struct ParseCase {
  const char* line;
  const char* name;
  int size, day, month, year, hour, minute;
  bool directory;
};

class ParsingClient : public FtpClient {
 public:
  // The listing style is chosen by the first character: DOS lines open with a date such as
  // 03-05-04, Unix lines with a letter or dash from the permissions.
  FtpListEntry Parse(const char* line) {
    FtpListEntry entry;
    if (line[0] >= '0' && line[0] <= '9')
      ParseDosLine(line, &entry);
    else
      ParseUnixLine(line, &entry);
    return entry;
  }
};

TEST(FtpListParsers, UnixAndDosLines) {
  const int year = ThisYear();
  const std::string longName(300, 'n');
  // The size is above the int range and must come out as 2147483647. The name of 300 characters
  // must come out empty, not shortened.
  const std::string oversized = "-rw-r--r-- 1 ftp ftp 99999999999 Jan 1 2001 " + longName;
  // A Unix line with a time has no year, so the current one is expected. The unknown month Xyz
  // falls back to 1, and a name ends at its first blank, so "my file.sh" gives "my". DOS dates put
  // the month first, and their two-digit years turn over at 70: 69 is 2069, 70 is 1970.
  const ParseCase cases[] = {
      {"-rw-r--r--   1 ftp ftp  1048576 Mar  5 12:30 lesson.exe", "lesson.exe", 1048576, 5, 3, year, 12, 30, false},
      {"drwxr-xr-x   2 ftp ftp     4096 dec 31  1999 Tuvora", "Tuvora", 4096, 31, 12, 1999, 0, 0, true},
      {"-rw-r--r--   1 ftp ftp  10 Xyz 2 2010 my file.sh", "my", 10, 2, 1, 2010, 0, 0, false},
      {oversized.c_str(), "", 2147483647, 1, 1, 2001, 0, 0, false},
      {"03-05-04  12:30PM  1048576 lesson.exe", "lesson.exe", 1048576, 5, 3, 2004, 12, 30, false},
      {"11-30-99  09:05AM  <DIR> Tuvora", "Tuvora", 0, 30, 11, 1999, 9, 5, true},
      {"01-02-69  01:00AM  7 a.b", "a.b", 7, 2, 1, 2069, 1, 0, false},
      {"01-02-70  01:00AM  7 a.b", "a.b", 7, 2, 1, 1970, 1, 0, false},
  };
  ParsingClient client;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    FtpListEntry e = client.Parse(c.line);
    EXPECT_STREQ(e.name, c.name);
    EXPECT_EQ(e.size, c.size);
    EXPECT_EQ(e.day, c.day);
    EXPECT_EQ(e.month, c.month);
    EXPECT_EQ(e.year, c.year);
    EXPECT_EQ(e.hour, c.hour);
    EXPECT_EQ(e.minute, c.minute);
    EXPECT_EQ(e.directory, c.directory);
  }
}

TEST(FtpFields, GetFieldTable) {
  struct Case {
    const char* text;
    int index;
    int size;
    int result;
    const char* field;
  };
  // The size includes the terminating null: "abcd" does not fit in 4 and gives 1, "abc" does. A
  // run of separators counts as one, and leading ones are skipped.
  const Case cases[] = {
      {"a  bb   ccc", 0, 10, 0, "a"},  {"a  bb   ccc", 1, 10, 0, "bb"}, {"a  bb   ccc", 2, 10, 0, "ccc"},
      {"a  bb   ccc", 3, 10, 1, ""},   {"   lead", 0, 10, 0, "lead"},   {"abcd", 0, 4, 1, ""},
      {"abc", 0, 4, 0, "abc"},        {"", 0, 4, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.index));
    // The filler shows that a failed call empties the output and does not just leave it alone.
    char out[16] = "junk";
    EXPECT_EQ(GetField(c.text, " ", c.index, out, c.size), c.result);
    EXPECT_STREQ(out, c.field);
  }
  int value = -1;
  EXPECT_EQ(GetFieldInt("x 42 y", " ", 1, &value), 0);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(GetFieldInt("x", " ", 1, &value), 1);
}

TEST(FtpFields, StripLineEndTable) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The text is cut at the first line end, not only at a trailing one: "ab\nc" becomes "ab".
  const Case cases[] = {{"\r", ""}, {"\n", ""}, {"x", "x"}, {"abc\r\n", "abc"}, {"abc\n", "abc"},
                        {"abc\r", "abc"}, {"ab\nc", "ab"}, {"", ""}};
  for (const auto& c : cases) {
    char buffer[16];
    std::strcpy(buffer, c.in);
    TcpSocket::StripLineEnd(buffer);
    EXPECT_STREQ(buffer, c.out) << "input " << c.in;
  }
}

// A connected TcpSocket and the raw far end of its connection.
class SocketPairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The port stays zero, so bind picks a free one and getsockname reads it back. Connect can
    // finish before accept is called because the listening socket queues the connection, which
    // lets one thread play both ends.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::listen(listener, 1);
    socklen_t length = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
    ASSERT_EQ(m_socket.Connect(ntohs(addr.sin_port), "127.0.0.1"), 0);
    m_far = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    ASSERT_GE(m_far, 0);
  }
  void TearDown() override {
    if (m_far >= 0) ::close(m_far);
  }
  void Write(const std::string& text) { ASSERT_EQ(::send(m_far, text.data(), text.size(), 0), (ssize_t)text.size()); }

  TcpSocket m_socket;
  int m_far = -1;
};

TEST_F(SocketPairTest, ReadLineStopsAtLineEndsAndBufferSize) {
  Write("first\r\nsecond\nthird\r\n");
  char buffer[256];
  EXPECT_EQ(m_socket.ReadLine(buffer, sizeof buffer, 2), 7);
  EXPECT_STREQ(buffer, "first\r\n");
  // A bare line feed does not end a line here: 7 bytes of "second\n" and 7 of "third\r\n" come
  // back as one line of 14.
  EXPECT_EQ(m_socket.ReadLine(buffer, sizeof buffer, 2), 14);
  EXPECT_STREQ(buffer, "second\nthird\r\n");
  Write("abcdefghij\r\n");
  char small[5];
  // Five bytes hold four characters and the null. The other eight bytes of the line must wait for
  // the next call.
  EXPECT_EQ(m_socket.ReadLine(small, sizeof small, 2), 4);
  EXPECT_STREQ(small, "abcd");
  EXPECT_EQ(m_socket.ReadLine(buffer, sizeof buffer, 2), 8);
  EXPECT_STREQ(buffer, "efghij\r\n");
  EXPECT_TRUE(m_socket.IsAlive());
  ::close(m_far);
  // Marks the descriptor as closed, so that TearDown does not close it a second time.
  m_far = -1;
  // A closed connection and a silent one both read as 0; IsAlive tells them apart, as the next
  // test shows for silence.
  EXPECT_EQ(m_socket.ReadLine(buffer, sizeof buffer, 2), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_FALSE(m_socket.IsAlive());
}

TEST_F(SocketPairTest, ReadLineWithWaitGivesUpOnSilence) {
  char buffer[16];
  EXPECT_EQ(m_socket.ReadLine(buffer, sizeof buffer, 1), 0);
  EXPECT_TRUE(m_socket.IsAlive());
}

class ReplyClient : public FtpClient {
 public:
  using FtpClient::ReadReply;
};

TEST_F(SocketPairTest, RepliesWithBadCodesLongLinesAndEndlessContinuations) {
  ReplyClient client;
  char text[64];
  Write("2x0 odd\r\n");
  EXPECT_EQ(client.ReadReply(m_socket, text, sizeof text), 0);
  // The text is far longer than the 64-byte buffer. Its rest has to be consumed with the reply, or
  // the next call would start among the x's and miss 331.
  Write("250 " + std::string(400, 'x') + "\r\n331 next\r\n");
  EXPECT_EQ(client.ReadReply(m_socket, text, sizeof text), 250);
  EXPECT_EQ(client.ReadReply(m_socket, text, sizeof text), 331);
  EXPECT_STREQ(text, "next");
  std::string endless = "220-start\r\n";
  // Makes 1201 continuation lines with the first, enough to pass the limit, so the closing "220
  // end" is still unread when the first call returns.
  for (int i = 0; i < 1200; ++i) endless += "220-more\r\n";
  Write(endless + "220 end\r\n");
  EXPECT_EQ(client.ReadReply(m_socket, text, sizeof text), 220);
  // The reply was cut after a thousand lines; what follows is read as further replies.
  EXPECT_EQ(client.ReadReply(m_socket, text, sizeof text), 220);
}

TEST(TcpSocketNames, ResolveAndDotted) {
  char out[32];
  EXPECT_EQ(TcpSocket::ResolveHost("localhost", out, sizeof out), 0);
  EXPECT_STREQ(out, "127.0.0.1");
  EXPECT_EQ(TcpSocket::ResolveHost("someone@localhost", out, sizeof out), 0);
  EXPECT_EQ(TcpSocket::ResolveHost("localhost", out, 5), 1);
  EXPECT_EQ(TcpSocket::ResolveHost("nowhere.invalid", out, sizeof out), 2);
  EXPECT_TRUE(TcpSocket::IsDottedAddress("10.0.0.1"));
  EXPECT_FALSE(TcpSocket::IsDottedAddress("lessons.invalid"));
  EXPECT_FALSE(TcpSocket::IsDottedAddress("1.2.3"));
}

}  // namespace
