// The spoken, listening and typed exercises opened from chapter 03's exercise menus (on 509 by a
// click on the side menu's entry; 511's entries lie below its panel): each type gets its own
// dialog in the player area with the screen's action buttons and the item's number; the screen
// passes its button commands to the dialog, and a see it say it run ended with Next is stored and
// read back after signing in again.
#include <string>

#include "ExerciseScreenFixture.h"
#include "app/ActivityMenuPanel.h"
#include "exercises/CExSeeItSayIt.h"
#include "exercises/CExSeeItTypeIt.h"
#include "exercises/CExTypeItSayIt.h"
#include "exercises/CORVListenAndClick.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/TEdit.h"
#include "platform/sound/WavFileCaptureDevice.h"
#include "platform/window/MessageApi.h"
#include "speech/KVCaptureSource.h"

namespace {

class SpokenExerciseScreenTest : public extest::ExerciseScreenFixture {
 protected:
  void SetUp() override {
    ExerciseScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    auto device = std::make_shared<plat::WavFileCaptureDevice>(ORV_TEST_DATA_DIR "/speech/silence.wav");
    ASSERT_TRUE(device->Loaded());
    KVCaptureSource::Install([device] { return device; });
    SignIn(L"Tess");
  }
  void TearDown() override {
    KVCaptureSource::Install();
    ExerciseScreenFixture::TearDown();
  }
  // Opens the screen and chooses the first item of that type in the side menu, by a click on its
  // entry or (for an entry below the panel's bottom) by the entry's message; the player.
  CExerciseDlg* ChooseItem(UINT canvas, int type, bool click) {
    m_pScreen = OpenExercises(L"03", canvas);
    if (!m_pScreen) return nullptr;
    m_iIndex = IndexOfType(*m_pScreen, type);
    if (m_iIndex < 0) return nullptr;
    if (!click) {
      Command(*m_pScreen, CCanvasExercise::kSubMenuBase + m_iIndex);
      return m_pScreen->GetPlayer();
    }
    ORVActivityMenuPanel* menu = m_pScreen->GetSubMenu();
    if (!menu) return nullptr;
    ActivityMenuEntry* entry = menu->FindEntry(CCanvasExercise::kSubMenuBase + m_iIndex, 0);
    if (!entry || !entry->m_pButton || !entry->m_pButton->IsWindowVisible()) return nullptr;
    // The middle of the button's hit area.
    RECT rc;
    entry->m_pButton->GetWindowRect(&rc);
    const RECT* hit = entry->m_pButton->GetHitRect();
    const POINT at{rc.left + (hit->left + hit->right) / 2, rc.top + (hit->top + hit->bottom) / 2};
    plat::InjectMouseMove(at.x, at.y);
    plat::InjectClick(at.x, at.y);
    Settle();
    return m_pScreen->GetPlayer();
  }
  CCanvasExercise* m_pScreen = nullptr;
  int m_iIndex = -1;
};

TEST_F(SpokenExerciseScreenTest, EachTypeOpensItsOwnDialogInThePlayerArea) {
  struct Case {
    UINT canvas;
    int type;
    bool click;
    bool (*isIt)(const CExerciseDlg*);
  };
  const Case cases[] = {
      {509, 4, true, [](const CExerciseDlg* d) { return dynamic_cast<const CORVListenAndClick*>(d) != nullptr; }},
      {509, 5, true, [](const CExerciseDlg* d) { return dynamic_cast<const CExSeeItTypeIt*>(d) != nullptr; }},
      {511, 28, false, [](const CExerciseDlg* d) { return dynamic_cast<const CExSeeItSayIt*>(d) != nullptr; }},
      {511, 12, false, [](const CExerciseDlg* d) { return dynamic_cast<const CExTypeItSayIt*>(d) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CExerciseDlg* player = ChooseItem(c.canvas, c.type, c.click);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(c.isIt(player));
    EXPECT_EQ(player->GetExerciseType(), c.type);
    EXPECT_TRUE(player->IsWindowVisible());
    EXPECT_EQ(player->GetParent(), m_pScreen);
    EXPECT_EQ(m_pScreen->GetCurrentItem(), m_iIndex);
    EXPECT_EQ(player->GetItemNumber(), m_pScreen->GetSequenceNumber(m_iIndex));
    RECT inside;
    player->GetWindowRect(&inside);
    RECT screen;
    m_pScreen->GetWindowRect(&screen);
    EXPECT_TRUE(inside.left >= screen.left && inside.right <= screen.right && inside.top >= screen.top &&
                inside.bottom <= screen.bottom);
  }
}

TEST_F(SpokenExerciseScreenTest, SeeItSayItTakesTheScreensButtonsAndStoresItsRun) {
  auto* dialog = dynamic_cast<CExSeeItSayIt*>(ChooseItem(511, CExSeeItSayIt::kType, false));
  ASSERT_NE(dialog, nullptr);
  TButtonPush* next = m_pScreen->GetActionButton(0);
  TButtonPush* restart = m_pScreen->GetActionButton(1);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(next->GetText(), GetAppString(L"Exercise_Button_Next"));
  EXPECT_EQ(restart->GetText(), GetAppString(L"Exercise_Button_Restart"));
  EXPECT_TRUE(next->IsWindowVisible());
  EXPECT_FALSE(m_pScreen->GetActionButton(2)->IsWindowVisible());
  ASSERT_EQ(dialog->GetQuestionCount(), 4) << "the sample's four pictures";

  // Next through all four pictures, as the learner presses the screen's button: 0 of 4.
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(dialog->GetCurrentQuestion(), i);
    Command(*m_pScreen, CExerciseDlg::kHostCommandBase + CExSeeItSayIt::kNext);
  }
  EXPECT_TRUE(dialog->IsFinished());
  EXPECT_EQ(dialog->GetScoreText()->GetWindowText(), GetAppString(L"Exercise_Score") + L": 0 %");
  int total = 0;
  EXPECT_EQ(Stored(L"03", 8, CExSeeItSayIt::kType, 0, &total), 0);
  EXPECT_EQ(total, 4);
  SignIn(L"Tess");
  EXPECT_EQ(Stored(L"03", 8, CExSeeItSayIt::kType, 0, &total), 0) << "read back from the learner's file";
  EXPECT_EQ(total, 4);
}

}  // namespace
