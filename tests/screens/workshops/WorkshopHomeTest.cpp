// The workshops home in the running program, reached from the home's Workshops icon: the first
// row described at once, the picture, title, description and go target of a chosen row, hidden
// rows, an empty list, and the screens a double click and the go button ask for.
#include "app/AOMenu.h"
#include "app/IconList.h"
#include "app/SectionListBoxes.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPicture.h"
#include "platform/draw/GoldenImage.h"
#include "platform/window/MessageApi.h"
#include "screens/home/HomeFixture.h"
#include "screens/workshops/CanvasWorkshopHome.h"

namespace screens {
namespace {

class WorkshopHomeTest : public HomeFixture {
 protected:
  // The home's second icon clicked, as a learner opens the workshops.
  CCanvasWorkshopHome* OpenFromHome() {
    CCanvasHome* home = Home();
    if (!home || !home->GetIconList()) return nullptr;
    TButtonPush* icon = home->GetIconList()->GetItem(1).m_pIcon.get();
    if (!icon || !icon->m_hWnd) return nullptr;
    RECT rc{};
    icon->GetClientRect(&rc);
    Click(*icon, rc.right / 2, rc.bottom / 2);
    Settle();
    m_requests.clear();
    return dynamic_cast<CCanvasWorkshopHome*>(Current());
  }
  // The row brought into view and clicked (twice for a double click), then the pointer taken off
  // the list, as a hand leaves it.
  void ClickRow(CCanvasWorkshopHome& screen, int row, int clicks = 1) {
    WorkshopListBox& list = *screen.GetList();
    list.SetTopIndex(row);
    Settle();
    RECT rc{};
    ASSERT_NE(list.GetItemRect(row, &rc), -1);
    for (int i = 0; i < clicks; ++i) Click(list, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    const POINT away = OnScreen(screen, 300, 580);
    plat::InjectMouseMove(away.x, away.y);
    Settle();
  }
  void ClickMiddle(const plat::CWnd& wnd) const {
    RECT rc;
    wnd.GetClientRect(&rc);
    const POINT pt = OnScreen(wnd, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    plat::InjectMouseMove(pt.x, pt.y);
    Settle();
    plat::InjectClick(pt.x, pt.y);
    Settle();
  }
};

TEST_F(WorkshopHomeTest, OpensFromTheHomeWithTheFirstRowDescribed) {
  CCanvasWorkshopHome* screen = OpenFromHome();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 520u);
  WorkshopListBox* list = screen->GetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetDlgCtrlID(), 2348);
  ASSERT_EQ(list->GetCount(), 4);
  EXPECT_EQ(list->GetText(0), L"Grammar workshop");
  EXPECT_EQ(list->GetText(3), L"Vocabulary workshop");
  EXPECT_EQ(list->GetCurSel(), 0);
  EXPECT_EQ(screen->GetRowTitle()->GetText(), L"Grammar workshop");
  EXPECT_EQ(screen->GetRowDescription()->GetText(),
            L"The grammar of every lesson in one place: read a topic, then practise it.");
  EXPECT_EQ(screen->GetGoButton()->GetCommand(), 521);
  EXPECT_TRUE(screen->GetGoButton()->IsEnabled());
  EXPECT_EQ(screen->GetPicture()->GetResourceName(), L"ANI_PICTURES_WORKSHOPS_GRAMMAR");
  EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"Workshops");
  ASSERT_NE(screen->GetSidePanel(), nullptr);
  // The options menu lies 10 pixels under the picture, right edges aligned.
  RECT picture{}, menu{};
  screen->GetPicture()->GetWindowRect(&picture);
  screen->GetSidePanel()->GetWindowRect(&menu);
  EXPECT_EQ(menu.top, picture.bottom + 10);
  EXPECT_EQ(menu.right, picture.right);
}

// Each chosen row: the picture of its place in the list, its text, description and workshop.
TEST_F(WorkshopHomeTest, AChosenRowShowsItsPictureTextAndWorkshop) {
  struct Case {
    int row;
    const wchar_t* picture;
    const wchar_t* title;
    const wchar_t* description;
    int screen;
  };
  const Case cases[] = {
      {1, L"ANI_PICTURES_WORKSHOPS_PRONUN", L"Pronunciation workshop",
       L"Listen to the phrases of any lesson and record yourself saying them.", 522},
      {2, L"ANI_PICTURES_WORKSHOPS_CONJUGATIONS", L"Conjugation workshop",
       L"Every form of a verb in every tense, with sample sentences.", 523},
      {3, L"ANI_PICTURES_WORKSHOPS_VOCAB", L"Vocabulary workshop",
       L"The words of any lesson to review, to say and to type.", 524},
      {0, L"ANI_PICTURES_WORKSHOPS_GRAMMAR", L"Grammar workshop",
       L"The grammar of every lesson in one place: read a topic, then practise it.", 521},
  };
  CCanvasWorkshopHome* screen = OpenFromHome();
  ASSERT_NE(screen, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ClickRow(*screen, c.row);
    EXPECT_EQ(screen->GetList()->GetCurSel(), c.row);
    EXPECT_EQ(screen->GetPicture()->GetResourceName(), c.picture);
    EXPECT_EQ(screen->GetRowTitle()->GetText(), c.title);
    EXPECT_EQ(screen->GetRowDescription()->GetText(), c.description);
    EXPECT_EQ(screen->GetGoButton()->GetCommand(), c.screen);
  }
  EXPECT_TRUE(m_requests.empty()) << "a single click opens nothing";
  EXPECT_EQ(Current(), screen);
}

// A hidden row gives its picture to the row after it; the fifth row on shows the conversation one.
TEST_F(WorkshopHomeTest, PicturesFollowTheRowsPlaceInTheList) {
  SetVariable(L"WORKSHOP_LISTBOX_01", L"{Pronunciation workshop}:{SHOW:FALSE}");
  SetVariable(L"WORKSHOP_LISTBOX_04", L"{Conversation workshop}:{SCR:525}");
  SetVariable(L"WORKSHOP_LISTBOX_05", L"{Simulation}:{SCR:526}");
  CCanvasWorkshopHome* screen = OpenFromHome();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->GetList()->GetCount(), 5);
  const std::pair<int, const wchar_t*> cases[] = {
      {1, L"ANI_PICTURES_WORKSHOPS_PRONUN"}, {2, L"ANI_PICTURES_WORKSHOPS_CONJUGATIONS"},
      {3, L"ANI_PICTURES_WORKSHOPS_VOCAB"}, {4, L"ANI_PICTURES_WORKSHOPS_CONVERSATION"}};
  for (const auto& [row, picture] : cases) {
    SCOPED_TRACE(row);
    ClickRow(*screen, row);
    EXPECT_EQ(screen->GetPicture()->GetResourceName(), picture);
  }
  EXPECT_EQ(screen->GetGoButton()->GetCommand(), 526);
  ClickRow(*screen, 1);
  EXPECT_EQ(screen->GetRowTitle()->GetText(), L"Conjugation workshop");
  EXPECT_EQ(screen->GetGoButton()->GetCommand(), 523);
}

// With no listed row the labels are empty, go is disabled and asks for nothing.
TEST_F(WorkshopHomeTest, AnEmptyListLeavesNothingToOpen) {
  SetVariable(L"WORKSHOP_LISTBOX_00", L"");
  CCanvasWorkshopHome* screen = OpenFromHome();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetList()->GetCount(), 0);
  EXPECT_EQ(screen->GetRowTitle()->GetText(), L"");
  EXPECT_EQ(screen->GetRowDescription()->GetText(), L"");
  EXPECT_FALSE(screen->GetGoButton()->IsEnabled());
  EXPECT_EQ(screen->GetPicture()->GetResourceName(), L"ANI_PICTURES_WORKSHOPS_GRAMMAR");
  ClickMiddle(*screen->GetGoButton());
  EXPECT_TRUE(m_requests.empty());
  EXPECT_EQ(Current(), screen);
}

// A double click and go both ask for the row's workshop with data 0; the newly chosen row's
// workshop is asked for at the next click.
TEST_F(WorkshopHomeTest, ADoubleClickAndGoAskForTheRowsWorkshop) {
  CCanvasWorkshopHome* screen = OpenFromHome();
  ASSERT_NE(screen, nullptr);
  ClickRow(*screen, 3, 2);
  EXPECT_EQ(m_requests, (std::vector<Request>{{524, 0}}));
  m_requests.clear();
  Navigate(520);
  m_requests.clear();
  ClickRow(*screen, 2);
  ClickMiddle(*screen->GetGoButton());
  EXPECT_EQ(m_requests, (std::vector<Request>{{523, 0}}));
  m_requests.clear();
  Navigate(520);
  m_requests.clear();
  ASSERT_EQ(Current(), screen);
  EXPECT_EQ(screen->GetList()->GetCurSel(), 2) << "the row last chosen is kept";
  ClickRow(*screen, 1);
  ClickMiddle(*screen->GetGoButton());
  EXPECT_EQ(m_requests, (std::vector<Request>{{522, 0}}));
}

TEST_F(WorkshopHomeTest, LooksAsDesignedWithTheThirdRowChosen) {
  CCanvasWorkshopHome* screen = OpenFromHome();
  ASSERT_NE(screen, nullptr);
  ClickRow(*screen, 2);
  screen->GetList()->SetTopIndex(0);
  Settle();
  RECT client{};
  screen->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*screen, client), "workshops-home-row2"));
}

}  // namespace
}  // namespace screens
