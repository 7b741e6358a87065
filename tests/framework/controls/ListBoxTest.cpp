// The framework's owner-drawn list: wrapping, row records, heading rows and the flyover, the
// swallowed wheel, the arrow-key notice, drawing without a tooltip window, and the golden
// picture of a list with headings and icons.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/ListBoxTestWindow.h"
#include "framework/controls/ListBoxBitmaps.h"
#include "framework/controls/ListBoxWrap.h"
#include "framework/controls/TOwnerDrawListBox.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/draw/Gdi.h"
#include "platform/window/PaintApi.h"

namespace {

using namespace ctltest;

// Each character counts as 10, so a limit divided by 10 gives the characters a line can hold: 75
// holds seven, and the expected breaks below can be counted by hand.
int TenPerCharacter(const std::wstring& text) { return 10 * static_cast<int>(text.size()); }

// One wrap call and its answer. The first line has its own limit, and every line after it shares
// the other; forDrawing picks the variant that may break differently from the measuring one.
struct WrapCase {
  const wchar_t* text;
  int first;
  int later;
  bool forDrawing;
  const wchar_t* expected;
  int lines;
};

TEST(ListBoxWrap, LinesBreakWithTheRowRules) {
  // In the cut word neither the hyphen nor the leading blank counts against the limit: abcde is 50
  // of 55 and fghi is 40 of 45, although the finished lines are longer than that.
  const WrapCase cases[] = {
      {L"short", 100, 90, false, L"short", 1},
      // A word that does not fit starts the next line, which begins with a space.
      {L"aaa bbb ccc", 75, 75, false, L"aaa bbb\n ccc", 2},
      // A word wider than the line is cut with "-\n " until its rest fits.
      {L"abcdefghijklmno", 55, 45, false, L"abcde-\n fghi-\n jklm-\n no", 4},
      // Cut by single characters while the line holds words; the drawing variant ends at the space.
      {L"abcd efghijklmn", 45, 45, false, L"abcd-\n  efg-\n hijk-\n lmn", 4},
      {L"abcd efghijklmn", 45, 45, true, L"abcd\n efgh-\n ijkl-\n mn", 4},
  };
  for (const WrapCase& c : cases) {
    const ListBoxWrapped out = WrapListText(c.text, c.first, c.later, TenPerCharacter, 0, c.forDrawing);
    EXPECT_EQ(out.text, c.expected) << c.text;
    EXPECT_EQ(out.lines, c.lines) << c.text;
  }
}

// A word that fits a later line only without its leading space is not broken before again: it
// stays on that line, and the last line is cut once as every last line too wide is.
TEST(ListBoxWrap, AWordThatFitsOnlyWithoutItsSpaceStaysOnTheLine) {
  // The 12 letters of Conjugations take 120 and fit a later line of 120, but 130 with the leading
  // blank do not. 129 is the largest later limit where this still happens. In the last case
  // bbbbbbbb takes exactly 80 and 90 with its blank, and it stays whole because it is not the last
  // line.
  const WrapCase cases[] = {
      {L"Verb Conjugations", 130, 120, false, L"Verb\n Conjugati-\n ons", 3},
      {L"Verb Conjugations", 130, 120, true, L"Verb\n Conjugati-\n ons", 3},
      {L"Verb Conjugations", 139, 129, false, L"Verb\n Conjugatio-\n ns", 3},
      {L"a bbbbbbbb cccccccc", 90, 80, false, L"a\n bbbbbbbb\n ccccc-\n ccc", 4},
  };
  for (const WrapCase& c : cases) {
    // The counter turns a wrap that makes no progress into a failed assertion. Without it the test
    // run would hang, as nothing else here interrupts an endless loop.
    long calls = 0;
    auto bounded = [&](const std::wstring& text) {
      if (++calls > 10000) throw std::runtime_error("wrap does not end");
      return TenPerCharacter(text);
    };
    // Declared outside the assertion because the macro runs its statement in a block of its own,
    // and the result is compared afterwards.
    ListBoxWrapped out;
    ASSERT_NO_THROW(out = WrapListText(c.text, c.first, c.later, bounded, 0, c.forDrawing)) << plat::ToUtf8(c.text);
    EXPECT_EQ(out.text, c.expected) << plat::ToUtf8(c.text);
    EXPECT_EQ(out.lines, c.lines) << plat::ToUtf8(c.text);
  }
}

// Every phrase at every width wraps in a bounded number of measurements, with the later line a
// blank narrower than the first as the list asks for it, in measuring and in drawing.
TEST(ListBoxWrap, EveryWidthAndPhraseEnds) {
  // The phrases cover punctuation, a run of three blanks, blanks at both ends, one-letter words, a
  // word far too long for the narrow widths, and a single word with no blank to break at.
  const wchar_t* phrases[] = {L"Verb Conjugations", L"Lesson 1: Meeting People", L"The Present Tense of To Be",
                              L"Workshop: Ordering a Meal", L"Pronunciation Practice", L"Vocabulary   Review",
                              L"Where is the train station?", L"I would like a cup of coffee, please.",
                              L"Supercalifragilistic expialidocious words", L"a b c d e f g h i j k l m n o p",
                              L" Leading and trailing spaces ", L"Conjugations"};
  // Proportional widths: narrow, wide, capitals and a blank of 4.
  auto width = [](wchar_t ch) {
    // The 4 given to the blank must match the 4 taken from w in the wrap call below, since that is
    // what makes the later line exactly one blank narrower.
    if (ch == L' ') return 4;
    if (ch == L'i' || ch == L'l' || ch == L'.' || ch == L',' || ch == L':') return 3;
    if (ch == L'm' || ch == L'w' || ch == L'W' || ch == L'M') return 11;
    return ch >= L'A' && ch <= L'Z' ? 9 : 7;
  };
  for (const wchar_t* phrase : phrases) {
    // The narrowest step, 20, leaves 16 for later lines, where a blank and the widest letter still
    // fit with 4 + 11 = 15. The ranges make 12 phrases x 381 widths x 2 variants, 9144 wraps.
    for (int w = 20; w <= 400; ++w) {
      for (bool drawing : {false, true}) {
        // Counted anew for each wrap, so the limit applies to one phrase at one width and not to
        // the sum of the loops.
        long calls = 0;
        auto measure = [&](const std::wstring& text) {
          if (++calls > 200000) throw std::runtime_error("wrap does not end");
          int sum = 0;
          for (wchar_t ch : text) sum += width(ch);
          return sum;
        };
        ListBoxWrapped out;
        ASSERT_NO_THROW(out = WrapListText(phrase, w, w - 4, measure, 0, drawing))
            << plat::ToUtf8(phrase) << " at " << w << (drawing ? " drawing" : " measuring");
        // Wrapping may add or drop blanks and adds hyphens and line ends, so these are left out on
        // both sides. What remains must be equal, which catches a letter lost, doubled or moved at
        // a cut.
        std::wstring joined;
        for (wchar_t ch : out.text)
          if (ch != L'\n' && ch != L' ' && ch != L'-') joined += ch;
        std::wstring letters;
        for (const wchar_t* p = phrase; *p; ++p)
          if (*p != L' ' && *p != L'-') letters += *p;
        EXPECT_EQ(joined, letters) << plat::ToUtf8(phrase) << " at " << w;
      }
    }
  }
}

// Counts the calls that draw a row's text and passes them on unchanged, so the same class also
// serves the golden picture.
class CountingList : public TOwnerDrawListBox {
 public:
  using TOwnerDrawListBox::TOwnerDrawListBox;
  void DrawItemText(plat::CDC* dc, ListBoxItem* row, RECT rc, COLORREF colour, int highlight) override {
    ++texts;
    TOwnerDrawListBox::DrawItemText(dc, row, rc, colour, highlight);
  }
  int texts = 0;
};

class OwnerDrawListTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The numbers are the ones Make passes to Create. Each style gets its own pair of colours, so
    // a row drawn with the wrong style shows in the golden picture.
    const struct {
      int number;
      COLORREF text, back;
    } colours[] = {{1, RGB(0, 0, 0), RGB(255, 255, 255)},
                   {3, RGB(255, 255, 255), RGB(0, 0, 160)},
                   {4, RGB(255, 255, 255), RGB(0, 100, 60)},
                   {5, RGB(200, 0, 0), RGB(255, 255, 220)}};
    for (const auto& c : colours) {
      m_pManager->GetStyle(c.number)->m_crText = c.text;
      m_pManager->GetStyle(c.number)->m_crBack = c.back;
    }
  }
  // Creates the caller's list 200 wide with its corner at (20, 20) of the parent; tests add this
  // 20 to the list's own coordinates when they inject the mouse. A failed assertion leaves only
  // this function, and the calling test goes on.
  void Make(CountingList& list, int height = 120) {
    ASSERT_TRUE(list.Create(WS_VISIBLE, RECT{20, 20, 220, 20 + height}, &m_Parent, 5, 1, 3, 4, 5));
  }
};

// Checks that the row records stay in step with the list box's own entries through adding,
// inserting, deleting and clearing.
TEST_F(OwnerDrawListTest, RowRecordsFollowTheListBox) {
  CountingList list(0, 2, 0);
  Make(list);
  list.SetStrings({L"ICON_NONE"});
  EXPECT_EQ(list.AddItem(L"Alpha", 0xFFFF, 0, 11), 0);
  // Inserting at 0 moves Alpha to row 1, so the checks that follow find it there only if its
  // record moved with the entry.
  EXPECT_EQ(list.InsertItem(0, L"Heading", 0xFFFF, 1, 0), 0);
  EXPECT_EQ(list.GetItemId(0), 1);
  // The search ignores case, and an empty text matches no row instead of the first one.
  EXPECT_EQ(list.FindItemByText(L"alpha"), 1);
  EXPECT_EQ(list.FindItemByText(L""), -1);
  list.SetItemValue(1, 7, 1);
  EXPECT_EQ(list.GetItemValue(1, 1), 7);
  // The two kinds of wrong index answer differently: 9 in the first place gives -1, while 2 in the
  // second place throws.
  EXPECT_EQ(list.GetItemValue(9, 1), -1);
  EXPECT_THROW(list.GetItemValue(1, 2), plat::CInvalidArgException);
  ListBoxItem out;
  EXPECT_EQ(list.GetItemRecord(1, out), 1);
  EXPECT_EQ(out.m_dwData, 11u);
  // Both values start as 0, so only the one that was set differs.
  EXPECT_EQ(out.m_aValues, (std::vector<int>{0, 7}));
  // A list-box entry without a record is deleted all the same.
  list.AddString(L"stray");
  // AddString went past AddItem, leaving three entries but two records. The delete has to remove
  // the entry even though it finds no record for it.
  EXPECT_EQ(list.DeleteItem(2), 2);
  EXPECT_EQ(list.GetCount(), 2);
  list.ResetContent();
  // Both counts are asked for, since clearing the entries alone would leave records behind for
  // rows that no longer exist.
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetRowCount(), 0);
}

TEST_F(OwnerDrawListTest, OneLineRowIsCellHeightPlusExtra) {
  CountingList list(0, 0, 4);
  Make(list);
  list.AddItem(L"one", 0xFFFF, 0, 0);
  list.AddItem(L"a much longer row that has to wrap onto more lines than one", 0xFFFF, 0, 0);
  const int cell = m_pManager->GetStyle(1)->m_iCellHeight;
  // The 4 is the last constructor argument, added to the cell height of style 1: a cell of 16
  // would give a row of 20.
  EXPECT_EQ(list.GetItemHeight(0), cell + 4);
  // Only a lower bound, because the number of lines the text needs depends on the font's widths.
  EXPECT_GE(list.GetItemHeight(1), 2 * cell + 4);
}

// The third argument of AddItem after the text, 1 here, makes the row a heading.
TEST_F(OwnerDrawListTest, HeadingRowsNeverTakeTheFlyover) {
  CountingList list(0, 0, 0);
  Make(list);
  list.AddItem(L"Heading", 0xFFFF, 1, 0);
  list.AddItem(L"Row", 0xFFFF, 0, 0);
  Pump();
  RECT heading, row;
  list.GetItemRect(0, &heading);
  list.GetItemRect(1, &row);
  plat::InjectMouseMove(20 + 30, 20 + heading.top + 2);
  Pump();
  // This answer could also be the state from before any move; the last move of the test shows that
  // a heading takes the flyover away.
  EXPECT_EQ(list.GetFlyoverRow(), -1);
  plat::InjectMouseMove(20 + 30, 20 + row.top + 2);
  Pump();
  EXPECT_EQ(list.GetFlyoverRow(), 1);
  // Going from a row that has the flyover back to the heading must clear it, not leave it on the
  // row the mouse has left.
  plat::InjectMouseMove(20 + 40, 20 + heading.top + 3);
  Pump();
  EXPECT_EQ(list.GetFlyoverRow(), -1);
}

TEST_F(OwnerDrawListTest, WheelNeverScrollsAndArrowReleaseIsReported) {
  CountingList list(0, 0, 0);
  Make(list, 60);
  // Twenty rows in a height of 60 give the list something to scroll. With fewer rows the top index
  // would stay 0 whatever the wheel did.
  for (int i = 0; i < 20; ++i) list.AddItem(L"row " + std::to_wstring(i), 0xFFFF, 0, 0);
  Pump();
  plat::InjectMouseWheel(40, 40, -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(list.GetTopIndex(), 0);
  // Injected keys go to the window with the focus, so the list needs it before the arrow key.
  list.SetFocus();
  plat::InjectKey(VK_DOWN, true);
  plat::InjectKey(VK_DOWN, false);
  Pump();
  // One press and one release give one notice, sent for the release. The count is asserted first
  // because back() needs a message to read.
  ASSERT_EQ(m_Parent.Count(TOwnerDrawListBox::kArrowKeyReleased), 1);
  EXPECT_EQ(m_Parent.seen.back().wParam, WPARAM{VK_DOWN});
}

TEST_F(OwnerDrawListTest, RowsAreDrawnWhenTheTooltipWindowIsMissing) {
  CountingList list(1, 0, 0);
  // The plain list-box creation makes no tooltip window.
  ASSERT_TRUE(list.plat::CListBox::Create(WS_VISIBLE | plat::LBS_OWNERDRAWVARIABLE, RECT{20, 20, 220, 140}, &m_Parent, 5));
  list.AddItem(L"first", 0xFFFF, 0, 0);
  list.AddItem(L"second", 0xFFFF, 0, 0);
  // Paints at once without running the message loop. A repaint may draw a row again, so the count
  // is only a lower bound.
  plat::UpdateWindow(list.m_hWnd);
  EXPECT_GE(list.texts, 2);
}

// Makes a 12 x 12 bitmap of one colour, which the caller must delete. It is made compatible with
// the screen, since a new memory DC holds a monochrome bitmap and would pass that format on.
HBITMAP Icon(COLORREF colour) {
  const HDC screen = plat::GetDC(nullptr);
  const HBITMAP bitmap = plat::CreateCompatibleBitmap(screen, 12, 12);
  const HDC memory = plat::CreateCompatibleDC(screen);
  const HGDIOBJ old = plat::SelectObject(memory, bitmap);
  const RECT rc{0, 0, 12, 12};
  plat::FillSolidRect(memory, &rc, colour);
  // The bitmap has to be out of the DC before the DC is deleted, so that the caller can use it
  // elsewhere.
  plat::SelectObject(memory, old);
  plat::DeleteDC(memory);
  plat::ReleaseDC(nullptr, screen);
  return bitmap;
}

TEST_F(OwnerDrawListTest, GoldenListWithHeadingsAndIcons) {
  const HBITMAP note = Icon(RGB(200, 40, 40));
  const HBITMAP tick = Icon(RGB(40, 160, 40));
  RegisterListBitmap(L"ICON_NOTE", note);
  RegisterListBitmap(L"ICON_TICK", tick);
  CountingList list(0, 2, 0);
  Make(list, 110);
  list.SetStrings({L"ICON_NOTE", L"ICON_TICK"});
  list.AddItem(L"Chapter one", 0xFFFF, 1, 0);
  list.AddItem(L"Greetings", 0xFFFF, 0, 0);
  // Values start at 0; a 1 here and a -1 below make the picture cover three different values.
  list.SetItemValue(1, 1, 1);
  list.AddItem(L"Numbers and a long title to wrap", 0xFFFF, 0, 0);
  list.SetItemValue(0, -1, 2);
  list.AddItem(L"Chapter two", 0xFFFF, 1, 0);
  list.SetCurSel(1);
  // Asks for the whole list again, so the picture does not depend on which parts earlier changes
  // repainted.
  plat::InvalidateRect(list.m_hWnd, nullptr, TRUE);
  Pump();
  // The rectangle is exactly the list: 200 wide and 110 high from (20, 20).
  EXPECT_TRUE(MatchesGolden(*Grab(RECT{20, 20, 220, 130}), "list-headings-icons"));
  // The names are released before the bitmaps are deleted, or the registry would keep handles to
  // deleted objects for later tests.
  RegisterListBitmap(L"ICON_NOTE", nullptr);
  RegisterListBitmap(L"ICON_TICK", nullptr);
  plat::DeleteObject(note);
  plat::DeleteObject(tick);
}

}  // namespace
