// The menu bar's drop-down menus: item and separator sizes, the choice arriving at the main
// window as the command id the frame maps (61440 + canvas id), and the golden open drop-down.
#include <gtest/gtest.h>

#include "framework/ListBoxTestWindow.h"
#include "framework/controls/TMenuItemDraw.h"
#include "framework/text/TTextStyle.h"
#include "platform/controls/PopupMenuApi.h"

namespace {

using namespace ctltest;

// Command ids are this base plus a canvas id: 600 gives 62040 and 640 gives 62080, both still
// within the 16 bits a WM_COMMAND carries.
constexpr UINT kMenuCommandBase = 61440;

// Takes a picture of the open menu once its last item has been drawn in full.
class PicturedDropDown : public TMenuItemDraw {
 public:
  using TMenuItemDraw::TMenuItemDraw;
  // TrackPopupMenu returns only after the menu has closed, so the picture must be taken from
  // inside a draw call. The base class draws first, then the first full drawing of the last item
  // is used; redraws for a changed selection are passed over.
  void DrawItem(plat::DRAWITEMSTRUCT* dis) override {
    TMenuItemDraw::DrawItem(dis);
    if (dis->itemAction != plat::ODA_DRAWENTIRE || dis->itemID != lastId || picture) return;
    RECT rc;
    plat::GetWindowRect(plat::GetTrackedMenuWindow(), &rc);
    picture = ControlTestPicture(rc);
  }
  // Copies the screen pixels under rc into a new surface that starts at (0, 0). The right and
  // bottom edges are left out, as usual for a RECT.
  static std::unique_ptr<plat::Surface> ControlTestPicture(const RECT& rc) {
    const plat::Surface& screen = plat::Desktop::Get().Screen();
    auto out = std::make_unique<plat::Surface>(rc.right - rc.left, rc.bottom - rc.top, 32, true);
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) out->SetValue(x - rc.left, y - rc.top, screen.Value(x, y));
    return out;
  }
  // Must be set before the menu is tracked, or the item to wait for is not known.
  UINT lastId = 0;
  std::unique_ptr<plat::Surface> picture;
};

class MenuDropDownTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    for (int number : {1, 5}) m_pManager->GetStyle(number)->m_crText = number == 1 ? RGB(0, 0, 0) : RGB(255, 255, 255);
  }
  // The menu items hold the addresses of these texts, so they are members of the fixture, which
  // outlive the menus made inside the tests.
  std::wstring m_Media = L"Media centre";
  std::wstring m_Games = L"Games";
};

TEST_F(MenuDropDownTest, SeparatorIsTwicePaddingPlusThreeAndItemsFitTheirText) {
  TMenuItemDraw menu(1, 5, 0x02FFFFFF, 0x02800000, 4);
  plat::MEASUREITEMSTRUCT separator;
  // No text is set, which makes this a separator: with a padding of 4 its height is 2 x 4 + 3 =
  // 11.
  menu.MeasureItem(&separator);
  EXPECT_EQ(separator.itemHeight, 2u * 4 + 3);
  EXPECT_EQ(separator.itemWidth, 20u);
  plat::MEASUREITEMSTRUCT item;
  // The text travels as a pointer to the wstring. Its width grows by the padding once and its
  // height by the padding twice: 4 and 8.
  item.itemData = reinterpret_cast<UINT_PTR>(&m_Games);
  menu.MeasureItem(&item);
  const SIZE text = m_pManager->MeasureTextByNumber(m_Games, 1);
  EXPECT_EQ(item.itemWidth, static_cast<UINT>(text.cx + 4));
  EXPECT_EQ(item.itemHeight, static_cast<UINT>(text.cy + 8));
}

TEST_F(MenuDropDownTest, ChoiceReachesTheFrameAsItsMenuCommand) {
  PicturedDropDown menu(1, 5, RGB(255, 255, 255), RGB(128, 0, 0), 3);
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendItem(kMenuCommandBase + 600, &m_Media);
  menu.AppendItem(0, nullptr);
  menu.AppendItem(kMenuCommandBase + 640, &m_Games);
  menu.lastId = kMenuCommandBase + 640;
  // The drop-down opens at (100, 50); the click lands on its last item.
  const SIZE games = m_pManager->MeasureTextByNumber(m_Games, 1);
  const SIZE media = m_pManager->MeasureTextByNumber(m_Media, 1);
  // From the top: the menu at 50, 1 for the border, the first item with 2 x 3 of padding, the
  // separator of 2 x 3 + 3 = 9, then half of the last item. With texts 16 high this is 50 + 1 + 22
  // + 9 + 11 = 93.
  const int y = 50 + 1 + (media.cy + 6) + 9 + (games.cy + 6) / 2;
  plat::InjectMouseMove(110, y);
  // The input is queued before the menu opens, because the call below runs its own loop until a
  // choice is made. A release alone is enough to choose.
  plat::InjectMouseButton(110, y, 0, false);
  EXPECT_TRUE(menu.TrackPopupMenu(plat::TPM_RIGHTBUTTON, 100, 50, &m_Parent));
  EXPECT_EQ(plat::GetTrackedMenuWindow(), nullptr);  // closed when the call returns
  // The command reaches the parent through the message loop, so it is counted only after this.
  Pump();
  ASSERT_EQ(m_Parent.Count(WM_COMMAND), 1);
  EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(m_Parent.seen.back().wParam)), kMenuCommandBase + 640);
  ASSERT_NE(menu.picture, nullptr);
  EXPECT_TRUE(MatchesGolden(*menu.picture, "dropdown-open"));
}

TEST_F(MenuDropDownTest, EscapeClosesWithoutCommand) {
  TMenuItemDraw menu(1, 5, RGB(255, 255, 255), RGB(128, 0, 0), 3);
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendItem(kMenuCommandBase + 600, &m_Media);
  // Queued beforehand for the same reason as the click above; otherwise the call would wait for
  // input that never comes.
  plat::InjectKey(VK_ESCAPE, true);
  EXPECT_FALSE(menu.TrackPopupMenu(plat::TPM_RIGHTBUTTON, 100, 50, &m_Parent));
  // Gives a command posted by mistake the time to arrive before none is expected.
  Pump();
  EXPECT_EQ(m_Parent.Count(WM_COMMAND), 0);
}

}  // namespace
