// The hyperlink menu, the activity-options menu and the icon grid on the screen fixture.
#include "PanelHost.h"
#include "app/AOMenu.h"
#include "app/HyperLinkMenu.h"
#include "app/IconList.h"

namespace {

// The message by which a click reaches the host window; its wParam carries the ID of the link or
// icon.
constexpr UINT kClicked = WM_APP + 100;

// Adds nothing to the panel fixture, but gives these tests their own suite name, under which they
// are instantiated at the end.
class LinkPanels : public paneltest::PanelFixture {};

TEST_P(LinkPanels, LinksStackByTheirTextAndIdZeroLiesUnderTheNext) {
  CHyperLinkMenu menu;
  ASSERT_TRUE(menu.Create(0, WS_VISIBLE, RECT{0, 0, 120, 300}, &m_host, 0));
  // Row height 20, left edge 5 and ID 508. The height is only a starting value for a link, because
  // the button shrinks or grows to its wrapped text.
  menu.AddItem(L"Vocabulary", 20, 5, 508, 0, 72, 73, 72);
  const RECT first = InParent(*menu.GetItem(0));
  EXPECT_EQ(first.left, 5);
  EXPECT_EQ(first.top, 0);
  const int oneLine = first.bottom - first.top;
  ASSERT_GT(oneLine, 0);
  EXPECT_EQ(menu.GetNextRowTop(), oneLine + 3);  // the text's height, not the row's

  // With ID 0 the item is a plain note. It keeps the full row, 120 - 2 * 5 = 110 wide and 20 high,
  // and does not advance the next row, so the following link gets the same top.
  menu.AddItem(L"Only a note", 20, 5, 0, 0, 72, 73, 72);
  EXPECT_EQ(menu.GetNextRowTop(), oneLine + 3);
  const RECT note = InParent(*menu.GetItem(1));
  EXPECT_EQ(note.top, oneLine + 3);
  EXPECT_EQ(note.right - note.left, 110);  // the whole row
  EXPECT_EQ(note.bottom - note.top, 20);

  menu.AddItem(L"A longer link whose words wrap onto a second line", 20, 5, 509, 0, 72, 73, 72);
  const RECT wrapped = InParent(*menu.GetItem(2));
  EXPECT_EQ(wrapped.top, note.top);  // placed over the note
  EXPECT_GT(wrapped.bottom - wrapped.top, oneLine);
  EXPECT_EQ(menu.GetNextRowTop(), note.top + (wrapped.bottom - wrapped.top) + 3);
  EXPECT_EQ(menu.GetCount(), 3);

  // Clear also sets the next row back to the top, which the new link's top of 0 shows.
  menu.Clear();
  EXPECT_EQ(menu.GetCount(), 0);
  menu.AddItem(L"Story", 20, 0, 510, 0, 72, 73, 72);
  EXPECT_EQ(InParent(*menu.GetItem(0)).top, 0);
  menu.DestroyWindow();
}

TEST_P(LinkPanels, TheOptionsMenuReadsItsVariablesOnceAndPassesAClickOn) {
  // Each variable holds a label and a target screen in braces. {SHOW:FALSE} leaves its entry out,
  // so the three AO_509 variables give two links and the second one is "Dictionary" with ID 702.
  m_pApp->Define({L"AO_509_00 = \"{Practice again}:{SCR:509}\"", L"AO_509_01 = \"{Grammar}:{SCR:513}:{SHOW:FALSE}\"",
                  L"AO_509_02 = \"{Dictionary}:{SCR:702}\"", L"AO_510_00 = \"{Story}:{SCR:510}\""});
  CAOMenu menu;
  ASSERT_TRUE(menu.Create(0, 0, RECT{0, 0, 160, 200}, 10, 30, &m_host, 0));
  menu.AddForwardedMessage(kClicked);
  menu.Layout(L"Options", RECT{0, 0, 160, 24}, 88);
  ASSERT_NE(menu.GetTitleWindow(), nullptr);
  menu.FillItems(L"AO_509", 2, 20, 72, 73, 72);
  CHyperLinkMenu& links = menu.GetLinkMenu();
  ASSERT_EQ(links.GetCount(), 2);
  EXPECT_EQ(InParent(links).left, 10);
  EXPECT_EQ(InParent(links).top, 30);
  TImageButton* second = links.GetItem(1);
  // The row height differs, but the variable prefix is the same, so nothing is rebuilt. The equal
  // pointer proves it, and the click below relies on that pointer staying valid.
  menu.FillItems(L"AO_509", 2, 22, 72, 73, 72);  // the same variables: the links stay
  EXPECT_EQ(links.GetItem(1), second);
  // The menu was created without WS_VISIBLE, so it must be shown and settled before mouse input
  // can hit it.
  menu.ShowWindow(SW_SHOW);
  Settle();

  const RECT at = OnCanvas(*second);
  MoveTo(at.left + 4, at.top + 4);
  Button(at.left + 4, at.top + 4, true);
  Button(at.left + 4, at.top + 4, false);
  const auto clicks = m_host.Of(kClicked);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].wParam, 702u);

  // A new prefix replaces the links. AO_511 has no variables, and the menu ends up empty instead
  // of keeping the old entries.
  menu.FillItems(L"AO_510", 2, 20, 72, 73, 72);
  EXPECT_EQ(links.GetCount(), 1);
  menu.FillItems(L"AO_511", 2, 20, 72, 73, 72);
  EXPECT_EQ(links.GetCount(), 0);
  menu.DestroyWindow();
}

// The play button of the video control's art: 40 x 28.
constexpr const wchar_t* kIcon = L"ANI_BUTTONS_VIDEOCONTROL_PLAY";

TEST_P(LinkPanels, IconsFillTheirCellsRowByRow) {
  ORVIconList icons;
  // Four planned icons in three columns need two rows, which divides 300 x 200 into cells of 100 x
  // 100. The item size of 80 x 60 sets the label's width and the height that is centred in a cell.
  ASSERT_TRUE(icons.Create(WS_VISIBLE, 4, 3, POINT{80, 60}, RECT{0, 0, 300, 200}, &m_host, 0));
  for (int i = 0; i < 4; ++i) icons.AddIcon(kIcon, L"Icon " + std::to_wstring(i), L"", 600 + i, 75);
  icons.MoveWindow(0, 0, 300, 200);
  Settle();
  // Cells of 100 x 100 (3 columns, 2 rows); icon at (100 - 40) / 2, (100 - 60) / 2 in its cell.
  struct Expected {
    int left, top;
  };
  // The fourth icon starts the second row: left 30 again, top 100 + 20.
  const Expected at[] = {{30, 20}, {130, 20}, {230, 20}, {30, 120}};
  for (int i = 0; i < 4; ++i) {
    const RECT icon = InParent(*icons.GetItem(i).m_pIcon);
    EXPECT_EQ(icon.left, at[i].left) << i;
    EXPECT_EQ(icon.top, at[i].top) << i;
    EXPECT_EQ(icon.right - icon.left, 40);
    EXPECT_EQ(icon.bottom - icon.top, 28);
    const RECT label = InParent(*icons.GetItem(i).m_pLabel);
    EXPECT_EQ(label.left, at[i].left - 20) << i;  // (100 - 80) / 2
    EXPECT_EQ(label.top, icon.bottom + 1);
    EXPECT_EQ(label.bottom - label.top, 60 - 40);  // the item height less the icon's width
  }
  icons.DestroyWindow();
}

// The planned count fixes the cell size, and more icons do not shrink it. Two icons in two columns
// make one row of 200, so the third icon lies at 200 + (200 - 60) / 2 = 270.
TEST_P(LinkPanels, IconsBeyondThePlannedCountLieBelowAndZeroCountsAsOne) {
  ORVIconList icons;
  ASSERT_TRUE(icons.Create(WS_VISIBLE, 2, 2, POINT{80, 60}, RECT{0, 0, 300, 200}, &m_host, 0));
  for (int i = 0; i < 3; ++i) icons.AddIcon(kIcon, L"Icon", L"", 600 + i, 75);
  icons.MoveWindow(0, 0, 300, 200);
  Settle();
  // One row of cells 150 x 200; the third icon's row starts at 200, below the client area.
  EXPECT_EQ(InParent(*icons.GetItem(2).m_pIcon).top, 200 + 70);

  // A count and a column number of 0 are both taken as 1, which keeps the cell division valid. The
  // icon's left is then (300 - 40) / 2 = 130.
  ORVIconList none;
  ASSERT_TRUE(none.Create(WS_VISIBLE, 0, 0, POINT{80, 60}, RECT{0, 0, 300, 200}, &m_host, 0));
  none.AddIcon(kIcon, L"Alone", L"", 600, 75);
  none.MoveWindow(0, 0, 300, 200);
  Settle();
  EXPECT_EQ(InParent(*none.GetItem(0).m_pIcon).left, 130);  // one cell of 300 x 200
  EXPECT_EQ(InParent(*none.GetItem(0).m_pIcon).top, 70);
  icons.DestroyWindow();
  none.DestroyWindow();
}

TEST_P(LinkPanels, AnIconsClickAndHoverReachTheScreen) {
  ORVIconList icons;
  ASSERT_TRUE(icons.Create(WS_VISIBLE, 1, 1, POINT{80, 60}, RECT{0, 0, 100, 100}, &m_host, 0));
  icons.AddIcon(kIcon, L"Play", L"", 640, 75);
  icons.MoveWindow(0, 0, 100, 100);
  icons.ShowWindow(SW_SHOW);
  Settle();
  const RECT at = OnCanvas(*icons.GetItem(0).m_pIcon);
  const int x = (at.left + at.right) / 2;
  const int y = (at.top + at.bottom) / 2;
  // Enter, leave and enter again make two show messages and one hide message. The click happens
  // while the pointer is still over the icon and adds no further hide.
  MoveTo(x, y);
  MoveTo(at.right + 50, at.bottom + 50);
  MoveTo(x, y);
  Button(x, y, true);
  Button(x, y, false);
  ASSERT_EQ(m_host.Of(kClicked).size(), 1u);
  EXPECT_EQ(m_host.Of(kClicked)[0].wParam, 640u);
  ASSERT_EQ(m_host.Of(ORVIconList::kFlyoverShow).size(), 2u);
  EXPECT_EQ(m_host.Of(ORVIconList::kFlyoverShow)[0].wParam, 640u);
  ASSERT_EQ(m_host.Of(ORVIconList::kFlyoverHide).size(), 1u);
  EXPECT_EQ(m_host.Of(ORVIconList::kFlyoverHide)[0].wParam, 640u);
  icons.DestroyWindow();
}

// Every test above runs twice, once for each value of the fixture's bool parameter.
INSTANTIATE_TEST_SUITE_P(Displays, LinkPanels, ::testing::Values(false, true));

}  // namespace
