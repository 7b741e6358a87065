// The language-essentials home in the running program: the first row described at once, the
// picture, title, description and go target of a chosen row, and the screens a double click and
// the go button ask for.
#include "app/SectionListBoxes.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPicture.h"
#include "platform/draw/GoldenImage.h"
#include "screens/essentials/CanvasBasicVoc.h"
#include "screens/essentials/CanvasEssentialHome.h"
#include "screens/essentials/CanvasLangEssenOverview.h"
#include "screens/essentials/EssentialsFixture.h"

namespace screens {
namespace {

class EssentialHomeTest : public EssentialsFixture {
 protected:
  CCanvasEssentialHome* OpenHome() { return Open<CCanvasEssentialHome>(502); }
  // The row brought into view and clicked (twice for a double click), then the pointer taken
  // off the list to an empty part of the screen, as a hand leaves it.
  void ClickRow(CCanvasEssentialHome& home, int row, int clicks = 1) {
    EssentialHomeListBox& list = *home.GetList();
    list.SetTopIndex(row);
    Settle();
    RECT rc{};
    ASSERT_NE(list.GetItemRect(row, &rc), -1);
    for (int i = 0; i < clicks; ++i) Click(list, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    const POINT away = OnScreen(home, 300, 580);
    plat::InjectMouseMove(away.x, away.y);
    Settle();
  }
};

TEST_F(EssentialHomeTest, OpensWithTheFirstRowChosenAndDescribed) {
  CCanvasEssentialHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  EssentialHomeListBox* list = home->GetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetDlgCtrlID(), 2918);
  ASSERT_EQ(list->GetCount(), 9);
  EXPECT_EQ(list->GetText(0), L"Language overview");
  EXPECT_EQ(list->GetText(8), L"Basic Simulation");
  EXPECT_EQ(list->GetCurSel(), 0);
  EXPECT_EQ(home->GetRowTitle()->GetText(), L"Language overview");
  EXPECT_EQ(home->GetRowDescription()->GetText(),
            L"What English is like: where it is spoken, how it sounds and how it is written.");
  EXPECT_EQ(home->GetGoButton()->GetCommand(), 503);
  EXPECT_EQ(home->GetGoButton()->GetParam(), 0);
  EXPECT_EQ(home->GetPicture()->GetResourceName(), L"ANI_PICTURES_ESSENTIALHOME_LANGOVERVIEW");
  EXPECT_EQ(home->GetTitleLabel()->GetText(), L"Language essentials");
  EXPECT_NE(home->GetSidePanel(), nullptr);
}

// Each chosen row: its picture (the basic-words one for row 2 and from row 8 on), its text and
// description, and the go button's screen and data from the row's SCR: and BTNDATA: fields.
TEST_F(EssentialHomeTest, AChosenRowShowsItsPictureTextAndTarget) {
  struct Case {
    int row;
    const wchar_t* picture;
    const wchar_t* title;
    const wchar_t* description;
    int screen;
    int data;
  };
  const Case cases[] = {
      {1, L"ANI_PICTURES_ESSENTIALHOME_PRETEST", L"Placement pretest", L"A short test that shows where to begin.",
       504, 0},
      {2, L"ANI_PICTURES_ESSENTIALHOME_BASICWORDS", L"Basic words", L"The first words of every day.", 506, 1},
      {3, L"ANI_PICTURES_ESSENTIALHOME_ABC", L"The alphabet", L"The letters and how they are said.", 751, 1},
      {4, L"ANI_PICTURES_ESSENTIALHOME_VOW", L"Vowels", L"Hear and practise the vowel sounds.", 752, 2},
      {5, L"ANI_PICTURES_ESSENTIALHOME_VOWCOMB", L"Vowel pairs", L"Vowels that glide from one sound to another.",
       753, 3},
      {6, L"ANI_PICTURES_ESSENTIALHOME_CONS", L"Consonants", L"Hear and practise the consonant sounds.", 754, 4},
      {7, L"ANI_PICTURES_ESSENTIALHOME_CONSCOMB", L"Consonant clusters",
       L"Consonants said together, as in street and spring.", 755, 5},
      {8, L"ANI_PICTURES_ESSENTIALHOME_BASICWORDS", L"Basic Simulation",
       L"Talk with the characters of a short scene, by voice or with a click.", 526, 0},
      {0, L"ANI_PICTURES_ESSENTIALHOME_LANGOVERVIEW", L"Language overview",
       L"What English is like: where it is spoken, how it sounds and how it is written.", 503, 0},
  };
  CCanvasEssentialHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ClickRow(*home, c.row);
    EXPECT_EQ(home->GetList()->GetCurSel(), c.row);
    EXPECT_EQ(home->GetPicture()->GetResourceName(), c.picture);
    EXPECT_EQ(home->GetRowTitle()->GetText(), c.title);
    EXPECT_EQ(home->GetRowDescription()->GetText(), c.description);
    EXPECT_EQ(home->GetGoButton()->GetCommand(), c.screen);
    EXPECT_EQ(home->GetGoButton()->GetParam(), c.data);
  }
  EXPECT_TRUE(m_requests.empty()) << "a single click opens nothing";
  EXPECT_EQ(Current(), home);
}

// A double click asks for the row's screen with its data: the overview opens; a row whose screen
// is not there yet leaves the essentials home shown.
TEST_F(EssentialHomeTest, ADoubleClickOpensTheRowsScreen) {
  CCanvasEssentialHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  ClickRow(*home, 7, 2);
  EXPECT_EQ(m_requests, (std::vector<Request>{{755, 5}}));
  EXPECT_EQ(Current(), home);
  m_requests.clear();
  ClickRow(*home, 0, 2);
  EXPECT_EQ(m_requests, (std::vector<Request>{{503, 0}}));
  EXPECT_NE(dynamic_cast<CCanvasLangEssenOverview*>(Current()), nullptr);
}

TEST_F(EssentialHomeTest, GoOpensTheChosenRowsScreen) {
  CCanvasEssentialHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  ClickRow(*home, 2);
  ClickMiddle(*home->GetGoButton());
  EXPECT_EQ(m_requests, (std::vector<Request>{{506, 1}}));
  EXPECT_NE(dynamic_cast<CCanvasBasicVoc*>(Current()), nullptr);
  Navigate(502);
  ASSERT_EQ(Current(), home);
  m_requests.clear();
  ClickRow(*home, 0);
  ClickMiddle(*home->GetGoButton());
  EXPECT_EQ(m_requests, (std::vector<Request>{{503, 0}}));
  EXPECT_NE(dynamic_cast<CCanvasLangEssenOverview*>(Current()), nullptr);
}

// Back on the essentials home after the overview: the same screen with the row chosen before,
// still answering the list and Go.
TEST_F(EssentialHomeTest, ComingBackKeepsTheChosenRowWorking) {
  CCanvasEssentialHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  ClickRow(*home, 4);
  Navigate(503);
  ASSERT_NE(dynamic_cast<CCanvasLangEssenOverview*>(Current()), nullptr);
  Navigate(502);
  ASSERT_EQ(Current(), home);
  EXPECT_EQ(home->GetList()->GetCurSel(), 4);
  EXPECT_EQ(home->GetRowTitle()->GetText(), L"Vowels");
  EXPECT_EQ(home->GetGoButton()->GetCommand(), 752);
  m_requests.clear();
  ClickRow(*home, 0);
  ClickMiddle(*home->GetGoButton());
  EXPECT_EQ(m_requests, (std::vector<Request>{{503, 0}}));
  EXPECT_NE(dynamic_cast<CCanvasLangEssenOverview*>(Current()), nullptr);
}

TEST_F(EssentialHomeTest, LooksAsDesignedWithARowChosen) {
  CCanvasEssentialHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  ClickRow(*home, 5);
  home->GetList()->SetTopIndex(0);
  Settle();
  RECT client{};
  home->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*home, client), "essentials-home-row5"));
}

}  // namespace
}  // namespace screens
