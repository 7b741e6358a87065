// The lesson-list filler on the running program's sample course: the lessons with a vocabulary
// activity (type 1: chapters 01 and 03), level by level, each row's data its course item.
#include <string>
#include <vector>

#include "app/LessonComboFill.h"
#include "app/lessons/TrackLessons.h"
#include "data/CDATAGCourseItems.h"
#include "platform/controls/ComboBox.h"
#include "screens/home/HomeFixture.h"

namespace screens {
namespace {

// Fills a real drop-down list from the running program's course and checks the rows, the data
// behind them, the selection and the return value. The list is a child of the frame, so it is
// created once the base start has run and destroyed before the base teardown.
class LessonComboFillTest : public HomeFixture {
 protected:
  void AfterStart() override {
    HomeFixture::AfterStart();
    const RECT rc{0, 0, 200, 120};
    ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VSCROLL | plat::CBS_DROPDOWNLIST, rc, Frame(), 4321));
  }
  void TearDown() override {
    // The handle is null when start-up failed before the list was created.
    if (m_combo.m_hWnd) m_combo.DestroyWindow();
    HomeFixture::TearDown();
  }
  std::vector<std::wstring> Rows() const {
    std::vector<std::wstring> rows;
    for (int i = 0; i < m_combo.GetCount(); ++i) rows.push_back(m_combo.GetLBText(i));
    return rows;
  }
  std::wstring ChapterOfRow(int row) const {
    // The row's data is a course item's address stored as an integer; null reads as "(none)".
    const auto* item = reinterpret_cast<const CDATAGCourseItems*>(m_combo.GetItemData(row));
    return item ? item->m_strName : L"(none)";
  }

  plat::CComboBox m_combo;
};

TEST_F(LessonComboFillTest, EveryLessonWithAVocabularyActivityInLevelOrder) {
  // The result counts levels, not rows: 3 here for two rows.
  EXPECT_EQ(FillLessonCombo(m_combo, kTrackComplete), 3) << "three lesson levels";
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Hello!", L"A trip to the city"}));
  EXPECT_EQ(ChapterOfRow(0), L"01");
  EXPECT_EQ(ChapterOfRow(1), L"03");
  EXPECT_EQ(m_combo.GetCurSel(), 0);
  // A second fill appends: emptying the list is the caller's.
  EXPECT_EQ(FillLessonCombo(m_combo, kTrackComplete), 3);
  // Two rows from each fill make 4, while the result stays 3.
  EXPECT_EQ(m_combo.GetCount(), 4);
}

TEST_F(LessonComboFillTest, ACategoryListsOnlyItsLessons) {
  struct Case {
    std::uint32_t selector;
    std::vector<std::wstring> rows;
  };
  const Case cases[] = {
      {1, {L"Hello!", L"A trip to the city"}},
      {2, {L"Hello!", L"A trip to the city"}},
      {3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    // Fills append, so without this the second selector would show four rows.
    m_combo.ResetContent();
    EXPECT_EQ(FillLessonCombo(m_combo, c.selector), 3);
    EXPECT_EQ(Rows(), c.rows);
    // Selector 3 adds no row, which leaves nothing selected (-1).
    EXPECT_EQ(m_combo.GetCurSel(), c.rows.empty() ? -1 : 0);
  }
}

}  // namespace
}  // namespace screens
