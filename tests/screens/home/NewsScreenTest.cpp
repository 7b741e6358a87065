// The online resources screen (603), shown as the frame switches to it (the media centre's icon
// and the menu open the publisher's page with the shell instead): the categories and resources of
// the sample course (course/data/global/OnlineCategories.txt, OnlineResources.txt) with their
// pages on a loopback server of the test, the open-website button, and the check of the
// publisher's site, one connection per fill, that never holds the screen up.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "data/CDATAGOnlineResource.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/controls/TButtonText.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/LoopbackHttpServer.h"
#include "platform/core/Text.h"
#include "platform/shell/FakeOpener.h"
#include "screens/home/MediaFixture.h"
#include "screens/home/media/CanvasNewsAndOnlineRsr.h"
#include "screens/home/media/NewsListBox.h"
#include "screens/home/media/WebsiteProbe.h"

namespace screens {
namespace {

// A loopback port that takes connections and never answers; counts the connections made to it.
class CountingListener {
 public:
  CountingListener() {
    m_iSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_iSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_iSocket, 16);
    socklen_t length = sizeof addr;
    ::getsockname(m_iSocket, reinterpret_cast<sockaddr*>(&addr), &length);
    m_iPort = ntohs(addr.sin_port);
  }
  ~CountingListener() { ::close(m_iSocket); }
  int Port() const { return m_iPort; }
  // The connections made so far (each taken and closed).
  int Count() {
    for (int fd; (fd = ::accept(m_iSocket, nullptr, nullptr)) >= 0;) {
      ::close(fd);
      ++m_iCount;
    }
    return m_iCount;
  }

 private:
  int m_iSocket = -1;
  int m_iPort = 0;
  int m_iCount = 0;
};

// A loopback port whose queue of connections is full: a new connection attempt gets no answer.
class SilentListener {
 public:
  SilentListener() {
    m_iSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_iSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_iSocket, 0);
    socklen_t length = sizeof addr;
    ::getsockname(m_iSocket, reinterpret_cast<sockaddr*>(&addr), &length);
    m_iPort = ntohs(addr.sin_port);
    for (int& fd : m_arrFillers) {
      fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~SilentListener() {
    for (int fd : m_arrFillers) ::close(fd);
    ::close(m_iSocket);
  }
  int Port() const { return m_iPort; }

 private:
  int m_iSocket = -1;
  int m_iPort = 0;
  int m_arrFillers[3] = {-1, -1, -1};
};

class NewsScreenTest : public MediaFixture {
 protected:
  static void SetPort(int port) {
    auto* entry = const_cast<AppVariable*>(GetApp()->GetAppVariables()->Find(L"PORT_NUMBER"));
    ASSERT_NE(entry, nullptr);
    entry->m_iKind = AppVariable::kindInteger;
    entry->m_iValue = port;
  }
  void SetUp() override {
    MediaFixture::SetUp();
    SetVariable(L"ZENTOVA_WEBSITE", L"127.0.0.1");
    SetPort(m_listener.Port());
    // The resources' pages on the test's server.
    const std::pair<int, std::string> pages[] = {{1, "/voa.html"}, {2, "/wiktionary.html"}, {3, "/slow.html"}};
    DataMap* resources = GetInfoManager()->GetGlobalDataManager().GetIdMap(L"OnlineResources");
    ASSERT_NE(resources, nullptr);
    for (const auto& [id, path] : pages) {
      auto* resource = dynamic_cast<CDATAGOnlineResource*>(resources->Lookup(static_cast<DWORD>(id)));
      ASSERT_NE(resource, nullptr);
      resource->m_strText2 = plat::FromUtf8(m_server.Url(path));
      m_server.Page(path, "text/html", "<html><body>" + path + "</body></html>");
    }
  }
  CCanvasNewsAndOnlineRsr* OpenNews() {
    Frame()->SwitchToCanvas(603, 0);
    Settle();
    return dynamic_cast<CCanvasNewsAndOnlineRsr*>(Current());
  }
  void ChooseCategory(CCanvasNewsAndOnlineRsr& screen, int row) {
    screen.GetCategories()->SetCurSel(row);
    screen.SendMessage(WM_COMMAND, MAKEWPARAM(CCanvasNewsAndOnlineRsr::kCategoryId, plat::CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(screen.GetCategories()->m_hWnd));
    Settle();
  }
  static bool WaitForProbes() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (RunningWebsiteProbes() > 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return RunningWebsiteProbes() == 0;
  }
  std::wstring Location(CCanvasNewsAndOnlineRsr& screen) {
    HWND browser = screen.GetBrowser()->m_hWnd;
    WaitForPage(browser);
    return plat::BrowserLocation(browser);
  }

  CountingListener m_listener;
  browsertest::LoopbackHttpServer m_server;
};

// The first category's first resource shows at once; another category shows its own first
// resource; a resource chosen in the list shows its page.
TEST_F(NewsScreenTest, ACategoryShowsItsFirstResource) {
  CCanvasNewsAndOnlineRsr* screen = OpenNews();
  ASSERT_NE(screen, nullptr);
  plat::CComboBox& categories = *screen->GetCategories();
  ASSERT_EQ(categories.GetCount(), 2);
  EXPECT_EQ(categories.GetLBText(0), L"News");
  EXPECT_EQ(categories.GetLBText(1), L"Dictionaries");
  NewsListBox& list = *screen->GetResources();
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetText(0), L"Voice of America");
  EXPECT_EQ(list.GetText(1), L"Slow news");
  EXPECT_EQ(screen->GetResourceTitle()->GetText(), L"Learning English");
  EXPECT_EQ(Location(*screen), plat::FromUtf8(m_server.Url("/voa.html")));

  ChooseCategory(*screen, 1);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_EQ(screen->GetResourceTitle()->GetText(), L"The English Wiktionary");
  EXPECT_EQ(Location(*screen), plat::FromUtf8(m_server.Url("/wiktionary.html")));

  ChooseCategory(*screen, 0);
  list.SetCurSel(1);
  screen->SendMessage(WM_COMMAND, MAKEWPARAM(CCanvasNewsAndOnlineRsr::kResourceListId, plat::LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list.m_hWnd));
  Settle();
  EXPECT_EQ(screen->GetResourceTitle()->GetText(), L"Slow news");
  EXPECT_EQ(Location(*screen), plat::FromUtf8(m_server.Url("/slow.html")));
  EXPECT_EQ(screen->GetCurrentAddress(), plat::FromUtf8(m_server.Url("/slow.html")));
}

// The button opens the resource shown last, not the page the browser went to since.
TEST_F(NewsScreenTest, OpenWebsiteOpensTheLastResourceShown) {
  testing_support::FakeOpener opener(m_home / "opener", 0);
  CCanvasNewsAndOnlineRsr* screen = OpenNews();
  ASSERT_NE(screen, nullptr);
  ChooseCategory(*screen, 1);
  m_server.Page("/elsewhere.html", "text/html", "<html><body>elsewhere</body></html>");
  screen->GetBrowser()->Navigate(plat::FromUtf8(m_server.Url("/elsewhere.html")));
  EXPECT_EQ(Location(*screen), plat::FromUtf8(m_server.Url("/elsewhere.html")));
  ClickButton(*screen->GetOpenButton());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (opener.Arguments().empty() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(opener.Arguments(), m_server.Url("/wiktionary.html") + "\n");
  EXPECT_EQ(Current(), screen);
}

// One connection to the publisher's site per fill of the list, none for a resource chosen.
TEST_F(NewsScreenTest, OneProbePerFill) {
  CCanvasNewsAndOnlineRsr* screen = OpenNews();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(WaitForProbes());
  EXPECT_EQ(m_listener.Count(), 1);
  ChooseCategory(*screen, 1);
  ChooseCategory(*screen, 0);
  ASSERT_TRUE(WaitForProbes());
  EXPECT_EQ(m_listener.Count(), 3);
  screen->SendMessage(WM_COMMAND, MAKEWPARAM(CCanvasNewsAndOnlineRsr::kResourceListId, plat::LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(screen->GetResources()->m_hWnd));
  ASSERT_TRUE(WaitForProbes());
  EXPECT_EQ(m_listener.Count(), 3);
}

// A site that does not answer (a port whose queue is full, an address nothing answers from), an
// unknown host or a closed port: the category change is not held up and each probe ends within
// its second.
TEST_F(NewsScreenTest, ASilentSiteNeverHoldsTheScreenUp) {
  CCanvasNewsAndOnlineRsr* screen = OpenNews();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(WaitForProbes());
  SilentListener silent;
  const std::pair<const wchar_t*, int> sites[] = {
      {L"127.0.0.1", silent.Port()},
      {L"10.255.255.1", 80},
      {L"no-such-host.invalid", 80},
      {L"127.0.0.1", browsertest::FreePort()}};
  for (const auto& [host, port] : sites) {
    SetVariable(L"ZENTOVA_WEBSITE", host);
    SetPort(port);
    const auto start = std::chrono::steady_clock::now();
    ChooseCategory(*screen, 1);
    const auto changed = std::chrono::steady_clock::now();
    EXPECT_LT(changed - start, std::chrono::milliseconds(500)) << host;
    EXPECT_EQ(screen->GetResourceTitle()->GetText(), L"The English Wiktionary") << host;
    ASSERT_TRUE(WaitForProbes()) << host;
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(kWebsiteProbeTimeoutMs + 1500)) << host;
    ChooseCategory(*screen, 0);
    ASSERT_TRUE(WaitForProbes());
  }
}

}  // namespace
}  // namespace screens
