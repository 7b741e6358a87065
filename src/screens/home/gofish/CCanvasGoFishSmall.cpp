/*
 * Lets the user pick a lesson, opens its chapter in the main window and then starts the game in a
 * second frame. ConstructObjects builds the controls with the button disabled; activating the
 * screen or changing the selection tries to open the chapter and enables the button on success.
 * The combo box reports through OnCommand, the button through OnORVButtonUp. Pressing the button
 * opens the chapter again instead of relying on m_bChapterOpen.
 */
#include "screens/home/gofish/CCanvasGoFishSmall.h"

#include "app/LessonComboBox.h"
#include "app/MainFrame.h"
#include "app/lessons/LessonTypes.h"
#include "app/lessons/TrackLessons.h"
#include "data/CDATAGCourseItems.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/text/TTextStyle.h"
#include "platform/controls/ComboBoxMessages.h"
#include "screens/home/gofish/GoFishGameFrame.h"
#include "screens/home/gofish/GoFishLessons.h"

IMPLEMENT_DYNCREATE(CCanvasGoFishSmall, CCanvasBase)

namespace {

// Null when there is no application object or its main window is not a CMainFrame;
// OpenSelectedChapter treats that as a failure.
CMainFrame* MainWindow() {
  TWinApp* app = GetApp();
  return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

}  // namespace

CCanvasGoFishSmall::CCanvasGoFishSmall() = default;
CCanvasGoFishSmall::~CCanvasGoFishSmall() = default;

BOOL CCanvasGoFishSmall::GetMainPaneRect(RECT& rc) {
  rc = RECT{5, 42, 790, 542};
  return TRUE;
}

void CCanvasGoFishSmall::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  // An existing chooser means the controls are already built. Returning here keeps them and the
  // current selection when the function runs again.
  if (m_pChooser) return;
  m_pFont = std::make_unique<TTextStyle>(14, L"Times New Roman", 400, false, false, false, false, false, 0);
  // The style has no WS_VISIBLE, so a label appears only once its font, colours and text are set.
  // The caller owns the control returned.
  auto label = [this](UINT id, const RECT& rc, const wchar_t* variable) {
    auto edit = std::make_unique<TEdit>();
    edit->Create(WS_CHILD | plat::ES_READONLY | plat::ES_MULTILINE, rc, this, id);
    edit->SetFont(m_pFont->GetFont());
    edit->SetBackColor(GetAppColor(L"WHITE"), FALSE);
    edit->SetTextColor(GetAppColor(L"BLACK"), FALSE);
    edit->SetText(GetAppString(variable));
    edit->ShowWindow(SW_SHOW);
    return edit;
  };
  m_pInstruction = label(11, RECT{215, 200, 665, 230}, L"GOFISH_SMALL_INSTRUCTION");
  m_pLessonLabel = label(12, RECT{246, 235, 546, 260}, L"GOFISH_COMBO_LABEL");
  m_pChooser = std::make_unique<CORVLessonComboBox>(this);
  // For a drop-down list the height covers the opened list as well: 515 - 265 leaves 250 pixels
  // for field and list together, which is why the button at 310 can lie inside this rectangle.
  m_pChooser->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | plat::CBS_DROPDOWNLIST, RECT{250, 265, 550, 515}, this,
                     kChooserId);
  m_pChooser->ResetContent();
  GoFishChooser chooser{m_pChooser.get(), GetLessonTypeIntermediate()};
  FillGoFishLessonCombo(chooser, kTrackComplete);
  // Setting the selection from code sends no CBN_SELCHANGE, so this opens no chapter;
  // OnCanvasSetActive does that for the first lesson.
  m_pChooser->SetCurSel(0);
  m_pOpen = std::make_unique<TButtonPush>();
  m_pOpen->SetCommand(kOpenCommand);
  m_pOpen->SetNotifyMode(0);
  RECT rc{250, 310, 550, 332};
  m_pOpen->CreateButton(GetAppString(L"GOFISH_SMALL_OPEN"), &rc, this, 20, 21, 21, L"ANI_BUTTONS_PUSH", 1);
  m_pOpen->Enable(FALSE);
  m_pOpen->ShowWindow(SW_SHOW);
}

// The checks run from left to right, so with no chooser, no selected lesson or no main window the
// result is false and OpenChapter is not called.
bool CCanvasGoFishSmall::OpenSelectedChapter() {
  CDATAGCourseItems* item = m_pChooser ? SelectedLesson(*m_pChooser) : nullptr;
  CMainFrame* frame = MainWindow();
  return item && frame && frame->OpenChapter(item->m_strName, TRUE);
}

void CCanvasGoFishSmall::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  m_bChapterOpen = OpenSelectedChapter();
  if (m_bChapterOpen && m_pOpen) m_pOpen->Enable(TRUE);
}

BOOL CCanvasGoFishSmall::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the control's id and the high word the notification code: 0x000107D0 is id
  // 2000 with code 1, CBN_SELCHANGE.
  if ((wParam & 0xFFFF) == kChooserId && ((wParam >> 16) & 0xFFFF) == plat::CBN_SELCHANGE) {
    m_bChapterOpen = OpenSelectedChapter();
    if (m_bChapterOpen && m_pOpen) m_pOpen->Enable(TRUE);
    return TRUE;
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}

LRESULT CCanvasGoFishSmall::OnORVButtonUp(WPARAM id, LPARAM data) {
  if (id == static_cast<WPARAM>(kOpenCommand)) {
    // The result is dropped: the command counts as handled even when no frame opens.
    OpenGameFrame();
    return 0;
  }
  return CCanvasBase::OnORVButtonUp(id, data);
}

BOOL CCanvasGoFishSmall::OpenGameFrame() {
  // The chapter first: a chapter that cannot be opened leaves no second frame beside an active
  // main window.
  if (!OpenSelectedChapter()) return FALSE;
  m_pGameFrame = OpenGoFishFrame(MainWindow());
  return m_pGameFrame != nullptr;
}
