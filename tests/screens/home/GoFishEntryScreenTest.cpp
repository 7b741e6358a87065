// The card game's entry screen on a display too low for the table: the games menu's Go Fish entry
// shows canvas 644, whose chooser lists the lessons that offer the game; its button opens the game
// in a frame of its own while the main window waits minimised and disabled.
#include "HomeFixture.h"
#include "app/LessonComboBox.h"
#include "data/CDATAGCourseItems.h"
#include "framework/controls/TButtonPush.h"
#include "platform/window/WindowApi.h"
#include "screens/home/gofish/CCanvasGoFish.h"
#include "screens/home/gofish/CCanvasGoFishSmall.h"
#include "screens/home/gofish/CGoFishCard.h"
#include "screens/home/gofish/GoFishLessons.h"

namespace screens {
namespace {

class GoFishEntryScreenTest : public HomeFixture {
 protected:
  // A display lower than the table needs: the course's limit raised.
  static void SetInteger(const std::wstring& name, int value) {
    auto* entry = const_cast<AppVariable*>(GetApp()->GetAppVariables()->Find(name));
    ASSERT_NE(entry, nullptr);
    entry->m_iKind = AppVariable::kindInteger;
    entry->m_iValue = value;
  }
  void SetUp() override {
    HomeFixture::SetUp();
    ASSERT_NE(Home(), nullptr);
    CGoFishCard::SetWait([](unsigned) {});
    SetInteger(L"GOFISH_MIN_HEIGHT", 100000);
    Navigate(640);
    Navigate(643);
    ASSERT_NE(Entry(), nullptr) << "a low display did not show the entry screen: " << (Current() ? Current()->GetRuntimeClass()->m_lpszClassName : "none") << " " << GetAppInt(L"GOFISH_MIN_HEIGHT");
  }
  CCanvasGoFishSmall* Entry() const { return dynamic_cast<CCanvasGoFishSmall*>(Current()); }
  std::wstring EntryText(int index) const {
    auto* item = reinterpret_cast<CDATAGCourseItems*>(Entry()->GetChooser()->GetItemData(index));
    return item ? item->m_strName : std::wstring();
  }
};

TEST_F(GoFishEntryScreenTest, TheChooserListsTheIntermediateLessonsWithTheCardGame) {
  CORVLessonComboBox* chooser = Entry()->GetChooser();
  ASSERT_EQ(chooser->GetCount(), 2);
  EXPECT_EQ(EntryText(0), L"02");
  EXPECT_EQ(EntryText(1), L"03");
  EXPECT_TRUE(Entry()->IsChapterOpen());
  EXPECT_TRUE(Entry()->GetOpenButton()->IsEnabled());

  // The rule of an entry: its lesson type and the card-game activity of its chapter.
  struct Row {
    const wchar_t* m_pszName;
    int m_iLevelType;
    int m_iChooserType;
    bool m_bAdded;
  };
  static const Row kRows[] = {
      {L"03", 2, 2, true},   // intermediate, with the card game
      {L"03", 2, 1, false},  // another lesson type
      {L"01", 1, 1, false},  // a beginner lesson without the card game
      {L"00", 4, 4, false},  // the essentials: no card game
  };
  for (const Row& row : kRows) {
    CORVLessonComboBox combo;
    combo.Create(WS_CHILD | plat::CBS_DROPDOWNLIST, RECT{0, 0, 100, 100}, Entry(), 4711);
    CDATAGCourseItems item;
    item.m_strName = row.m_pszName;
    item.m_iLevelType = row.m_iLevelType;
    GoFishChooser target{&combo, row.m_iChooserType};
    AddLessonItem(target, item);
    EXPECT_EQ(combo.GetCount(), row.m_bAdded ? 1 : 0) << testing::PrintToString(std::wstring(row.m_pszName));
    combo.DestroyWindow();
  }
}

TEST_F(GoFishEntryScreenTest, TheGameRunsInAFrameOfItsOwnWhileTheMainWindowWaits) {
  Entry()->PostMessage(WM_APP + 100, CCanvasGoFishSmall::kOpenCommand, 0);
  Settle();
  CMainFrame* frame = Entry()->GetGameFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsEmbeddedFrame());
  EXPECT_TRUE(plat::IsIconic(Frame()->m_hWnd));
  EXPECT_FALSE(Frame()->IsWindowEnabled());
  auto* game = dynamic_cast<CCanvasGoFish*>(frame->GetCurrentCanvas());
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->IsEmbedded());
  EXPECT_EQ(game->GetEngine().GetDeckSize(), 16);
  ASSERT_NE(game->GetCloseButton(), nullptr);
  EXPECT_FALSE(game->GetChooser() && game->GetChooser()->IsWindowVisible());
  // The close button ends the frame: the main window comes back restored and enabled.
  game->PostMessage(WM_APP + 100, CCanvasGoFish::kCloseCommand, 0);
  Settle();
  EXPECT_FALSE(plat::IsIconic(Frame()->m_hWnd));
  EXPECT_TRUE(Frame()->IsWindowEnabled());
  EXPECT_EQ(Current(), Entry());

  // Again, closed by the door and Yes.
  m_boxes.SetAnswer(IDYES);
  Entry()->PostMessage(WM_APP + 100, CCanvasGoFishSmall::kOpenCommand, 0);
  Settle();
  frame = Entry()->GetGameFrame();
  ASSERT_NE(frame, nullptr);
  game = dynamic_cast<CCanvasGoFish*>(frame->GetCurrentCanvas());
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 400 && game->GetEngine().IsBusy(); ++i) {
    Settle();
    GetApp()->ServiceMedia();
    plat::WaitMessageTimeout(5);
  }
  game->PostMessage(WM_APP + 11, 1614, 0);
  Settle();
  EXPECT_FALSE(plat::IsIconic(Frame()->m_hWnd));
  EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(GoFishEntryScreenTest, AChapterThatDoesNotOpenLeavesNoFrame) {
  auto* item = reinterpret_cast<CDATAGCourseItems*>(Entry()->GetChooser()->GetItemData(0));
  ASSERT_NE(item, nullptr);
  const std::wstring name = item->m_strName;
  item->m_strName = L"98";  // a chapter without files
  Entry()->PostMessage(WM_APP + 100, CCanvasGoFishSmall::kOpenCommand, 0);
  Settle();
  item->m_strName = name;
  EXPECT_EQ(Entry()->GetGameFrame(), nullptr);
  EXPECT_FALSE(plat::IsIconic(Frame()->m_hWnd));
  EXPECT_TRUE(Frame()->IsWindowEnabled());
}

}  // namespace
}  // namespace screens
