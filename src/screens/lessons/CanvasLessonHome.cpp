/*
 * Shows the course's lessons in a list grouped by level, with the goals of the selected one, and
 * opens, downloads or checks for lessons. RefreshLessonList rebuilds the rows from the course
 * records and the catalogue sections; rows hold raw pointers to records owned by the global lists
 * or by m_arrCatalogueLessons, so rows must go before those records do. OnSelectionChanged sets
 * the command of the main button from the row's globe value, and OnDoubleClick and OnORVButtonUp
 * act on that command. Activation refreshes the list before it selects, because a refresh drops
 * the selection.
 */
#include "screens/lessons/CanvasLessonHome.h"

#include <algorithm>

#include "app/CourseItems.h"
#include "app/LangEssentialListBox.h"
#include "app/MainFrame.h"
#include "app/SharedLayout.h"
#include "app/UserPreferences.h"
#include "app/download/StatusReport.h"
#include "app/lessons/LessonCatalogue.h"
#include "app/lessons/LessonStatus.h"
#include "app/lessons/LessonTypes.h"
#include "app/lessons/TrackLessons.h"
#include "app/lessons/scores/ScoreStore.h"
#include "app/CoursePaths.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGLessonType.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/FormatReordered.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/text/TTextManager.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"
#include "platform/shell/ShellExecute.h"
#include "resources/TImageButton.h"

IMPLEMENT_DYNCREATE(CCanvasLessonHome, CCanvasBase)

namespace {

constexpr wchar_t kMissingText[] = L"(missing resource data)";
constexpr DWORD kListStyles = 0x50201161;
constexpr int kListLeft = 13;
constexpr int kListTop = 141;
constexpr int kCaptionStyle = 80;
constexpr int kTitleStyle = 82;
constexpr int kGoalStyle = 92;
constexpr int kGoalHeight = 34;
constexpr int kSideGap = 25;
constexpr int kButtonWidth = 160;
constexpr int kButtonStyles[] = {20, 21, 21};
constexpr int kButtonSlices = 2;
constexpr wchar_t kButtonArt[] = L"ANI_BUTTONS_PUSH";
constexpr int kLinkFrames[] = {72, 73, 74};
constexpr int kTitleTop = 47;
constexpr int kTitleBottom = 77;
constexpr UINT kSelChange = 1;
constexpr UINT kDoubleClick = 2;

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

// Returns null when there is no data store, which callers treat like an absent list: they skip the
// records.
OwningRecordList* GlobalList(const wchar_t* name) {
  InfoManager* store = GetInfoManager();
  return store ? store->GetGlobalDataManager().GetObjectList(name) : nullptr;
}

// Makes the keys for matching lesson names with section names regardless of case.
std::wstring Upper(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t ch) { return static_cast<wchar_t>(towupper(ch)); });
  return text;
}

std::wstring Trimmed(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return {};
  // At least one other character exists here, so the second search cannot fail. For two blanks, "a
  // b" and one blank, first is 2 and the last match is 4, which gives 3 characters.
  return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

// Goes through UTF-8 so that the encoding works on bytes and not on wide characters.
std::wstring Encoded(const std::wstring& text) { return plat::FromUtf8(PercentEncode(plat::ToUtf8(text))); }

// Only a web address leaves for the learner's browser: no local file, no other handler.
bool IsHttpAddress(const std::wstring& address) {
  for (const wchar_t* scheme : {L"http://", L"https://"}) {
    const std::wstring prefix(scheme);
    if (address.size() > prefix.size() && plat::CompareNoCase(address.substr(0, prefix.size()), prefix) == 0)
      return address.find_first_of(L" \t\r\n") == std::wstring::npos;
  }
  return false;
}

}  // namespace

// The order matters: rows use value 0 for the check mark and 1 for the globe, as positions in this
// list, and -1 for no icon.
CCanvasLessonHome::CCanvasLessonHome() : m_arrIconNames{L"IDB_COMPLETE", L"IDB_GLOBE"} {}

// The body runs before the members are destroyed, so the rows go while the catalogue records they
// point to still exist.
CCanvasLessonHome::~CCanvasLessonHome() {
  m_pSelected = nullptr;
  if (m_pList) m_pList->ResetContent();
}

// Activation ---------------------------------------------------------------------------------

void CCanvasLessonHome::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  // A second call keeps the existing controls. If the list could not be made, m_pList is null and
  // the next call tries again.
  if (!m_pList) CreateControls();
  CreateActivityMenu(GetAppString(L"ACTIVITY_AND_OPTION"), L"", 15, 23, 18, 1);
}

void CCanvasLessonHome::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  // The order counts: the refresh empties the list and clears m_pSelected, and only then can the
  // row of the current chapter be found and its title, goals and button be set.
  RefreshLessonList();
  SelectLessonByName(GetUserCurrentChapter());
  BuildTitleLine();
}

void CCanvasLessonHome::OnCanvasKillActive() {
  CCanvasBase::OnCanvasKillActive();
  // The goal labels are destroyed here and made again by ShowGoals when the next activation
  // selects a lesson.
  m_arrGoalLines.clear();
  DeleteTitleLine();
}

BOOL CCanvasLessonHome::GetSidePanelRect(RECT& rc) {
  GetLayoutRect6(&rc);
  rc.bottom = rc.top + 150;
  return TRUE;
}

BOOL CCanvasLessonHome::GetInstructionRect(RECT& rc) {
  RECT pane{};
  GetMainPaneRect(pane);
  rc = RECT{13, 75, pane.right - 8, 115};
  return TRUE;
}

std::wstring CCanvasLessonHome::GetInstructionText() { return GetAppString(L"LESSON_HOME_INSTRUCTION"); }

// Controls and layout ------------------------------------------------------------------------

RECT CCanvasLessonHome::ListRect() {
  RECT info{};
  GetInfoPaneRect(info);
  // The list takes 42 percent of the pane's width, cut to whole pixels and counted from kListLeft.
  // A pane 805 wide gives 338, so the list ends at 351. The controls to its right take their left
  // edge from this result.
  const float width = static_cast<float>(info.right - info.left);
  return RECT{kListLeft, kListTop, kListLeft + static_cast<int>(width * 0.42f), info.bottom - 20};
}

RECT CCanvasLessonHome::GoalLineRect(int k) {
  RECT info{};
  GetInfoPaneRect(info);
  const RECT list = ListRect();
  const int top = kListTop + 2 + kGoalHeight * k;
  return RECT{list.right + kSideGap, top, info.right - 8, top + kGoalHeight};
}

// Makes the list first and gives up if that fails, leaving the other controls null as well. The
// methods that use the controls test for null, so the screen then works without them.
void CCanvasLessonHome::CreateControls() {
  const RECT list = ListRect();
  m_pList = std::make_unique<LangEssentialListBox>(1, 2, 0);
  if (!m_pList->Create(kListStyles, list, this, kListId, 1, 3, 4, 5)) {
    Trace(L"CCanvasLessonHome: the lesson list could not be made\n");
    // A null m_pList is the sign for "no list" that the other methods test, so an object without a
    // window must not stay here.
    m_pList.reset();
    return;
  }
  m_pList->SetStrings(m_arrIconNames);
  AddFocusItem(m_pList.get(), CreateControlBorder(m_pList.get(), -1, 0, static_cast<COLORREF>(-1), TRUE));

  m_pCaption = std::make_unique<TButtonText>(0);
  m_pCaption->CreateLabel(kCaptionStyle, GetAppString(L"TEXT_LESSONS"), kListLeft, 119, list.right, 139, this);
  m_pCaption->ShowWindow(SW_SHOW);
  m_pLessonTitle = std::make_unique<TButtonText>(0);
  RECT info{};
  GetInfoPaneRect(info);
  m_pLessonTitle->CreateLabel(kTitleStyle, L"", list.right + kSideGap, list.top - 28, info.right - 8, list.top + 2,
                              this);
  m_pLessonTitle->ShowWindow(SW_SHOW);

  // Both buttons are 22 pixels high and measured from the bottom of the pane; the lower one ends
  // level with the list, 20 pixels above the pane's bottom.
  RECT go{list.right + kSideGap, info.bottom - 77, list.right + kSideGap + kButtonWidth, info.bottom - 55};
  m_pGoButton = std::make_unique<TButtonPush>();
  m_pGoButton->SetCommand(kGoCommand);
  m_pGoButton->SetNotifyMode(0);
  m_pGoButton->CreateButtonInParent(GetAppString(L"BUTTON_GOTO_LESSON"), this, &go, kButtonStyles[0],
                                    kButtonStyles[1], kButtonStyles[2], kButtonArt, kButtonSlices);
  RECT check{go.left, info.bottom - 42, go.right, info.bottom - 20};
  m_pCheckButton = std::make_unique<TButtonPush>();
  m_pCheckButton->SetCommand(kCheckCommand);
  m_pCheckButton->SetNotifyMode(0);
  m_pCheckButton->CreateButtonInParent(GetAppString(L"BUTTON_CHECK_NEW_LESSONS"), this, &check, kButtonStyles[0],
                                       kButtonStyles[1], kButtonStyles[2], kButtonArt, kButtonSlices);
  m_pGoButton->ShowWindow(SW_SHOW);
  m_pCheckButton->ShowWindow(SW_SHOW);
  LayoutControls();
}

// Repeats the rectangles used in CreateControls, so a changed position has to be changed in both
// places. The goal lines are the exception: both paths take them from GoalLineRect.
void CCanvasLessonHome::LayoutControls() {
  // Position changes can reach the canvas while the list or its window does not exist; there is
  // nothing to move then.
  if (!m_pList || !m_pList->m_hWnd) return;
  RECT info{};
  GetInfoPaneRect(info);
  const RECT list = ListRect();
  m_pList->MoveWindow(list);
  if (m_pCaption) m_pCaption->MoveWindow(RECT{kListLeft, 119, list.right, 139});
  if (m_pLessonTitle) m_pLessonTitle->MoveWindow(RECT{list.right + kSideGap, list.top - 28, info.right - 8, list.top + 2});
  for (std::size_t k = 0; k < m_arrGoalLines.size(); ++k)
    m_arrGoalLines[k]->MoveWindow(GoalLineRect(static_cast<int>(k)));
  const int left = list.right + kSideGap;
  if (m_pGoButton) m_pGoButton->MoveWindow(RECT{left, info.bottom - 77, left + kButtonWidth, info.bottom - 55});
  if (m_pCheckButton) m_pCheckButton->MoveWindow(RECT{left, info.bottom - 42, left + kButtonWidth, info.bottom - 20});
}

void CCanvasLessonHome::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  LayoutControls();
}

// The list -----------------------------------------------------------------------------------

CDATAGCourseItems* CCanvasLessonHome::RowRecord(int index) const {
  // Null stands for an index out of range and also for a row with item data 0, such as the
  // headings InsertLessonItem adds. Callers use that to tell lessons from headings.
  if (!m_pList || index < 0 || index >= m_pList->GetCount()) return nullptr;
  return reinterpret_cast<CDATAGCourseItems*>(m_pList->GetItemData(index));
}

// Rebuilds the list in a fixed order: sections and track lessons are read first because
// AddCourseLesson looks them up, then come the level groups, the lessons known only from the
// catalogue, and at last the essentials row at the top.
void CCanvasLessonHome::RefreshLessonList() {
  if (!m_pList) return;
  m_arrSections.clear();
  ReadLessonIniSectionNames(m_arrSections);
  m_mapTrackLessons.clear();
  TrackLessonList track;
  const std::uint32_t mask = GetCurrentTrackMask();
  // With an unknown track the map stays empty, and the course lessons get the plain list style.
  if (mask != kTrackUnknown) CountTrackLessons(track, mask);
  for (CDATAGCourseItems* lesson : track) m_mapTrackLessons.emplace(lesson->m_strName, lesson);

  m_pList->ResetContent();
  OwningRecordList* levels = GlobalList(L"LessonLevels");
  OwningRecordList* items = GlobalList(L"CourseItems");
  if (levels) {
    // The levels decide the order of the groups. For each one the whole item list is searched, so
    // a lesson whose level has no record gets no row in this pass.
    for (const auto& levelRecord : levels->Records()) {
      const auto* level = dynamic_cast<const CDATAGLessonType*>(levelRecord.get());
      if (!level) continue;
      // The count before the heading is added is the index the heading will have.
      const int heading = m_pList->GetCount();
      LessonListBox(m_pList.get()).AddLevelHeading(*level);
      m_pList->SetItemValue(kCheckColumn, -1, heading);
      m_pList->SetItemValue(kGlobeColumn, -1, heading);
      if (!items) continue;
      for (const auto& record : items->Records()) {
        auto* item = dynamic_cast<CDATAGCourseItems*>(record.get());
        if (item && item->m_iLevel == level->m_iID) AddCourseLesson(*item);
      }
    }
  }
  m_pSelected = nullptr;
  // These records are owned here, and the old rows pointed to them. They may go now that the list
  // is empty, and must go before MarkLessonUpdates fills the vector again.
  m_arrCatalogueLessons.clear();
  MarkLessonUpdates();
  if (items) {
    const std::wstring essentials = GetEssentialChapterId();
    for (const auto& record : items->Records()) {
      auto* item = dynamic_cast<CDATAGCourseItems*>(record.get());
      if (!item || item->m_strName != essentials) continue;
      // Inserted after MarkLessonUpdates, so that the search for a place in InsertLessonItem does
      // not meet this row above the first heading.
      const int row = m_pList->InsertItem(0, GetAppString(L"LANGUAGE_ESSENTIAL"), kListStyle, 0, 0);
      m_pList->SetItemData(row, reinterpret_cast<UINT_PTR>(item));
      m_pList->SetItemValue(kCheckColumn, -1, row);
      m_pList->SetItemValue(kGlobeColumn, -1, row);
      break;
    }
  }
}

// Adds a row if the lesson is installed or can be had. An installed lesson gets a check mark once
// it has a score; one that is not installed gets the globe, which later turns the main button into
// a download button.
void CCanvasLessonHome::AddCourseLesson(CDATAGCourseItems& item) {
  LessonStatusMap& status = GetLessonStatus();
  const bool installed = status.RefreshInstalled(item.m_strName);
  if (!installed) {
    const std::wstring upper = Upper(item.m_strName);
    const bool offered = std::find(m_arrSections.begin(), m_arrSections.end(), upper) != m_arrSections.end();
    // With no catalogue sections, a lesson that is not installed is kept only if it has a noted
    // status. With sections, its name in capitals must be among them, so that comparison expects
    // the section names in capitals.
    if (m_arrSections.empty() ? !status.HasStatus(item.m_strName) : !offered) return;
  }
  const WORD style = m_mapTrackLessons.count(item.m_strName) ? kTrackStyle : kListStyle;
  const int row = m_pList->AddItem(item.m_strTitle, style, 0, 0);
  m_pList->SetItemData(row, reinterpret_cast<UINT_PTR>(&item));
  m_pList->SetItemValue(kCheckColumn, installed && HasChapterScore(item.m_strName) ? 0 : -1, row);
  m_pList->SetItemValue(kGlobeColumn, installed ? -1 : 1, row);
}

// Compares the catalogue with the course records. A known lesson is noted as offered and marked if
// the catalogue has a higher version; an unknown one becomes a new record with a row of its own.
// Returns TRUE if either a mark or a new record was made.
BOOL CCanvasLessonHome::MarkLessonUpdates() {
  std::map<std::wstring, CDATAGCourseItems*> byName;
  if (OwningRecordList* items = GlobalList(L"CourseItems")) {
    for (const auto& record : items->Records())
      if (auto* item = dynamic_cast<CDATAGCourseItems*>(record.get())) byName.emplace(Upper(item->m_strName), item);
  }
  // New records are numbered upwards from the highest existing id: if that is 40, the first one
  // gets 41.
  unsigned nextId = GetMaxCourseItemId();
  BOOL changed = FALSE;
  const std::wstring file = GetCompleteLessonsIniPath();
  for (const std::wstring& section : m_arrSections) {
    // A section names files and address parts: anything but a plain name is left out.
    if (!IsPlainName(section)) continue;
    const auto found = byName.find(Upper(section));
    if (found != byName.end()) {
      CDATAGCourseItems probe;
      std::wstring levelName;
      ReadLessonIniSection(file, section, probe, levelName);
      GetLessonStatus().NoteOffered(found->second->m_strName);
      // Only a higher number counts: version 3 here and 4 in the catalogue sets the mark, equal
      // versions do not.
      if (found->second->m_iItemVersion < probe.m_iItemVersion) {
        GetLessonStatus().MarkNewerVersion(found->second->m_strName);
        changed = TRUE;
      }
      continue;
    }
    auto item = std::make_unique<CDATAGCourseItems>();
    std::wstring levelName;
    if (ReadLessonIniSection(file, section, *item, levelName) != kLessonIniOk) continue;
    item->m_iID = static_cast<int>(++nextId);
    GetLessonStatus().NoteOffered(item->m_strName);
    // Registers the new lesson at once, so a section that appears twice is treated as known the
    // second time and gets no second row.
    byName.emplace(Upper(section), item.get());
    // The move empties item, so the pointer is taken before it. The record itself stays where it
    // is when the vector grows, which keeps the pointers in the rows and in byName valid.
    CDATAGCourseItems* placed = item.get();
    m_arrCatalogueLessons.push_back(std::move(item));
    InsertLessonItem(placed, levelName);
    changed = TRUE;
  }
  return changed;
}

// Finds the row at which a catalogue lesson belongs and inserts it there. A level without a record
// gets a new heading at the end of the list; otherwise the lesson goes to the end of its level's
// group, or right below the heading if the group is empty.
void CCanvasLessonHome::InsertLessonItem(CDATAGCourseItems* item, const std::wstring& levelName) {
  if (!m_pList || !item) return;
  int at = -1;
  if (!FindLessonLevel(item->m_iLevel)) {
    const int heading = m_pList->AddItem(levelName, kListStyle, kHeadingRow, 0);
    m_pList->SetItemData(heading, 0);
    m_pList->SetItemValue(kCheckColumn, -1, heading);
    m_pList->SetItemValue(kGlobeColumn, -1, heading);
    // In a list of 10 rows the heading becomes row 10 and the lesson row 11.
    at = m_pList->GetCount();
  } else {
    const int count = m_pList->GetCount();
    int below = -1;
    // Searches upwards for the last lesson of the same or a lower level, which relies on the
    // groups standing in rising order of level.
    for (int i = count - 1; i >= 0 && below < 0; --i) {
      const CDATAGCourseItems* row = RowRecord(i);
      if (row && row->m_iLevel <= item->m_iLevel) below = i;
    }
    if (below >= 0 && RowRecord(below)->m_iLevel == item->m_iLevel) {
      at = below + 1;
    } else {
      // The level has no lessons yet, so its heading is looked for by text below the last lower
      // lesson. With a level 1 lesson in row 1 and the level 2 heading in row 2, a level 2 lesson
      // goes to row 3.
      for (int i = below < 0 ? 0 : below + 1; i < count && at < 0; ++i) {
        if (m_pList->GetItemId(i) != kHeadingRow || RowRecord(i)) continue;
        ListBoxItem row;
        m_pList->GetItemRecord(i, row);
        if (GetLessonLevelId(row.m_strText) == item->m_iLevel) at = i + 1;
      }
      // Without a heading for the level the lesson gets no row, but its record stays in
      // m_arrCatalogueLessons.
      if (at < 0) return;
    }
  }
  const int row = m_pList->InsertItem(at, item->m_strTitle, kListStyle, 0, 0);
  m_pList->SetItemData(row, reinterpret_cast<UINT_PTR>(item));
  m_pList->SetItemValue(kCheckColumn, -1, row);
  m_pList->SetItemValue(kGlobeColumn, 1, row);
}

// Selection ----------------------------------------------------------------------------------

BOOL CCanvasLessonHome::SelectLessonByName(const std::wstring& name) {
  if (!m_pList) return FALSE;
  // An empty name matches no row, and rows without a record are passed over. The first match ends
  // the search.
  int found = -1;
  for (int i = 0; i < m_pList->GetCount() && found < 0; ++i) {
    const CDATAGCourseItems* row = RowRecord(i);
    if (row && !name.empty() && plat::CompareNoCase(row->m_strName, name) == 0) found = i;
  }
  // Without a match the first row is chosen, so there is still a selection to show, while the
  // return value tells the caller that the name was not found.
  m_pList->SetCurSel(found < 0 ? 0 : found);
  OnSelectionChanged();
  return found >= 0;
}

// Settles the selection on a lesson: if a heading was chosen it moves on to a neighbouring row,
// then sets the button, the title and the goals. Running off the list clears the selection.
void CCanvasLessonHome::OnSelectionChanged() {
  if (!m_pList) return;
  int index = m_pList->GetCurSel();
  // Each step moves one row in one direction; the list's length bounds the walk.
  for (int steps = 0; steps <= m_pList->GetCount() + 1; ++steps) {
    if (index < 0 || index >= m_pList->GetCount()) {
      m_pList->SetCurSel(-1);
      m_pSelected = nullptr;
      return;
    }
    CDATAGCourseItems* record = RowRecord(index);
    // Lesson rows are added with item id 0 and the headings of InsertLessonItem with kHeadingRow,
    // so a row must have both a record and id 0.
    if (record && m_pList->GetItemId(index) == 0) {
      m_pSelected = record;
      const bool offered = m_pList->GetItemValue(index, kGlobeColumn) != -1;
      if (m_pGoButton) {
        // The command is also the state: OnDoubleClick reads it back to learn whether the lesson
        // can be opened.
        m_pGoButton->SetCommand(offered ? kDownloadCommand : kGoCommand);
        m_pGoButton->SetText(GetAppString(offered ? L"BUTTON_DOWNLOAD_LESSON" : L"BUTTON_GOTO_LESSON"));
      }
      if (m_pLessonTitle) m_pLessonTitle->SetText(record->m_strTitle);
      ShowGoals(record->m_strGoals);
      return;
    }
    // m_iSkipIndex holds the row reached by the last skip. If it is 5 and the heading in row 3 is
    // chosen, the step goes up to 2; if it is 0 and the heading in row 0 is chosen, it goes down
    // to 1.
    index = (index > 0 && m_iSkipIndex > index) ? index - 1 : index + 1;
    m_iSkipIndex = index;
    m_pSelected = RowRecord(index);
    if (index >= 0 && index < m_pList->GetCount()) m_pList->SetCurSel(index);
  }
}

// Splits the text at the first colon into a heading and items parted by semicolons. "Talk: greet;
// ask" gives the lines "Talk:", "* greet" and "* ask". Labels from the lesson before are hidden
// first and used again where they exist.
void CCanvasLessonHome::ShowGoals(const std::wstring& goals) {
  for (auto& line : m_arrGoalLines) line->ShowWindow(SW_HIDE);
  std::vector<std::wstring> pieces;
  const auto colon = goals.find(L':');
  // Without a colon the whole text becomes the heading and no items follow.
  pieces.push_back(Trimmed(goals.substr(0, colon)));
  if (colon != std::wstring::npos) {
    std::size_t start = colon + 1;
    while (true) {
      const auto semicolon = goals.find(L';', start);
      // The last item has no semicolon after it, so npos is passed on as the length and the rest
      // of the text is taken.
      pieces.push_back(Trimmed(goals.substr(start, semicolon == std::wstring::npos ? semicolon : semicolon - start)));
      if (semicolon == std::wstring::npos) break;
      start = semicolon + 1;
    }
  }
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    // An empty item, as after a closing semicolon, shows nothing; its label, if there is one, was
    // hidden above. The heading is written even when empty.
    if (k > 0 && pieces[k].empty()) continue;
    const std::wstring text = k == 0 ? pieces[k] + L":" : L"* " + pieces[k];
    if (k < m_arrGoalLines.size()) {
      m_arrGoalLines[k]->SetText(text);
      m_arrGoalLines[k]->ShowWindow(SW_SHOW);
      continue;
    }
    // Position in the vector must equal k. With an empty item 1, item 2 finds one label in place,
    // so one blank is added before its own label, whose top is then 211.
    while (m_arrGoalLines.size() < k) {
      // A skipped empty item still takes its line: the lines stay 34 pixels apart.
      const RECT rc = GoalLineRect(static_cast<int>(m_arrGoalLines.size()));
      auto blank = std::make_unique<TButtonText>(0);
      blank->CreateLabel(kGoalStyle, L"", rc.left, rc.top, rc.right, rc.bottom, this);
      m_arrGoalLines.push_back(std::move(blank));
    }
    const RECT rc = GoalLineRect(static_cast<int>(k));
    auto line = std::make_unique<TButtonText>(0);
    line->CreateLabel(kGoalStyle, text, rc.left, rc.top, rc.right, rc.bottom, this);
    line->ShowWindow(SW_SHOW);
    m_arrGoalLines.push_back(std::move(line));
  }
}

void CCanvasLessonHome::OnDoubleClick() {
  if (!m_pList || !m_pGoButton) return;
  const int index = m_pList->GetCurSel();
  if (!RowRecord(index) || m_pList->GetItemId(index) != 0) return;
  // A double click opens a lesson but does not start a download; that takes the button.
  if (m_pGoButton->GetCommand() == kGoCommand) OpenSelectedLesson();
}

// Title line ---------------------------------------------------------------------------------

void CCanvasLessonHome::BuildTitleLine() {
  // Old controls go first, so the line can be built again at each activation with a changed user
  // or chapter.
  DeleteTitleLine();
  const CMainFrame* frame = MainFrame();
  std::wstring name = frame ? frame->GetCurrentUser() : std::wstring();
  if (name.empty()) name = GetAppString(L"HOME_DEFAULT_USER");
  const std::wstring chapter = GetUserCurrentChapter();
  // A current lesson the course has no record of offers no link: the no-lesson greeting.
  const CDATAGCourseItems* current = chapter.empty() ? nullptr : FindCourseItemByName(chapter);
  const wchar_t* variable = current ? L"LESSON_HOME_TITLE_LESSON" : L"LESSON_HOME_TITLE_NO_LESSON";
  std::wstring greeting;
  if (GetAppString(variable).empty() || !FormatReordered(greeting, variable, name)) greeting = kMissingText;
  m_pGreeting = std::make_unique<TButtonText>(0);
  if (!current) {
    m_pGreeting->CreateLabel(kTitleStyle, greeting, 10, kTitleTop, 210, kTitleBottom, this);
    m_pGreeting->ShowWindow(SW_SHOW);
    return;
  }
  int width = 0;
  if (TTextManager* texts = GetTextManager())
    width = texts->MeasureTextSize(texts->GetStyle(kTitleStyle), greeting, 0).cx;
  m_pGreeting->CreateLabel(kTitleStyle, greeting, 10, kTitleTop, 10 + width, kTitleBottom, this);
  m_pGreeting->ShowWindow(SW_SHOW);
  RECT pane{};
  GetMainPaneRect(pane);
  m_pCurrentLink = std::make_unique<TImageButton>(0);
  m_pCurrentLink->Create(current->m_strTitle, 10 + width + 3, kTitleTop, pane.right - 15, kTitleBottom, this,
                         kLinkFrames[0], kLinkFrames[1], kLinkFrames[2]);
  m_pCurrentLink->SetCommand(kCurrentLessonCommand);
  m_pCurrentLink->SetNotifyMode(0);
  m_pCurrentLink->ShowWindow(SW_SHOW);
}

void CCanvasLessonHome::DeleteTitleLine() {
  m_pGreeting.reset();
  m_pCurrentLink.reset();
}

// Commands -----------------------------------------------------------------------------------

LRESULT CCanvasLessonHome::OnORVButtonUp(WPARAM id, LPARAM data) {
  switch (id) {
    case kCurrentLessonCommand:
      OpenCurrentLesson();
      return 0;
    case kCheckCommand:
      // The rows are rebuilt only when the check reports something, and no check is made while no
      // lesson is selected.
      if (m_pSelected && CheckNewLessons()) RefreshLessonList();
      return 0;
    case kGoCommand:
      OpenSelectedLesson();
      return 0;
    case kDownloadCommand:
      DownloadSelectedLesson();
      return 0;
    default:
      return CCanvasBase::OnORVButtonUp(id, data);
  }
}

void CCanvasLessonHome::OpenCurrentLesson() {
  CMainFrame* frame = MainFrame();
  const std::wstring chapter = GetUserCurrentChapter();
  if (!frame || chapter.empty()) return;
  // After a failed open the overview would show the chapter before: it follows only a success.
  if (frame->OpenChapter(chapter, TRUE)) frame->PostMessage(WM_NAVIGATE, kOverviewCanvas, 0);
}

void CCanvasLessonHome::OpenSelectedLesson() {
  CMainFrame* frame = MainFrame();
  if (!frame || !m_pList) return;
  CDATAGCourseItems* record = RowRecord(m_pList->GetCurSel());
  if (!record) return;
  // Name and type are copied before the chapter is opened, so the steps after it do not depend on
  // the row's record.
  const std::wstring name = record->m_strName;
  const int type = record->m_iLevelType;
  if (!frame->OpenChapter(name, TRUE)) return;
  std::vector<std::wstring> info;
  if (InfoManager* store = GetInfoManager()) store->GetChapterDataManager().GetInfoTexts({1, 13}, info, TRUE);
  // The second text read from the opened chapter must be the lesson's name, apart from case. Too
  // few texts or another name stops here with a message, before any navigation.
  if (info.size() < 2 || plat::CompareNoCase(info[1], name) != 0) {
    plat::MessageBox(m_hWnd, GetAppString(L"CHAPTER_FILE_MISMATCH"), nullptr, MB_OK | MB_ICONSTOP);
    return;
  }
  const int category = GetLessonCategory(type);
  // Three consecutive categories lead to the overview; the others lead to the essentials canvas.
  const bool lesson = category == kLessonBeginner || category == kLessonBeginner + 1 || category == kLessonBeginner + 2;
  if (plat::CWnd* parent = GetParent()) parent->PostMessage(WM_NAVIGATE, lesson ? kOverviewCanvas : kEssentialsCanvas, 0);
}

void CCanvasLessonHome::DownloadSelectedLesson() {
  if (!m_pSelected) return;
  // The copy is needed because the refresh below clears m_pSelected and destroys the catalogue
  // records, one of which it may point to.
  const std::wstring name = m_pSelected->m_strName;
  if (CheckNewLessons()) RefreshLessonList();
  // The rows may be new, so the lesson is looked up again by name. If it is gone, the first row is
  // selected and the learner is told instead of being sent to the download.
  if (!SelectLessonByName(name)) {
    plat::MessageBox(m_hWnd, GetAppString(L"DOWNLOAD_ERR_LESSON_ON_LONG_EXIST"), nullptr, MB_OK | MB_ICONSTOP);
    return;
  }
  const std::wstring base = GetAppString(L"URL_DOWNLOAD");
  // The address goes to the shell: only a web address, and the values cannot add parameters.
  if (!IsHttpAddress(base)) {
    Trace(L"CCanvasLessonHome: the download address is not a web address: \"%s\"\n", base);
    return;
  }
  // Both parameters begin with "&", so the base address has to contain the start of the query
  // already. An "&" inside a lesson name is encoded as "%26" and stays part of the value.
  const std::wstring url = base + L"&sku=" + Encoded(GetAppString(L"PRODUCT_SKU")) + L"&LessonNum=" + Encoded(name);
  plat::ShellExecute(m_hWnd, L"open", url, L"", L"", SW_SHOWNORMAL);
}

BOOL CCanvasLessonHome::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word carries the control's id and the high word the notification. Other notifications
  // of the list are also answered with TRUE and do not reach the base class.
  if (LOWORD(wParam) != kListId) return CCanvasBase::OnCommand(wParam, lParam);
  if (HIWORD(wParam) == kSelChange) OnSelectionChanged();
  if (HIWORD(wParam) == kDoubleClick) OnDoubleClick();
  return TRUE;
}
