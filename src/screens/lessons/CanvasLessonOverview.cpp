/*
 * Shows a lesson's opening screen and makes that lesson the learner's current one. Activation
 * stores the lesson name in the preferences, places the activity menu, loads the chapter picture
 * and posts WM_FILL_OBJECTIVES. OnMessage answers that message with FillObjectives, which creates
 * the labels on its first run and then copies the introduction records into them. The labels and
 * the picture are kept between activations, so each activation has to overwrite everything that
 * belongs to the chapter shown before.
 */
#include "screens/lessons/CanvasLessonOverview.h"

#include "app/ActivityMenuPanel.h"
#include "app/MainFrame.h"
#include "app/UserPreferences.h"
#include "data/CDATACIntroduction.h"
#include "data/CDATAUsrPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPicture.h"
#include "platform/draw/GdiTypes.h"

IMPLEMENT_DYNCREATE(CCanvasLessonOverview, CCanvasLessonBase)

namespace {

constexpr RECT kObjectivesFrame{45, 62, 565, 512};
constexpr RECT kPicture{575, 62, 775, 223};
constexpr RECT kHeading{65, 86, 335, 122};
// The point rows are stacked from here: row 0 covers 122 to 158 and row 5, the last, covers 302 to
// 338, which stays inside the objectives frame ending at 512.
constexpr int kFirstRowTop = 122;
constexpr int kRowHeight = 36;
constexpr int kBulletLeft = 65;
constexpr int kBulletRight = 75;
constexpr int kPointGap = 10;
constexpr int kPointWidth = 270;
constexpr int kHeadingStyle = 94;
constexpr int kPointStyle = 80;

// The chapter's introduction records, null without a chapter.
DataMap* Introduction() {
  InfoManager* store = GetInfoManager();
  return store ? store->GetChapterDataManager().GetIdMap(L"Introduction") : nullptr;
}

// A missing chapter, a missing id and a record of another type all give an empty text, so callers
// need no checks of their own.
std::wstring IntroductionText(DataMap* records, int id) {
  const auto* record = records ? dynamic_cast<const CDATACIntroduction*>(records->Lookup(static_cast<DWORD>(id)))
                               : nullptr;
  return record ? record->m_strText : std::wstring();
}

}  // namespace

CCanvasLessonOverview::CCanvasLessonOverview() { m_rcMainPane = RECT{5, 42, 570, 607}; }

CCanvasLessonOverview::~CCanvasLessonOverview() {
  for (auto& label : m_arrPoints) label.reset();
  for (auto& label : m_arrBullets) label.reset();
  m_pChapterPicture.reset();
}

void CCanvasLessonOverview::ConstructObjects() {
  CCanvasLessonBase::ConstructObjects();
  RECT rc = kObjectivesFrame;
  AddPaneBorder(PaneBorder{kObjectivesFrame, GetAppInt(L"PANE_BORDER_THICK"), GetAppColor(L"PANE_BORDER_COLOR")},
                CreateItem(0, 3, rc));
}

BOOL CCanvasLessonOverview::GetInfoPaneRect(RECT& rc) {
  const RECT client = ClientRect();
  rc = RECT{client.left + 5, 42, client.right - 5, client.bottom - 34};
  return TRUE;
}

std::wstring CCanvasLessonOverview::GetActivityItemName() { return GetAppString(L"ACTIVITY_MENU_COMP_OVERVIEW"); }

// Both menu rectangles lie inside the right part of the objectives frame (which ends at 565),
// beside the points, whose column ends at 345.
BOOL CCanvasLessonOverview::GetCompMenuRect(RECT& rc) {
  rc = RECT{370, 92, 555, 346};
  return TRUE;
}

BOOL CCanvasLessonOverview::GetBasicMenuRect(RECT& rc) {
  rc = RECT{370, 92, 555, 252};
  return TRUE;
}

void CCanvasLessonOverview::ShowActivityMenu(BOOL show) {
  CCanvasLessonBase::ShowActivityMenu(show);
  if (ORVActivityMenuPanel* menu = GetActivityMenu()) {
    menu->ClearSelection();
    menu->GetNextEntry();
  }
}

// The whole preferences record is read, one field is changed and the record is stored again, so
// the other settings survive. If the read fails nothing is stored, because a fresh record would
// replace the learner's settings with defaults.
void CCanvasLessonOverview::RecordCurrentLesson() {
  auto preferences = std::make_unique<CDATAUsrPreferences>();
  if (!GetUserPreferences(preferences.get())) return;
  preferences->m_strCurrentChapter = GetCurrentLessonName();
  SetUserPreferences(std::move(preferences));
}

void CCanvasLessonOverview::ShowChapterPicture() {
  // The picture is chosen by language and chapter, so the resource library needs one under this
  // composed name for each pair.
  const std::wstring name = L"ANI_LANGUAGE_" + GetAppString(L"Language") + L"_CHAPMENU_" + GetLastChapter();
  // On later activations the existing control just gets the new chapter's picture; creating it
  // again would add a second child and layout item.
  if (m_pChapterPicture) {
    m_pChapterPicture->SetResource(name, 0);
    return;
  }
  RECT rc = kPicture;
  auto layout = CreateItem(1, 5, rc);
  m_pChapterPicture = std::make_unique<TPicture>(0);
  m_pChapterPicture->CreateFromResource(name, rc.left, rc.top, rc.right, rc.bottom, this, this, 0, 0, 0);
  m_pChapterPicture->ShowWindow(SW_SHOW);
  AddChild(m_pChapterPicture.get(), std::move(layout));
}

void CCanvasLessonOverview::OnCanvasSetActive() {
  CCanvasLessonBase::OnCanvasSetActive();
  ORVActivityMenuPanel* menu = GetActivityMenu();
  if (menu) menu->m_bStepBack = FALSE;
  RecordCurrentLesson();
  RECT rc;
  // The menu may not exist or may have no window yet, and it may have no rectangle here; in these
  // cases it is neither moved nor added to the layout.
  if (menu && menu->m_hWnd && GetActivityMenuRect(rc)) {
    auto layout = CreateItem(1, 0, rc);
    menu->MoveWindow(rc);
    AddChild(menu, std::move(layout));
  }
  ShowChapterPicture();
  // Posted, not called, so the labels are filled from the message loop after the activation has
  // finished.
  PostMessage(WM_FILL_OBJECTIVES);
}

// Creates the heading and the six rows with empty texts. m_arrPoints[0] is the heading, so the
// point of a row sits at row + 1, while its bullet sits at row in m_arrBullets.
void CCanvasLessonOverview::CreateObjectiveLabels() {
  RECT rc = kHeading;
  auto layout = CreateItem(0, 1, rc);
  m_arrPoints[0] = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  m_arrPoints[0]->CreateLabel(kHeadingStyle, L"", rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(m_arrPoints[0].get(), std::move(layout));
  m_arrPoints[0]->ShowWindow(SW_SHOW);
  for (int row = 0; row < kPointRows; ++row) {
    const int top = kFirstRowTop + row * kRowHeight;
    RECT bullet{kBulletLeft, top, kBulletRight, top + kRowHeight};
    auto bulletLayout = CreateItem(0, 0, bullet);
    // The plain pointer is taken now because AddChild takes over bulletLayout below and leaves the
    // unique_ptr empty, while the point's layout item still has to refer to it.
    TCtrlLayout* previous = bulletLayout.get();
    auto& bulletLabel = m_arrBullets[static_cast<std::size_t>(row)];
    bulletLabel = std::make_unique<TButtonText>(plat::DT_CENTER);
    bulletLabel->CreateLabel(kPointStyle, L"", bullet.left, bullet.top, bullet.right, bullet.bottom, this);
    AddChild(bulletLabel.get(), std::move(bulletLayout));
    bulletLabel->ShowWindow(SW_SHOW);
    RECT point{kBulletRight, top, kBulletRight + kPointWidth, top + kRowHeight};
    // The point is linked to its bullet's layout item with a gap of 10, so its position depends on
    // the bullet and the bullet has to be added first.
    auto pointLayout = CreateLinkedItem(1, 0, previous, kPointGap, 0, point);
    auto& pointLabel = m_arrPoints[static_cast<std::size_t>(row) + 1];
    pointLabel = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
    pointLabel->CreateLabel(kPointStyle, L"", point.left, point.top, point.right, point.bottom, this);
    AddChild(pointLabel.get(), std::move(pointLayout));
    pointLabel->ShowWindow(SW_SHOW);
  }
}

LRESULT CCanvasLessonOverview::FillObjectives() {
  // The heading label stands for the whole set: all labels are created together, so if it exists
  // the others do too.
  if (!m_arrPoints[0]) CreateObjectiveLabels();
  DataMap* records = Introduction();
  m_iIntroCount = records ? static_cast<int>(records->GetCount()) : 0;
  const std::wstring heading = IntroductionText(records, 1);
  m_arrPoints[0]->SetText(heading.empty() ? L"TEMP DATA" : heading);
  // Every row is set, so a cached screen shows nothing of the chapter it showed before.
  for (int row = 0; row < kPointRows; ++row) {
    // Record 1 is the heading, so row 0 shows record 2 in m_arrPoints[1] and row 5 shows record 7
    // in m_arrPoints[6].
    const std::wstring text = IntroductionText(records, row + 2);
    TButtonText& point = *m_arrPoints[static_cast<std::size_t>(row) + 1];
    point.SetText(text);
    // The bullet follows the text, so a row without a record shows no lone asterisk.
    m_arrBullets[static_cast<std::size_t>(row)]->SetText(text.empty() ? L"" : L"*");
    point.Invalidate(TRUE);
  }
  // Seven records fit, the heading and six points. With eight, the last point has no row and the
  // trace tells of it.
  if (m_iIntroCount > kPointRows + 1)
    Trace(L"CCanvasLessonOverview: %d introduction records, the points past the sixth are not shown", m_iIntroCount);
  return 1;
}

bool CCanvasLessonOverview::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_FILL_OBJECTIVES) {
    *result = FillObjectives();
    // Returning true marks the message as handled, with the value of FillObjectives as its result;
    // other messages go to the base class.
    return true;
  }
  return CCanvasLessonBase::OnMessage(msg, wParam, lParam, result);
}
