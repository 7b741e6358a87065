/*
 * Lets the learner choose a track and an acceptance level, and shows the lessons of the selected
 * track beside the list of tracks. Activation fills the track list and selects the stored track
 * and level; a change of row refills the lesson list. The choice lives in the controls until
 * SaveLessonPlan writes it to the preferences, and hiding the screen compares the two and offers
 * to save. Rows of the track list carry plain pointers to track records, owned by the global data
 * store or, for the complete and the custom track, by this screen.
 */
#include "screens/lessons/CanvasLessonPlan.h"

#include "app/LangEssentialListBox.h"
#include "app/MainFrame.h"
#include "app/UserPreferences.h"
#include "app/lessons/GroupRows.h"
#include "app/lessons/TrackLessons.h"
#include "data/CDATAGLessonCategory.h"
#include "data/CDATAUsrPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/FormatReordered.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "platform/controls/ComboBox.h"
#include "platform/core/Format.h"
#include "platform/core/StringOps.h"
#include "screens/lessons/plan/LessonPlanConfirmDlg.h"
#include "screens/lessons/plan/LessonPlanCustomizeDlg.h"

IMPLEMENT_DYNCREATE(CCanvasLessonPlan, CCanvasBase)

namespace {

constexpr DWORD kListStyles = 0x50201161;
constexpr int kLabelStyle = 82;
constexpr int kLevelLabelStyle = 92;
constexpr int kButtonStyles[] = {89, 90, 90};
constexpr wchar_t kButtonArt[] = L"ANI_BUTTONS_PUSH";
constexpr int kButtonSlices = 2;
constexpr UINT kSelChange = 1;
constexpr int kLevelBoxDropped = 200;

// These rectangles follow the info pane, so both lists grow with it in height and the lesson list
// also in width. In a pane of 800 by 600 at the origin the track list is 30, 80, 230, 510 and the
// lesson list 260, 80, 760, 510.
RECT TrackListRect(const RECT& info) { return RECT{info.left + 30, info.top + 80, info.left + 230, info.bottom - 90}; }

RECT LessonListRect(const RECT& info) {
  return RECT{TrackListRect(info).right + 30, info.top + 80, info.right - 40, info.bottom - 90};
}

// A caption is 20 high and ends 3 above its list, which the top margin of 80 leaves room for.
RECT LabelRect(const RECT& list) { return RECT{list.left, list.top - 23, list.right, list.top - 3}; }

RECT LevelLabelRect(const RECT& info) { return RECT{info.left + 30, info.bottom - 80, info.left + 310, info.bottom - 58}; }

}  // namespace

CCanvasLessonPlan::CCanvasLessonPlan() = default;

// The combo box's window is destroyed explicitly while its object still exists; the test skips a
// box that was not created or has already lost its window.
CCanvasLessonPlan::~CCanvasLessonPlan() {
  if (m_pLevelBox && m_pLevelBox->m_hWnd) m_pLevelBox->DestroyWindow();
}

// Texts and rectangles -----------------------------------------------------------------------

std::wstring CCanvasLessonPlan::GetTitleText() {
  const auto* frame = dynamic_cast<CMainFrame*>(GetMainFrame());
  const std::wstring name = frame ? frame->GetCurrentUser() : std::wstring();
  std::wstring title;
  // If the name cannot be put into the title, the unformatted text is shown.
  if (!FormatReordered(title, GetTitleResName(), name)) return GetAppString(GetTitleResName());
  return title;
}

BOOL CCanvasLessonPlan::GetMainPaneRect(RECT& rc) {
  rc = RECT{5, 42, 505, 440};
  return TRUE;
}

BOOL CCanvasLessonPlan::GetSidePanelRect(RECT& rc) {
  rc = RECT{600, 42, 785, 172};
  return TRUE;
}

std::wstring CCanvasLessonPlan::GetInstructionText() { return GetAppString(L"LESSON_PLAN_INS"); }

// Construction and activation ----------------------------------------------------------------

void CCanvasLessonPlan::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  // The complete and the custom track do not come from the course's list of categories, so the
  // screen makes its own records for them. They are made once and kept, because list rows point to
  // them; their ids are markers that OnTrackSelected translates.
  if (!m_pComplete) {
    m_pComplete = std::make_unique<CDATAGLessonCategory>();
    m_pComplete->m_iID = kCompleteTrack;
    m_pCustom = std::make_unique<CDATAGLessonCategory>();
    m_pCustom->m_iID = kCustomTrack;
  }
  // The names are read on each call, as they are both the row texts and the names stored in the
  // preferences.
  m_pComplete->m_strName = GetAppString(L"COMPLETE_CURRICULUM_NAME");
  m_pCustom->m_strName = GetAppString(L"CUSTOM_TRACK_NAME");
  // The track list stands for all the controls. If it could not be created the pointer is null and
  // the next call tries again.
  if (!m_pTracks) CreateControls();
  CreateActivityMenu(GetAppString(L"ACTIVITY_AND_OPTION"), L"", 15, 23, 18, 1);
}

void CCanvasLessonPlan::CreateControls() {
  RECT info{};
  GetInfoPaneRect(info);
  m_pTracks = std::make_unique<TOwnerDrawListBox>(1, 0, 0);
  // Without the track list the screen is of no use, so creation stops here. A missing lesson list
  // is tolerated: the other controls are still made, and the methods that use it check for null.
  if (!m_pTracks->Create(kListStyles, TrackListRect(info), this, kTrackListId, 1, 3, 4, 5)) {
    Trace(L"CCanvasLessonPlan: the track list could not be made\n");
    m_pTracks.reset();
    return;
  }
  AddFocusItem(m_pTracks.get(), CreateControlBorder(m_pTracks.get(), -1, 0, static_cast<COLORREF>(-1), TRUE));
  m_pLessons = std::make_unique<LangEssentialListBox>(1, 0, 0);
  if (!m_pLessons->Create(kListStyles, LessonListRect(info), this, kLessonListId, 1, 3, 4, 5)) {
    Trace(L"CCanvasLessonPlan: the lesson list could not be made\n");
    m_pLessons.reset();
  } else {
    AddFocusItem(m_pLessons.get(), CreateControlBorder(m_pLessons.get(), -1, 0, static_cast<COLORREF>(-1), TRUE));
  }
  auto label = [this](std::unique_ptr<TButtonText>& out, int style, const wchar_t* text, const RECT& rc) {
    out = std::make_unique<TButtonText>(0);
    out->CreateLabel(style, GetAppString(text), rc.left, rc.top, rc.right, rc.bottom, this);
    out->ShowWindow(SW_SHOW);
  };
  label(m_pTrackLabel, kLabelStyle, L"LESSON_PLAN_MYTRACK", LabelRect(TrackListRect(info)));
  label(m_pLessonLabel, kLabelStyle, L"LESSON_PLAN_MYLESSON", LabelRect(LessonListRect(info)));
  // The command number set here is the id that arrives in OnORVButtonUp when the button is
  // clicked.
  auto button = [this](std::unique_ptr<TButtonPush>& out, const wchar_t* text, int command, RECT rc) {
    out = std::make_unique<TButtonPush>();
    out->SetCommand(command);
    out->SetNotifyMode(0);
    out->CreateButtonInParent(GetAppString(text), this, &rc, kButtonStyles[0], kButtonStyles[1], kButtonStyles[2],
                              kButtonArt, kButtonSlices);
    out->ShowWindow(SW_SHOW);
  };
  button(m_pCustomize, L"LESSON_PLAN_BTN_CUSTOM", kCustomizeCommand,
         RECT{info.right - 370, info.bottom - 34, info.right - 230, info.bottom - 12});
  button(m_pSave, L"LESSON_PLAN_BTN_SAVE", kSaveCommand,
         RECT{info.right - 190, info.bottom - 34, info.right - 50, info.bottom - 12});
  const RECT levelLabel = LevelLabelRect(info);
  label(m_pLevelLabel, kLevelLabelStyle, L"LESSON_PLAN_LEVEL_LABEL", levelLabel);
  m_pLevelBox = std::make_unique<plat::CComboBox>();
  // Made at the field's height; moved to the height it has when dropped.
  const RECT field{levelLabel.right + 5, levelLabel.top, levelLabel.right + 65, levelLabel.bottom};
  if (!m_pLevelBox->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | plat::CBS_DROPDOWNLIST, field, this, kLevelBoxId)) {
    Trace(L"CCanvasLessonPlan: the level box could not be made\n");
    m_pLevelBox.reset();
    return;
  }
  // A drop-down combo box takes its window height as the height of the opened list, so it gets 200
  // here; at the field's height the list would have no room.
  m_pLevelBox->MoveWindow(RECT{field.left, field.top, field.right, field.top + kLevelBoxDropped});
  // Entries are added in rising order without sorting, so an entry's index gives its level.
  // LevelEntryFor and SelectedLevel both count on this same range and step.
  for (int level = kLowestLevel; level <= kHighestLevel; level += kLevelStep)
    m_pLevelBox->AddString(plat::Format(L"%d", level).append(L" %").c_str());
  m_pLevelBox->ShowWindow(SW_SHOW);
}

// Uses the same offsets as CreateControls, so a change to a button or the level box has to be made
// in both places.
void CCanvasLessonPlan::Layout() {
  RECT info{};
  // Position changes can arrive before the controls exist, and nothing is moved then.
  if (!m_pTracks || !m_pTracks->m_hWnd || !GetInfoPaneRect(info)) return;
  m_pTracks->MoveWindow(TrackListRect(info));
  if (m_pLessons) m_pLessons->MoveWindow(LessonListRect(info));
  if (m_pTrackLabel) m_pTrackLabel->MoveWindow(LabelRect(TrackListRect(info)));
  if (m_pLessonLabel) m_pLessonLabel->MoveWindow(LabelRect(LessonListRect(info)));
  if (m_pCustomize) m_pCustomize->MoveWindow(RECT{info.right - 370, info.bottom - 34, info.right - 230, info.bottom - 12});
  if (m_pSave) m_pSave->MoveWindow(RECT{info.right - 190, info.bottom - 34, info.right - 50, info.bottom - 12});
  const RECT levelLabel = LevelLabelRect(info);
  if (m_pLevelLabel) m_pLevelLabel->MoveWindow(levelLabel);
  if (m_pLevelBox)
    m_pLevelBox->MoveWindow(
        RECT{levelLabel.right + 5, levelLabel.top, levelLabel.right + 65, levelLabel.top + kLevelBoxDropped});
}

void CCanvasLessonPlan::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  Layout();
}

void CCanvasLessonPlan::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  // Each visit may ask once about unsaved changes, so the mark of the previous visit is cleared.
  m_bConfirmed = FALSE;
  FillTrackList();
  CDATAUsrPreferences preferences;
  GetUserPreferences(&preferences);
  // This is -1 for a level above the last entry, and SetCurSel(-1) then leaves the box without a
  // selection, which SelectedLevel reads as "keep the stored level".
  m_iLevelIndex = LevelEntryFor(preferences.m_iAcceptanceLevel);
  if (m_pLevelBox) m_pLevelBox->SetCurSel(m_iLevelIndex);
}

void CCanvasLessonPlan::ShowCanvas(BOOL show) {
  // The question has to come before the base class hides the screen, while the controls still show
  // the learner's choice. The test for an active canvas keeps a hide call on an inactive screen
  // from asking.
  if (!show && !m_bConfirmed && IsCanvasActive()) CheckBeforeLeaving();
  CCanvasBase::ShowCanvas(show);
}

// Finds the first entry that is not below the level. If the box ran 50, 55, 60, then 40 would give
// entry 0, 52 would give entry 1 (rounded up to 55) and 61 would give -1, as no entry reaches it.
int CCanvasLessonPlan::LevelEntryFor(int level) {
  int entry = 0;
  for (int value = kLowestLevel; value < level; value += kLevelStep) {
    ++entry;
    if (value + kLevelStep > kHighestLevel) return -1;
  }
  return entry;
}

// Tracks and lessons -------------------------------------------------------------------------

CDATAGLessonCategory* CCanvasLessonPlan::TrackOfRow(int row) const {
  // A list without a selection reports a negative row, which ends here as null, as does a row past
  // the end.
  if (!m_pTracks || row < 0 || row >= m_pTracks->GetCount()) return nullptr;
  return reinterpret_cast<CDATAGLessonCategory*>(m_pTracks->GetItemData(row));
}

// Fills the rows in a fixed order: the complete track first, the course's tracks in their own
// order, the custom track last. OnCustomize relies on the custom track being the last row.
void CCanvasLessonPlan::FillTrackList() {
  if (!m_pTracks) return;
  m_pTracks->ResetContent();
  constexpr WORD kListStyle = 0xFFFF;
  if (InfoManager* store = GetInfoManager()) {
    if (OwningRecordList* tracks = store->GetGlobalDataManager().GetObjectList(L"LessonCategories")) {
      for (const auto& record : tracks->Records()) {
        auto* track = dynamic_cast<CDATAGLessonCategory*>(record.get());
        // Records of another type are skipped, so every row that is added has a track behind it.
        if (!track) continue;
        const int row = m_pTracks->AddItem(track->m_strName, kListStyle, 0, 0);
        m_pTracks->SetItemData(row, reinterpret_cast<UINT_PTR>(track));
      }
    }
  }
  // Inserted at the top after the others were added; each row keeps its own item data, so the
  // pointers set above still match their rows.
  const int top = m_pTracks->InsertItem(0, m_pComplete->m_strName, kListStyle, 0, 0);
  m_pTracks->SetItemData(top, reinterpret_cast<UINT_PTR>(m_pComplete.get()));
  // The lessons are collected just to learn whether there are any; an empty custom track gets no
  // row.
  TrackLessonList custom;
  CountTrackLessons(custom, kTrackCustom);
  if (!custom.empty()) {
    const int row = m_pTracks->AddItem(m_pCustom->m_strName, kListStyle, 0, 0);
    m_pTracks->SetItemData(row, reinterpret_cast<UINT_PTR>(m_pCustom.get()));
  }
  // A stored track that names no row (a track the course dropped, an own track with no lesson
  // left) shows the first row; leaving asks whether to keep that.
  const std::wstring stored = GetCurrentTrackName();
  int selected = 0;
  for (int row = 0; row < m_pTracks->GetCount(); ++row) {
    // TrackOfRow is used without a null check because each row added above was given its track.
    // Names are compared without regard to case, as in CheckBeforeLeaving.
    if (plat::CompareNoCase(TrackOfRow(row)->m_strName, stored) == 0) {
      selected = row;
      break;
    }
  }
  m_pTracks->SetCurSel(selected);
  // Called directly, so the lesson list is filled without waiting for a selection message.
  OnTrackSelected();
}

void CCanvasLessonPlan::OnTrackSelected() {
  if (!m_pLessons) return;
  m_pLessons->ResetContent();
  const CDATAGLessonCategory* track = m_pTracks ? TrackOfRow(m_pTracks->GetCurSel()) : nullptr;
  if (!track) return;
  // A course track is selected by its own id; the marker ids of this screen's two records are
  // replaced by the selectors that FillLessonListBox expects.
  int selector = track->m_iID;
  if (selector == kCompleteTrack) selector = static_cast<int>(kTrackComplete);
  if (selector == kCustomTrack) selector = static_cast<int>(kTrackCustom);
  FillLessonListBox(*m_pLessons, selector, TRUE, FALSE);
  // Has to come after the filling, as it takes out the group rows that ended up with no lessons.
  RemoveEmptyGroupRows(*m_pLessons);
}

std::wstring CCanvasLessonPlan::SelectedTrackName() const {
  const CDATAGLessonCategory* track = m_pTracks ? TrackOfRow(m_pTracks->GetCurSel()) : nullptr;
  return track ? track->m_strName : std::wstring();
}

// The level the box shows; with no entry selected (a stored level above 95), the stored one.
int CCanvasLessonPlan::SelectedLevel(int stored) const {
  // The reverse of LevelEntryFor: with a lowest level of 50 and a step of 5, entry 3 would be 65.
  // A missing box also gives the stored level, so it does not count as a change.
  const int entry = m_pLevelBox ? m_pLevelBox->GetCurSel() : -1;
  return entry < 0 ? stored : entry * kLevelStep + kLowestLevel;
}

// Commands -----------------------------------------------------------------------------------

void CCanvasLessonPlan::SaveLessonPlan() {
  // The record is read first so that its other fields are kept, and nothing is stored if the read
  // fails. SelectedLevel gets the level just read, to return it when no entry is selected.
  auto preferences = std::make_unique<CDATAUsrPreferences>();
  if (!GetUserPreferences(preferences.get())) return;
  preferences->m_strTrackName = SelectedTrackName();
  preferences->m_iAcceptanceLevel = SelectedLevel(preferences->m_iAcceptanceLevel);
  SetUserPreferences(std::move(preferences));
}

void CCanvasLessonPlan::CheckBeforeLeaving() {
  // Set before the dialog opens, so that another hide call during it does not ask a second time.
  // It stays set until the next activation, whatever the answer.
  m_bConfirmed = TRUE;
  CDATAUsrPreferences preferences;
  if (!GetUserPreferences(&preferences)) return;
  // There is nothing to ask when both track and level match the stored ones. A stored track that
  // has no row differs from the first row selected in its place, and a stored level between two
  // entries differs from the entry it was rounded up to, so both lead to the question.
  if (plat::CompareNoCase(SelectedTrackName(), GetCurrentTrackName()) == 0 &&
      SelectedLevel(preferences.m_iAcceptanceLevel) == preferences.m_iAcceptanceLevel)
    return;
  CLessonPlanConfirmDlg confirm(GetAppString(L"LESSON_PLAN_CONFIRM_ACTION"), GetParent(), 165, 165, 80);
  confirm.SetMessage(GetAppString(L"LESSON_PLAN_CHANGE_MESSAGE"));
  confirm.SetAcceptText(GetAppString(L"LESSON_PLAN_SAVE_CHANGE"));
  confirm.SetOtherText(GetAppString(L"LESSON_PLAN_CONTINUE"));
  // Any other answer drops the changes; the screen is left in either case.
  if (confirm.DoModal() == IDOK) SaveLessonPlan();
}

void CCanvasLessonPlan::OnCustomize() {
  CLessonPlanCustomizeDlg customize(nullptr);
  customize.SetShownLessons(m_pLessons.get());
  // Unless the dialog reports a save, the lists stay as they are.
  if (customize.DoModal() != CLessonPlanCustomizeDlg::kSaved || !m_pTracks) return;
  const int count = m_pTracks->GetCount();
  const CDATAGLessonCategory* last = count > 0 ? TrackOfRow(count - 1) : nullptr;
  // The custom track has no row while it has no lessons, so its first lessons add the row here.
  // Looking at the last row is enough, as FillTrackList puts it there.
  if (!last || last->m_strName != m_pCustom->m_strName) {
    const int row = m_pTracks->AddItem(m_pCustom->m_strName, 0xFFFF, 0, 0);
    m_pTracks->SetItemData(row, reinterpret_cast<UINT_PTR>(m_pCustom.get()));
  }
  // The custom track is last at this point. Its lessons are listed again even if it was already
  // selected, since the dialog may have changed them. The preferences still hold the earlier track
  // until the learner saves.
  m_pTracks->SetCurSel(m_pTracks->GetCount() - 1);
  OnTrackSelected();
}

LRESULT CCanvasLessonPlan::OnORVButtonUp(WPARAM id, LPARAM data) {
  if (id == kSaveCommand) {
    SaveLessonPlan();
    return 0;
  }
  if (id == kCustomizeCommand) {
    OnCustomize();
    return 0;
  }
  return CCanvasBase::OnORVButtonUp(id, data);
}

BOOL CCanvasLessonPlan::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the control's id and the high word its notification code, so other messages
  // from the track list, and those from the level box, go on to the base class. The level box
  // needs no reaction here, as its entry is read when saving or leaving.
  if (LOWORD(wParam) == kTrackListId && HIWORD(wParam) == kSelChange) {
    OnTrackSelected();
    return TRUE;
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}
