// The activity menu panel on the screen fixture: the lesson screens' tree, moves to the next and
// previous entries, clicks, removal of sub-entries and the title's header.
#include "PanelHost.h"
#include "app/ActivityMenuPanel.h"
#include "platform/core/Exceptions.h"

namespace {

using paneltest::Arrived;
// One message number serves both directions: Choose posts it to the panel with an entry id in
// wParam, and Reported reads it back from the host, where the panel passes the choice on.
constexpr UINT kChosen = WM_APP + 100;
// Expected distance between row tops. Unlike kIndent it is not handed to the panel, so it has to
// match the spacing the panel arrives at by itself.
constexpr int kRow = 18;
constexpr int kIndent = 25;

class ActivityMenu : public paneltest::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    m_panel.m_iIndent = kIndent;
    ASSERT_TRUE(m_panel.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 300}, &m_host, 7));
    m_panel.SetSpacing(72, 73, 74, 86);
  }
  // The panel goes first because it is a child of m_host, which belongs to the fixture.
  void TearDown() override {
    m_panel.DestroyWindow();
    PanelFixture::TearDown();
  }
  // The lesson screens' tree: 507, 508, 509, 510, 999 (511, 512), 513, 514, 562.
  void BuildLessonTree() {
    for (int id : {507, 508, 509, 510}) m_panel.AddEntry(L"Entry " + std::to_wstring(id), id, 0);
    ActivityMenuEntry* parent = m_panel.AddEntry(L"Exercises", 999, 0);
    m_panel.AddChildEntry(parent, L"Exercise one", 511, 0);
    m_panel.AddChildEntry(parent, L"Exercise two", 512, 0);
    for (int id : {513, 514, 562}) m_panel.AddEntry(L"Entry " + std::to_wstring(id), id, 0);
    // With nothing current, the step forward lands on the first entry, 507, so the tests start
    // from that selection.
    m_panel.ClearSelection();
    m_panel.GetNextEntry();
    Settle();
  }
  // Gives -1 when nothing is current, so a comparison with an id fails cleanly instead of
  // following a null pointer.
  int Current() const { return m_panel.GetCurrent() ? m_panel.GetCurrent()->m_iID : -1; }
  // For ids already in the tree, since the result is dereferenced unchecked. To test for absence,
  // call FindEntry and compare with nullptr.
  ActivityMenuEntry& Entry(int id) { return *m_panel.FindEntry(id, 0); }
  RECT Row(int id) { return InParent(*Entry(id).m_pButton); }
  // Ids in order of arrival. The tests do not clear the host's record, so an expectation lists
  // everything reported since the start, as {510, 511} after two choices.
  std::vector<WPARAM> Reported() const {
    std::vector<WPARAM> ids;
    for (const Arrived& a : m_host.Of(kChosen)) ids.push_back(a.wParam);
    return ids;
  }
  // The message is posted, not sent, so Settle has to run before the outcome can be checked.
  void Choose(int id) {
    m_panel.PostMessage(kChosen, static_cast<WPARAM>(id), 0);
    Settle();
  }

  ORVActivityMenuPanel m_panel;
};

TEST_P(ActivityMenu, TheFirstEntryStartsSelectedAndRowsFollowEachOther) {
  BuildLessonTree();
  EXPECT_EQ(Current(), 507);
  EXPECT_TRUE(Reported().empty());  // the first selection tells nobody
  EXPECT_EQ(Row(507).top, 0);       // no title: the first row at the top edge
  EXPECT_EQ(Row(507).left, kIndent);
  EXPECT_EQ(Row(508).top, kRow);
  EXPECT_EQ(Row(999).top, 4 * kRow);
  EXPECT_EQ(Row(513).top, 5 * kRow);  // the collapsed sub-entries take no rows
  EXPECT_FALSE(Entry(511).m_bVisible);
  EXPECT_FALSE(Entry(511).m_pButton->IsWindowVisible());
  // m_bActive tells whether the entry reacts, not whether it is selected: the current entry has 0.
  EXPECT_EQ(Entry(507).m_bActive, 0);
  EXPECT_EQ(Entry(507).m_pButton->GetFrame(), 2);  // selected while not reacting
  EXPECT_EQ(m_panel.HasPrevious(), 0);
  EXPECT_EQ(m_panel.HasNext(), 1);
}

TEST_P(ActivityMenu, NextFromTheStoryExpandsTheExercisesAndReportsTheFirstOne) {
  BuildLessonTree();
  // SelectEntry moves the selection without telling the host: the list checked below holds 511 and
  // no 510.
  ASSERT_EQ(m_panel.SelectEntry(510, 0), 1);
  m_panel.GetNextEntry();
  Settle();
  EXPECT_EQ(Current(), 511);
  EXPECT_EQ(Reported(), (std::vector<WPARAM>{511}));  // 999 arrives as 511
  EXPECT_EQ(Entry(999).m_bActive, 0);
  EXPECT_TRUE(Entry(512).m_pButton->IsWindowVisible());
  // Rows 0 to 3 are 507 to 510 and row 4 is 999, so 511 starts at 5 * 18 = 90 and pushes 513 from
  // 90 down to 126.
  EXPECT_EQ(Row(511).top, 5 * kRow);
  EXPECT_EQ(Row(511).left, 2 * kIndent);
  EXPECT_EQ(Row(512).top, 6 * kRow);
  EXPECT_EQ(Row(512).left, 2 * kIndent);
  EXPECT_EQ(Row(513).top, 7 * kRow);
  EXPECT_EQ(Row(513).left, kIndent);

  m_panel.GetNextEntry();
  Settle();
  EXPECT_EQ(Current(), 512);
  m_panel.GetNextEntry();  // the last sub-entry: on to the next top-level entry
  Settle();
  EXPECT_EQ(Current(), 513);
  EXPECT_EQ(Reported(), (std::vector<WPARAM>{511, 512, 513}));
  EXPECT_FALSE(Entry(511).m_bVisible);
  EXPECT_EQ(Entry(999).m_bActive, 1);
  EXPECT_EQ(Row(513).top, 5 * kRow);  // collapsed again

  m_panel.GoPrevious();  // back into the exercises' last one
  Settle();
  EXPECT_EQ(Current(), 512);
  EXPECT_EQ(Reported().back(), 512u);
  EXPECT_TRUE(Entry(511).m_pButton->IsWindowVisible());
  // Expanding shifts the rows below 999 and leaves those above where they were.
  EXPECT_EQ(Row(507).top, 0);
  EXPECT_EQ(Row(513).top, 7 * kRow);
}

TEST_P(ActivityMenu, TheEndsOfTheMenuHaveNoPreviousOrNext) {
  BuildLessonTree();
  m_panel.GoPrevious();
  Settle();
  EXPECT_EQ(Current(), 507);
  EXPECT_TRUE(Reported().empty());
  // This selection is silent, so the empty report at the end covers both it and the refused step
  // past 562.
  m_panel.SelectEntry(562, 0);
  EXPECT_EQ(m_panel.HasNext(), 0);
  EXPECT_EQ(m_panel.HasPrevious(), 1);
  m_panel.GetNextEntry();
  Settle();
  EXPECT_EQ(Current(), 562);
  EXPECT_TRUE(Reported().empty());
}

TEST_P(ActivityMenu, AClickReportsTheEntryAndTheCurrentOneStaysSilent) {
  BuildLessonTree();
  const RECT target = OnCanvas(*Entry(510).m_pButton);
  const RECT* hit = Entry(510).m_pButton->GetHitRect();
  // The hit rectangle is relative to the button, so its centre is added to the button's place on
  // the canvas: a hit area from 10 to 90 in a button at 100 is pressed at 150.
  const int x = target.left + (hit->left + hit->right) / 2;
  const int y = target.top + (hit->top + hit->bottom) / 2;
  MoveTo(x, y);
  Button(x, y, true);
  Button(x, y, false);
  EXPECT_EQ(Current(), 510);
  EXPECT_EQ(Reported(), (std::vector<WPARAM>{510}));
  // The result is 0 when the entry is already current, against 1 for a real change.
  EXPECT_EQ(m_panel.SelectEntry(510, 0), 0);
  Choose(510);  // the current entry once more: nothing is told
  EXPECT_EQ(Reported(), (std::vector<WPARAM>{510}));
  Choose(999);  // a parent: its first sub-entry, reported under 511
  EXPECT_EQ(Current(), 511);
  EXPECT_EQ(Reported(), (std::vector<WPARAM>{510, 511}));
}

TEST_P(ActivityMenu, RemovingSubEntriesMovesTheSelectionOnlyWhenItHeldIt) {
  BuildLessonTree();
  m_panel.SelectEntry(514, 0);
  m_panel.RemoveChildEntries(&Entry(999));
  EXPECT_EQ(Current(), 514);
  EXPECT_EQ(m_panel.GetEntryCount(&Entry(999)), 0);

  // Removing the sub-entries leaves 999 itself in place, so this pointer stays usable for the next
  // addition and removal.
  ActivityMenuEntry* parent = &Entry(999);
  m_panel.AddChildEntry(parent, L"Exercise one", 511, 0);
  m_panel.SelectEntry(511, 0);
  ASSERT_EQ(Current(), 511);
  m_panel.RemoveChildEntries(parent);
  // The selection falls back to the first entry of the menu, not to the parent 999.
  EXPECT_EQ(Current(), 507);
  EXPECT_EQ(m_panel.FindEntry(511, 0), nullptr);
}

TEST_P(ActivityMenu, AnEmptyMenuDoesNothingAndStillPassesUnknownEntriesOn) {
  m_panel.GetNextEntry();
  m_panel.GoPrevious();
  Settle();
  EXPECT_EQ(m_panel.GetCurrent(), nullptr);
  EXPECT_EQ(m_panel.HasPrevious(), 0);
  EXPECT_EQ(m_panel.HasNext(), 0);
  EXPECT_TRUE(Reported().empty());
  // The tree has no 999 and no 511, yet 511 is reported: the translation does not depend on
  // finding either entry.
  Choose(999);
  EXPECT_EQ(Reported(), (std::vector<WPARAM>{511}));
  // An index out of range throws, whereas FindEntry answers an unknown id with null.
  EXPECT_THROW(m_panel.GetEntry(m_panel.GetRoot(), 0), plat::CInvalidArgException);
}

TEST_P(ActivityMenu, WithATitleTheRowsStartBelowTheHeader) {
  m_panel.SetHeader(L"Activities", 40, 87);
  ASSERT_NE(m_panel.GetTitleWindow(), nullptr);
  m_panel.AddEntry(L"Overview", 507, 0);
  m_panel.AddEntry(L"Vocabulary", 508, 0);
  // No Settle follows, so the rows have to be in place by the time this call returns.
  m_panel.ClearSelection();
  EXPECT_EQ(Row(507).top, 40);
  EXPECT_EQ(Row(508).top, 40 + kRow);
  // 507 has no sub-entries, so even index 0 is out of range. Indexes count from 0, which makes 508
  // the root's entry 1.
  EXPECT_THROW(m_panel.GetEntry(&Entry(507), 0), plat::CInvalidArgException);
  EXPECT_EQ(m_panel.GetEntry(m_panel.GetRoot(), 1)->m_iID, 508);
}

// Each test runs once per value, and the same row positions are expected in both runs.
INSTANTIATE_TEST_SUITE_P(Displays, ActivityMenu, ::testing::Values(false, true));

}  // namespace
