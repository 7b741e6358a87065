// Network pages through a loopback server run by the test: pages with their style sheets and
// pictures, error statuses, redirects, stalls, cut and oversized replies, other types, and the
// rule that a network page never reads a local file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include "BrowserTestSupport.h"
#include "LoopbackHttpServer.h"
#include "platform/core/Text.h"
#include "platform/draw/Picture.h"

namespace {

using browsertest::BrowserTest;
using browsertest::LoopbackHttpServer;

// A 2 x 2 red PNG made by hand: signature, IHDR, one IDAT (zlib stored block), IEND.
std::string RedPng() {
  // CRC-32 as PNG uses it, one bit at a time. The term 0 - (c & 1) is all ones when the low bit is
  // set and zero otherwise, so the polynomial is applied without a branch: c = 1 becomes
  // 0xEDB88320, c = 2 becomes 1. The value stays within 32 bits even where unsigned long is wider.
  auto crc = [](const std::string& data) {
    unsigned long c = 0xFFFFFFFFul;
    for (unsigned char b : data) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320ul & (0ul - (c & 1ul)));
    }
    return c ^ 0xFFFFFFFFul;
  };
  // PNG stores its numbers with the high byte first; 2 becomes 00 00 00 02.
  auto be32 = [](unsigned long v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  // The length counts the data alone, while the checksum covers the type and the data.
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(data.size()) + type + data + be32(crc(type + data));
  };
  // Each row is a filter byte of 0 and two RGB pixels FF 00 00, 7 bytes, so raw holds 14. The
  // explicit lengths are needed because the literals begin with a NUL.
  const std::string raw = std::string("\0\xFF\0\0\xFF\0\0", 7) + std::string("\0\xFF\0\0\xFF\0\0", 7);
  // Adler-32 of the uncompressed bytes, which ends a zlib stream. The four FF bytes take a from 1
  // to 1021, and b sums the successive values of a to 8174.
  unsigned long a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A zlib header of two bytes, then 01 for a final stored block, its length with the low byte
  // first, and the complement of that length: 0E 00 F1 FF for 14 bytes. The high bytes are fixed
  // at 00 and FF, so this holds only while raw is shorter than 256 bytes.
  const std::string zlib = std::string("\x78\x01\x01", 3) + std::string{static_cast<char>(raw.size()), 0} +
                           std::string{static_cast<char>(~raw.size()), static_cast<char>(0xFF)} + raw + be32((b << 16) | a);
  // Width 2, height 2, 8 bits per channel, colour type 2 (RGB), then zeros for compression, filter
  // and interlace.
  const std::string ihdr = be32(2) + be32(2) + std::string("\x08\x02\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", zlib) + chunk("IEND", "");
}

class BrowserNetwork : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    // Short limits let the stalled fetch end in about a second and a half; they are set before the
    // browser is made.
    plat::BrowserLimits limits;
    limits.connectTimeoutMs = 1000;
    limits.fetchTimeoutMs = 1500;
    plat::SetBrowserLimits(limits);
    m_browser = MakeBrowser(m_owner, 0, 0, 300, 200);
  }
  // Navigates, waits for the page, and answers whether the error page is shown.
  bool ShowsError(const std::string& path) {
    plat::BrowserNavigate(m_browser, plat::FromUtf8(m_server.Url(path)));
    EXPECT_TRUE(WaitLoaded(m_browser)) << path;
    return plat::BrowserShowsErrorPage(m_browser);
  }
  // Takes a fresh picture of the browser at each call, so a test can navigate between two checks.
  COLORREF PixelAt(int x, int y) { return Shot(m_browser).ColorAt(x, y); }

  LoopbackHttpServer m_server;
  HWND m_browser = nullptr;
};

TEST_F(BrowserNetwork, APageWithItsStyleSheetAndPicture) {
  m_server.Page("/page.html", "text/html",
                "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head>"
                "<body><img src=\"/pic.png\" width=\"40\" height=\"40\"></body></html>");
  m_server.Page("/style.css", "text/css", "body { margin: 0; background-color: #00ff00; }");
  m_server.Page("/pic.png", "image/png", RedPng());
  EXPECT_FALSE(ShowsError("/page.html"));
  EXPECT_EQ(plat::BrowserLocation(m_browser), plat::FromUtf8(m_server.Url("/page.html")));
  const auto asked = m_server.Requests();
  // Exact equality checks the order and also that nothing was asked for twice.
  EXPECT_EQ(asked, (std::vector<std::string>{"/page.html", "/style.css", "/pic.png"}));
  EXPECT_EQ(PixelAt(20, 20), RGB(255, 0, 0)) << "the picture, stretched to 40 x 40";
  EXPECT_EQ(PixelAt(200, 100), RGB(0, 255, 0)) << "the style sheet's background";
}

TEST_F(BrowserNetwork, RepliesThatShowTheErrorPage) {
  struct Case {
    const char* path;
    std::string reply;
    LoopbackHttpServer::Mode mode;
    bool error;
  };
  const std::string notFoundPage = "<html><body>Missing here</body></html>";
  // 3 MiB, that is 3145728 bytes, under a correct Content-Length, so only its size can make the
  // reply fail.
  const std::string big(3u << 20, 'x');
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<div>";
  // A 404 with a body shows that body, and only the empty one falls back to the error page. The
  // cut reply promises 1000 bytes and sends 23. The picture is a valid PNG, refused because it
  // arrives as the page itself, whereas plain text is shown.
  const Case cases[] = {
      {"/404-body", "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: " +
                        std::to_string(notFoundPage.size()) + "\r\n\r\n" + notFoundPage,
       LoopbackHttpServer::Mode::Whole, false},
      {"/404-empty", "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: 0\r\n\r\n",
       LoopbackHttpServer::Mode::Whole, true},
      {"/loop", "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n", LoopbackHttpServer::Mode::Whole,
       true},
      {"/cut", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000\r\n\r\n<html><body>only a part",
       LoopbackHttpServer::Mode::Whole, true},
      {"/big", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(big.size()) +
                   "\r\n\r\n" + big,
       LoopbackHttpServer::Mode::Whole, true},
      {"/deep", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(deep.size()) +
                    "\r\n\r\n" + deep,
       LoopbackHttpServer::Mode::Whole, true},
      {"/png", "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(RedPng().size()) +
                   "\r\n\r\n" + RedPng(),
       LoopbackHttpServer::Mode::Whole, true},
      {"/text", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nplain",
       LoopbackHttpServer::Mode::Whole, false},
  };
  // One browser goes through the cases in order, so /text, coming after six failures, also proves
  // that a good page clears the error state.
  for (const Case& c : cases) {
    m_server.Reply(c.path, c.reply, c.mode);
    EXPECT_EQ(ShowsError(c.path), c.error) << c.path;
  }
}

TEST_F(BrowserNetwork, ARefusedOrStalledFetchEndsInBoundsWithTheErrorPage) {
  m_server.Reply("/stall", "", LoopbackHttpServer::Mode::Stall);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(ShowsError("/stall"));
  // The fetch limit is 1500 ms, so 5 seconds leaves room for a slow machine and still catches a
  // fetch that ignores the limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // A refused connection, as opposed to the silent one above; it relies on nothing listening on
  // port 1.
  plat::BrowserNavigate(m_browser, L"http://127.0.0.1:1/refused.html");
  EXPECT_TRUE(WaitLoaded(m_browser));
  EXPECT_TRUE(plat::BrowserShowsErrorPage(m_browser));
}

// A TLS server with a self-signed certificate (openssl s_server): the peer cannot be verified, so the
// page is never shown.
TEST_F(BrowserNetwork, AServerWhoseCertificateCannotBeVerifiedShowsTheErrorPage) {
  const std::string key = (m_folder / "key.pem").string();
  const std::string cert = (m_folder / "cert.pem").string();
  // The key is left without a passphrase (-nodes), so the server can start with nobody there to
  // type one.
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                           " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);
  const int port = browsertest::FreePort();
  const std::string portText = std::to_string(port);
  // The array only points into portText, cert and key, so those strings have to live until the
  // spawn. The closing nullptr marks its end.
  const char* argv[] = {"openssl", "s_server", "-quiet", "-www", "-accept", portText.c_str(), "-cert", cert.c_str(),
                        "-key", key.c_str(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself, with 0 for success, and finds openssl through PATH.
  ASSERT_EQ(posix_spawnp(&pid, "openssl", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
  // Without this wait a refused connection could bring up the error page, and the test would pass
  // with no certificate examined. It is an EXPECT because an ASSERT would leave the function
  // before the child is stopped and reaped below.
  EXPECT_TRUE(browsertest::WaitForListener(port, 5000)) << "openssl s_server did not start";
  plat::BrowserNavigate(m_browser, L"https://127.0.0.1:" + plat::FromUtf8(portText) + L"/");
  EXPECT_TRUE(WaitLoaded(m_browser));
  EXPECT_TRUE(plat::BrowserShowsErrorPage(m_browser));
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}

TEST_F(BrowserNetwork, ARedirectIsFollowedInsideTheFetchWithOneEvent) {
  m_server.Reply("/old", "HTTP/1.1 302 Found\r\nLocation: /new.html\r\nContent-Length: 0\r\n\r\n");
  m_server.Page("/new.html", "text/html", "<html><body>moved</body></html>");
  EXPECT_FALSE(ShowsError("/old"));
  // The owner hears of the address it was asked to open and not of the redirect's target, although
  // the server sees two requests.
  EXPECT_EQ(m_offers, std::vector<std::wstring>{plat::FromUtf8(m_server.Url("/old"))});
  EXPECT_EQ(m_server.Requests(), (std::vector<std::string>{"/old", "/new.html"}));
}

TEST_F(BrowserNetwork, ANetworkPageNeverReadsALocalFile) {
  const std::wstring sheet = Write("local.css", "body { background-color: #ff0000; }");
  const std::wstring picture = Write("local.png", RedPng());
  const std::string fileUrl = "file://" + (m_folder / "local.css").string();
  // The sheet is named twice, once as a bare path and once as a file: address, so both ways of
  // reaching a local file are tried.
  m_server.Page("/page.html", "text/html",
                "<html><head><link rel=\"stylesheet\" href=\"" + plat::ToUtf8(sheet) +
                    "\"><link rel=\"stylesheet\" href=\"" + fileUrl + "\"></head><body style=\"margin:0\"><img src=\"" +
                    plat::ToUtf8(picture) + "\" width=\"40\" height=\"40\"></body></html>");
  EXPECT_FALSE(ShowsError("/page.html"));
  EXPECT_EQ(PixelAt(20, 20), RGB(255, 255, 255)) << "an empty box where the local picture would be";
  EXPECT_EQ(PixelAt(200, 100), RGB(255, 255, 255)) << "no local style sheet";
  // The control half: the same two files do turn the page red when a local page names them, so the
  // white pixels above come from the refusal and not from a broken sheet or picture.
  plat::BrowserNavigate(m_browser, Write("local.html", "<html><head><link rel=\"stylesheet\" href=\"local.css\">"
                                                        "</head><body style=\"margin:0\"><img src=\"local.png\" "
                                                        "width=\"40\" height=\"40\"></body></html>"));
  plat::RunUntilIdle();
  EXPECT_EQ(PixelAt(20, 20), RGB(255, 0, 0)) << "the same files from a local page";
  EXPECT_EQ(PixelAt(200, 100), RGB(255, 0, 0));
}

TEST_F(BrowserNetwork, ALinkOfANetworkPageOffersTheAbsoluteAddress) {
  m_server.Page("/dir/page.html", "text/html",
                "<html><body style=\"margin:0\"><a href=\"next.html\" style=\"display:block;height:20px\">next</a>"
                "</body></html>");
  EXPECT_FALSE(ShowsError("/dir/page.html"));
  // Set only now, so the page itself could load. The cancel also means next.html is never fetched,
  // which is why the server has no reply for it.
  m_decide = [](const std::wstring&) { return true; };
  m_offers.clear();
  ClickAt(m_browser, 10, 10);
  EXPECT_EQ(m_offers, std::vector<std::wstring>{plat::FromUtf8(m_server.Url("/dir/next.html"))});
}

// A network page's link to a local file is refused by the browser itself, unoffered, even when
// its owner would let every navigation through; its other links and the owner's own navigation
// to a local page still go.
TEST_F(BrowserNetwork, ALinkOfANetworkPageToALocalFileIsRefused) {
  const std::wstring local = Write("local.html", "<html><body>local</body></html>");
  const std::string fileUrl = "file://" + (m_folder / "local.html").string();
  const std::string links[] = {fileUrl, "FILE://localhost" + (m_folder / "local.html").string(), "file:" + fileUrl.substr(7)};
  std::string page = "<html><body style=\"margin:0\">";
  for (const std::string& link : links) page += "<a href=\"" + link + "\" style=\"display:block;height:20px\">x</a>";
  page += "<a href=\"next.html\" style=\"display:block;height:20px\">next</a></body></html>";
  m_server.Page("/dir/page.html", "text/html", page);
  m_server.Page("/dir/next.html", "text/html", "<html><body>next</body></html>");
  EXPECT_FALSE(ShowsError("/dir/page.html"));
  const std::wstring shown = plat::BrowserLocation(m_browser);
  // The owner agrees to everything, so a link that goes nowhere was stopped by the browser and not
  // by a cancel.
  m_decide = [](const std::wstring&) { return false; };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(links[i]);
    m_offers.clear();
    ClickAt(m_browser, 10, 10 + 20 * i);
    EXPECT_TRUE(WaitLoaded(m_browser));
    // The message is built only when the check fails, that is when m_offers has an element, so
    // front() is not reached on an empty vector.
    EXPECT_TRUE(m_offers.empty()) << plat::ToUtf8(m_offers.front());
    EXPECT_EQ(plat::BrowserLocation(m_browser), shown);
    EXPECT_FALSE(plat::BrowserShowsErrorPage(m_browser));
  }
  m_offers.clear();
  // The fourth link covers y from 60 to 80. Following it shows that the three refusals did not
  // leave the browser deaf to links.
  ClickAt(m_browser, 10, 70);
  EXPECT_TRUE(WaitLoaded(m_browser));
  EXPECT_EQ(m_offers, std::vector<std::wstring>{plat::FromUtf8(m_server.Url("/dir/next.html"))});
  EXPECT_EQ(plat::BrowserLocation(m_browser), plat::FromUtf8(m_server.Url("/dir/next.html")));
  // The refusal depends on who asks: a call from the owner may open the very file that the page's
  // links could not.
  plat::BrowserNavigate(m_browser, local);
  plat::RunUntilIdle();
  EXPECT_EQ(plat::BrowserLocation(m_browser), local) << "the owner may still show a local page";
}

TEST_F(BrowserNetwork, DestroyingTheBrowserWhileAFetchRunsDropsTheResult) {
  m_server.Reply("/stall", "", LoopbackHttpServer::Mode::Stall);
  plat::BrowserNavigate(m_browser, plat::FromUtf8(m_server.Url("/stall")));
  // Makes sure that the fetch is still running when the window is destroyed; otherwise the test
  // would prove nothing about an unfinished one.
  EXPECT_TRUE(plat::BrowserIsLoading(m_browser));
  plat::DestroyWindow(m_browser);
  plat::RunUntilIdle();
  EXPECT_FALSE(plat::IsWindow(m_browser));
}

}  // namespace
