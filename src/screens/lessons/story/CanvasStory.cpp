/*
 * Plays a lesson's film next to its text lines, as the story page or as the workshop with a lesson
 * chooser and a cultural note. Activation lays out the page and calls LoadStory, which opens the
 * film and turns the chapter's records into segments in m_player and line windows in m_arrLines.
 * Both lists share one index, so they have to be filled and cleared together. Buttons and film
 * callbacks go to m_player, while the transport methods act on the film, the highlight and the
 * visible page.
 */
#include "screens/lessons/story/CanvasStory.h"

#include <algorithm>
#include <map>

#include "app/AOMenu.h"
#include "app/LessonComboBox.h"
#include "app/MainFrame.h"
#include "app/lessons/LessonTypes.h"
#include "data/CDATACActivitiesManager.h"
#include "data/CDATACStoryAndAction.h"
#include "data/CDATACWordByWord.h"
#include "data/CDATAGActivityCategory.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGCulturalNotes.h"
#include "data/CDATAGLessonType.h"
#include "data/CDATAGLearningTips.h"
#include "data/NormalizePhrase.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/CORVListBox.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TToolTip.h"
#include "framework/text/TTextStyle.h"
#include "platform/draw/GdiTypes.h"
#include "resources/TMovieWnd.h"
#include "resources/TVideoControl.h"
#include "screens/lessons/story/StoryPages.h"
#include "screens/lessons/story/StoryText.h"
#include "speech/CKVSpeechClient.h"
#include "speech/TSpeechRec.h"

IMPLEMENT_DYNCREATE(CCanvasStory, CCanvasLessonBase)

namespace {

constexpr int kMovieWindowId = 1343;
constexpr int kTextPaneId = 1347;
constexpr int kVideoControlId = 1344;
constexpr int kFirstLineId = 3000;
constexpr int kSpeakerSize = 20;
constexpr int kTextGap = 5;
constexpr int kMeasureMargin = 25;
constexpr int kPageButtonWidth = 40;
constexpr int kPageButtonHeight = 20;
constexpr int kTextButtonWidth = 60;
constexpr int kTextButtonHeight = 18;
constexpr int kVideoWidth = 94;
constexpr int kVideoHeight = 35;
constexpr int kRecordControlId = 1488;
constexpr int kRecordWidth = 138;
constexpr int kRecordHeight = 59;
constexpr int kRecordLimitMs = 10000;
constexpr WORD kLinesThreshold = 300;
constexpr int kLabelStyle = 92;
constexpr int kLabelHeight = 18;
constexpr int kLabelGap = 21;
constexpr int kStoryActivityType = 3;
constexpr int kStoryImplementation = 6;
constexpr int kListeningActivityType = 4;
constexpr int kTipPopMs = 32767;
constexpr int kTipDelayMs = 10;
constexpr WPARAM kTipReset = 999;
constexpr UINT kWmMouseFirst = 0x0200;
constexpr UINT kWmMouseLast = 0x020E;
constexpr UINT kWmRButtonDblClk = 0x0206;
constexpr int kPageButtonStyles[] = {89, 90, 91};
constexpr int kTextButtonStyles[] = {72, 73, 74};
constexpr int kButtonSlices = 2;
constexpr int kLinePointSize = 11;
constexpr int kMissingLineHeight = 20;
constexpr int kStoryCategory = 4;
constexpr UINT WM_BEFORE_RECORDING = WM_APP + 62;
constexpr UINT WM_STORY_IGNORED = WM_APP + 104;
constexpr UINT WM_FRAME_NAVIGATE = WM_APP + 64;
constexpr int kOverviewCanvas = 507;

ChapterDataManager* Chapter() {
  // Null when there is no store, so callers test the result before they use the chapter's lists.
  InfoManager* store = GetInfoManager();
  return store ? &store->GetChapterDataManager() : nullptr;
}

OwningRecordList* GlobalList(const wchar_t* name) {
  InfoManager* store = GetInfoManager();
  return store ? store->GetGlobalDataManager().GetObjectList(name) : nullptr;
}

std::wstring Upper(std::wstring text) {
  for (wchar_t& ch : text) ch = static_cast<wchar_t>(std::towupper(ch));
  return text;
}

}  // namespace

CCanvasStory::CCanvasStory() = default;

CCanvasStory::~CCanvasStory() {
  // The tools are taken off while the tip still exists; the tip, the lines, the film and the
  // recorder then go before the base class destructor runs.
  ClearTipTools();
  m_pTip.reset();
  m_arrLines.clear();
  m_pMovie.reset();
  m_pRecord.reset();
}

// The palette, titles, film name, layout and loading all read this flag, so it has to be set
// before the canvas is activated.
void CCanvasStory::OnSelect(UINT id, UINT) { m_bWorkshop = id == kWorkshopCanvas; }

std::wstring CCanvasStory::GetPaletteName() {
  // The name is built once and kept until m_strPalette is cleared, which happens on activation and
  // when the workshop opens another chapter. With prefix "X" and lesson "05" the story's name is
  // "ANI_MOVIE_PALETTE_X05ST".
  if (m_strPalette.empty())
    m_strPalette = L"ANI_MOVIE_PALETTE_" + GetAppString(L"LanguagePrefix") + GetCurrentLessonName() +
                   (m_bWorkshop ? L"AC" : L"ST");
  return m_strPalette;
}

std::wstring CCanvasStory::GetSectionIconName() {
  return m_bWorkshop ? L"ANI_ICONS_SECTIONS_SECTIONWORKSHOPS" : CCanvasLessonBase::GetSectionIconName();
}

std::wstring CCanvasStory::GetTitleText() {
  return m_bWorkshop ? GetAppString(L"WORKSHOP_CONV_TITLE") : CCanvasLessonBase::GetTitleText();
}

BOOL CCanvasStory::GetInfoPaneRect(RECT& rc) {
  if (!m_bWorkshop) return CCanvasLessonBase::GetInfoPaneRect(rc);
  RECT client;
  GetClientRect(&client);
  // The workshop hides the side panel, so its pane runs on to 5 pixels from the window's right and
  // bottom edges.
  rc = RECT{m_rcMainPane.left, m_rcMainPane.top, client.right - 5, client.bottom - 5};
  return TRUE;
}

std::wstring CCanvasStory::GetInstructionText() {
  return GetAppString(m_bWorkshop ? L"WORKSHOP_CONV_INS" : L"STORY_INSTRUCTION");
}

std::wstring CCanvasStory::GetActivityItemName() { return GetAppString(L"ACTIVITY_MENU_COMP_STORY"); }

std::wstring CCanvasStory::GetMovieFileName() {
  // Built anew on each call, since the chooser can change the lesson: prefix "X" and lesson "05"
  // give "X05AC.MOV" in the workshop and "X05ST.MOV" on the story page.
  m_strMovieFile = GetAppString(L"LanguagePrefix") + GetCurrentLessonName() + (m_bWorkshop ? L"AC.MOV" : L"ST.MOV");
  return m_strMovieFile;
}

TButtonPush* CCanvasStory::GetSpeaker(int index) const {
  // An index outside the lines, such as -1 for no line, gives null, which lets MoveHighlight take
  // such an index without a test of its own.
  return index >= 0 && index < static_cast<int>(m_arrLines.size())
             ? m_arrLines[static_cast<std::size_t>(index)].m_pSpeaker.get()
             : nullptr;
}

CORVListBox* CCanvasStory::GetLineBox(int index) const {
  return index >= 0 && index < static_cast<int>(m_arrLines.size())
             ? m_arrLines[static_cast<std::size_t>(index)].m_pText.get()
             : nullptr;
}

// Construction ------------------------------------------------------------------------------

void CCanvasStory::ConstructObjects() {
  // The controls made here get makeshift places; LayOut moves them once the pane's size is known.
  // The film's window is left to OpenMovie, which makes it when a film first opens.
  CCanvasLessonBase::ConstructObjects();
  m_crNormal = GetAppColor(L"WHITE_BACKGROUND");
  m_crHighlight = GetAppColor(L"STORY_ITEM_HIGHLIGHT_COLOR");
  const plat::LOGFONTW lf = MakeStyleLogFont(kLinePointSize, L"Times New Roman", plat::FW_NORMAL, false, false, 0);
  // The same font measures text in MeasureText and is set on the line boxes, so measured and shown
  // heights belong together.
  m_pLineFont = std::make_unique<plat::CFont>();
  m_pLineFont->CreateFontIndirect(&lf);
  RECT rc{0, 0, kPageButtonWidth, kPageButtonHeight};
  m_pPreviousPage = std::make_unique<TButtonPush>();
  m_pPreviousPage->SetCommand(kPreviousPage);
  m_pPreviousPage->SetNotifyMode(0);
  m_pPreviousPage->CreateButtonInParent(L"<<", this, &rc, kPageButtonStyles[0], kPageButtonStyles[1],
                                        kPageButtonStyles[2], L"ANI_BUTTONS_PREVIOUS", kButtonSlices);
  rc = RECT{0, 0, kPageButtonWidth, kPageButtonHeight};
  m_pNextPage = std::make_unique<TButtonPush>();
  m_pNextPage->SetCommand(kNextPage);
  m_pNextPage->SetNotifyMode(0);
  m_pNextPage->CreateButtonInParent(L">>", this, &rc, kPageButtonStyles[0], kPageButtonStyles[1], kPageButtonStyles[2],
                                    L"ANI_BUTTONS_NEXT", kButtonSlices);
  rc = RECT{0, 0, kTextButtonWidth, kTextButtonHeight};
  m_pTextButton = std::make_unique<TButtonPush>();
  m_pTextButton->SetCommand(kTextButton);
  m_pTextButton->SetNotifyMode(0);
  m_pTextButton->CreateButtonInParent(GetAppString(L"BUTTON_HIDE_TEXT"), this, &rc, kTextButtonStyles[0],
                                      kTextButtonStyles[1], kTextButtonStyles[2], L"ANI_BUTTONS_PUSH", kButtonSlices);
  for (TButtonPush* button : {m_pPreviousPage.get(), m_pNextPage.get(), m_pTextButton.get()})
    button->ShowWindow(SW_SHOW);
  m_pMovie = std::make_unique<TMovieWnd>();
  // Both callbacks just pass the film's progress on to m_player: one reports the end of a segment,
  // the other the current position.
  const TMemberCallback<CCanvasStory, TMovieEvent> done(this, &CCanvasStory::OnMovieDone);
  const TMemberCallback<CCanvasStory, TMovieEvent> time(this, &CCanvasStory::OnMovieTime);
  m_pMovie->SetOnSegmentDone(&done);
  m_pMovie->SetOnTime(&time);
  m_pVideo = std::make_unique<TVideoControl>();
  rc = RECT{0, 0, kVideoWidth, kVideoHeight};
  m_pVideo->Create(WS_CHILD | WS_VISIBLE, rc, this, kVideoControlId, L"ANI_BUTTONS_VIDEOCONTROL_VIDEOBCKHALF");
  m_pVideo->CreateButtonsSmall(L"ANI_BUTTONS_VIDEOCONTROL_PLAY", L"ANI_BUTTONS_VIDEOCONTROL_PAUSE",
                               L"ANI_BUTTONS_VIDEOCONTROL_STOP");
  if (m_pVideo->GetPlay()) m_pVideo->GetPlay()->SetCommand(kVideoPlay);
  if (m_pVideo->GetPause()) m_pVideo->GetPause()->SetCommand(kVideoPause);
  if (m_pVideo->GetStop()) m_pVideo->GetStop()->SetCommand(kVideoStop);
  m_pTip = std::make_unique<TToolTip>(0, 0);
  if (m_pTip->Create(this)) {
    // The tip starts switched off and is controlled by the WM_LABEL_PHRASE messages. 32767 is the
    // largest signed 16-bit value, the longest time a tooltip control accepts for staying up.
    m_pTip->Activate(FALSE);
    m_pTip->SetDelayTime(plat::TTDT_AUTOPOP, kTipPopMs);
    m_pTip->SetDelayTime(plat::TTDT_INITIAL, kTipDelayMs);
    m_pTip->SetDelayTime(plat::TTDT_RESHOW, kTipDelayMs);
  }
  m_pRecord = std::make_unique<TSpeechRec>();
  rc = RECT{0, 0, kRecordWidth, kRecordHeight};
  m_pRecord->CreateRecWindow(this, kRecordControlId, &rc);
  m_pRecord->Create(L"ANI_SRCONTROLS_BGNOMETER", L"", L"ANI_SRCONTROLS_RECORD", L"ANI_SRCONTROLS_STOP",
                    L"ANI_SRCONTROLS_PLAYBACK", L"ANI_SRCONTROLS_PAUSE");
  m_pRecord->SetDuration(kRecordLimitMs);
  m_pRecord->SetOption(1);
  m_pRecord->m_bPlayNativeFirst = 1;
  // Keeps this window's own painting off the areas its child windows cover.
  ModifyStyle(0, WS_CLIPCHILDREN, 0);
  m_pTextPane = std::make_unique<TEdit>();
  rc = RECT{0, 0, 10, 10};
  m_pTextPane->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | plat::ES_MULTILINE | plat::ES_READONLY, rc, this,
                      kTextPaneId);
  m_pTextPane->SetFont(m_pLineFont.get());
  m_pTextPane->SetTextColor(GetAppColor(L"BLACK_TEXT"), FALSE);
  m_pTextPane->SetReadOnly(TRUE);
}

// Activation --------------------------------------------------------------------------------

void CCanvasStory::OnCanvasSetActive() {
  // The order matters: LayOut sets m_rcPanel, which the line windows are measured and made with,
  // and PrepareWorkshop makes and fills the chooser whose selection LoadStory reads.
  CCanvasLessonBase::OnCanvasSetActive();
  m_strPalette.clear();
  LayOut();
  if (m_bWorkshop) PrepareWorkshop();
  QuietRecordControl();
  m_bLoaded = LoadStory();
  // Remembers the choice that loaded, which ChooseLesson goes back to when a later one fails.
  if (m_bLoaded && m_bWorkshop && m_pChooser) m_iLastChoice = m_pChooser->GetCurSel();
  // The recogniser stays active: deactivated now, the learner's next recording would keep nothing.
  StopRecordPlayback();
  if (!m_bLoaded && !m_bWorkshop) {
    Trace(L"Story:  nothing to play for lesson %ls\n", GetCurrentLessonName().c_str());
    // Posted, so this activation is finished before the frame changes the canvas. The workshop
    // stays open without a film, because the learner can still choose another lesson.
    if (plat::CWnd* frame = GetParent()) frame->PostMessage(WM_FRAME_NAVIGATE, kOverviewCanvas, 0);
  }
}

void CCanvasStory::OnCanvasKillActive() {
  ClearTipTools();
  // The segments and their line windows are dropped together, which keeps the shared index valid.
  m_player.Clear();
  m_arrLines.clear();
  QuietRecordControl();
  if (m_pMovie) {
    m_pMovie->Stop();
    m_pMovie->Close();
    // The film's window is hidden, not destroyed; OpenMovie uses it again on the next activation.
    if (m_pMovie->GetSafeHwnd()) m_pMovie->ShowWindow(SW_HIDE);
  }
  m_player.SetMovieLoaded(false);
  m_strMovieFile.clear();
  m_iCategory = kStoryCategoryNone;
  // From here OnWindowPosChanged leaves the layout alone until a story is loaded again.
  m_bLoaded = false;
  CCanvasLessonBase::OnCanvasKillActive();
}

// The lesson chooser ---------------------------------------------------------------------------

void CCanvasStory::PrepareWorkshop() {
  // The labels and the chooser are made on the first visit and kept, so the chooser still has its
  // selection when the learner comes back.
  ShowActivityMenu(FALSE);
  if (CAOMenu* side = GetSidePanel())
    if (side->GetSafeHwnd()) side->ShowWindow(SW_HIDE);
  if (!m_pNoteLabel) {
    m_pNoteLabel = std::make_unique<TButtonText>(0);
    m_pNoteLabel->CreateLabel(kLabelStyle, GetAppString(L"WORKSHOP_CONV_CULTURAL_NOTES"), 0, 0, 10, kLabelHeight, this);
    m_pNoteLabel->ShowWindow(SW_SHOW);
  }
  if (!m_pChooser) {
    m_pChooser = std::make_unique<CORVLessonComboBox>(this);
    const RECT rc{0, 0, 10, 10};
    m_pChooser->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | plat::CBS_DROPDOWNLIST, rc, this, kLessonChooserId);
    FillLessonChooser();
  }
  if (!m_pChooserLabel) {
    m_pChooserLabel = std::make_unique<TButtonText>(0);
    m_pChooserLabel->CreateLabel(kLabelStyle, GetAppString(L"WORKSHOP_CONV_SELECT_CONV"), 0, 0, 10, kLabelHeight,
                                 this);
    m_pChooserLabel->ShowWindow(SW_SHOW);
  }
  // On the first visit the earlier LayOut ran before these controls existed, so they get their
  // places here.
  LayOut();
}

// The intermediate lessons with a story or a listening activity, by lesson level in list order.
void CCanvasStory::FillLessonChooser() {
  m_pChooser->ResetContent();
  // Titles and names are added in step, and the chooser is made without CBS_SORT, so a selection
  // index is also the index of the lesson's name in m_arrChoiceNames.
  m_arrChoiceNames.clear();
  const OwningRecordList* levels = GlobalList(L"LessonLevels");
  const OwningRecordList* items = GlobalList(L"CourseItems");
  if (!levels || !items) return;
  const int intermediate = GetLessonTypeIntermediate();
  for (const auto& levelRecord : levels->Records()) {
    const auto* level = dynamic_cast<const CDATAGLessonType*>(levelRecord.get());
    if (!level) continue;
    for (const auto& itemRecord : items->Records()) {
      const auto* item = dynamic_cast<const CDATAGCourseItems*>(itemRecord.get());
      if (!item || item->m_iLevel != level->m_iID || item->m_iLevelType != intermediate) continue;
      if (!HasChapterActivity(item->m_strName, kStoryActivityType, kStoryImplementation) &&
          !HasChapterActivity(item->m_strName, kListeningActivityType, 0))
        continue;
      m_pChooser->AddString(item->m_strTitle.c_str());
      m_arrChoiceNames.push_back(item->m_strName);
    }
  }
  if (!m_arrChoiceNames.empty()) m_pChooser->SetCurSel(0);
}

void CCanvasStory::ChooseLesson() {
  if (!m_pChooser) return;
  QuietRecordControl();
  // The old segments and lines go before the load, since LoadStory can return early when the
  // chapter does not open.
  m_player.Clear();
  m_arrLines.clear();
  if (LoadStory()) {
    m_iLastChoice = m_pChooser->GetCurSel();
    m_bLoaded = true;
    return;
  }
  m_bLoaded = false;
  if (m_iLastChoice >= 0) {
    m_pChooser->SetCurSel(m_iLastChoice);
    // SetCurSel sends no selection notice, so the earlier lesson is loaded again through a posted
    // message, after this call has returned.
    PostMessage(WM_RELOAD_CHOICE, 0, 0);
  } else {
    // With no earlier choice to return to, the first entry is selected and nothing is loaded.
    m_pChooser->SetCurSel(0);
  }
}

// Mouse messages, double clicks aside, go to the tip first.
BOOL CCanvasStory::PreTranslateMessage(plat::MSG* msg) {
  // The tools are mere rectangles on this window, so the tooltip learns of the mouse only through
  // relayed messages. The range runs from WM_MOUSEMOVE to WM_MOUSEHWHEEL, and a relayed message
  // still goes on to the base class.
  if (msg && m_pTip && m_pTip->GetSafeHwnd() && msg->message >= kWmMouseFirst && msg->message <= kWmMouseLast &&
      msg->message != WM_LBUTTONDBLCLK && msg->message != kWmRButtonDblClk)
    m_pTip->RelayEvent(msg);
  return CCanvasLessonBase::PreTranslateMessage(msg);
}

BOOL CCanvasStory::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Id, notice and window handle all have to match; any other command is left to the base class.
  if (m_bWorkshop && m_pChooser && LOWORD(wParam) == kLessonChooserId && HIWORD(wParam) == plat::CBN_SELCHANGE &&
      reinterpret_cast<HWND>(lParam) == m_pChooser->GetSafeHwnd()) {
    ChooseLesson();
    return TRUE;
  }
  return CCanvasLessonBase::OnCommand(wParam, lParam);
}

// Loading -----------------------------------------------------------------------------------

int CCanvasStory::FindCategory(const std::wstring& name) const {
  InfoManager* store = GetInfoManager();
  if (!store) return kStoryCategoryNone;
  const std::wstring wanted = Upper(name);
  // Gives the category's id on a match. A null record or one of another class fails the cast and
  // counts as no match.
  auto matches = [&](const CDATABase* record) {
    const auto* category = dynamic_cast<const CDATAGActivityCategory*>(record);
    return category && Upper(category->m_strName) == wanted ? category->m_iID : kStoryCategoryNone;
  };
  GlobalDataManager& global = store->GetGlobalDataManager();
  if (const OwningRecordList* list = global.GetObjectList(L"ChapterActivitiesCategories"))
    for (const auto& record : list->Records())
      if (const int id = matches(record.get()); id != kStoryCategoryNone) return id;
  // The id map is searched only when the object list is absent or holds no match.
  if (const DataMap* map = global.GetIdMap(L"ChapterActivitiesCategories")) {
    DataMap::Position pos = map->GetStartPosition();
    while (pos) {
      DWORD id = 0;
      CDATABase* record = nullptr;
      map->GetNextSorted(pos, id, record);
      if (const int found = matches(record); found != kStoryCategoryNone) return found;
    }
  }
  return kStoryCategoryNone;
}

int CCanvasStory::FindActivityKey(int category) const {
  ChapterDataManager* chapter = Chapter();
  const DataMap* activities = chapter ? chapter->GetIdMap(L"ChapterActivitiesManager") : nullptr;
  if (!activities) return 0;
  DataMap::Position pos = activities->GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* record = nullptr;
    activities->GetNextSorted(pos, id, record);
    const auto* activity = dynamic_cast<const CDATACActivitiesManager*>(record);
    // The first match in the map's sorted order wins. The 0 returned at the end means no such
    // activity, and LoadStory then builds no lines.
    if (activity && activity->m_iActivityType == category) return activity->m_iID;
  }
  return 0;
}

void CCanvasStory::StopRecordPlayback() {
  if (m_pRecord && m_pRecord->IsPlaying()) m_pRecord->StopRecording(0);
}

// Playback stopped, the speech client's callback cleared, the recogniser off.
void CCanvasStory::QuietRecordControl() {
  StopRecordPlayback();
  if (!m_pRecord) return;
  m_pRecord->UnregisterClient();
  m_pRecord->Deactivate();
}

void CCanvasStory::LoadRecognitionWords() {
  m_arrRecognised.clear();
  if (!m_pRecord) return;
  m_pRecord->OpenRecognizer(L"tempo", 1);
  if (!m_pRecord->GetContextOpen()) return;
  for (const StorySegment& segment : m_player.GetSegments()) {
    // A copy, because NormalizePhrase changes the text in place and the segment's own text is the
    // one shown.
    std::wstring phrase = segment.m_strText;
    NormalizePhrase(phrase);
    // Compared after normalising, so two lines that come to the same phrase are added to the
    // recogniser once.
    if (phrase.empty() || std::find(m_arrRecognised.begin(), m_arrRecognised.end(), phrase) != m_arrRecognised.end())
      continue;
    if (m_pRecord->AddWord(phrase) != 0) {
      Trace(L"Story:  the recogniser refused \"%s\"; the lines after it are left out\n", phrase);
      break;
    }
    m_arrRecognised.push_back(phrase);
  }
  // Reached after a refusal too: the phrases accepted up to then are put to use.
  if (CKVSpeechClient* client = m_pRecord->GetClient()) client->SetScoreThreshold(kLinesThreshold);
  m_pRecord->Activate();
}

void CCanvasStory::ClearTipTools() {
  if (m_pTip && m_pTip->GetSafeHwnd())
    for (int i = 0; i < m_iTipTools; ++i) m_pTip->DelTool(this, static_cast<UINT_PTR>(kFirstLineId + i));
  m_iTipTools = 0;
}

void CCanvasStory::RefreshTipTools() {
  ClearTipTools();
  if (!m_pTip || !m_pTip->GetSafeHwnd()) return;
  for (std::size_t i = 0; i < m_arrLines.size(); ++i) {
    const CORVListBox* box = m_arrLines[i].m_pText.get();
    if (!box || !box->GetSafeHwnd()) continue;
    // The box's rectangle comes in screen coordinates, while a tool's rectangle has to be in the
    // client coordinates of this window.
    RECT rc;
    box->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Lines on hidden pages get a tool as well. The tip's text is chosen by the player's tip
    // segment and not by the tool's id, so tools may lie over each other.
    m_pTip->AddTool(this, nullptr, &rc, static_cast<UINT_PTR>(kFirstLineId + static_cast<int>(i)));
    m_iTipTools = static_cast<int>(i) + 1;
  }
}

void CCanvasStory::ResetStory() {
  ClearTipTools();
  StopRecordPlayback();
  // A newly loaded story begins with its text shown, and the button's caption is set to match.
  m_bShowText = true;
  if (m_pTextButton) m_pTextButton->SetText(GetAppString(L"BUTTON_HIDE_TEXT"));
  m_player.Clear();
  m_arrLines.clear();
  EnablePlay(true);
  if (m_pMovie) m_pMovie->Stop();
}

bool CCanvasStory::LoadStory() {
  if (m_bWorkshop) {
    // The workshop opens the chosen lesson's chapter first, because everything below reads the
    // data of the open chapter. A failure here leaves before the reset.
    CMainFrame* frame = dynamic_cast<CMainFrame*>(GetMainFrame());
    const int choice = m_pChooser ? m_pChooser->GetCurSel() : -1;
    if (!frame || choice < 0 || choice >= static_cast<int>(m_arrChoiceNames.size()) ||
        !frame->OpenChapter(m_arrChoiceNames[static_cast<std::size_t>(choice)], TRUE)) {
      Trace(L"Story:  the chosen lesson's chapter could not be opened\n");
      return false;
    }
    // The palette's name contains the lesson's name, which has just changed.
    m_strPalette.clear();
  }
  ResetStory();
  m_iCategory = FindCategory(m_bWorkshop ? L"Action" : L"Story");
  ChapterDataManager* chapter = Chapter();
  bool opened = false;
  // The story counts as available only when all four of these lists are there; otherwise the key
  // stays 0.
  const bool lists = chapter && chapter->GetIdMap(L"StoryAndAction") && chapter->FindList(L"Characters") &&
                     chapter->FindList(L"WordByWord") && chapter->GetIdMap(L"ChapterActivitiesManager");
  const int key = m_iCategory != kStoryCategoryNone && lists ? FindActivityKey(m_iCategory) : 0;
  Trace(L"Story:  category %d, lists %d, activity %d\n", m_iCategory, lists ? 1 : 0, key);
  if (key != 0) {
    {
      // The return value speaks for the film alone: the lines are built even when the film did not
      // open.
      opened = OpenMovie();
      BuildSegments(key);
    }
  } else if (m_pMovie) {
    if (m_pMovie->GetSafeHwnd()) m_pMovie->ShowWindow(SW_HIDE);
    m_player.SetMovieLoaded(false);
  }
  // The phrases come from the player's segments, so this has to follow BuildSegments. It also runs
  // without a story and then adds no phrases.
  LoadRecognitionWords();
  ShowLearningTip();
  RefreshPageButtons();
  return opened;
}

bool CCanvasStory::OpenMovie() {
  const std::wstring path = GetMoviePath(GetMovieFileName());
  const bool opened = m_pMovie && m_pMovie->Open(path);
  if (m_pVideo) {
    // Play and Stop can be used only while a film is open.
    if (m_pVideo->GetPlay()) m_pVideo->GetPlay()->Enable(opened);
    if (m_pVideo->GetStop()) m_pVideo->GetStop()->Enable(opened);
  }
  m_player.SetMovieLoaded(opened);
  if (!opened) {
    if (m_pMovie && m_pMovie->GetSafeHwnd()) m_pMovie->ShowWindow(SW_HIDE);
    return false;
  }
  RECT rc{0, 0, 10, 10};
  // Made when a film first opens and kept for later ones; the LayOut below moves it from its
  // makeshift rectangle to its place.
  if (!m_pMovie->GetSafeHwnd()) m_pMovie->Create(L"", rc, this, kMovieWindowId, FALSE, TRUE, FALSE);
  LayOut();
  m_pMovie->ShowWindow(SW_SHOW);
  m_player.StopStory();
  return true;
}

int CCanvasStory::MeasureText(const std::wstring& text, int width) const {
  plat::CDC dc;
  if (!dc.CreateCompatibleDC(nullptr) || !m_pLineFont) return kMissingLineHeight;
  dc.SelectObject(m_pLineFont.get());
  // DT_CALCRECT draws nothing and stretches the rectangle's bottom to the height of the wrapped
  // text. The width is held to at least 1, so a very narrow panel still gives a valid rectangle.
  RECT rc{0, 0, std::max(width, 1), 0};
  dc.DrawText(text, &rc, plat::DT_CALCRECT | plat::DT_WORDBREAK);
  // Takes the line font out of the device context before the context goes, so the font is not left
  // selected in it.
  dc.SelectStockObject(plat::SYSTEM_FONT);
  return rc.bottom - rc.top;
}

void CCanvasStory::BuildSegments(int activityKey) {
  ChapterDataManager* chapter = Chapter();
  const DataMap* lines = chapter ? chapter->GetIdMap(L"StoryAndAction") : nullptr;
  const OwningRecordList* glosses = chapter ? chapter->GetObjectList(L"WordByWord") : nullptr;
  if (!lines) return;
  const int width = (m_rcPanel.right - m_rcPanel.left) - kMeasureMargin;
  // One short word gives the height of a single text line, which the page layout takes along with
  // the panel's top and bottom.
  m_iLineHeight = MeasureText(L"Test", width);
  std::vector<StorySegment> segments;
  DataMap::Position pos = lines->GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* base = nullptr;
    lines->GetNextSorted(pos, id, base);
    const auto* record = dynamic_cast<const CDATACStoryAndAction*>(base);
    // The map holds the lines of the chapter's other activities as well; those are passed over.
    if (!record || record->m_iActivityID != activityKey) continue;
    StorySegment segment;
    segment.m_iID = record->m_iID;
    segment.m_strText = StoryShownText(record->m_strText, &segment.m_bSilent);
    // A segment runs from the record's sound frame to its picture frame, both turned into movie
    // time.
    segment.m_iStart = StoryFrameToMovieTime(record->m_iSoundFrame);
    segment.m_iEnd = StoryFrameToMovieTime(record->m_iPictureFrame);
    if (segments.empty())
      Trace(L"Story:  Movie Segment First Coordinates %d End %d\n", segment.m_iStart, segment.m_iEnd);
    if (glosses)
      for (const auto& gloss : glosses->Records()) {
        const auto* word = dynamic_cast<const CDATACWordByWord*>(gloss.get());
        // A gloss belongs to the line whose record id it carries in m_iValue.
        if (word && word->m_iValue == record->m_iID && !word->m_strText.empty())
          segment.m_mapMeanings.emplace(word->m_strText, word->m_strText2);
      }
    // Left out before either list grows, so a record without text does not shift the shared index.
    if (segment.m_strText.empty()) continue;
    // Has to come before the push, which moves the segment's text and meanings away.
    MakeLine(segment);
    segments.push_back(std::move(segment));
  }
  m_player.SetSegments(std::move(segments), 1);
  // Heights and pages can be worked out only now that the line windows exist.
  LayOutLines();
}

void CCanvasStory::MakeLine(StorySegment& segment) {
  StoryLine line;
  // The number of lines so far is the index of the new one, because the line is added at the end
  // of this method.
  const int index = static_cast<int>(m_arrLines.size());
  RECT speaker{m_rcPanel.left, m_rcPanel.top, m_rcPanel.left + kSpeakerSize, m_rcPanel.top + kSpeakerSize};
  line.m_pSpeaker = std::make_unique<TButtonPush>();
  // The button's command is the segment's own id, by which OnORVButtonUp finds it; a silent line
  // gets a command that is ignored there.
  line.m_pSpeaker->SetCommand(segment.m_bSilent ? kSilentLine : segment.m_iID);
  line.m_pSpeaker->SetNotifyMode(0);
  line.m_pSpeaker->CreateButtonFromResource(this, &speaker,
                                            segment.m_bSilent ? L"ANI_STORY_NO_MOVIE_SOUND" : L"ANI_BUTTONS_SPEAKER", 2);
  // Speaker and text box both start hidden; ShowPage brings up those on the current page.
  line.m_pSpeaker->ShowWindow(SW_HIDE);
  const RECT text{m_rcPanel.left + kSpeakerSize + kTextGap, m_rcPanel.top, m_rcPanel.right, m_rcPanel.bottom};
  line.m_pText = std::make_unique<CORVListBox>(GetAppColor(L"BLACK_TEXT"), m_crNormal, 0);
  line.m_pText->SetPhraseMode(1);
  line.m_pText->Create(L"", WS_CHILD, text, this, static_cast<UINT>(kFirstLineId + index));
  line.m_pText->SetFont(m_pLineFont.get());
  line.m_pText->SetText(segment.m_strText);
  // The glossed words are marked in the box only when FOREIGN_IS_NATIVE is 0. The marked phrase
  // under the mouse is what GetTipText later looks up.
  if (GetAppInt(L"FOREIGN_IS_NATIVE") == 0)
    for (const auto& [word, meaning] : segment.m_mapMeanings) line.m_pText->GetLayout().MarkPhrase(word, meaning);
  m_arrLines.push_back(std::move(line));
}

int CCanvasStory::FitLine(int index) {
  CORVListBox* box = GetLineBox(index);
  if (!box) return kMissingLineHeight;
  // Takes the panel's width less the speaker and the gap: a panel 344 wide leaves 319. The height
  // is read back from the rectangle after SetTextRect, and 20 stands in when that is not positive.
  RECT rc{0, 0, (m_rcPanel.right - m_rcPanel.left) - kSpeakerSize - kTextGap, m_rcPanel.bottom - m_rcPanel.top};
  box->SetTextRect(&rc);
  return rc.bottom > rc.top ? rc.bottom - rc.top : kMissingLineHeight;
}

// The global cultural note whose chapter, given a leading "0" when it has one digit, is the lesson.
std::wstring CCanvasStory::CulturalNote() const {
  const std::wstring lesson = const_cast<CCanvasStory*>(this)->GetCurrentLessonName();
  if (const OwningRecordList* notes = GlobalList(L"CulturalNotes"))
    for (const auto& record : notes->Records()) {
      const auto* note = dynamic_cast<const CDATAGCulturalNotes*>(record.get());
      if (!note) continue;
      const std::wstring chapter = note->m_strChapter.size() == 1 ? L"0" + note->m_strChapter : note->m_strChapter;
      if (chapter == lesson) return note->m_strText;
    }
  return {};
}

void CCanvasStory::ShowLearningTip() {
  if (m_bWorkshop) {
    // The workshop uses the text pane for the cultural note; a lesson without one gets an empty
    // text, so the previous lesson's note does not stay.
    if (m_pTextPane) m_pTextPane->SetText(CulturalNote());
    return;
  }
  std::wstring tip;
  if (const OwningRecordList* tips = GlobalList(L"LearningTips"))
    for (const auto& record : tips->Records()) {
      const auto* entry = dynamic_cast<const CDATAGLearningTips*>(record.get());
      // The chapter has to equal the lesson's name exactly here; no leading "0" is added as it is
      // for cultural notes.
      if (entry && entry->m_strChapter == GetCurrentLessonName()) {
        tip = entry->m_strText;
        break;
      }
    }
  if (m_pTextPane) m_pTextPane->SetText(tip);
}

std::wstring CCanvasStory::GetTipText() const {
  const StorySegment* segment = m_player.GetTipSegment();
  if (!segment) return {};
  // The segment's distance from the start of the player's list is its index, which is also the
  // index of its line box.
  const CORVListBox* box = GetLineBox(static_cast<int>(segment - m_player.GetSegments().data()));
  if (!box || box->GetHoverText().empty()) return {};
  // The marked phrase is the word as given, less leading blanks.
  std::wstring hover = box->GetHoverText();
  for (const auto& [word, meaning] : segment->m_mapMeanings) {
    // A gloss for " casa" matches the hovered "casa". A gloss of blanks alone has no such start
    // and is passed over.
    const std::size_t lead = word.find_first_not_of(L' ');
    if (lead != std::wstring::npos && word.substr(lead) == hover) return meaning;
  }
  return {};
}

// Layout ------------------------------------------------------------------------------------

void CCanvasStory::LayOut() {
  RECT pane;
  if (!GetInfoPaneRect(pane)) return;
  const int width = pane.right - pane.left;
  const int height = pane.bottom - pane.top;
  // For a story pane from 0, 0 to 800, 600 the lines get 20 to 364 across (43 percent of 800 is
  // 344) and 50 to 480 down, which leaves room below for the buttons and the text pane.
  m_rcPanel = m_bWorkshop ? RECT{pane.left + 20, pane.top + 90, pane.left + 20 + static_cast<int>(0.35 * width),
                                 pane.bottom - 60}
                          : RECT{pane.left + 20, pane.top + 50, pane.left + 20 + static_cast<int>(0.43 * width),
                                 pane.bottom - 120};
  const int under = m_rcPanel.bottom + 6;
  if (m_pPreviousPage && m_pPreviousPage->GetSafeHwnd())
    m_pPreviousPage->MoveWindow(RECT{m_rcPanel.left, under, m_rcPanel.left + kPageButtonWidth, under + kPageButtonHeight});
  if (m_pNextPage && m_pNextPage->GetSafeHwnd())
    m_pNextPage->MoveWindow(
        RECT{m_rcPanel.right - kPageButtonWidth, under, m_rcPanel.right, under + kPageButtonHeight});
  const int middle = (m_rcPanel.left + m_rcPanel.right) / 2;
  if (m_pTextButton && m_pTextButton->GetSafeHwnd())
    m_pTextButton->MoveWindow(RECT{middle - kTextButtonWidth / 2, under, middle - kTextButtonWidth / 2 + kTextButtonWidth,
                                   under + kTextButtonHeight});
  const RECT textPane = m_bWorkshop ? RECT{pane.right - 200, pane.top + 60, pane.right - 20, pane.bottom - 20}
                                    : RECT{pane.left + 20, pane.bottom - 70, pane.right - 20, pane.bottom - 10};
  if (m_pTextPane && m_pTextPane->GetSafeHwnd()) m_pTextPane->MoveWindow(textPane);
  const int movieWidth = m_bWorkshop ? width * 280 / 800 : width * 360 / 800;
  const int movieHeight = m_bWorkshop ? height * 260 / 600 : height * 266 / 600;
  // The film is centred between the lines and whatever lies to their right: the note pane in the
  // workshop, the pane's edge on the story page. In the 800 by 600 pane the story's film is 360
  // wide and starts at 364 + (436 - 360) / 2 = 402.
  const int movieRight = m_bWorkshop ? textPane.left : pane.right;
  const int movieLeft = m_rcPanel.right + ((movieRight - m_rcPanel.right) - movieWidth) / 2;
  const int movieTop = m_bWorkshop ? pane.top + 60 : m_rcPanel.top;
  const RECT movie{movieLeft, movieTop, movieLeft + movieWidth, movieTop + movieHeight};
  const int videoGap = m_bWorkshop ? 20 : 8;
  if (m_pMovie && m_pMovie->GetSafeHwnd()) m_pMovie->MoveWindow(movie);
  const int videoLeft = movie.left + (movieWidth - kVideoWidth) / 2;
  const int videoBottom = movie.bottom + videoGap + kVideoHeight;
  if (m_pVideo && m_pVideo->GetSafeHwnd())
    m_pVideo->MoveWindow(RECT{videoLeft, movie.bottom + videoGap, videoLeft + kVideoWidth, videoBottom});
  // Under the movie, midway between the video control and the text pane (the workshop: the pane's bottom).
  const int recordLeft = movie.left + (movieWidth - kRecordWidth) / 2;
  const int below = m_bWorkshop ? pane.bottom : textPane.top;
  // In the same pane the video control ends at 359 and the text pane begins at 530, so the 59
  // pixel high recorder starts at 359 + (171 - 59) / 2 = 415.
  const int recordTop = videoBottom + ((below - videoBottom) - kRecordHeight) / 2;
  if (m_pRecord && m_pRecord->GetSafeHwnd())
    m_pRecord->MoveWindow(RECT{recordLeft, recordTop, recordLeft + kRecordWidth, recordTop + kRecordHeight});
  if (!m_bWorkshop) return;
  // The height of 350 covers the opened list as well; a closed drop-down box takes only its own
  // line of it.
  const RECT chooser{pane.left + 20, pane.top + 60, m_rcPanel.right, pane.top + 410};
  if (m_pChooser && m_pChooser->GetSafeHwnd()) m_pChooser->MoveWindow(chooser);
  const auto over = [](const RECT& rc) {
    // A label is 18 high and starts 21 above its control, which leaves 3 pixels between them: a
    // control at 60 has its label from 39 to 57.
    return RECT{rc.left, rc.top - kLabelGap, rc.right, rc.top - kLabelGap + kLabelHeight};
  };
  if (m_pChooserLabel && m_pChooserLabel->GetSafeHwnd()) m_pChooserLabel->MoveWindow(over(chooser));
  if (m_pNoteLabel && m_pNoteLabel->GetSafeHwnd()) m_pNoteLabel->MoveWindow(over(textPane));
}

void CCanvasStory::LayOutLines() {
  std::vector<StorySegment>& segments = m_player.Segments();
  // The heights come first, because the paging works from them; the tops and pages it settles are
  // used in the loop below.
  for (std::size_t i = 0; i < segments.size(); ++i) segments[i].m_iHeight = FitLine(static_cast<int>(i));
  m_player.SetPageCount(LayOutStoryPages(segments, m_rcPanel.top, m_rcPanel.bottom, m_iLineHeight));
  for (std::size_t i = 0; i < segments.size() && i < m_arrLines.size(); ++i) {
    const StorySegment& segment = segments[i];
    if (m_arrLines[i].m_pSpeaker && m_arrLines[i].m_pSpeaker->GetSafeHwnd())
      m_arrLines[i].m_pSpeaker->MoveWindow(
          RECT{m_rcPanel.left, segment.m_iTop, m_rcPanel.left + kSpeakerSize, segment.m_iTop + kSpeakerSize});
    if (m_arrLines[i].m_pText && m_arrLines[i].m_pText->GetSafeHwnd())
      m_arrLines[i].m_pText->MoveWindow(RECT{m_rcPanel.left + kSpeakerSize + kTextGap, segment.m_iTop, m_rcPanel.right,
                                             segment.m_iTop + segment.m_iHeight});
  }
  const int current = m_player.GetCurrent();
  // While something plays, the page follows the current line. Otherwise the old page is kept but
  // held to the new count: page 4 becomes page 3 when the new layout has three pages.
  m_player.SetPage(current >= 0 && m_player.GetState() != StoryPlayer::kIdle
                       ? segments[static_cast<std::size_t>(current)].m_iPage
                       : std::min(m_player.GetPage(), m_player.GetPageCount()));
  ShowPage(m_player.GetPage());
  RefreshPageButtons();
  // A tool keeps the rectangle it was given, so the tools are made anew after the boxes have
  // moved.
  RefreshTipTools();
}

void CCanvasStory::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasLessonBase::OnWindowPosChanged(pos);
  if (!m_bLoaded) return;
  // Comes before LayOutLines, which fits and places the lines inside the m_rcPanel set here.
  LayOut();
  LayOutLines();
}

// Transport ---------------------------------------------------------------------------------

void CCanvasStory::PlayRange(int start, int end, const std::wstring& label) {
  if (m_pMovie) m_pMovie->PlaySegment(start, end, label);
}

bool CCanvasStory::StartMovie() { return m_pMovie && m_pMovie->Play(); }

void CCanvasStory::StopMovie() {
  if (m_pMovie) m_pMovie->Stop();
}

void CCanvasStory::StopSoundsAndMicrophone() {
  if (TWinApp* app = GetApp()) app->StopAll(2);
}

void CCanvasStory::MoveHighlight(int from, int to) {
  // The old line is restored before the new one is marked, so a call with the same line twice
  // leaves it highlighted. The speaker of the highlighted line is disabled until the highlight
  // moves on.
  if (TButtonPush* speaker = GetSpeaker(from)) speaker->Enable(TRUE);
  if (CORVListBox* box = GetLineBox(from)) box->SetBackColor(m_crNormal, TRUE);
  if (TButtonPush* speaker = GetSpeaker(to)) speaker->Enable(FALSE);
  if (CORVListBox* box = GetLineBox(to)) box->SetBackColor(m_crHighlight, TRUE);
}

void CCanvasStory::ShowPage(int page) {
  const std::vector<StorySegment>& segments = m_player.GetSegments();
  for (std::size_t i = 0; i < segments.size() && i < m_arrLines.size(); ++i) {
    const bool shown = segments[i].m_iPage == page;
    if (m_arrLines[i].m_pSpeaker && m_arrLines[i].m_pSpeaker->GetSafeHwnd())
      m_arrLines[i].m_pSpeaker->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    // Hiding the text affects the boxes alone; the speakers of the page stay visible, so its lines
    // can still be played.
    if (m_arrLines[i].m_pText && m_arrLines[i].m_pText->GetSafeHwnd())
      m_arrLines[i].m_pText->ShowWindow(shown && m_bShowText ? SW_SHOW : SW_HIDE);
  }
}

void CCanvasStory::EnablePlay(bool enable) {
  // A request to enable has no effect without a loaded film, so callers need not check for one.
  if (m_pVideo && m_pVideo->GetPlay()) m_pVideo->GetPlay()->Enable(enable && m_player.IsMovieLoaded());
}

void CCanvasStory::RefreshPageButtons() {
  // Pages count from 1. Both buttons are off during playback, and with a single page they are off
  // at rest as well.
  const bool playing = m_player.GetState() != StoryPlayer::kIdle;
  if (m_pPreviousPage) m_pPreviousPage->Enable(!playing && m_player.GetPage() != 1);
  if (m_pNextPage) m_pNextPage->Enable(!playing && m_player.GetPage() != m_player.GetPageCount());
}

void CCanvasStory::OnMovieTime(TMovieEvent* event) {
  if (event) m_player.OnMovieTime(event->m_iValue);
}

void CCanvasStory::OnMovieDone(TMovieEvent*) {
  Trace(L"Story:  Movie Segment Done\n");
  m_player.OnSegmentDone();
}

// Commands ----------------------------------------------------------------------------------

LRESULT CCanvasStory::OnORVButtonUp(WPARAM id, LPARAM data) {
  const int command = static_cast<int>(id);
  if (command == kSilentLine) return 0;
  switch (command) {
    case kTextButton:
      m_bShowText = !m_bShowText;
      if (m_pTextButton) m_pTextButton->SetText(GetAppString(m_bShowText ? L"BUTTON_HIDE_TEXT" : L"BUTTON_SHOW_TEXT"));
      ShowPage(m_player.GetPage());
      return 0;
    case kPreviousPage:
      m_player.PreviousPage();
      return 0;
    case kNextPage:
      m_player.NextPage();
      return 0;
    case kPlayStory:
    case kVideoPlay:
      // The learner's recording is silenced and the recogniser switched off before the film starts
      // to sound.
      StopRecordPlayback();
      if (m_pRecord) m_pRecord->Deactivate();
      m_player.PlayStory();
      return 0;
    case kStopStory:
    case kVideoStop:
      m_player.StopStory();
      return 0;
    case kReload: {
      const bool show = m_bShowText;
      OnCanvasKillActive();
      OnCanvasSetActive();
      m_bShowText = show;
      ShowPage(m_player.GetPage());
      return 0;
    }
    default:
      break;
  }
  // Commands not handled above are looked up among the segment ids, and one that fits no segment
  // goes to the base class.
  for (const StorySegment& segment : m_player.GetSegments())
    if (segment.m_iID == command) {
      if (m_player.IsMovieLoaded()) StopRecordPlayback();
      m_player.PlaySegment(command);
      return 0;
    }
  return CCanvasLessonBase::OnORVButtonUp(id, data);
}

bool CCanvasStory::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_LABEL_PHRASE) {
    int index = -1;
    // The message carries the address of the line box it concerns; an address that fits no line
    // leaves the index at -1.
    for (std::size_t i = 0; i < m_arrLines.size(); ++i)
      if (reinterpret_cast<LPARAM>(m_arrLines[i].m_pText.get()) == lParam) index = static_cast<int>(i);
    // The segment is set before the tip is reset, because the tip asks for its text later, through
    // the notification below, and GetTipText then reads this segment.
    m_player.SetTipSegment(wParam == kTipReset ? index : -1);
    if (m_pTip && m_pTip->GetSafeHwnd()) {
      if (wParam == kTipReset)
        m_pTip->Reset();
      else
        m_pTip->Activate(FALSE);
    }
    *result = 0;
    return true;
  }
  if (msg == plat::WM_NOTIFY && m_pTip) {
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    if (header && header->code == plat::TTN_NEEDTEXTW && header->hwndFrom == m_pTip->GetSafeHwnd()) {
      // The tooltip reads this pointer after the handler has returned, so it gets the string from
      // OnNeedText and not the temporary one from GetTipText.
      reinterpret_cast<plat::NMTTDISPINFOW*>(lParam)->lpszText = m_pTip->OnNeedText(GetTipText());
      *result = 0;
      return true;
    }
  }
  if (msg == WM_BEFORE_RECORDING) {
    m_player.PlayBeforeRecording();
    *result = 0;
    return true;
  }
  if (msg == WM_RELOAD_CHOICE) {
    // The second half of a failed choice: ChooseLesson posted this after setting the chooser back
    // to the last lesson that loaded.
    ChooseLesson();
    *result = 0;
    return true;
  }
  // Taken here without any action, so the base class does not see it.
  if (msg == WM_STORY_IGNORED) {
    *result = 0;
    return true;
  }
  return CCanvasLessonBase::OnMessage(msg, wParam, lParam, result);
}
