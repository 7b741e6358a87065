/*
 * Turns a list box of course items into the rows of a completion table. Activation sets the title,
 * refills the list for the current track and only then calls ShowPage, because FillTable reads its
 * rows from that list. FillTable produces one title cell and one data row per list entry, and
 * LessonRow works out a lesson's marks from its stored scores. If the list could not be created,
 * the table has its headings and no rows.
 */
#include "screens/lessons/CanvasCompletion.h"

#include "app/CoursePaths.h"
#include "app/LangEssentialListBox.h"
#include "app/MainFrame.h"
#include "app/SharedLayout.h"
#include "app/lessons/LessonTypes.h"
#include "app/lessons/TrackLessons.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATAGCourseItems.h"
#include "framework/base/AppVariables.h"
#include "framework/base/FormatReordered.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/core/Format.h"

IMPLEMENT_DYNCREATE(CCanvasCompletion, CCanvasLessonPage)

namespace {

constexpr wchar_t kMissingTitle[] = L"(missing resource data)";
constexpr DWORD kListStyle = 0x40201161;
constexpr int kScoredCategory = 4;
// The activity kinds of the columns 1 to 5 (0: the column is grey for that category).
constexpr int kScoredKinds[] = {2, 3, 0, 7, 9};
// Outside the scored category just the third column is looked up, with kind 8; the four zeros
// become grey cells.
constexpr int kOtherKinds[] = {0, 0, 8, 0, 0};

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

}  // namespace

CCanvasCompletion::CCanvasCompletion() : m_strCheckMark(GetHTMLPath() + L"\\checkmark.gif") {}

// Defined here because the header only forward-declares the list box class, and unique_ptr needs
// the complete type to delete it.
CCanvasCompletion::~CCanvasCompletion() = default;

void CCanvasCompletion::ConstructObjects() {
  CCanvasLessonPage::ConstructObjects();
  if (!m_pLessons) {
    m_pLessons = std::make_unique<LangEssentialListBox>(0, 0, 0);
    if (!m_pLessons->Create(kListStyle, RECT{10, 10, 200, 200}, this, kLessonListId, 1, 3, 4, 5)) {
      Trace(L"CCanvasCompletion: the lesson list could not be created\n");
      // A list without a window is dropped, so the null tests in FillLessonList and FillTable
      // cover this failure too.
      m_pLessons.reset();
    }
  }
  CreateActivityMenu(GetAppString(L"ACTIVITY_AND_OPTION"), L"", 15, 23, 18, 1);
}

void CCanvasCompletion::OnCanvasSetActive() {
  CCanvasLessonPage::OnCanvasSetActive();
  SetTitle(GetTitleText());
  // Filled again each time: the track or the learner may have changed, and the rows point at
  // course records an import reloads.
  FillLessonList();
  ShowPage();
}

void CCanvasCompletion::FillLessonList() {
  if (!m_pLessons) return;
  m_pLessons->ResetContent();
  FillLessonListBox(*m_pLessons, static_cast<int>(kTrackCurrent), TRUE, FALSE);
}

// Texts and rectangles -----------------------------------------------------------------------

std::wstring CCanvasCompletion::GetTitleText() {
  const CMainFrame* frame = MainFrame();
  std::wstring name = frame ? frame->GetCurrentUser() : std::wstring();
  // No main frame and an empty user name both fall back to the default user text. If that is empty
  // as well, the title stays empty instead of becoming the missing-data text.
  if (name.empty()) name = GetAppString(L"HOME_DEFAULT_USER");
  if (name.empty()) return {};
  std::wstring title;
  if (!FormatReordered(title, L"LESSON_COMPLETION_TITLE", name)) return kMissingTitle;
  return title;
}

BOOL CCanvasCompletion::GetSidePanelRect(RECT& rc) {
  if (!GetLayoutRect6(&rc)) return FALSE;
  rc.bottom = rc.top + 200;
  return TRUE;
}

BOOL CCanvasCompletion::GetInstructionRect(RECT& rc) {
  RECT pane{};
  if (!GetMainPaneRect(pane)) return FALSE;
  // A strip 60 high, inset by 8: a pane of 5, 42, 585, 585 gives 13, 50, 577, 110.
  rc = RECT{pane.left + 8, pane.top + 8, pane.right - 8, pane.top + 68};
  return TRUE;
}

std::wstring CCanvasCompletion::GetInstructionText() { return GetAppString(L"LESSON_COMPLETION_INSTRUCTION"); }

// The page -----------------------------------------------------------------------------------

void CCanvasCompletion::FillTable(TableRowArray& headings, TableRowArray& data, TableRow& titles) {
  TableRow heading;
  for (int k = 1; k <= kColumns; ++k)
    heading.AddCell(
        TableCell(TableCell::kColumnHeading, kTextStyle, GetAppString(plat::Format(L"COMPLETION_HEADING%d", k))));
  headings.Add(heading);
  if (!m_pLessons) return;
  for (int i = 0; i < m_pLessons->GetCount(); ++i) {
    const auto* lesson = reinterpret_cast<const CDATAGCourseItems*>(m_pLessons->GetItemData(i));
    // An entry without item data is a heading line, not a lesson. It still gets a data row of six
    // empty cells, so that titles and data keep matching indexes.
    if (!lesson) {
      titles.AddCell(TableCell(TableCell::kHeadingLine, kTextStyle, m_pLessons->GetText(i)));
      TableRow empty;
      for (int k = 0; k < kColumns; ++k) empty.AddCell(TableCell(TableCell::kEmpty, kTextStyle, L""));
      data.Add(empty);
      continue;
    }
    titles.AddCell(TableCell(TableCell::kTitle, kTextStyle, lesson->m_strTitle, lesson->m_strName));
    data.Add(LessonRow(*lesson));
  }
}

TableRow CCanvasCompletion::LessonRow(const CDATAGCourseItems& lesson) const {
  const bool scored = GetCourseItemCategory(&lesson) == kScoredCategory;
  // A lesson not installed has no activities here, done or not.
  const bool installed = !GetChapterDataPath(lesson.m_strName).empty();
  const auto mark = [&](bool done) {
    return done && installed ? TableCell(TableCell::kImage, kTextStyle, m_strCheckMark)
                             : TableCell(TableCell::kEmpty, kTextStyle, L"");
  };
  TableRow row;
  const int* kinds = scored ? kScoredKinds : kOtherKinds;
  for (int k = 0; k < kColumns - 1; ++k) {
    if (kinds[k] == 0)
      row.AddCell(TableCell(TableCell::kGrey, kTextStyle, L""));
    else
      row.AddCell(mark(GetChapterActivityScore(lesson.m_strName, kinds[k]) != 0));
  }
  // The sixth column has no entry in the kind arrays, which hold five. HasChapterScore decides it
  // for both categories, so it is never grey.
  row.AddCell(mark(HasChapterScore(lesson.m_strName) != 0));
  return row;
}
