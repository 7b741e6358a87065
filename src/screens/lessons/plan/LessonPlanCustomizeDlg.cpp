/*
 * Lists the course's lessons with a mark per row and writes the marked ones as the learner's
 * track. FillList makes the rows and ties each lesson row to its course record, MarkRows derives
 * the first marks, ToggleSelection changes them and Save reads them back. m_iMarked has to equal
 * the number of lesson rows that are not unticked, because Save uses it to recognise its last
 * record.
 */
#include "screens/lessons/plan/LessonPlanCustomizeDlg.h"

#include "app/LangEssentialListBox.h"
#include "app/LessonListBox.h"
#include "app/lessons/LessonTypes.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGLessonType.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/UserDataManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/controls/TToy.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/core/StringOps.h"
#include "screens/lessons/plan/LessonPlanConfirmDlg.h"

namespace {

constexpr DWORD kListStyles = 0x50201161;
constexpr WORD kListStyle = 0xFFFF;
constexpr WORD kBeginnerStyle = 95;
constexpr UINT kSelChange = 1;

}  // namespace

CLessonPlanCustomizeDlg::CLessonPlanCustomizeDlg(plat::CWnd* parent) : CPaneDialog(kTemplate, parent) {}

CLessonPlanCustomizeDlg::~CLessonPlanCustomizeDlg() {
  // Destroys the list's window while the list object still exists; the member itself is freed
  // after this body.
  if (m_pList && m_pList->m_hWnd) m_pList->DestroyWindow();
}

BOOL CLessonPlanCustomizeDlg::OnInitDialog() {
  CPaneDialog::OnInitDialog();
  SetWindowText(GetAppString(L"LESSON_PLAN_CUSTOMIZE_CAPTION"));
  const RECT client = ClientRect();
  const int w = client.right;
  const int h = client.bottom;
  AddLabel(RECT{20, 10, w - 20, 65}, GetAppString(L"LESSON_PLAN_CUSTOMIZE_INS"));
  // 270 is two buttons of 120 and a gap of 30: a client width of 470 puts them at 100 to 220 and
  // 250 to 370.
  const int x = (w - 270) / 2;
  AddButton(RECT{x, h - 37, x + 120, h - 15}, GetAppString(L"LESSON_PLAN_CUSTOMIZE_SAVE"), kSaveCommand);
  AddButton(RECT{w - x - 120, h - 37, w - x, h - 15}, GetAppString(L"LESSON_PLAN_CUSTOMIZE_CANCEL"), kCancelCommand);
  m_pList = std::make_unique<LangEssentialListBox>(1, 1, 0);
  if (m_pList->Create(kListStyles, RECT{30, 88, w - 30, h - 53}, this, kListId, 1, 3, 4, 5)) {
    m_pList->SetStrings(m_arrMarkImages);
    AddFocusItem(m_pList.get(), CreateControlBorder(m_pList.get(), GetPaneBorderThin(), 0, GetPaneBorderColor(), TRUE));
  } else {
    Trace(L"CLessonPlanCustomizeDlg: the lesson list could not be made\n");
    // Without a window the list is dropped, and the other methods take the null pointer as having
    // no rows.
    m_pList.reset();
  }
  AddLabel(RECT{30, 65, w - 30, 85}, GetAppString(L"LESSON_PLAN_CUSTOMIZE_SELECT"));
  // The rows have to exist before MarkRows can set a value on them.
  FillList();
  MarkRows();
  return TRUE;
}

// Every lesson of the course, level by level, whatever the track.
void CLessonPlanCustomizeDlg::FillList() {
  InfoManager* store = GetInfoManager();
  if (!m_pList || !store) return;
  OwningRecordList* levels = store->GetGlobalDataManager().GetObjectList(L"LessonLevels");
  OwningRecordList* items = store->GetGlobalDataManager().GetObjectList(L"CourseItems");
  if (!levels) return;
  for (const auto& levelRecord : levels->Records()) {
    const auto* level = dynamic_cast<const CDATAGLessonType*>(levelRecord.get());
    if (!level) continue;
    LessonListBox(m_pList.get()).AddLevelHeading(*level);
    if (!items) continue;
    for (const auto& itemRecord : items->Records()) {
      auto* item = dynamic_cast<CDATAGCourseItems*>(itemRecord.get());
      if (!item || item->m_iLevel != level->m_iID) continue;
      const WORD style = GetCourseItemCategory(item) == kLessonBeginner ? kBeginnerStyle : kListStyle;
      const int row = m_pList->AddItem(item->m_strTitle, style, 0, 0);
      // The row holds a plain pointer to a record that the global list owns, so the records have
      // to outlive the rows.
      m_pList->SetItemData(row, reinterpret_cast<UINT_PTR>(item));
    }
  }
}

CDATAGCourseItems* CLessonPlanCustomizeDlg::LessonOfRow(int row) const {
  // Rows with an item id other than 0 give null, so their item data is never taken for a lesson. A
  // row of -1 (no selection) gives null as well.
  if (!m_pList || row < 0 || row >= m_pList->GetCount() || m_pList->GetItemId(row) != 0) return nullptr;
  return reinterpret_cast<CDATAGCourseItems*>(m_pList->GetItemData(row));
}

void CLessonPlanCustomizeDlg::MarkRows() {
  m_iMarked = 0;
  if (!m_pList) return;
  const int beginner = GetLessonTypeBeginner();
  for (int row = 0; row < m_pList->GetCount(); ++row) {
    const CDATAGCourseItems* lesson = LessonOfRow(row);
    if (!lesson) continue;
    int mark = kUnticked;
    // Tested first, so a beginner lesson is fixed whether or not it is on the shown list; it
    // counts as marked below.
    if (lesson->m_iLevelType == beginner) {
      mark = kFixed;
    } else if (m_pShown) {
      for (int shown = 0; shown < m_pShown->GetCount() && mark == kUnticked; ++shown) {
        const auto* other = m_pShown->GetItemId(shown) == 0
                                ? reinterpret_cast<const CDATAGCourseItems*>(m_pShown->GetItemData(shown))
                                : nullptr;
        // Lessons are matched by name without regard to case, not by record address; the loop ends
        // at the first match.
        if (other && plat::CompareNoCase(other->m_strName, lesson->m_strName) == 0) mark = kTicked;
      }
    }
    m_pList->SetItemValue(0, mark, row);
    if (mark != kUnticked) ++m_iMarked;
  }
}

void CLessonPlanCustomizeDlg::ToggleSelection() {
  if (!m_pList) return;
  const int row = m_pList->GetCurSel();
  if (!LessonOfRow(row)) return;
  const int mark = m_pList->GetItemValue(row, 0);
  if (mark == kUnticked) {
    m_pList->SetItemValue(0, kTicked, row);
    ++m_iMarked;
  } else if (mark == kTicked) {
    m_pList->SetItemValue(0, kUnticked, row);
    --m_iMarked;
  } else {
    // A fixed row leaves here, so neither its mark nor the count changes and nothing is repainted.
    return;
  }
  m_pList->Invalidate();
}

void CLessonPlanCustomizeDlg::Save() {
  CLessonPlanConfirmDlg confirm(GetAppString(L"LESSON_PLAN_CUSTOMIZE_CONFIRM_DLG_CAPTION"), this, 120, 120, 60);
  confirm.SetMessage(GetAppString(L"LESSON_PLAN_CUSTOMIZE_CONFIRM_MESSAGE"));
  confirm.SetAcceptText(GetAppString(L"LESSON_PLAN_CUSTOMIZE_CONFIRM_REPLACE"));
  confirm.SetOtherText(GetAppString(L"LESSON_PLAN_CUSTOMIZE_CONFIRM_CANCEL"));
  if (confirm.DoModal() != IDOK) return;
  InfoManager* store = GetInfoManager();
  // Checked before anything is deleted, so the old track stays whole when there is no store or no
  // list.
  if (!store || !m_pList) return;
  UserDataManager& learner = store->GetUserDataManager();
  if (DataMap* track = learner.GetIdMap(L"Track")) track->DeleteAll();
  if (OwningRecordList* track = learner.GetObjectList(L"Track")) track->DeleteAllObjects();
  int recorded = 0;
  for (int row = 0; row < m_pList->GetCount(); ++row) {
    const CDATAGCourseItems* lesson = LessonOfRow(row);
    if (!lesson || m_pList->GetItemValue(row, 0) == kUnticked) continue;
    ++recorded;
    // The last argument is true just for the final marked row: with three marked rows the calls
    // pass false, false, true.
    learner.MarkTrack(0, static_cast<DWORD>(lesson->m_iID), 0, lesson->m_strName, recorded == m_iMarked);
  }
  EndDialog(kSaved);
}

bool CLessonPlanCustomizeDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_TOY_CLICKED && (wParam == kSaveCommand || wParam == kCancelCommand)) {
    // Cancel ends with IDOK, which the lesson plan takes as nothing saved.
    if (wParam == kSaveCommand)
      Save();
    else
      EndDialog(IDOK);
    *result = 0;
    return true;
  }
  return CPaneDialog::OnMessage(msg, wParam, lParam, result);
}

BOOL CLessonPlanCustomizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The list reports in WM_COMMAND with its id in the low word and the notice in the high word;
  // each selection change toggles the row now selected.
  if (LOWORD(wParam) == kListId && HIWORD(wParam) == kSelChange) {
    ToggleSelection();
    return TRUE;
  }
  return CPaneDialog::OnCommand(wParam, lParam);
}
