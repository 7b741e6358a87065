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
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "screens/lessons/objectives/LessonPageLink.h"
#include "screens/lessons/tables/LessonPageFile.h"

IMPLEMENT_DYNCREATE(CCanvasLessonObjective, CCanvasBase)

namespace {

constexpr int kFirstObjective = 2;

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

std::wstring Percent(int score) { return std::to_wstring(score) + L" %"; }

TableRow OneCell(int kind, const std::wstring& text) {
  TableRow row;
  row.AddCell(TableCell(kind, CCanvasLessonObjective::kTextStyle, text));
  return row;
}

}  // namespace

CCanvasLessonObjective::CCanvasLessonObjective() = default;

CCanvasLessonObjective::~CCanvasLessonObjective() { DeleteTable(); }

void CCanvasLessonObjective::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  if (!m_pBrowser) CreateBrowser();
  CreateActivityMenu(GetAppString(L"ACTIVITY_AND_OPTION"), L"", 15, 23, 18, 1);
}

void CCanvasLessonObjective::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  SetTitle(GetTitleText());
  m_arrTrackLessons.clear();
  CollectTrackLessons(m_arrTrackLessons);
  BuildPage();
}

void CCanvasLessonObjective::OnCanvasKillActive() {
  CCanvasBase::OnCanvasKillActive();
  DeleteTable();
}

void CCanvasLessonObjective::DeleteTable() {
  m_pTable.reset();
  m_pDataRows.reset();
  m_pHeadingRows.reset();
  m_pLineTitles.reset();
  m_strPage.clear();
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

RECT CCanvasLessonObjective::BrowserRect(int left) {
  RECT text{};
  GetInstructionTextRect(text);
  RECT info{};
  GetInfoPaneRect(info);
  return RECT{left, text.bottom + 3, info.right - 5, info.bottom - 30};
}

void CCanvasLessonObjective::CreateBrowser() {
  m_rcBrowser = BrowserRect(5);
  m_pBrowser = std::make_unique<TWebBrowser>();
  if (!m_pBrowser->Create(nullptr, L"TWebBrowser", WS_CHILD | WS_VISIBLE, m_rcBrowser, this, kBrowserId)) {
    Trace(L"CCanvasLessonObjective: the browser could not be created\n");
    m_pBrowser.reset();
  }
}

// The page -----------------------------------------------------------------------------------

void CCanvasLessonObjective::BuildPage() {
  DeleteTable();
  m_pHeadingRows = std::make_unique<TableRowArray>();
  m_pDataRows = std::make_unique<TableRowArray>();
  m_pLineTitles = std::make_unique<TableRow>();
  TableRow heading;
  heading.AddCell(TableCell(TableCell::kColumnHeading, kTextStyle, GetAppString(L"OBJECTIVE_HEADING1")));
  m_pHeadingRows->Add(heading);

  CMainFrame* frame = MainFrame();
  const std::wstring before = frame ? frame->GetCurrentChapter() : std::wstring();
  for (CDATAGCourseItems* lesson : m_arrTrackLessons)
    if (lesson && !AddLesson(*lesson)) Trace(L"CCanvasLessonObjective: lesson %s left out\n", lesson->m_strName);
  // The page read every lesson: the lesson screens go on with the one current before.
  if (frame && !before.empty() && frame->GetCurrentChapter() != before) frame->OpenChapter(before, TRUE);

  m_pTable = std::make_unique<LessonTable>(*m_pHeadingRows, *m_pDataRows, *m_pLineTitles, 0);
  m_pTable->SetStyleSheet(GetHTMLPath() + L"\\mystyle.css");
  m_pTable->SetWidth(m_rcBrowser.right - m_rcBrowser.left);
  m_pTable->SetHeight(m_rcBrowser.bottom - m_rcBrowser.top);
  m_strPage = m_pTable->WriteLessonTablePage();
  const std::wstring path = UserDataFolder() + kPageName;
  if (!WriteLessonPageFile(path, m_strPage)) Trace(L"CCanvasLessonObjective: the page %s could not be written\n", path);
  if (!m_pBrowser) return;
  m_pBrowser->Navigate(path);
  m_pBrowser->ShowWindow(SW_SHOW);
}

bool CCanvasLessonObjective::AddLesson(const CDATAGCourseItems& lesson) {
  CMainFrame* frame = MainFrame();
  // A lesson not installed has nothing to show (and opening it would ask for the disk).
  if (!frame || GetChapterDataPath(lesson.m_strName).empty() || !frame->OpenChapter(lesson.m_strName, FALSE))
    return false;
  m_activities.Build();
  InfoManager* store = GetInfoManager();
  const DataMap* intro = store ? store->GetChapterDataManager().GetIdMap(L"Introduction") : nullptr;
  const int count = intro ? static_cast<int>(intro->GetCount()) : 0;
  const bool scored = GetLessonCategoryByName(lesson.m_strName) == kLessonCategoryScored;

  std::vector<std::wstring> texts;
  std::vector<int> scores;
  bool complete = true;
  long long sum = 0;
  for (int id = kFirstObjective; id <= count; ++id) {
    const auto* entry = dynamic_cast<const CDATACIntroduction*>(intro->Lookup(static_cast<DWORD>(id)));
    texts.push_back(entry ? NormalizeTypography(entry->m_strText) : std::wstring());
    const int score = scored && entry ? m_activities.ObjectiveScore(lesson.m_strName, entry->m_iScoreRef) : -1;
    scores.push_back(score);
    complete = complete && score >= 0;
    sum += score;
  }

  m_pLineTitles->AddCell(TableCell(TableCell::kHeadingTitle, kTextStyle, lesson.m_strTitle, lesson.m_strName));
  if (scored) {
    const bool shown = complete && !scores.empty();
    m_pDataRows->Add(shown ? OneCell(TableCell::kBoldLower, Percent(static_cast<int>(sum / static_cast<long long>(scores.size()))))
                           : OneCell(TableCell::kEmpty, L""));
  } else {
    const int dialog = GetChapterKindScore(lesson.m_strName, kDialogKind);
    m_pDataRows->Add(dialog >= 0 ? OneCell(TableCell::kBoldLower, Percent(dialog)) : OneCell(TableCell::kEmpty, L""));
  }
  for (std::size_t k = 0; k < texts.size(); ++k) {
    m_pLineTitles->AddCell(TableCell(TableCell::kTitle, kTextStyle, texts[k]));
    if (!scored) m_pDataRows->Add(OneCell(TableCell::kGrey, L""));
    else m_pDataRows->Add(scores[k] >= 0 ? OneCell(TableCell::kText, Percent(scores[k])) : OneCell(TableCell::kEmpty, L""));
  }
  return true;
}

// Messages -----------------------------------------------------------------------------------

bool CCanvasLessonObjective::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == plat::WM_NOTIFY) {
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    if (header && header->code == plat::kBeforeNavigate2Code && header->idFrom == kBrowserId) {
      auto* record = reinterpret_cast<plat::NMBEFORENAVIGATE2*>(header);
      record->cancel = FollowLessonPageLink(record->url) ? TRUE : FALSE;
      *result = 0;
      return true;
    }
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}

void CCanvasLessonObjective::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  if (!m_pBrowser || !m_pBrowser->m_hWnd) return;
  m_rcBrowser = BrowserRect(8);
  m_pBrowser->MoveWindow(m_rcBrowser.left, m_rcBrowser.top, m_rcBrowser.right - m_rcBrowser.left,
                         m_rcBrowser.bottom - m_rcBrowser.top);
}
