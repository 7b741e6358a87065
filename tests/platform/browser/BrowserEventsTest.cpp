// BeforeNavigate2: offered once before every navigation (Navigate, a link, GoBack) with the
// address as given or as resolved against the page; a cancel keeps the page shown.
#include <gtest/gtest.h>

#include "BrowserTestSupport.h"

namespace {

using browsertest::BrowserTest;

// The order matters: ClickLink takes an index into this array, and the tests use 2 for the
// unrouted scheme and 3 for the link to b.html.
constexpr const char* kLinks[] = {"ORV://CHAP:05|SCR:507", "sound=ABCDEFGHIJK", "TENSE:4", "b.html",
                                  "http://127.0.0.1:9/page.html"};

// Each link is a block 20 pixels high under a zero margin, so link i covers y from 20i to 20i +
// 20. ClickLink aims at the middle, for example y = 70 for link 3; a change of height or margin
// here must be made there too.
std::string LinkPage() {
  std::string page = "<html><body style=\"margin:0\">";
  for (const char* href : kLinks) {
    page += "<a href=\"" + std::string(href) + "\" style=\"display:block; height:20px\">" + href + "</a>";
  }
  return page + "</body></html>";
}

// Tests read the offered addresses from m_offers, which grows until it is cleared, and answer
// through m_decide, where true cancels. While a test sets no m_decide, navigations go through.
class BrowserEvents : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    m_a = Write("a.html", LinkPage());
    m_b = Write("b.html", "<html><body>Page b</body></html>");
    m_browser = MakeBrowser(m_owner, 0, 0, 400, 300);
    ASSERT_NE(m_browser, nullptr);
  }
  // Clicks the link of row i.
  void ClickLink(int i) { ClickAt(m_browser, 30, 10 + 20 * i); }

  std::wstring m_a;
  std::wstring m_b;
  HWND m_browser = nullptr;
};

TEST_F(BrowserEvents, NavigateOffersTheAddressOnceAndACancelKeepsThePageShown) {
  plat::BrowserNavigate(m_browser, m_a);
  EXPECT_EQ(m_offers, std::vector<std::wstring>{m_a});
  EXPECT_EQ(plat::BrowserLocation(m_browser), m_a);
  m_decide = [](const std::wstring&) { return true; };
  plat::BrowserNavigate(m_browser, m_b);
  EXPECT_EQ(m_offers, (std::vector<std::wstring>{m_a, m_b}));
  EXPECT_EQ(plat::BrowserLocation(m_browser), m_a) << "cancelled: the old page stays";
}

TEST_F(BrowserEvents, LinksOfferTheirAddressExactlyOrResolvedAgainstThePage) {
  plat::BrowserNavigate(m_browser, m_a);
  m_decide = [](const std::wstring&) { return true; };
  // An entry with a scheme is offered as written. The sound= entry has none, so it counts as a
  // relative address and comes back as a path beside the page, just as b.html becomes m_b.
  const std::wstring expected[] = {L"ORV://CHAP:05|SCR:507", PathOf("sound=ABCDEFGHIJK"), L"TENSE:4", m_b,
                                   L"http://127.0.0.1:9/page.html"};
  for (int i = 0; i < 5; ++i) {
    m_offers.clear();
    ClickLink(i);
    EXPECT_EQ(m_offers, std::vector<std::wstring>{expected[i]}) << kLinks[i];
    EXPECT_EQ(plat::BrowserLocation(m_browser), m_a) << kLinks[i] << ": cancelled";
    EXPECT_FALSE(plat::BrowserIsLoading(m_browser)) << "nothing is read after a cancel";
  }
}

TEST_F(BrowserEvents, ALinkLetThroughLoadsAndGoBackOffersAndReturns) {
  plat::BrowserNavigate(m_browser, m_a);
  ClickLink(3);
  EXPECT_EQ(plat::BrowserLocation(m_browser), m_b);
  EXPECT_FALSE(plat::BrowserShowsErrorPage(m_browser));
  m_offers.clear();
  plat::BrowserGoBack(m_browser);
  EXPECT_EQ(m_offers, std::vector<std::wstring>{m_a});
  EXPECT_EQ(plat::BrowserLocation(m_browser), m_a);
  // Going back must not record b.html as a page to return to, or the second GoBack would offer
  // something.
  m_offers.clear();
  plat::BrowserGoBack(m_browser);
  EXPECT_TRUE(m_offers.empty()) << "no earlier page: nothing happens";
  EXPECT_EQ(plat::BrowserLocation(m_browser), m_a);
}

TEST_F(BrowserEvents, GoBackCancelledStaysAndGoBackWithoutHistoryDoesNothing) {
  plat::BrowserGoBack(m_browser);
  EXPECT_TRUE(m_offers.empty());
  plat::BrowserNavigate(m_browser, m_a);
  plat::BrowserNavigate(m_browser, m_b);
  // Set only after both navigations, so that they load and leave a.html in the history for GoBack
  // to offer.
  m_decide = [](const std::wstring&) { return true; };
  m_offers.clear();
  plat::BrowserGoBack(m_browser);
  EXPECT_EQ(m_offers, std::vector<std::wstring>{m_a});
  EXPECT_EQ(plat::BrowserLocation(m_browser), m_b);
}

TEST_F(BrowserEvents, AnUnroutedSchemeLetThroughShowsTheErrorPage) {
  plat::BrowserNavigate(m_browser, m_a);
  ClickLink(2);
  // The location becomes the failed address even though the error page is what is drawn.
  EXPECT_EQ(plat::BrowserLocation(m_browser), L"TENSE:4");
  EXPECT_TRUE(plat::BrowserShowsErrorPage(m_browser));
  plat::BrowserNavigate(m_browser, PathOf("missing.html"));
  EXPECT_TRUE(plat::BrowserShowsErrorPage(m_browser));
}

TEST_F(BrowserEvents, AReparentedBrowserReportsToItsCreator) {
  const HWND other = Top(0, 0, 400, 300);
  plat::SetParent(m_browser, other);
  std::vector<HWND> notified;
  // The new parent gets a handler only to prove that it stays silent; the offer still has to reach
  // m_owner, whose handler fills m_offers.
  wintest::Handlers()[{other, plat::WM_NOTIFY}] = [&](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
    notified.push_back(hwnd);
    return 0;
  };
  plat::BrowserNavigate(m_browser, m_a);
  EXPECT_EQ(m_offers, std::vector<std::wstring>{m_a});
  EXPECT_TRUE(notified.empty());
}

TEST_F(BrowserEvents, AnOwnerThatIgnoresTheEventLetsTheNavigationGoOn) {
  // With its handler erased the owner gives no answer of its own, and no answer must count as
  // consent.
  wintest::Handlers().erase({m_owner, plat::WM_NOTIFY});
  plat::BrowserNavigate(m_browser, m_a);
  EXPECT_EQ(plat::BrowserLocation(m_browser), m_a);
}

TEST_F(BrowserEvents, AHandlerMayNavigateAgain) {
  plat::BrowserNavigate(m_browser, m_a);
  m_decide = [this](const std::wstring& url) {
    // The inner navigation calls this same function again with m_b. Answering false there lets it
    // load and stops the recursion.
    if (url != L"TENSE:4") return false;
    plat::BrowserNavigate(m_browser, m_b);
    // Cancels the outer TENSE:4 navigation; letting it go on would replace the page just loaded by
    // the inner one.
    return true;
  };
  m_offers.clear();
  ClickLink(2);
  EXPECT_EQ(m_offers, (std::vector<std::wstring>{L"TENSE:4", m_b}));
  EXPECT_EQ(plat::BrowserLocation(m_browser), m_b);
}

TEST_F(BrowserEvents, AHandlerMayDestroyTheBrowser) {
  plat::BrowserNavigate(m_browser, m_a);
  m_decide = [this](const std::wstring&) {
    // The window goes away while its own navigation is waiting for the answer. Returning false
    // then tells the browser to proceed, so it has to notice that it no longer exists.
    plat::DestroyWindow(m_browser);
    return false;
  };
  ClickLink(3);
  EXPECT_FALSE(plat::IsWindow(m_browser));
  // Runs whatever is still queued, so that late work for the destroyed window would show up inside
  // this test.
  plat::RunUntilIdle();
}

}  // namespace
