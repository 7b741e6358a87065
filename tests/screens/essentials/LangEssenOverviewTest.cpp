// The language overview in the running program: the language's page in the browser, its
// furniture, and Next, which asks for the essentials pretest whether or not the essentials
// chapter opened; while the pretest has no screen the frame stays on the overview.
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPicture.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/draw/GoldenImage.h"
#include "screens/essentials/CanvasLangEssenOverview.h"
#include "screens/essentials/EssentialsFixture.h"

namespace screens {
namespace {

class LangEssenOverviewTest : public EssentialsFixture {
 protected:
  CCanvasLangEssenOverview* OpenOverview() { return Open<CCanvasLangEssenOverview>(503); }
};

TEST_F(LangEssenOverviewTest, ShowsTheLanguagesPage) {
  CCanvasLangEssenOverview* overview = OpenOverview();
  ASSERT_NE(overview, nullptr);
  ASSERT_NE(overview->GetBrowser(), nullptr);
  EXPECT_EQ(overview->GetBrowser()->GetDlgCtrlID(), 10000);
  const std::wstring page = plat::BrowserLocation(overview->GetBrowser()->m_hWnd);
  EXPECT_EQ(page, GetHTMLPath() + L"\\EN_language_overview.html");
  EXPECT_FALSE(plat::BrowserShowsErrorPage(overview->GetBrowser()->m_hWnd));
  EXPECT_EQ(overview->GetDescription()->GetText(), L"An introduction to the English language.");
  EXPECT_EQ(overview->GetTitleLabel()->GetText(), L"Language overview");
  EXPECT_EQ(overview->GetPicture()->GetResourceName(), L"ANI_PICTURES_ESSENTIALHOME_LANGOVERVIEW");
  EXPECT_EQ(overview->GetNextButton()->GetCommand(), 190);
  EXPECT_NE(overview->GetSidePanel(), nullptr);
  RECT client{};
  overview->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*overview, client), "essentials-overview"));
}

// The page's name follows the course language's prefix; a language without a page gets the
// browser's own error page and the screen still opens.
TEST_F(LangEssenOverviewTest, ThePageFollowsTheLanguagePrefix) {
  SetVariable(L"LanguagePrefix", L"XX");
  CCanvasLangEssenOverview* overview = OpenOverview();
  ASSERT_NE(overview, nullptr);
  ASSERT_NE(overview->GetBrowser(), nullptr);
  EXPECT_EQ(plat::BrowserLocation(overview->GetBrowser()->m_hWnd), GetHTMLPath() + L"\\XX_language_overview.html");
  EXPECT_TRUE(plat::BrowserShowsErrorPage(overview->GetBrowser()->m_hWnd));
}

TEST_F(LangEssenOverviewTest, NextAsksForThePretestEvenWhenTheChapterDoesNotOpen) {
  CCanvasLangEssenOverview* overview = OpenOverview();
  ASSERT_NE(overview, nullptr);
  for (const wchar_t* chapter : {L"99", L"01"}) {
    SCOPED_TRACE(chapter);
    m_requests.clear();
    SetVariable(L"ESSENTIAL_CHAPID", chapter);
    ClickMiddle(*overview->GetNextButton());
    EXPECT_EQ(m_requests, (std::vector<Request>{{504, 0}}));
    // The pretest has no screen yet: the overview stays.
    EXPECT_EQ(Current(), overview);
  }
  EXPECT_EQ(Frame()->GetCurrentChapter(), L"01");
}

}  // namespace
}  // namespace screens
