/*
 * Builds the objectives page: for each installed lesson of the learner's track, a title line with
 * an overall score, then a line per objective with its own score. OnCanvasSetActive collects the
 * track's lessons and calls ShowPage, which calls back into FillTable; that passes the lessons one
 * by one to AddLesson. Reading a lesson means opening its chapter in the main frame, so the
 * current chapter changes during the loop and is put back at the end. The titles row and the data
 * rows are parallel and have to grow together.
 */
#include "screens/lessons/CanvasLessonObjective.h"

#include "app/CoursePaths.h"
#include "app/MainFrame.h"
#include "app/SharedLayout.h"
#include "app/lessons/LessonTypes.h"
#include "app/lessons/Typography.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATACIntroduction.h"
#include "data/CDATAGCourseItems.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/FormatReordered.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"

IMPLEMENT_DYNCREATE(CCanvasLessonObjective, CCanvasLessonPage)

namespace {

// Introduction record 1 holds the chapter's heading, as the overview screen shows it, so the
// objectives start at record 2.
constexpr int kFirstObjective = 2;

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

std::wstring Percent(int score) { return std::to_wstring(score) + L" %"; }

TableRow OneCell(int kind, const std::wstring& text) {
  TableRow row;
  row.AddCell(TableCell(kind, CCanvasLessonObjective::kTextStyle, text));
  return row;
}

}  // namespace

void CCanvasLessonObjective::ConstructObjects() {
  CCanvasLessonPage::ConstructObjects();
  CreateActivityMenu(GetAppString(L"ACTIVITY_AND_OPTION"), L"", 15, 23, 18, 1);
}

void CCanvasLessonObjective::OnCanvasSetActive() {
  CCanvasLessonPage::OnCanvasSetActive();
  SetTitle(GetTitleText());
  // The list has to be complete before ShowPage, because FillTable runs inside that call and reads
  // it. Clearing first keeps a second activation from showing the lessons twice.
  m_arrTrackLessons.clear();
  CollectTrackLessons(m_arrTrackLessons);
  ShowPage();
}

// Texts and rectangles -----------------------------------------------------------------------

std::wstring CCanvasLessonObjective::GetTitleText() {
  const CMainFrame* frame = MainFrame();
  std::wstring title;
  FormatReordered(title, GetTitleResName(), frame ? frame->GetCurrentUser() : std::wstring());
  return title;
}

BOOL CCanvasLessonObjective::GetSidePanelRect(RECT& rc) {
  if (!GetLayoutRect6(&rc)) return FALSE;
  rc.bottom = rc.top + 150;
  return TRUE;
}

BOOL CCanvasLessonObjective::GetInstructionRect(RECT& rc) {
  RECT pane{};
  GetMainPaneRect(pane);
  rc = RECT{13, 50, pane.right - 8, 110};
  return TRUE;
}

std::wstring CCanvasLessonObjective::GetInstructionText() { return GetAppString(L"LESSON_OBJECTIVE_INS"); }

// The page -----------------------------------------------------------------------------------

void CCanvasLessonObjective::FillTable(TableRowArray& headings, TableRowArray& data, TableRow& titles) {
  TableRow heading;
  heading.AddCell(TableCell(TableCell::kColumnHeading, kTextStyle, GetAppString(L"OBJECTIVE_HEADING1")));
  headings.Add(heading);

  CMainFrame* frame = MainFrame();
  // Taken before the loop, since each OpenChapter in AddLesson replaces the current chapter. It
  // stays empty when there is no frame or no open chapter, and then nothing is reopened.
  const std::wstring before = frame ? frame->GetCurrentChapter() : std::wstring();
  for (CDATAGCourseItems* lesson : m_arrTrackLessons)
    if (lesson && !AddLesson(*lesson, data, titles))
      Trace(L"CCanvasLessonObjective: lesson %s left out\n", lesson->m_strName);
  // The page read every lesson: the lesson screens go on with the one current before.
  if (frame && !before.empty() && frame->GetCurrentChapter() != before) frame->OpenChapter(before, TRUE);
}

bool CCanvasLessonObjective::AddLesson(const CDATAGCourseItems& lesson, TableRowArray& data, TableRow& titles) {
  CMainFrame* frame = MainFrame();
  // A lesson not installed has nothing to show (and opening it would ask for the disk).
  if (!frame || GetChapterDataPath(lesson.m_strName).empty() || !frame->OpenChapter(lesson.m_strName, FALSE))
    return false;
  // This and the introduction lookup below have to follow OpenChapter, because the chapter data
  // manager holds the records of the chapter that is open.
  m_activities.Build();
  InfoManager* store = GetInfoManager();
  const DataMap* intro = store ? store->GetChapterDataManager().GetIdMap(L"Introduction") : nullptr;
  // The record count also serves as the highest id, so ids are expected to run from 1 without
  // gaps. An id with no record still gets a line, with empty text and no score.
  const int count = intro ? static_cast<int>(intro->GetCount()) : 0;
  const bool scored = GetLessonCategoryByName(lesson.m_strName) == kLessonCategoryScored;

  std::vector<std::wstring> texts;
  std::vector<int> scores;
  bool complete = true;
  long long sum = 0;
  for (int id = kFirstObjective; id <= count; ++id) {
    const auto* entry = dynamic_cast<const CDATACIntroduction*>(intro->Lookup(static_cast<DWORD>(id)));
    texts.push_back(entry ? NormalizeTypography(entry->m_strText) : std::wstring());
    // A score of -1 means there is none: the lesson is not of the scored category or the record
    // was not found.
    const int score = scored && entry ? m_activities.ObjectiveScore(lesson.m_strName, entry->m_iScoreRef) : -1;
    scores.push_back(score);
    complete = complete && score >= 0;
    sum += score;
  }

  titles.AddCell(TableCell(TableCell::kHeadingTitle, kTextStyle, lesson.m_strTitle, lesson.m_strName));
  if (scored) {
    // The average needs a score for every objective. The test for an empty list also prevents a
    // division by zero, as a lesson without objectives would otherwise pass as complete. The
    // division drops the fraction: 80 and 85 add up to 165 and show as 82 %.
    const bool shown = complete && !scores.empty();
    const auto average = static_cast<int>(shown ? sum / static_cast<long long>(scores.size()) : 0);
    data.Add(shown ? OneCell(TableCell::kBoldLower, Percent(average)) : OneCell(TableCell::kEmpty, L""));
  } else {
    // Lessons outside the scored category show the result of their dialog activities on the title
    // line instead; a negative result leaves the cell empty.
    const int dialog = GetChapterKindScore(lesson.m_strName, kDialogKind);
    data.Add(dialog >= 0 ? OneCell(TableCell::kBoldLower, Percent(dialog)) : OneCell(TableCell::kEmpty, L""));
  }
  // Each pass adds one title and one data row, just as the lesson title above was paired with its
  // score. Adding one without the other would shift the scores of all the lines after it.
  for (std::size_t k = 0; k < texts.size(); ++k) {
    titles.AddCell(TableCell(TableCell::kTitle, kTextStyle, texts[k]));
    if (!scored)
      data.Add(OneCell(TableCell::kGrey, L""));
    else
      data.Add(scores[k] >= 0 ? OneCell(TableCell::kText, Percent(scores[k])) : OneCell(TableCell::kEmpty, L""));
  }
  return true;
}
