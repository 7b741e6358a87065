// The dictionary's word list and search field on the program's display path.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "framework/ScreenFixture.h"
#include "platform/draw/Gdi.h"
#include "platform/window/MessageApi.h"
#include "screens/home/dictionary/CDictionaryList.h"
#include "screens/home/dictionary/CDictionarySearchEdit.h"

namespace {

using screentest::ControlFixture;

// Drives the dictionary's list and search field through the display fixture and judges the list
// mostly by counting pixels of known colours. A test builds its control, adds marked rows, lets
// the fixture settle and only then reads pixels, tips or the messages the parent received. The
// three colours differ, so text, background and selection can be told apart by exact match.
constexpr RECT kListRect{350, 80, 690, 420};
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kBack = RGB(255, 255, 230);
constexpr COLORREF kSelected = RGB(0, 0, 128);

class DictionaryList : public ControlFixture {
 protected:
  // Members are destroyed in reverse order of declaration, so without these resets m_Font would go
  // before the list that was given its address.
  void TearDown() override {
    m_pList.reset();
    m_pEdit.reset();
    ControlFixture::TearDown();
  }
  void MakeList() {
    m_pList = std::make_unique<CDictionaryList>(kText, kBack, kSelected);
    ASSERT_TRUE(m_pList->Create(0x50200161, kListRect, m_pCanvas, 1084, 1, 3, 4, 5));
    plat::LOGFONTW lf;
    // A negative height asks for 13 pixels of character height rather than of the whole cell.
    lf.lfHeight = -13;
    lf.lfWeight = 400;
    std::wcscpy(lf.lfFaceName, L"Arial");
    m_Font.CreateFontIndirect(&lf);
    m_pList->SetFont(&m_Font);
  }
  int RowHeight() const { return m_pList->GetItemHeight(0); }
  // How many pixels of a colour a row shows.
  int CountInRow(int row, COLORREF colour) const {
    int n = 0;
    // Assumes an unscrolled list whose rows are all as high as row 0. At 15 pixels a row, row 1
    // covers y 95 to 109 and x 350 to 669.
    for (int y = kListRect.top + row * RowHeight(); y < kListRect.top + (row + 1) * RowHeight(); ++y)
      for (int x = kListRect.left; x < kListRect.right - 20; ++x) n += Pixel(x, y) == colour ? 1 : 0;
    return n;
  }

  std::unique_ptr<CDictionaryList> m_pList;
  std::unique_ptr<CDictionarySearchEdit> m_pEdit;
  plat::CFont m_Font;
};

TEST_P(DictionaryList, RowsAreOneLineOfTheRowFontAndTheRoomBelowTakesTheListsBackground) {
  MakeList();
  m_pList->AddItem(L"  #bIula    #Biumaison :#bIuthe #biuhouse", 0xFFFF, 0, 0);
  m_pList->AddItem(L"  #bIu      #Biuchat : #biucat", 0xFFFF, 0, 0);
  Settle();
  EXPECT_EQ(RowHeight(), 15);  // Liberation Sans at 13 pixels: 12 + 3
  // Below the two rows, inside the list: its own background, painted by the reflected colour message.
  EXPECT_EQ(Pixel(kListRect.left + 100, kListRect.top + 3 * RowHeight()), kBack);
  EXPECT_EQ(Pixel(kListRect.left + 100, kListRect.bottom - 5), kBack);
  EXPECT_GT(CountInRow(0, kText), 30);
  EXPECT_EQ(CountInRow(0, kSelected), 0);
}

TEST_P(DictionaryList, TheSelectedRowShowsTheBackgroundOnTheSelectedColour) {
  MakeList();
  m_pList->AddItem(L"  #bIu      #Biuchat : #biucat", 0xFFFF, 0, 0);
  m_pList->AddItem(L"  #bIu      #Biuchien : #biudog", 0xFFFF, 0, 0);
  m_pList->SetCurSel(0);
  Settle();
  // The counted area is 320 by 15, or 4800 pixels. An outline alone would give about 650, so
  // passing 1000 needs a filled bar.
  EXPECT_GT(CountInRow(0, kSelected), 1000);
  EXPECT_EQ(CountInRow(0, kText), 0);
  EXPECT_GT(CountInRow(0, kBack), 20);  // the letters
  // Moving the selection has to repaint both rows: the old one returns to the text colour and the
  // new one fills.
  m_pList->SetCurSel(1);
  Settle();
  EXPECT_EQ(CountInRow(0, kSelected), 0);
  EXPECT_GT(CountInRow(0, kText), 20);
  EXPECT_GT(CountInRow(1, kSelected), 1000);
}

TEST_P(DictionaryList, BoldAndItalicRunsAreDrawnInTheirOwnFonts) {
  MakeList();
  m_pList->AddItem(L"#Biumaison", 0xFFFF, 0, 0);
  m_pList->AddItem(L"#biumaison", 0xFFFF, 0, 0);
  m_pList->AddItem(L"#bIumaison", 0xFFFF, 0, 0);
  m_pList->AddItem(L"#biUmaison", 0xFFFF, 0, 0);
  Settle();
  const int bold = CountInRow(0, kText);
  const int plain = CountInRow(1, kText);
  const int underlined = CountInRow(3, kText);
  // Bold strokes and an underline both add pixels to the same word. Slanting need not, so the
  // italic row is only checked for showing text.
  EXPECT_GT(bold, plain + 10);
  EXPECT_GT(underlined, plain + 10);
  EXPECT_GT(CountInRow(2, kText), 10);
  m_pList->AddItem(L"  #bIula    #Biumaison :#bIuthe #biuhouse", 0xFFFF, 0, 0);
  m_pList->AddItem(L"  #bIul'    #Biuécole :#bIuthe #biuschool", 0xFFFF, 0, 0);
  m_pList->SetCurSel(5);
  Settle();
  EXPECT_TRUE(MatchesGolden(*Grab(RECT{kListRect.left, kListRect.top, kListRect.right, kListRect.top + 6 * RowHeight()}),
                            "dictionary-list-styles"));
}

TEST_P(DictionaryList, TextThatDoesNotFitStopsAtTheRowsEnd) {
  MakeList();
  // 200 wide letters far exceed the list's 340 pixels, so the italic run would begin beyond the
  // row's end.
  m_pList->AddItem(L"#Biu" + std::wstring(200, L'W') + L"#bIutail", 0xFFFF, 0, 0);
  Settle();
  EXPECT_GT(CountInRow(0, kText), 100);
}

TEST_P(DictionaryList, EachVisibleRowHasATipWithoutTheMarks) {
  MakeList();
  for (int i = 0; i < 40; ++i) m_pList->AddItem(L"  #bIu      #Biuword" + std::to_wstring(i) + L" : #biuC#", 0xFFFF, 0, 0);
  Settle();
  m_pList->RefreshToolTips();
  plat::CToolTipCtrl* tip = m_pList->GetToolTip();
  ASSERT_NE(tip->m_hWnd, nullptr);
  // Rounds up: (340 + 14) / 15 = 23, of which the last shows 10 of its 15 pixels.
  const int visible = (kListRect.bottom - kListRect.top + RowHeight() - 1) / RowHeight();  // the last one in part
  EXPECT_EQ(tip->GetToolCount(), visible);
  wchar_t buffer[100] = {};
  plat::TOOLINFOW info;
  info.hwnd = m_pList->m_hWnd;
  info.uId = 1;
  info.lpszText = buffer;
  tip->SendMessage(plat::TTM_GETTEXTW, 100, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(std::wstring(buffer), L"        word0 : C#");
}

TEST_P(DictionaryList, EnterInTheSearchFieldAsksItsParentForTheNextMatch) {
  m_pEdit = std::make_unique<CDictionarySearchEdit>(RGB(0, 0, 0), RGB(255, 255, 255));
  ASSERT_TRUE(m_pEdit->Create(0x50810000, RECT{350, 495, 600, 517}, m_pCanvas, 1085));
  plat::MSG enter;
  enter.hwnd = m_pEdit->m_hWnd;
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  // Called directly, as a message loop would do before dispatching the key.
  m_pEdit->PreTranslateMessage(&enter);
  Settle();
  ASSERT_EQ(m_pParent->Count(CDictionarySearchEdit::kFindNext), 1);
  for (const auto& r : m_pParent->m_received) {
    if (r.msg == CDictionarySearchEdit::kFindNext) {
      // The message carries the field's own control id, the one given to Create.
      EXPECT_EQ(r.wParam, 1085u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Display, DictionaryList, ::testing::Values(false), screentest::DisplayName);

}  // namespace
