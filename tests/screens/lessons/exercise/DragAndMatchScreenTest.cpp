// The drag-and-match exercise on the dialog exercises of chapter 03 (canvas 511), played by
// injected drags: right, wrong and outside drops, a set counted only when every target was
// tried, the numbered boxes with Check Answer, and the result stored when another exercise is
// chosen, read back from the learner's file after signing in again.
#include "ExerciseScreenFixture.h"
#include "data/CDATACDragManager.h"
#include "data/CDATACStaticPrompts.h"
#include "exercises/DragAndMatchSets.h"

namespace {

// Each test starts with a signed-in learner and chapter 03's exercise screen open. Tests reach the
// player through that screen, and a player pointer holds only until another exercise is chosen.
class DragAndMatchScreenTest : public extest::ExerciseScreenFixture {
 protected:
  // A failed ASSERT leaves only the function it stands in, so the base SetUp's failure has to be
  // asked for before its frame is used.
  void SetUp() override {
    ExerciseScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    SignIn(L"Tess");
    m_pScreen = OpenExercises(L"03", 511);
    ASSERT_NE(m_pScreen, nullptr);
  }
  // Returns the player of the first exercise of that type, or null when the chapter has none or
  // its player is of another class. An exercise already selected is not chosen again, so its
  // current player and counts stay as they are.
  CExDragAndMatch* Open(int type) {
    const int index = IndexOfType(*m_pScreen, type);
    if (index < 0) return nullptr;
    if (m_pScreen->GetSelectedId() != index) Choose(*m_pScreen, index);
    return dynamic_cast<CExDragAndMatch*>(m_pScreen->GetPlayer());
  }
  // Drops the right item on every target of the set.
  void SolveSet(CExDragAndMatch& dialog) {
    // The item is looked up anew for each target, because a right drop can spend an item and hide
    // it. Every drop here is right, so a set of three adds three right drops and no wrong one.
    for (const auto& target : dialog.GetTargets()) {
      CDragAnimation* item = ItemFor(dialog, *target, true);
      ASSERT_NE(item, nullptr);
      DragOnto(*item, *target);
    }
  }
  // Not owned here; stays null if SetUp stops early.
  CCanvasExercise* m_pScreen = nullptr;
};

TEST_F(DragAndMatchScreenTest, TheFirstExerciseOpensWithItsButtonsAndSets) {
  // The list starts with the dialog heading; the first exercise after it (record 4, type 13) opens.
  auto* dialog = dynamic_cast<CExDragAndMatch*>(m_pScreen->GetPlayer());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetExerciseType(), 13);
  ASSERT_NE(m_pScreen->GetActionButton(0), nullptr);
  EXPECT_EQ(m_pScreen->GetActionButton(0)->GetCommand(), 21574) << "Start New";
  EXPECT_FALSE(m_pScreen->GetActionButton(1)->IsWindowVisible());
  // Five pairs, three a set: targets with blanks shown as "___".
  EXPECT_EQ(dialog->GetPairs().Pairs().size(), 5u);
  ASSERT_EQ(dialog->GetTargets().size(), 3u);
  for (const auto& target : dialog->GetTargets()) EXPECT_NE(target->GetText().find(L"___"), std::wstring::npos);
  // The visited marks go by the targets on show, so there are three of them and not five, one for
  // each pair.
  EXPECT_EQ(dialog->GetSet().m_arrVisited.size(), 3u);
  EXPECT_TRUE(dialog->IsWindowVisible());
}

TEST_F(DragAndMatchScreenTest, RightWrongAndOutsideDrops) {
  CExDragAndMatch* dialog = Open(13);
  ASSERT_NE(dialog, nullptr);
  CDragAnimation* target = dialog->GetTargets().front().get();
  CDragAnimation* wrong = ItemFor(*dialog, *target, false);
  ASSERT_NE(wrong, nullptr);
  // Taken before the first drag, since each later check compares the item's place with it.
  const RECT home = RectInParent(*wrong);

  // Outside every target: back home, nothing counted.
  RECT area;
  dialog->GetWindowRect(&area);
  // Three pixels inside the dialog's top-left corner, in screen coordinates: still within the
  // dialog but on no target.
  DragTo(*wrong, POINT{area.left + 3, area.top + 3});
  EXPECT_EQ(dialog->GetWrongDrops(), 0);
  EXPECT_EQ(dialog->GetRightDrops(), 0);
  EXPECT_TRUE(SameRect(home, RectInParent(*wrong))) << "an item dropped outside goes home";

  DragOnto(*wrong, *target);
  EXPECT_EQ(dialog->GetWrongDrops(), 1);
  EXPECT_EQ(dialog->GetLastSound(), L"SND_EX_WRONG");
  EXPECT_TRUE(SameRect(home, RectInParent(*wrong)));

  CDragAnimation* right = ItemFor(*dialog, *target, true);
  ASSERT_NE(right, nullptr);
  // The pair is found from the two prompts before the drop. It gives the sentence and the sound
  // expected afterwards, so the test depends on no particular course text.
  const auto* pair = dialog->GetPairs().FindPair(static_cast<const CDATACStaticPrompts*>(target->GetPrompt()),
                                                 static_cast<const CDATACDraggablePrompts*>(right->GetPrompt()));
  ASSERT_NE(pair, nullptr);
  DragOnto(*right, *target);
  EXPECT_EQ(dialog->GetRightDrops(), 1);
  EXPECT_EQ(target->GetText(), pair->m_pLine->m_strText) << "the target shows the completed sentence";
  EXPECT_EQ(dialog->GetLastSound(), pair->m_pLine->m_strSoundName) << "the pair's own sound";
  EXPECT_FALSE(right->IsWindowVisible()) << "an item whose uses are spent is hidden";
  EXPECT_FALSE(target->IsHighlighted());
}

// Moves the pointer 40 right and 60 up from an item's centre and then releases a button that was
// never pressed. Hovering alone must not start a drag, and the stray release must not count as a
// drop.
TEST_F(DragAndMatchScreenTest, AMoveWithoutAPressDragsNothing) {
  CExDragAndMatch* dialog = Open(13);
  ASSERT_NE(dialog, nullptr);
  CDragAnimation* item = dialog->GetItems().front().get();
  const RECT home = RectInParent(*item);
  const POINT start = Centre(*item);
  plat::InjectMouseMove(start.x, start.y);
  plat::InjectMouseMove(start.x + 40, start.y - 60);
  plat::InjectMouseButton(start.x + 40, start.y - 60, 0, false);
  Settle();
  EXPECT_TRUE(SameRect(home, RectInParent(*item)));
  EXPECT_EQ(dialog->GetWrongDrops() + dialog->GetRightDrops(), 0);
}

TEST_F(DragAndMatchScreenTest, ACaptureLostMidDragSendsTheItemHome) {
  CExDragAndMatch* dialog = Open(13);
  ASSERT_NE(dialog, nullptr);
  CDragAnimation* item = dialog->GetItems().front().get();
  const RECT home = RectInParent(*item);
  // The state is kept as well as the place, because a broken-off drag has to restore both.
  const int homeState = item->GetState();
  const POINT start = Centre(*item);
  plat::InjectMouseMove(start.x, start.y);
  plat::InjectMouseButton(start.x, start.y, 0, true);
  plat::InjectMouseMove(start.x + 30, start.y - 50);
  plat::InjectMouseMove(start.x + 60, start.y - 100);
  Settle();
  ASSERT_FALSE(SameRect(home, RectInParent(*item))) << "the item follows the pointer";
  // The dragged item itself holds the mouse capture, so giving the capture to the screen is what
  // breaks the drag off.
  ASSERT_EQ(plat::GetCapture(), item->m_hWnd);
  // Another window takes the capture (as a message box would).
  m_pScreen->SetCapture();
  Settle();
  EXPECT_TRUE(SameRect(home, RectInParent(*item))) << "back home";
  EXPECT_EQ(item->GetState(), homeState);
  // The capture is let go first; otherwise the button release below would be sent to the screen
  // instead of the window under the pointer.
  plat::ReleaseCapture();
  plat::InjectMouseButton(start.x + 60, start.y - 100, 0, false);
  Settle();
  EXPECT_TRUE(SameRect(home, RectInParent(*item)));
  EXPECT_EQ(dialog->GetWrongDrops() + dialog->GetRightDrops(), 0) << "the release after the loss drops nothing";
}

// Leaving an exercise is what stores its result, and only if every target of the set was tried.
// The same exercise is therefore left twice, first with one target tried and then with all three.
TEST_F(DragAndMatchScreenTest, ChoosingAnotherExerciseStoresACompleteSetOnly) {
  CExDragAndMatch* dialog = Open(13);
  ASSERT_NE(dialog, nullptr);
  // One wrong and the right drop on the first target only: the set is not complete.
  CDragAnimation* target = dialog->GetTargets().front().get();
  DragOnto(*ItemFor(*dialog, *target, false), *target);
  DragOnto(*ItemFor(*dialog, *target, true), *target);
  Choose(*m_pScreen, IndexOfType(*m_pScreen, 30));
  EXPECT_EQ(Stored(L"03", 8, 13, 0), -1) << "a set not tried to its end counts nothing";

  dialog = Open(13);
  ASSERT_NE(dialog, nullptr);
  // Fetched again, as the earlier target belongs to the player that was replaced.
  target = dialog->GetTargets().front().get();
  // One wrong drop and then three right ones give 3 of 4. If the abandoned round's two drops were
  // carried over, the result would be 4 of 6.
  DragOnto(*ItemFor(*dialog, *target, false), *target);
  SolveSet(*dialog);
  Choose(*m_pScreen, IndexOfType(*m_pScreen, 30));
  int total = 0;
  EXPECT_EQ(Stored(L"03", 8, 13, 0, &total), 3) << "three right drops";
  EXPECT_EQ(total, 4) << "of four";
  // The dialog kind's score finds it once every other dialog exercise has a result (4 of 4 each):
  // (3 + 10 x 4) / (4 + 10 x 4) = 97.7 %.
  EXPECT_EQ(GetChapterKindScore(L"03", 8), -1);
  // These ten types and the 13 played above make up the dialog kind. With one of them lacking a
  // result the score stays -1.
  for (int type : {14, 15, 16, 17, 30, 28, 12, 9, 10, 11}) RecordExerciseScore(8, type, 4, 0, 4, 0, L"03", 0);
  // 43 / 44 is 97.7 %, which is rounded to 98; cutting off the fraction would give 97.
  EXPECT_EQ(GetChapterKindScore(L"03", 8), 98);

  // The learner's file holds it after signing in again.
  Frame()->SaveUserData();
  SignIn(L"Tess");
  EXPECT_EQ(Stored(L"03", 8, 13, 0, &total), 3);
  EXPECT_EQ(total, 4);
}

TEST_F(DragAndMatchScreenTest, StartNewWrapsAroundThePairs) {
  CExDragAndMatch* dialog = Open(13);
  ASSERT_NE(dialog, nullptr);
  // Lists the prompts by address, so sets are compared by identity and not by their text.
  auto prompts = [](const CExDragAndMatch& d) {
    std::vector<const void*> out;
    for (const auto& t : d.GetTargets()) out.push_back(t->GetPrompt());
    return out;
  };
  const auto& pairs = dialog->GetPairs().Pairs();
  // With five pairs and three a set, the second set takes indexes 3, 4 and 5, and 5 wraps round to
  // 0.
  Command(*m_pScreen, 21574);
  // The second set: pairs 4, 5 and then the first again.
  std::vector<const void*> second = prompts(*dialog);
  ASSERT_EQ(second.size(), 3u);
  // Only membership is checked, so the targets may stand in any order.
  for (const void* wanted : {static_cast<const void*>(pairs[3].m_pStatic), static_cast<const void*>(pairs[4].m_pStatic),
                             static_cast<const void*>(pairs[0].m_pStatic)})
    EXPECT_NE(std::find(second.begin(), second.end(), wanted), second.end());
  // Marks added to those of the first set would number six.
  EXPECT_EQ(dialog->GetSet().m_arrVisited.size(), 3u) << "the marks belong to the set played";
}

// Type 17 judges nothing at the drop: a box just takes an item, and Check Answer then decides on
// all boxes together. Begin has to come first, as it puts Check Answer on the first button.
TEST_F(DragAndMatchScreenTest, NumberedBoxesTakeOneItemAndCheckAnswerJudges) {
  CExDragAndMatch* dialog = Open(17);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(m_pScreen->GetActionButton(0)->GetCommand(), 21596) << "Begin";
  Command(*m_pScreen, 21596);
  EXPECT_EQ(m_pScreen->GetActionButton(0)->GetCommand(), 21575) << "Check Answer";
  EXPECT_EQ(m_pScreen->GetActionButton(1)->GetCommand(), 21597) << "Hear Again";
  EXPECT_TRUE(m_pScreen->GetActionButton(1)->IsWindowVisible());
  ASSERT_EQ(dialog->GetTargets().size(), 3u);
  CDragAnimation* box = dialog->GetTargets()[0].get();
  CDragAnimation* other = dialog->GetTargets()[1].get();
  CDragAnimation* right = ItemFor(*dialog, *other, true);
  ASSERT_NE(right, nullptr);
  // An item that fits neither of the two boxes used here, so that the right item stays free for
  // the other box. With several such items the last one is taken.
  CDragAnimation* wrong = nullptr;
  for (const auto& item : dialog->GetItems())
    if (item.get() != right && item.get() != ItemFor(*dialog, *box, true)) wrong = item.get();
  ASSERT_NE(wrong, nullptr);
  // Kept now because the box hides once it is filled, while the second item must still be dropped
  // on the same spot.
  const POINT boxCentre = Centre(*box);
  DragOnto(*wrong, *box);
  EXPECT_FALSE(box->IsWindowVisible()) << "the box takes the item and hides";
  EXPECT_FALSE(wrong->IsDraggable());
  // A second item on the occupied box goes home.
  CDragAnimation* second = nullptr;
  // The draggable test leaves out items that cannot be picked up, which would stay at home
  // whatever the box did.
  for (const auto& item : dialog->GetItems())
    if (item.get() != wrong && item.get() != right && item->IsDraggable()) second = item.get();
  ASSERT_NE(second, nullptr);
  const RECT home = RectInParent(*second);
  DragTo(*second, boxCentre);
  EXPECT_TRUE(SameRect(home, RectInParent(*second)));
  // The right one on the other box.
  DragOnto(*right, *other);
  Command(*m_pScreen, 21575);
  EXPECT_EQ(dialog->GetRightDrops(), 1) << "one right pair";
  EXPECT_TRUE(box->IsWindowVisible()) << "a wrong pair is undone";
  EXPECT_TRUE(wrong->IsDraggable());
  // The total is 3 although only two boxes were filled, so the empty third box counts too: 1
  // correct of 3.
  EXPECT_EQ(dialog->GetAllTotal(), 3);
  EXPECT_EQ(dialog->GetCorrectTotal(), 1);
}

TEST_F(DragAndMatchScreenTest, PlayerCommandsAndMenuIndexes) {
  CExDragAndMatch* dialog = Open(13);
  ASSERT_NE(dialog, nullptr);
  const int index = m_pScreen->GetSelectedId();
  // Choosing the selected exercise again must not build a new player, which would lose the drops
  // made so far.
  Choose(*m_pScreen, index);
  EXPECT_EQ(m_pScreen->GetPlayer(), dialog) << "the same item keeps its player";
  // 20000 is a menu index (there is no such item): the player closes.
  Command(*m_pScreen, 20000);
  EXPECT_EQ(m_pScreen->GetPlayer(), nullptr);
  // The chosen index is kept even though no item stands behind it.
  EXPECT_EQ(m_pScreen->GetSelectedId(), 20000);
  // A player command with no player is dropped.
  Command(*m_pScreen, 21574);
  EXPECT_EQ(m_pScreen->GetPlayer(), nullptr);
}

// Calls the player factory directly with made-up menu items, so no exercise of these types has to
// be in the chapter. Types 27 and 29 give null and one message box each, type 6 gives null
// silently.
TEST_F(DragAndMatchScreenTest, TypesWithoutAPlayerShowTheirBoxes) {
  CExerciseMenuItem item;
  // Boxes recorded earlier are dropped, so that the counts below cover these calls alone.
  m_boxes.Clear();
  for (const auto& [type, text] : {std::pair{27, L"Communication needs to be removed from the database"},
                                   std::pair{29, L"Match It needs to be removed from the database"}}) {
    item.m_iExerciseType = type;
    EXPECT_EQ(m_pScreen->CreateExercisePlayer(item), nullptr);
    ASSERT_FALSE(m_boxes.Requests().empty());
    EXPECT_EQ(m_boxes.Requests().back().text, text);
  }
  EXPECT_EQ(m_boxes.Count(), 2u);
  item.m_iExerciseType = 6;
  EXPECT_EQ(m_pScreen->CreateExercisePlayer(item), nullptr);
  EXPECT_EQ(m_boxes.Count(), 2u) << "types without a player say nothing";
}

}  // namespace
