/*
 * Shows the dictionary as a list searched by word or opened topic by topic, in either language
 * direction, and plays the sound of a selected entry. ConstructObjects builds the controls from
 * the run-wide direction and topic; button commands change those values and refill the list, so
 * the choice outlives the screen object. Rows carry a pointer to their record as item data, and
 * m_bTopicList tells the selection handlers whether it is a topic or an entry. The list box and
 * m_Rows are reset and filled together, because Search finds a row number in one and selects it in
 * the other.
 */
#include "screens/home/dictionary/CCanvasDictionary.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryManager.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/DataManager.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/drawing/DrawingHelpers.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/InputApi.h"
#include "platform/window/WindowApi.h"
#include "resources/TLibrary.h"
#include "resources/TResourceManager.h"
#include "screens/home/COptionButton.h"
#include "screens/home/dictionary/CDictionaryList.h"
#include "screens/home/dictionary/CDictionarySearchEdit.h"
#include "screens/home/dictionary/DictionaryOrder.h"
#include "screens/home/dictionary/DictionaryRows.h"

IMPLEMENT_DYNCREATE(CCanvasDictionary, CCanvasBase)

namespace {

// The wait cursor while the topic index is sorted.
class WaitCursor {
 public:
  // SetCursor returns the cursor it replaces; the destructor puts that one back however the scope
  // is left, and copying is barred so that this happens once.
  WaitCursor() : m_hOld(plat::SetCursor(plat::LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { plat::SetCursor(m_hOld); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR m_hOld;
};

// The child of parent after from in tab order (creation order: newer children are in front),
// visible, enabled and a tab stop; the first such child when from is none of them.
HWND NextTabStop(HWND parent, HWND from) {
  std::vector<HWND> stops;
  const HWND top = plat::GetTopWindow(parent);
  for (HWND child = top ? plat::GetWindow(top, GW_HWNDLAST) : nullptr; child; child = plat::GetWindow(child, GW_HWNDPREV)) {
    const auto style = static_cast<DWORD>(plat::GetWindowLongPtrW(child, GWL_STYLE));
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) stops.push_back(child);
  }
  if (stops.empty()) return nullptr;
  // IsChild covers focus on a window nested inside a stop. The modulo wraps around: of three
  // stops, index 2 leads to (2 + 1) % 3 = 0.
  for (std::size_t i = 0; i < stops.size(); ++i)
    if (from && (stops[i] == from || plat::IsChild(stops[i], from))) return stops[(i + 1) % stops.size()];
  return stops.front();
}

// What lasts the run: the direction, the current topic (0 by word; 1 on entering topic mode,
// then the chosen topic's ID) and whether the topic index was sorted.
int g_iDirection = 0;
int g_iCurrentTopic = 0;
bool g_bTopicIndexSorted = false;

constexpr int kGroupLabelStyle = 39;
constexpr int kOptionStyle = 39;
constexpr int kOptionHighlightStyle = 41;
constexpr int kFindLabelStyle = 82;
constexpr int kPushStyles[] = {89, 90, 90};
constexpr int kPushSlices = 2;
constexpr int kRowHeight = 22;
constexpr DWORD kListStyle = 0x50200161;
constexpr DWORD kSearchStyle = 0x50810000;
constexpr RECT kFindButton{620, 496, 700, 518};
// Zero-based index of the chapter's two characters: "SND_VS_AB12" gives "12", from positions 9 and
// 10. A name therefore needs at least 11 characters.
constexpr int kSoundChapterAt = 9;
constexpr POINT kCharBarAt{31, 62};

}  // namespace

int CCanvasDictionary::GetDirection() { return g_iDirection; }
int CCanvasDictionary::GetCurrentTopic() { return g_iCurrentTopic; }
void CCanvasDictionary::ForgetRunState() {
  // Back to the native language first and search by word; the topic index is sorted again when
  // next needed.
  g_iDirection = 0;
  g_iCurrentTopic = 0;
  g_bTopicIndexSorted = false;
}

CCanvasDictionary::CCanvasDictionary() {
  // Without a store none of the three is fetched, which is why the list and topic methods test
  // them for null before use.
  if (InfoManager* store = GetInfoManager()) {
    DataManager& global = store->GetGlobalDataManager();
    m_pEntries = global.GetIdMap(L"Dictionary");
    m_pTopics = global.GetIdMap(L"DictionaryTopics");
    m_pManager = global.GetObjectList(L"DictionaryManager");
  }
  // Kept as a member because the list and the search field are both handed its address.
  CreateScreenFont(&m_Font, 10, L"Arial", 400, FALSE);
}

CCanvasDictionary::~CCanvasDictionary() = default;

std::wstring CCanvasDictionary::FormatEntry(const CDATAGDictionary& entry, int direction, bool foreignIsNative) {
  return CDictionaryRows::FormatEntry(entry, direction, foreignIsNative);
}

std::wstring CCanvasDictionary::SoundName(const std::wstring& name) {
  // Searching backwards from position 0 tests the prefix only: "SND_01_X" stays as it is, "HELLO"
  // becomes "SND_VS_HELLO" and an empty name becomes "SND_VS_".
  return name.rfind(L"SND_", 0) == 0 ? name : L"SND_VS_" + name;
}

// Controls ---------------------------------------------------------------------------------

std::unique_ptr<TButtonText> CCanvasDictionary::MakeLabel(int style, const std::wstring& variable, RECT& rc,
                                                          std::unique_ptr<TCtrlLayout> layout) {
  // The layout item is handed over to AddChild, while the label itself stays owned by the caller,
  // which must keep it as long as the screen uses it.
  auto label = std::make_unique<TButtonText>(0);
  label->CreateLabel(style, GetAppString(variable), rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(label.get(), std::move(layout));
  return label;
}

std::unique_ptr<COptionButton> CCanvasDictionary::MakeOption(const std::wstring& variable, RECT& rc, int command,
                                                             std::unique_ptr<TCtrlLayout> layout) {
  auto option = std::make_unique<COptionButton>();
  option->CreateButton(kOptionStyle, GetAppString(variable), rc.left, rc.top, rc.right, rc.bottom, this, 6,
                       kOptionHighlightStyle, 1, L"ANI_BUTTONS_RADIO");
  // This number comes back as the id in OnORVButtonUp, so each option needs one of its own there.
  option->SetCommand(command);
  option->SetNotifyMode(0);
  AddChild(option.get(), std::move(layout));
  option->ShowWindow(SW_SHOW);
  return option;
}

std::unique_ptr<TButtonPush> CCanvasDictionary::MakePush(const std::wstring& variable, RECT& rc, int command) {
  // Unlike MakeLabel and MakeOption, this does not register the button; the caller has to pass it
  // to AddChild with its layout.
  auto button = std::make_unique<TButtonPush>();
  button->SetCommand(command);
  button->SetNotifyMode(0);
  button->CreateButtonInParent(GetAppString(variable), this, &rc, kPushStyles[0], kPushStyles[1], kPushStyles[2],
                               L"ANI_BUTTONS_PUSH", kPushSlices);
  return button;
}

void CCanvasDictionary::ShowOption(COptionButton* option, bool checked) {
  // The direction options are not built when there is only one language, so null is a normal
  // argument.
  if (!option) return;
  option->SetChecked(checked ? 1 : 0);
  // The checked option cannot be clicked, so choosing the current mode again does not rebuild the
  // list.
  option->SetClickable(checked ? 0 : 1);
}

void CCanvasDictionary::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  const bool oneLanguage = GetAppInt(L"FOREIGN_IS_NATIVE") == 1;
  // The search group starts here when the language group is left out, and moves down to 200 when
  // it is built.
  int groupTop = 80;
  if (!oneLanguage) {
    RECT rc{60, 80, 260, 80 + kRowHeight};
    auto layout = CreateItem(1, 0, rc);
    // The raw pointer is taken before the item is moved into AddChild, since the next item is
    // linked to it.
    TCtrlLayout* previous = layout.get();
    m_pLanguageLabel = MakeLabel(kGroupLabelStyle, L"DICTIONARY_BTN_LANGUAGE", rc, std::move(layout));
    m_pLanguageLabel->ShowWindow(SW_SHOW);
    rc = RECT{80, 107, 260, 107 + kRowHeight};
    // The offsets match the rectangle: 60 + 20 = 80 across and 80 + 22 + 5 = 107 down. The second
    // option links to the first with offset 0 and so keeps the same left edge.
    layout = CreateLinkedItem(0, 1, previous, 20, 5, rc);
    previous = layout.get();
    m_pForeignFirst = MakeOption(L"DICTIONARY_BTN_FRGN_NATIVE", rc, kForeignFirstCommand, std::move(layout));
    rc = RECT{80, 134, 260, 134 + kRowHeight};
    layout = CreateLinkedItem(0, 1, previous, 0, 5, rc);
    m_pNativeFirst = MakeOption(L"DICTIONARY_BTN_NATIVE_FRGN", rc, kNativeFirstCommand, std::move(layout));
    ShowOption(m_pForeignFirst.get(), g_iDirection == 1);
    ShowOption(m_pNativeFirst.get(), g_iDirection == 0);
    groupTop = 200;
  }
  RECT rc{60, groupTop, 260, groupTop + kRowHeight};
  auto layout = CreateItem(1, 0, rc);
  TCtrlLayout* previous = layout.get();
  m_pSearchLabel = MakeLabel(kGroupLabelStyle, L"DICTIONARY_BTN_SEARCH", rc, std::move(layout));
  m_pSearchLabel->ShowWindow(SW_SHOW);
  rc = RECT{80, groupTop + 27, 260, groupTop + 27 + kRowHeight};
  layout = CreateLinkedItem(0, 1, previous, 20, 5, rc);
  previous = layout.get();
  m_pByWord = MakeOption(L"DICTIONARY_BTN_SEARCH_WORD", rc, kByWordCommand, std::move(layout));
  rc = RECT{80, groupTop + 54, 260, groupTop + 54 + kRowHeight};
  layout = CreateLinkedItem(0, 1, previous, 0, 5, rc);
  m_pByTopic = MakeOption(L"DICTIONARY_BTN_SEARCH_TOPIC", rc, kByTopicCommand, std::move(layout));
  ShowOption(m_pByWord.get(), g_iCurrentTopic == 0);
  ShowOption(m_pByTopic.get(), g_iCurrentTopic != 0);

  rc = RECT{350, 80, 690, 420};
  layout = CreateItem(1, 3, rc);
  m_pList = std::make_unique<CDictionaryList>(RGB(0, 0, 0), RGB(255, 255, 255), GetAppColor(L"BLACK"));
  m_pList->Create(kListStyle, rc, this, kListId, 1, 3, 4, 5);
  m_pList->SetFont(&m_Font);
  // The border is made from the list's layout item, so this has to happen before the item is moved
  // away in the next call.
  auto border = CreatePaneBorder(layout.get(), GetPaneBorderThin(), 0, static_cast<COLORREF>(-1), TRUE);
  AddChild(m_pList.get(), std::move(layout), std::move(border));

  rc = RECT{350, 460, 600, 460 + kRowHeight};
  // Both find labels occupy the same rectangle; UpdateVisibility shows at most one of them,
  // depending on the direction.
  m_pFindNativeLabel = MakeLabel(kFindLabelStyle, L"DICTIONARY_BTN_FIND_NATIVE", rc, CreateItem(1, 0, rc));
  rc = RECT{350, 460, 600, 460 + kRowHeight};
  m_pFindForeignLabel = MakeLabel(kFindLabelStyle, L"DICTIONARY_BTN_FIND_FRGN", rc, CreateItem(1, 0, rc));

  rc = RECT{350, 495, 600, 495 + kRowHeight};
  layout = CreateItem(1, 0, rc);
  m_pSearch = std::make_unique<CDictionarySearchEdit>(GetAppColor(L"BLACK_TEXT"), GetAppColor(L"WHITE_BACKGROUND"));
  m_pSearch->Create(kSearchStyle, rc, this, kSearchId);
  m_pSearch->SetFont(&m_Font);
  AddChild(m_pSearch.get(), std::move(layout));

  rc = RECT{350, 450, 600, 450 + kRowHeight};
  layout = CreateItem(1, 0, rc);
  m_pTopicButton = MakePush(L"DICTIONARY_BTN_OPEN_TOPIC", rc, kTopicCommand);
  AddChild(m_pTopicButton.get(), std::move(layout));

  rc = kFindButton;
  layout = CreateItem(1, 0, rc);
  m_pFindButton = MakePush(L"DICTIONARY_BTN_FIND", rc, kFindCommand);
  AddChild(m_pFindButton.get(), std::move(layout));

  // Reopens the mode left behind earlier in the run. A screen in topic mode starts at the list of
  // topics, not inside the topic last opened.
  if (g_iCurrentTopic != 0) {
    if (!g_bTopicIndexSorted) SortTopicIndex();
    ShowTopicList();
  } else {
    FillWordList();
  }
  // Has to follow the creation of all controls, since it passes over those that do not exist yet.
  UpdateVisibility();
  m_pSearch->SetFocus();
}

void CCanvasDictionary::UpdateVisibility() {
  const bool byTopic = g_iCurrentTopic != 0;
  const bool oneLanguage = GetAppInt(L"FOREIGN_IS_NATIVE") == 1;
  // The topic button and the search controls exclude each other: a nonzero topic shows the button
  // and hides the field, its label and the Find button.
  if (m_pTopicButton) m_pTopicButton->ShowWindow(byTopic ? SW_SHOW : SW_HIDE);
  const int wordMode = byTopic ? SW_HIDE : SW_SHOW;
  if (m_pSearch) m_pSearch->ShowWindow(wordMode);
  if (m_pFindButton) m_pFindButton->ShowWindow(wordMode);
  // With one language the foreign label stays hidden even in direction 1.
  if (m_pFindForeignLabel)
    m_pFindForeignLabel->ShowWindow(!byTopic && g_iDirection == 1 && !oneLanguage ? SW_SHOW : SW_HIDE);
  if (m_pFindNativeLabel) m_pFindNativeLabel->ShowWindow(!byTopic && g_iDirection == 0 ? SW_SHOW : SW_HIDE);
}

void CCanvasDictionary::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  // The character bar is offered only with the foreign language first, the same rule that
  // SetDirection applies.
  if (g_iDirection == 1)
    if (CMainFrame* frame = MainFrame()) frame->ShowCharBar(TRUE, &kCharBarAt);
}

void CCanvasDictionary::OnCanvasKillActive() {
  // The bar belongs to the main frame and not to this screen, so it is hidden here whatever the
  // direction.
  if (CMainFrame* frame = MainFrame()) frame->ShowCharBar(FALSE, nullptr);
}

// The word list ----------------------------------------------------------------------------

const CDATAGDictionaryTopics* CCanvasDictionary::FindTopic(int id) const {
  // Null stands for three cases alike: no topic map, an unknown ID, or a record of another type.
  return m_pTopics ? dynamic_cast<const CDATAGDictionaryTopics*>(m_pTopics->Lookup(static_cast<DWORD>(id))) : nullptr;
}

void CCanvasDictionary::FillWordList() {
  if (!m_pList) return;
  m_pList->ResetContent();
  const bool foreignIsNative = GetAppInt(L"FOREIGN_IS_NATIVE") != 0;
  CDictionaryRows& rows = m_Rows;
  rows.Reset(g_iDirection);
  if (g_iCurrentTopic != 0 && m_pManager) {
    bool first = true;
    for (const auto& record : m_pManager->Records()) {
      const auto* link = dynamic_cast<const CDATAGDictionaryManager*>(record.get());
      if (!link || link->m_iTopicID != g_iCurrentTopic) continue;
      // The heading waits for the first link of the topic, so a topic without links gets none. Its
      // null item data marks it as a row without an entry.
      if (first) {
        first = false;
        if (const CDATAGDictionaryTopics* topic = FindTopic(g_iCurrentTopic))
          rows.AddText(*m_pList, L"  #Biu" + topic->m_strName, nullptr);
      }
      const auto* entry = m_pEntries ? dynamic_cast<const CDATAGDictionary*>(m_pEntries->Lookup(
                                           static_cast<DWORD>(link->m_iWordID)))
                                     : nullptr;
      // A link whose word is not in the dictionary adds no row.
      if (!entry) continue;
      // Links with an order of 1 or more become rows at once, in record order; the others are only
      // collected and follow after the loop. Orders 0, 1, 2 thus show as 1, 2, 0.
      if (link->m_iOrder >= 1)
        rows.AddRow(*m_pList, *entry, foreignIsNative);
      else
        rows.Insert(entry);
    }
  } else if (g_iCurrentTopic == 0 && m_pEntries) {
    // By word, every dictionary entry is collected first and none is shown until AddSortedRows
    // below.
    for (const auto& [id, record] : m_pEntries->Ids())
      if (const auto* entry = dynamic_cast<const CDATAGDictionary*>(record)) rows.Insert(entry);
  }
  rows.AddSortedRows(*m_pList, foreignIsNative);
  m_pList->SetCurSel(0);
}

void CCanvasDictionary::SortTopicIndex() {
  // Set even when there is no index to sort, so the attempt is made once per run.
  g_bTopicIndexSorted = true;
  if (!m_pManager) return;
  const WaitCursor wait;
  // A reference to the shared records, not a copy: the new order stays after this screen is gone,
  // which is why the flag is run-wide too.
  auto& records = m_pManager->Records();
  // Sorts by topic, then by order: (2,1), (1,3), (1,0) becomes (1,0), (1,3), (2,1). Records of
  // another type get (0,0) and move toward the front, and the unsigned cast puts negative topic
  // IDs last.
  const auto key = [](const std::unique_ptr<CDATABase>& r) {
    const auto* link = dynamic_cast<const CDATAGDictionaryManager*>(r.get());
    return link ? std::pair<unsigned, int>(static_cast<unsigned>(link->m_iTopicID), link->m_iOrder)
                : std::pair<unsigned, int>(0u, 0);
  };
  // A stable sort keeps links with the same topic and order in the sequence they had.
  std::stable_sort(records.begin(), records.end(),
                   [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

void CCanvasDictionary::ShowTopicList() {
  if (!m_pList) return;
  // Must agree with what the rows hold, because the selection handlers cast the item data by this
  // flag.
  m_bTopicList = 1;
  m_pList->ResetContent();
  m_Rows.Reset(g_iDirection);
  int previous = 0;
  if (m_pManager) {
    for (const auto& record : m_pManager->Records()) {
      const auto* link = dynamic_cast<const CDATAGDictionaryManager*>(record.get());
      // Only neighbouring repeats are skipped, so the index must already be sorted or a topic
      // would be listed several times. For topics 1, 1, 2 this adds two rows.
      if (!link || link->m_iTopicID == previous) continue;
      previous = link->m_iTopicID;
      const CDATAGDictionaryTopics* topic = FindTopic(link->m_iTopicID);
      // A topic that cannot be found or has no name is left out, though its links stay in the
      // index.
      if (!topic || topic->m_strName.empty()) continue;
      // The topic pointer becomes the row's item data, from which OnListSelChange and
      // OpenSelectedTopic read the ID.
      m_Rows.AddText(*m_pList, L"    " + topic->m_strName, topic);
    }
  }
  m_pList->SetCurSel(0);
}

CMainFrame* CCanvasDictionary::MainFrame() const { return dynamic_cast<CMainFrame*>(GetFrame()); }

std::wstring CCanvasDictionary::RowText(int row) const {
  ListBoxItem item;
  // A missing list or row gives an empty text, the same as a row that is blank.
  return m_pList && m_pList->GetItemRecord(row, item) ? item.m_strText : std::wstring();
}

std::vector<std::wstring> CCanvasDictionary::RowTexts() const {
  std::vector<std::wstring> rows;
  for (int row = 0; m_pList && row < m_pList->GetCount(); ++row) rows.push_back(RowText(row));
  return rows;
}

// Search -----------------------------------------------------------------------------------

void CCanvasDictionary::Search(bool findNext) {
  if (!m_pList || !m_pSearch) return;
  // The typed text is put in upper case before the comparison in FindRow; clearing the field
  // returns to the first row.
  const std::wstring text = CDictionaryRows::Upper(m_pSearch->GetWindowText());
  if (text.empty()) {
    m_pList->SetCurSel(0);
    return;
  }
  if (m_pList->GetCount() <= 0) return;
  // No selection is reported as a negative row, so the search then starts at 0. If nothing
  // matches, the selection stays where it is.
  const int row = m_Rows.FindRow(text, std::max(m_pList->GetCurSel(), 0), findNext);
  if (row >= 0) m_pList->SetCurSel(row);
}

// Selection, sound and topics --------------------------------------------------------------

void CCanvasDictionary::PlayEntrySound(const CDATAGDictionary& entry) {
  const std::wstring name = SoundName(entry.m_strSoundName);
  TFrameWindow* frame = GetFrame();
  TResourceManager* resources = GetResourceManager();
  if (!frame || !resources) return;
  DWORD id = 0;
  // The shared library is asked first; a sound found there plays without touching the current
  // chapter.
  TLibrary* global = resources->FindLibrary(GetSharedDataPath() + L"\\TRL\\global.trl");
  if (global && global->LookupName(name, id)) {
    frame->PlayFrameSound(name, 1, TRUE, TRUE);
    return;
  }
  // The chapter is named by the two characters after "SND_VS_" or "SND_nn_"'s prefix; a name
  // too short to hold them opens nothing and plays nothing.
  if (name.size() < kSoundChapterAt + 2) {
    Trace(L"Dictionary: the sound %s names no chapter\n", name);
    return;
  }
  auto* mainFrame = dynamic_cast<CMainFrame*>(frame);
  if (!mainFrame) return;
  // Both the chapter and the library path are noted before the switch, since afterwards the
  // current library may be a different one.
  const std::wstring remembered = mainFrame->GetCurrentChapter();
  TLibrary* before = resources->GetCurrentLibrary(TRUE);
  const std::wstring beforePath = before ? before->GetPath() : std::wstring();
  mainFrame->FindChapterLibrary(name.substr(kSoundChapterAt, 2));
  // Played while the sound's chapter is open, so this has to stay between the switch and the
  // return.
  frame->PlayFrameSound(name, 1, TRUE, TRUE);
  // The chapter is the preferred way back and the path serves when no chapter was open; with
  // neither, nothing is restored.
  if (!remembered.empty())
    mainFrame->FindChapterLibrary(remembered);
  else if (!beforePath.empty())
    resources->SetCurrentLibrary(beforePath);
}

void CCanvasDictionary::OnListSelChange() {
  const int row = m_pList ? m_pList->GetCurSel() : -1;
  if (row < 0) return;
  const UINT_PTR data = m_pList->GetItemData(row);
  // In the topic list a selection only remembers the topic; its words appear when the button or a
  // double click opens it.
  if (m_bTopicList) {
    if (const auto* topic = reinterpret_cast<const CDATAGDictionaryTopics*>(data)) g_iCurrentTopic = topic->m_iID;
    return;
  }
  // The topic heading has no item data, so selecting it plays nothing.
  if (const auto* entry = reinterpret_cast<const CDATAGDictionary*>(data)) PlayEntrySound(*entry);
}

void CCanvasDictionary::OpenSelectedTopic() {
  // Callers have already checked that the list exists and a row is selected. A row without a topic
  // leaves the current one in place.
  const int row = m_pList->GetCurSel();
  if (const auto* topic = reinterpret_cast<const CDATAGDictionaryTopics*>(m_pList->GetItemData(row)))
    g_iCurrentTopic = topic->m_iID;
  if (m_pTopicButton) m_pTopicButton->SetText(GetAppString(L"DICTIONARY_BTN_RETURN_TO_TOPIC"));
  // Cleared before the refill, so that the new rows are read as entries and not as topics.
  m_bTopicList = 0;
  FillWordList();
}

void CCanvasDictionary::ToggleTopic() {
  if (!m_pList || m_pList->GetCurSel() < 0) return;
  if (m_bTopicList) {
    OpenSelectedTopic();
    return;
  }
  if (m_pTopicButton) m_pTopicButton->SetText(GetAppString(L"DICTIONARY_BTN_OPEN_TOPIC"));
  // The current topic is kept on the way back, so the screen remains in topic mode.
  ShowTopicList();
}

void CCanvasDictionary::OnListDblClk() {
  if (!m_pList || m_pList->GetCurSel() < 0 || g_iCurrentTopic == 0) return;
  if (m_bTopicList) {
    OpenSelectedTopic();
    return;
  }
  // Inside a topic, a double click on the heading, the row without data, returns to the topics;
  // one on an entry does nothing further.
  if (m_pList->GetItemData(m_pList->GetCurSel()) == 0) ToggleTopic();
}

void CCanvasDictionary::OnTopicChosen(const int* position) {
  if (!position || !m_pTopics || *position < 0) return;
  int index = 0;
  // The position counts topics in the map's own order, so 2 picks the third one. A position past
  // the end changes nothing.
  for (const auto& [id, record] : m_pTopics->Ids()) {
    if (index++ != *position) continue;
    g_iCurrentTopic = static_cast<int>(id);
    m_bTopicList = 0;
    FillWordList();
    return;
  }
}

void CCanvasDictionary::SetSearchMode(int byTopic) {
  ShowOption(m_pByWord.get(), byTopic == 0);
  ShowOption(m_pByTopic.get(), byTopic != 0);
  if (byTopic) {
    // Any nonzero value means topic mode; 1 holds the place until a row is chosen, and
    // UpdateVisibility below already relies on it.
    g_iCurrentTopic = 1;
    if (!g_bTopicIndexSorted) SortTopicIndex();
    if (m_pTopicButton) m_pTopicButton->SetText(GetAppString(L"DICTIONARY_BTN_OPEN_TOPIC"));
    ShowTopicList();
  } else {
    g_iCurrentTopic = 0;
    m_bTopicList = 0;
  }
  UpdateVisibility();
  // ShowTopicList has already filled the list in topic mode, so only the word mode needs filling
  // here.
  if (!m_bTopicList) FillWordList();
}

void CCanvasDictionary::SetDirection(int direction) {
  ShowOption(m_pForeignFirst.get(), direction == 1);
  ShowOption(m_pNativeFirst.get(), direction == 0);
  // Set before the calls below, because UpdateVisibility and FillWordList both read the global.
  g_iDirection = direction;
  if (CMainFrame* frame = MainFrame()) {
    if (direction == 1)
      frame->ShowCharBar(TRUE, &kCharBarAt);
    else
      frame->ShowCharBar(FALSE, nullptr);
  }
  if (m_pSearch) {
    m_pSearch->SendMessage(plat::WM_CLEAR, 0, 0);
    m_pSearch->SetFocus();
  }
  UpdateVisibility();
  // Topic names do not depend on the direction, so a visible topic list is left alone; words, in
  // or out of a topic, are rebuilt.
  if (!m_bTopicList) FillWordList();
}

// Messages ---------------------------------------------------------------------------------

LRESULT CCanvasDictionary::OnORVButtonUp(WPARAM id, LPARAM data) {
  switch (static_cast<int>(id)) {
    case kForeignFirstCommand:
    case kNativeFirstCommand:
      // Both options share one path: the foreign command gives direction 1 and the native one
      // gives 0.
      SetDirection(id == kForeignFirstCommand ? 1 : 0);
      break;
    case kByWordCommand:
      SetSearchMode(0);
      if (m_pSearch) m_pSearch->SetFocus();
      break;
    case kByTopicCommand:
      SetSearchMode(1);
      break;
    case kFindCommand:
      if (m_pFindButton) m_pFindButton->SetFocus();
      // The button goes on to the next match, whereas typing in the field searches with findNext
      // off.
      Search(true);
      break;
    case kTopicCommand:
      ToggleTopic();
      break;
    case kHelpCommand:
      // Help is handled by the canvas, so its answer is returned instead of the 0 given for the
      // other commands.
      return ForwardCanvasCommand(id, data);
    default:
      break;
  }
  return 0;
}

BOOL CCanvasDictionary::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word names the control and the high word what happened to it; pairs not handled here
  // go to the base class.
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kSearchId && code == plat::EN_CHANGE) {
    Search(false);
    return TRUE;
  }
  if (id == kListId && code == plat::LBN_SELCHANGE) {
    OnListSelChange();
    return TRUE;
  }
  if (id == kListId && code == plat::LBN_DBLCLK) {
    OnListDblClk();
    return TRUE;
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}

bool CCanvasDictionary::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case CDictionarySearchEdit::kFindNext:
      // The message counts as handled even when it names another control, but only the search
      // field starts a search.
      if (wParam == kSearchId) Search(true);
      *result = 0;
      return true;
    case kTopicChosen:
      // wParam carries the address of the position, which has to stay valid while this call runs.
      OnTopicChosen(reinterpret_cast<const int*>(wParam));
      *result = 0;
      return true;
    default:
      return CCanvasBase::OnMessage(msg, wParam, lParam, result);
  }
}

void CCanvasDictionary::OnKeyUp(UINT vk, UINT repeat, UINT flags) {
  if (vk == VK_TAB) {
    // From the last stop the focus goes round to the first. Tab does not reach the base class,
    // even when there is no stop to move to.
    if (const HWND next = NextTabStop(m_hWnd, plat::GetFocus())) plat::SetFocus(next);
    return;
  }
  CCanvasBase::OnKeyUp(vk, repeat, flags);
}

void CCanvasDictionary::OnLButtonDown(UINT flags, POINT pt) {
  if (m_pFindButton && m_pFindButton->m_hWnd) {
    RECT find{};
    m_pFindButton->GetWindowRect(&find);
    // GetWindowRect answers in screen coordinates while pt is relative to this window, so the
    // rectangle is converted before the test.
    ScreenToClient(&find);
    if (plat::PtInRect(&find, pt)) m_pFindButton->SetFocus();
  }
  CCanvasBase::OnLButtonDown(flags, pt);
}

// The screen draws no frame of its own.
void CCanvasDictionary::OnNcPaint() {}
