/*
 * Runs a lesson's vocabulary screen: the selected list row fills the picture, texts and notes and,
 * in an intermediate lesson, a movie segment as context. Activation prepares the lesson and then
 * fills the list. List selection, view changes and the drill all go through ShowWord, which leaves
 * the current word in m_pSelected, m_strWordSound and m_arrContexts. The drill is a chain of
 * posted messages: word played, recording scored, feedback done, pause over, next word;
 * m_bDrilling is the flag that lets it go on. The rectangle methods build on rectangles stored by
 * earlier ones, so LayOut's order counts.
 */
#include "screens/lessons/vocabulary/CanvasVocabulary.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "data/CDATACHeadings.h"
#include "data/CDATACHearInContext.h"
#include "data/CDATACStoryAndAction.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAUsrTrack.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/UserDataManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TPicture.h"
#include "framework/text/TTextStyle.h"
#include "platform/window/MessageApi.h"
#include "resources/SoundEvent.h"
#include "resources/TMovieWnd.h"
#include "resources/TSound.h"
#include "screens/lessons/vocabulary/VocabularyListBox.h"
#include "speech/CKVSpeechClient.h"
#include "speech/TSpeechRec.h"

IMPLEMENT_DYNCREATE(CCanvasVocabulary, CCanvasLessonBase)

namespace {

constexpr int kWordTextId = 1050;
constexpr int kTranslationId = 1048;
// Shared by the notes, the context text and the context translation, so the id alone does not tell
// these three panes apart.
constexpr int kNotesId = 1044;
constexpr int kStoryMovieId = 1062;
constexpr int kActionMovieId = 1063;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | plat::LBS_NOTIFY |
                             plat::LBS_OWNERDRAWVARIABLE | plat::LBS_HASSTRINGS | plat::LBS_NOINTEGRALHEIGHT |
                             plat::LBS_DISABLENOSCROLL;
// Lacks WS_VISIBLE, unlike the list's style, so a pane stays hidden until Show is called for it.
constexpr DWORD kPaneStyle = WS_CHILD | WS_BORDER | plat::ES_MULTILINE | plat::ES_READONLY;
constexpr int kListTextStyles[] = {1, 3, 4, 5};
constexpr int kToggleStyles[] = {72, 73, 74};
constexpr int kPushStyles[] = {20, 21, 21};
constexpr int kButtonSlices = 2;
constexpr int kLabelStyle = 92;
constexpr int kTextPointSize = 10;
constexpr int kHeadingRowId = 1;
constexpr int kWordRowId = 0;
constexpr WORD kOwnStyle = 0xFFFF;
constexpr int kRecordWidth = 138;
constexpr int kRecordHeight = 140;
constexpr int kRecordLimitMs = 5000;
constexpr WORD kWordsThreshold = 500;
constexpr int kIntermediateCategory = 4;
constexpr int kStoryKind = 6;
constexpr int kActionKind = 7;
// A segment's frame numbers are multiplied by this before they go to PlaySegment: 45 is passed as
// 900.
constexpr int kSegmentUnit = 20;
constexpr int kTrackFlag = 0x20;
// Track numbers above this are marked with flag 0x21 instead of 0x20; 1000000 itself still gets
// 0x20.
constexpr int kPhraseTrack = 1000000;
constexpr int kStopMicrophoneAndMovies = 1;
constexpr int kStopSoundsAndMovies = 3;

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

// The result points into the store and is not the caller's to delete; it is null when there is no
// store.
ChapterDataManager* Chapter() {
  InfoManager* store = GetInfoManager();
  return store ? &store->GetChapterDataManager() : nullptr;
}

// A truncated product with a factor held in single precision and widened for the product, as the
// layout's proportions are: 0.58 is 0.5799999833 and 300 of it 173.
int Scaled(float factor, int value) { return static_cast<int>(static_cast<double>(factor) * value); }

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }

// Passes over a control that is not made or has no window yet, so LayOut can also run before
// construction is complete and in lessons without context controls.
void Place(plat::CWnd* wnd, const RECT& rc) {
  if (wnd && wnd->GetSafeHwnd()) wnd->MoveWindow(rc);
}

void Show(plat::CWnd* wnd, bool show) {
  if (wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The 10 by 10 rectangle is only a start value; LayOut gives the pane its real place. The caller
// owns the result.
std::unique_ptr<TEdit> MakePane(plat::CWnd* parent, UINT id, plat::CFont* font) {
  auto pane = std::make_unique<TEdit>();
  const RECT rc{0, 0, 10, 10};
  pane->Create(kPaneStyle, rc, parent, id);
  pane->SetFont(font);
  pane->SetTextColor(GetAppColor(L"BLACK_TEXT"), FALSE);
  pane->SetBackColor(GetAppColor(L"WHITE_BACKGROUND"), FALSE);
  pane->SetReadOnly(TRUE);
  return pane;
}

std::unique_ptr<TButtonText> MakeLabel(plat::CWnd* parent, const std::wstring& text) {
  auto label = std::make_unique<TButtonText>(0);
  label->CreateLabel(kLabelStyle, text, 0, 0, 10, 10, parent);
  return label;
}

std::unique_ptr<TButtonPush> MakePush(plat::CWnd* parent, const std::wstring& text, int command, const int (&styles)[3],
                                      const wchar_t* art) {
  auto button = std::make_unique<TButtonPush>();
  button->SetCommand(command);
  button->SetNotifyMode(0);
  RECT rc{0, 0, 10, 10};
  button->CreateButtonInParent(text, parent, &rc, styles[0], styles[1], styles[2], art, kButtonSlices);
  return button;
}

// Only peeks, so the WM_QUIT stays queued for the message loop that has to end on it.
bool QuitPending() {
  plat::MSG msg;
  return plat::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

}  // namespace

CCanvasVocabulary::CCanvasVocabulary() = default;

// The alive flag is cleared before anything is torn down, because OnWordPlayed may be further up
// the stack, waiting in RunUntilIdle, and tests it before it touches a member again. The sounds
// are released here by hand since they are held as raw pointers.
CCanvasVocabulary::~CCanvasVocabulary() {
  *m_pAlive = false;
  CloseContextMovies();
  KillDrillTimer();
  ReleaseWordSound();
  ReleaseFeedbackSound();
  DestroyContextControls();
  m_pRecord.reset();
}

// Any parameter other than kExpressionsView selects the words view.
void CCanvasVocabulary::OnSelect(UINT, UINT parameter) { m_bViewFlag = parameter != kExpressionsView; }

// Built on first use and then kept. PrepareLesson stores the same pattern afresh at each
// activation, so the kept name follows a change of lesson.
std::wstring CCanvasVocabulary::GetPaletteName() {
  if (m_strPalette.empty())
    m_strPalette = L"ANI_MOVIE_PALETTE_" + GetAppString(L"LanguagePrefix") + GetCurrentLessonName() + L"AC";
  return m_strPalette;
}

std::wstring CCanvasVocabulary::GetSubtitleText() { return GetAppString(L"Vocabulary_Subtitle"); }

std::wstring CCanvasVocabulary::GetInstructionText() { return GetAppString(L"VOCABULARY_INSTRUCTION"); }

BOOL CCanvasVocabulary::GetInstructionTextRect(RECT& rc) {
  if (!CCanvasLessonBase::GetInstructionTextRect(rc)) return FALSE;
  rc.bottom = rc.top + 20;
  return TRUE;
}

std::wstring CCanvasVocabulary::GetActivityItemName() { return GetAppString(L"ACTIVITY_MENU_COMP_VOCAB"); }

std::wstring CCanvasVocabulary::GetListLabelText() { return GetAppString(L"VOCABULARY_LISTBOX_LABEL"); }

// Rectangles ---------------------------------------------------------------------------------

BOOL CCanvasVocabulary::GetWordListRect(RECT& rc) {
  if (!GetInfoPaneRect(m_rcInfoPane)) return FALSE;
  const RECT& p = m_rcInfoPane;
  rc = RECT{p.left + 10, p.top + 50, p.left + 10 + Width(p) / 4, p.bottom - 80};
  m_rcList = rc;
  return TRUE;
}

// Reads rc as well as writing it: the caller passes the list's rectangle and gets the 18 high
// strip above it, ending 2 short of the list.
BOOL CCanvasVocabulary::GetWordListLabelRect(RECT& rc) {
  rc = RECT{rc.left, rc.top - 20, rc.right, rc.top - 2};
  return TRUE;
}

// Centred under the list with a fixed size of 100 by 22: a list from 10 to 210 puts the button
// from 60 to 160.
BOOL CCanvasVocabulary::GetDrillButtonRect(RECT& rc) {
  const int left = m_rcList.left + (Width(m_rcList) - 100) / 2;
  rc = RECT{left, m_rcList.bottom + 10, left + 100, m_rcList.bottom + 10 + 22};
  return TRUE;
}

// A square whose side is limited by both the list's height and the pane's width. With a list 470
// high in a pane 800 wide the limits are 272 and 303, so the side is 272.
BOOL CCanvasVocabulary::GetPictureRect(RECT& rc) {
  const int side = std::min(Scaled(0.58F, Height(m_rcList)), Scaled(0.38F, Width(m_rcInfoPane)));
  const int left = m_rcList.right + GetPaneGap();
  rc = RECT{left, m_rcList.top, left + side, m_rcList.top + side};
  m_rcPicture = rc;
  return TRUE;
}

// Needs the picture and the button row. The space between them, less three gaps of 10, is halved
// between the word text and the translation: with the picture's bottom at 322 and the buttons at
// 479 each gets (479 - 322 - 30) / 2 = 63, so this pane runs from 406 to 469.
BOOL CCanvasVocabulary::GetTranslationRect(RECT& rc) {
  const int bottom = m_rcButtonRow.top - 10;
  rc = RECT{m_rcPicture.left, bottom - (m_rcButtonRow.top - m_rcPicture.bottom - 30) / 2,
            m_rcPicture.left + Scaled(0.38F, Width(m_rcInfoPane)), bottom};
  m_rcTranslation = rc;
  return TRUE;
}

// The upper half of the space shared with the translation: with the numbers used there, from 332
// to 395. The odd unit lost in halving widens the gap between the two panes to 11.
BOOL CCanvasVocabulary::GetWordTextRect(RECT& rc) {
  const int top = m_rcPicture.bottom + 10;
  rc = RECT{m_rcPicture.left, top, m_rcPicture.left + Scaled(0.38F, Width(m_rcInfoPane)),
            top + (m_rcButtonRow.top - m_rcPicture.bottom - 30) / 2};
  return TRUE;
}

// The context text's rectangle moved down by its own height plus 10, so m_rcContext must be
// current.
BOOL CCanvasVocabulary::GetContextTranslationRect(RECT& rc) {
  const int down = Height(m_rcContext) + 10;
  rc = RECT{m_rcContext.left, m_rcContext.top + down, m_rcContext.right, m_rcContext.bottom + down};
  return TRUE;
}

// Starts right of the translation, which must therefore be laid out first. The height comes from
// the list and not from the picture, so it stays the same when the pane's width limits the
// picture: a list 470 high gives (272 - 32) >> 1 = 120.
BOOL CCanvasVocabulary::GetContextTextRect(RECT& rc) {
  const int height = (Scaled(0.58F, Height(m_rcList)) - 32) >> 1;
  rc = RECT{m_rcTranslation.right + GetPaneGap(), m_rcPicture.top, m_rcInfoPane.right - GetPaneGap(),
            m_rcPicture.top + height};
  m_rcContext = rc;
  return TRUE;
}

// Centred below the context translation's place, which is worked out here even when that pane does
// not exist, so the control sits at the same spot in every lesson.
BOOL CCanvasVocabulary::GetRecordControlRect(RECT& rc) {
  RECT under{};
  GetContextTranslationRect(under);
  const int left = under.left + (Width(under) - kRecordWidth) / 2;
  rc = RECT{left, under.bottom + 6, left + kRecordWidth, under.bottom + 6 + kRecordHeight};
  return TRUE;
}

// Stored as the button row, from which the word text and the translation take their lower limit.
// It ends 30 above the notes, leaving 10 free above the notes' label.
BOOL CCanvasVocabulary::GetToggleButtonRect(RECT& rc) {
  rc = RECT{m_rcNotes.left, m_rcNotes.top - 48, m_rcNotes.left + Width(m_rcNotes) / 3, m_rcNotes.top - 30};
  m_rcButtonRow = rc;
  return TRUE;
}

// Hangs from the bottom of the info pane with a fixed height of 60, so a taller pane gives its
// extra height to the controls above. The left edge is the picture's.
BOOL CCanvasVocabulary::GetNotesRect(RECT& rc) {
  rc = RECT{m_rcPicture.left, m_rcInfoPane.bottom - 73, m_rcInfoPane.right - GetPaneGap(), m_rcInfoPane.bottom - 13};
  m_rcNotes = rc;
  return TRUE;
}

BOOL CCanvasVocabulary::GetNotesLabelRect(RECT& rc) {
  rc = RECT{m_rcNotes.left, m_rcNotes.top - 20, m_rcNotes.left + Width(m_rcNotes) / 4, m_rcNotes.top - 2};
  return TRUE;
}

// Begins 23 to the right of the context's edge to leave room for the speaker button, which is 20
// wide.
BOOL CCanvasVocabulary::GetContextLabelRect(RECT& rc) {
  rc = RECT{m_rcContext.left + 23, m_rcContext.top - 20, m_rcContext.right, m_rcContext.top - 2};
  return TRUE;
}

BOOL CCanvasVocabulary::GetSpeakerRect(RECT& rc) {
  rc = RECT{m_rcContext.left, m_rcContext.top - 22, m_rcContext.left + 20, m_rcContext.top - 2};
  return TRUE;
}

// The order is a chain of dependencies: list, picture, notes, button row, translation, context
// text, context translation. A step moved forward would read the rectangle of the previous layout,
// or an unset one the first time. Without an info pane nothing is moved.
void CCanvasVocabulary::LayOut() {
  RECT rc{};
  if (!GetWordListRect(rc)) return;
  Place(m_pList.get(), rc);
  if (GetWordListLabelRect(rc)) Place(m_pListLabel.get(), rc);
  if (GetDrillButtonRect(rc)) Place(m_pDrillButton.get(), rc);
  if (GetPictureRect(rc)) Place(m_pPicture.get(), rc);
  if (GetNotesRect(rc)) Place(m_pNotes.get(), rc);
  if (GetNotesLabelRect(rc)) Place(m_pNotesLabel.get(), rc);
  if (GetToggleButtonRect(rc)) Place(m_pTranslationButton.get(), rc);
  if (GetTranslationRect(rc)) Place(m_pTranslation.get(), rc);
  if (GetWordTextRect(rc)) Place(m_pWordText.get(), rc);
  if (GetContextTextRect(rc)) Place(m_pContextText.get(), rc);
  if (GetContextTranslationRect(rc)) Place(m_pContextTranslation.get(), rc);
  if (GetRecordControlRect(rc)) Place(m_pRecord.get(), rc);
  if (GetSpeakerRect(rc)) Place(m_pSpeaker.get(), rc);
  if (GetContextLabelRect(rc)) Place(m_pContextLabel.get(), rc);
  if (m_pNotes && m_pNotes->GetSafeHwnd()) m_pNotes->Invalidate(TRUE);
  if (m_pRecord && m_pRecord->GetSafeHwnd()) m_pRecord->Invalidate(TRUE);
}

void CCanvasVocabulary::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasLessonBase::OnWindowPosChanged(pos);
  LayOut();
}

// Construction -------------------------------------------------------------------------------

void CCanvasVocabulary::ConstructObjects() {
  CCanvasLessonBase::ConstructObjects();
  CreateVocabularyControls();
}

// The font is made before the panes that are given it. The controls start at 10 by 10 and are
// placed by the LayOut at the end.
void CCanvasVocabulary::CreateVocabularyControls() {
  const plat::LOGFONTW lf = MakeStyleLogFont(kTextPointSize, L"Times New Roman", plat::FW_NORMAL, false, false, 0);
  m_pTextFont = std::make_unique<plat::CFont>();
  m_pTextFont->CreateFontIndirect(&lf);
  RECT rc{0, 0, 10, 10};
  m_pList = std::make_unique<CVocabularyListBox>();
  m_pList->Create(kListStyle, rc, this, kListId, kListTextStyles[0], kListTextStyles[1], kListTextStyles[2],
                  kListTextStyles[3]);
  m_pListLabel = MakeLabel(this, GetListLabelText());
  m_pPicture = std::make_unique<TPicture>(0);
  m_pPicture->Create(GetAppColor(L"WHITE_BACKGROUND"), 0, 0, 10, 10, this, this, 1, 1);
  m_pNotes = MakePane(this, kNotesId, m_pTextFont.get());
  m_pNotesLabel = MakeLabel(this, GetAppString(L"VOCABULARY_NOTES_LABEL"));
  m_pWordText = MakePane(this, kWordTextId, m_pTextFont.get());
  m_pTranslation = MakePane(this, kTranslationId, m_pTextFont.get());
  m_pTranslationButton =
      MakePush(this, GetAppString(L"BUTTON_HIDE_TRANSLATION"), kTranslationButton, kToggleStyles, L"ANI_BUTTONS_PUSH");
  m_pDrillButton = MakePush(this, GetAppString(L"BUTTON_DRILL"), kStartDrill, kPushStyles, L"ANI_BUTTONS_PUSH");
  m_pRecord = std::make_unique<TSpeechRec>();
  m_pRecord->CreateRecWindow(this, kRecordControlId, &rc);
  m_pRecord->Create(L"ANI_SRCONTROLS_BACKGROUND", L"ANI_SRCONTROLS_SRMETER", L"ANI_SRCONTROLS_RECORD",
                    L"ANI_SRCONTROLS_STOP", L"ANI_SRCONTROLS_PLAYBACK", L"ANI_SRCONTROLS_PAUSE");
  m_pRecord->SetDuration(kRecordLimitMs);
  m_pRecord->m_bPlayNativeFirst = 1;
  m_pRecord->SetOption(1);
  // Must agree with the button's first caption, which offers to hide the translation.
  m_bTranslationShown = true;
  for (plat::CWnd* wnd : std::initializer_list<plat::CWnd*>{m_pListLabel.get(), m_pNotes.get(), m_pNotesLabel.get(),
                                                             m_pWordText.get(), m_pTranslation.get(),
                                                             m_pTranslationButton.get(), m_pDrillButton.get()})
    Show(wnd, true);
  LayOut();
}

// Called at each activation of an intermediate lesson. What already exists is kept, but the movies
// are stopped and given the current lesson's paths. A movie with an empty path is not opened, and
// ShowContext later tests its name for that.
void CCanvasVocabulary::CreateContextControls() {
  RECT rc{0, 0, 10, 10};
  // Each window once; opened again with its path, then attached to the movie it holds.
  for (auto* movie : {&m_pStoryMovie, &m_pActionMovie}) {
    if (!*movie) *movie = std::make_unique<TMovieWnd>();
    (*movie)->Stop();
    const std::wstring& path = movie == &m_pStoryMovie ? m_strStoryPath : m_strActionPath;
    if (!path.empty()) (*movie)->Open(path);
    (*movie)->Create(L"", rc, this, movie == &m_pStoryMovie ? kStoryMovieId : kActionMovieId, FALSE, TRUE, FALSE);
  }
  Show(m_pStoryMovie.get(), false);
  Show(m_pActionMovie.get(), false);
  // Not owned: it points at one of the two movie windows, and ShowContext sets it again for each
  // segment.
  m_pContextMovie = m_pStoryMovie.get();
  const bool shown = ShowsPictureAndContext() != FALSE;
  if (!m_pSpeaker) {
    m_pSpeaker = std::make_unique<TButtonPush>();
    m_pSpeaker->SetCommand(kSpeaker);
    m_pSpeaker->SetNotifyMode(0);
    m_pSpeaker->CreateButtonFromResource(this, &rc, L"ANI_BUTTONS_SPEAKER", kButtonSlices);
  }
  if (!m_pContextLabel) m_pContextLabel = MakeLabel(this, GetAppString(L"VOCABULARY_CONTEXT_LABEL"));
  if (!m_pContextText) m_pContextText = MakePane(this, kNotesId, m_pTextFont.get());
  // When the setting is not 0 this pane is never made, so its users have to test the pointer.
  if (!m_pContextTranslation && GetAppInt(L"FOREIGN_IS_NATIVE") == 0)
    m_pContextTranslation = MakePane(this, kNotesId, m_pTextFont.get());
  for (plat::CWnd* wnd : std::initializer_list<plat::CWnd*>{m_pSpeaker.get(), m_pContextLabel.get(),
                                                             m_pContextText.get(), m_pContextTranslation.get()})
    Show(wnd, shown);
  LayOut();
}

// Leaves the window objects in place; DestroyContextControls deletes them and is called after this
// one.
void CCanvasVocabulary::CloseContextMovies() {
  for (TMovieWnd* movie : {m_pStoryMovie.get(), m_pActionMovie.get()})
    if (movie) {
      movie->Stop();
      movie->Close();
    }
}

// m_pContextMovie is cleared first because it would otherwise point at a deleted window. The
// contexts go too, as they hold pointers to the lesson's segments.
void CCanvasVocabulary::DestroyContextControls() {
  m_pContextMovie = nullptr;
  m_pStoryMovie.reset();
  m_pActionMovie.reset();
  m_pContextText.reset();
  m_pContextTranslation.reset();
  m_pSpeaker.reset();
  m_pContextLabel.reset();
  m_arrContexts.clear();
  m_iContext = 0;
}

// Activation ---------------------------------------------------------------------------------

void CCanvasVocabulary::OnCanvasSetActive() {
  CCanvasLessonBase::OnCanvasSetActive();
  m_bDrilling = false;
  KillDrillTimer();
  m_pContextMovie = nullptr;
  if (m_pRecord) m_pRecord->RegisterClient();
  // Has to precede FillWordList: it sets m_bIntermediate, which decides how the rows are chosen
  // and whether a word has contexts, and it makes the controls that show them.
  PrepareLesson();
  FillWordList();
  if (TWinApp* app = GetApp()) {
    // Comes after FillWordList, which in an intermediate lesson can already have started a context
    // movie by showing the first word.
    app->StopAll(kStopSoundsAndMovies);
    app->StopAll(2);
  }
  if (m_pRecord) {
    m_pRecord->Activate();
    m_pRecord->Enable(1);
  }
  UpdateDrillButton();
  LayOut();
  Invalidate(TRUE);
}

// Ends whatever could still call back, then drops the pointers to lesson records (contexts,
// selection, rows) before the base class is left. Saving comes last and so includes the track
// marks that ShowWord made.
void CCanvasVocabulary::OnCanvasKillActive() {
  CloseContextMovies();
  KillDrillTimer();
  // With the flag off, a WM_WORD_PLAYED, WM_FEEDBACK_DONE or WM_NEXT_WORD still in the queue no
  // longer carries the drill on.
  m_bDrilling = false;
  UpdateDrillButton();
  StopRecordPlayback();
  if (m_pRecord) {
    if (CKVSpeechClient* client = m_pRecord->GetClient()) client->CloseContext(0);
    m_pRecord->Deactivate();
  }
  ReleaseWordSound();
  ReleaseFeedbackSound();
  DestroyContextControls();
  m_pSelected = nullptr;
  m_arrRows.clear();
  if (m_pList) m_pList->ResetContent();
  CCanvasLessonBase::OnCanvasKillActive();
  if (GetMainFrame())
    if (InfoManager* store = GetInfoManager()) store->GetUserDataManager().SaveAll();
}

void CCanvasVocabulary::PrepareLesson() {
  m_bIntermediate = IsIntermediateLesson() != FALSE;
  const std::wstring prefix = GetAppString(L"LanguagePrefix");
  const std::wstring lesson = GetCurrentLessonName();
  m_strStoryPath.clear();
  m_strActionPath.clear();
  if (m_bIntermediate) {
    m_strStoryPath = GetMoviePath(prefix + lesson + L"ST.MOV");
    // Looked up only when the story movie was found, so a lesson without a story movie gets no
    // action movie either.
    if (!m_strStoryPath.empty()) m_strActionPath = GetMoviePath(prefix + lesson + L"AC.MOV");
  }
  m_strPalette = L"ANI_MOVIE_PALETTE_" + prefix + lesson + L"AC";
  if (m_bIntermediate) CreateContextControls();
}

// The word list ------------------------------------------------------------------------------

void CCanvasVocabulary::ClearWordList() {
  m_arrRows.clear();
  if (m_pList) m_pList->ResetContent();
}

void CCanvasVocabulary::ShowWordList(bool show) {
  Show(m_pList.get(), show);
  Show(m_pListLabel.get(), show);
}

// Rebuilds the rows from the chapter's data and shows the first word without playing it. Missing
// maps are no error: without a vocabulary there are no words, and without headings or track data
// the lookups below give an empty text or null.
void CCanvasVocabulary::FillWordList() {
  ClearWordList();
  ChapterDataManager* chapter = Chapter();
  InfoManager* store = GetInfoManager();
  const DataMap* vocabulary = chapter ? chapter->GetIdMap(L"Vocabulary") : nullptr;
  const DataMap* headings = chapter ? chapter->GetIdMap(L"Headings") : nullptr;
  const DataMap* track = store ? store->GetUserDataManager().GetIdMap(L"Track") : nullptr;
  std::vector<const CDATACVocabulary*> words;
  if (vocabulary) {
    DataMap::Position pos = vocabulary->GetStartPosition();
    while (pos) {
      DWORD id = 0;
      CDATABase* record = nullptr;
      vocabulary->GetNextSorted(pos, id, record);
      // Records of another type are left out by the cast instead of becoming empty rows.
      if (const auto* word = dynamic_cast<const CDATACVocabulary*>(record)) words.push_back(word);
    }
  }
  const WordListChoice choice{m_bIntermediate, m_bViewFlag, GetCurrentLessonName()};
  // A heading without text falls back on its name; an unknown group gives an empty string.
  const auto headingText = [headings](int group) {
    const auto* heading =
        headings ? dynamic_cast<const CDATACHeadings*>(headings->Lookup(static_cast<DWORD>(group))) : nullptr;
    if (!heading) return std::wstring();
    return heading->m_strText.empty() ? heading->m_strName : heading->m_strText;
  };
  // Null tells an id that was never marked apart from a mark whose string is empty.
  const auto trackLesson = [track](int id) -> const std::wstring* {
    const auto* mark = track ? dynamic_cast<const CDATAUsrTrack*>(track->Lookup(static_cast<DWORD>(id))) : nullptr;
    return mark ? &mark->m_strFirstTime : nullptr;
  };
  // The list box gets one item for each row in the same order, so a list index is used directly as
  // an index into m_arrRows. A change to one must be made to the other.
  m_arrRows = BuildWordRows(words, choice, headingText, trackLesson);
  if (m_pList)
    for (const WordRow& row : m_arrRows)
      m_pList->AddItem(row.m_strText, kOwnStyle, row.m_pWord ? kWordRowId : kHeadingRowId, 0);
  if (m_pList && !m_arrRows.empty()) m_pList->SetCurSel(0);
  // Row 0 may be a heading, in which case ShowWord goes on to the first word; -1 clears the
  // display.
  ShowWord(m_arrRows.empty() ? -1 : 0, false);
  // Runs after ShowWord so that the whole list replaces the single phrase loaded there when the
  // lesson is not intermediate.
  LoadRecognitionWords();
}

// Offers the recogniser each word of the list once. The old context is closed first, and the
// record control is inactive while phrases are added. If no context opens, the list of recognised
// phrases stays empty.
void CCanvasVocabulary::LoadRecognitionWords() {
  m_arrRecognised.clear();
  if (!m_pRecord) return;
  if (CKVSpeechClient* client = m_pRecord->GetClient()) client->CloseContext(0);
  m_pRecord->OpenRecognizer(L"tempo", 1);
  if (!m_pRecord->GetContextOpen()) return;
  m_pRecord->Deactivate();
  for (const WordRow& row : m_arrRows) {
    if (!row.m_pWord) continue;
    const std::wstring phrase = ExpectedWordPhrase(row.m_pWord->m_strArticle, row.m_pWord->m_strWord);
    // Two rows can give the same phrase; the second is passed over, as is a word that gives no
    // phrase.
    if (phrase.empty() || std::find(m_arrRecognised.begin(), m_arrRecognised.end(), phrase) != m_arrRecognised.end())
      continue;
    // Anything but 0 is a refusal and ends the loading, so m_arrRecognised holds exactly the
    // phrases that were accepted.
    if (m_pRecord->AddWord(phrase) != 0) {
      Trace(L"Vocabulary:  the recogniser refused \"%s\"; the words after it are left out\n", phrase);
      break;
    }
    m_arrRecognised.push_back(phrase);
  }
  if (CKVSpeechClient* client = m_pRecord->GetClient()) client->SetScoreThreshold(kWordsThreshold);
  m_pRecord->Activate();
}

// Replaces all phrases with this word's one. ShowWord uses it when the lesson is not intermediate;
// an intermediate lesson keeps the list loaded by LoadRecognitionWords.
void CCanvasVocabulary::LoadWordPhrase(const CDATACVocabulary& word) {
  if (!m_pRecord) return;
  if (CKVSpeechClient* client = m_pRecord->GetClient()) client->CloseContext(0);
  m_pRecord->OpenRecognizer(L"tempo", 1);
  m_arrRecognised.clear();
  if (!m_pRecord->GetContextOpen()) return;
  const std::wstring phrase = ExpectedWordPhrase(word.m_strArticle, word.m_strWord);
  if (!phrase.empty() && m_pRecord->AddWord(phrase) == 0) m_arrRecognised.push_back(phrase);
  m_pRecord->Activate();
}

// False for a heading, whose word pointer is null, and for any index outside the rows, so the -1
// of a list without selection can be passed in.
bool CCanvasVocabulary::IsWordRow(int row) const {
  return row >= 0 && row < static_cast<int>(m_arrRows.size()) && m_arrRows[static_cast<std::size_t>(row)].m_pWord;
}

void CCanvasVocabulary::SetNotesText(const std::wstring& text) {
  if (m_pNotes) m_pNotes->SetText(text);
}

void CCanvasVocabulary::StopContextMovie() {
  if (m_pContextMovie && m_pContextMovie->IsPlaying()) m_pContextMovie->Stop();
}

// Brings every control in line with one row. A negative row or an empty list clears the phrase and
// the notes and leaves m_pSelected null. With play set the word is also heard, which during a
// drill starts the next round.
void CCanvasVocabulary::ShowWord(int row, bool play) {
  StopContextMovie();
  m_pSelected = nullptr;
  if (m_arrRows.empty() || row < 0) {
    if (m_pRecord) m_pRecord->SetPhrase(L"");
    SetNotesText(L"");
    return;
  }
  // A heading shows the word after it.
  while (row < static_cast<int>(m_arrRows.size()) && !IsWordRow(row)) ++row;
  // Reached when only headings follow: with a word in row 0 and a heading in row 1, asking for row
  // 1 runs to 2 and nothing is selected.
  if (row >= static_cast<int>(m_arrRows.size())) {
    SetNotesText(L"");
    return;
  }
  // Moves the selection along when a heading was skipped, so that a later GetCurSel names the word
  // on display.
  if (m_pList && m_pList->GetCurSel() != row) m_pList->SetCurSel(row);
  const CDATACVocabulary& word = *m_arrRows[static_cast<std::size_t>(row)].m_pWord;
  m_pSelected = &word;
  if (!m_bIntermediate) LoadWordPhrase(word);
  if (m_pRecord) {
    m_pRecord->SetPhrase(ExpectedWordPhrase(word.m_strArticle, word.m_strWord));
    // With this text set, OnBeforeRecording plays the word first. PlayWord overwrites it, so it
    // only stays when the word is shown without being played.
    m_pRecord->SetText(word.m_strSoundName);
  }
  if (m_pPicture) {
    // The picture is set with library 0 selected, and 1 is selected again right after; a return
    // between the two calls would leave 0 in force for later lookups.
    SelectLibrary(0);
    m_pPicture->SetResource(word.m_strPictureName, 1);
    SelectLibrary(1);
    Show(m_pPicture.get(), ShowsPictureAndContext() && !word.m_strPictureName.empty());
  }
  // The article goes behind the word: "Haus" with the article "das" is shown as "Haus, das".
  if (m_pWordText)
    m_pWordText->SetText(word.m_strArticle.empty() ? word.m_strWord : word.m_strWord + L", " + word.m_strArticle);
  if (m_pTranslation)
    m_pTranslation->SetText(word.m_strText.empty() ? word.m_strText2 : word.m_strText + L" " + word.m_strText2);
  // The user's choice to hide the translation outlasts the change of word.
  Show(m_pWordText.get(), m_bTranslationShown);
  Show(m_pTranslation.get(), m_bTranslationShown);
  StopRecordPlayback();
  m_strWordSound = word.m_strSoundName;
  if (m_bIntermediate) {
    m_arrContexts.clear();
    m_iContext = 0;
    // Each link pairs a word's id with the key of a segment, and the whole list is searched since
    // one word can have several links.
    if (const OwningRecordList* contexts = Chapter() ? Chapter()->GetObjectList(L"HearInContext") : nullptr)
      for (const auto& record : contexts->Records()) {
        const auto* link = dynamic_cast<const CDATACHearInContext*>(record.get());
        // A key without a segment still takes its place in the list, as a null pointer that
        // ShowContext has to handle.
        if (link && link->m_iValue == word.m_iID) m_arrContexts.push_back(Context{SegmentOf(link->m_iValue2)});
      }
    ShowContext();
  }
  // 0 means the word is not tracked. For example 500 is marked with flag 32 and 1000001 with flag
  // 33.
  if (word.m_iValue5 != 0)
    if (InfoManager* store = GetInfoManager())
      store->GetUserDataManager().MarkTrack(kTrackFlag + (word.m_iValue5 > kPhraseTrack ? 1 : 0),
                                            static_cast<DWORD>(word.m_iValue5), 1, GetCurrentLessonName(), FALSE);
  if (play) PlayWord();
  SetNotesText(word.m_strText4);
}

// Null when the map or the key is missing or the record is of another type.
const CDATACStoryAndAction* CCanvasVocabulary::SegmentOf(int key) const {
  ChapterDataManager* chapter = Chapter();
  const DataMap* segments = chapter ? chapter->GetIdMap(L"StoryAndAction") : nullptr;
  return segments ? dynamic_cast<const CDATACStoryAndAction*>(segments->Lookup(static_cast<DWORD>(key))) : nullptr;
}

// The one place where m_iContext is checked: the commands step it freely, so it can arrive as -1
// or as the number of contexts. Such an index, or a null segment, empties the panes, disables the
// speaker and sets the index back to 0.
void CCanvasVocabulary::ShowContext() {
  StopRecordPlayback();
  const CDATACStoryAndAction* segment = nullptr;
  if (m_iContext >= 0 && m_iContext < static_cast<int>(m_arrContexts.size()))
    segment = m_arrContexts[static_cast<std::size_t>(m_iContext)].m_pSegment;
  if (!segment) {
    m_iContext = 0;
    Show(m_pStoryMovie.get(), false);
    Show(m_pActionMovie.get(), false);
    if (m_pSpeaker) m_pSpeaker->Enable(FALSE);
    if (m_pContextText) m_pContextText->SetText(L"");
    if (m_pContextTranslation) m_pContextTranslation->SetText(L"");
    return;
  }
  if (m_pContextText) m_pContextText->SetText(segment->m_strText);
  if (m_pContextTranslation) m_pContextTranslation->SetText(segment->m_strWord);
  // Cleared first so that a segment of neither kind, or one whose movie was not found, does not
  // keep the previous segment's movie.
  m_pContextMovie = nullptr;
  if (segment->m_iActivityID == kStoryKind && !m_strStoryPath.empty()) m_pContextMovie = m_pStoryMovie.get();
  if (segment->m_iActivityID == kActionKind && !m_strActionPath.empty()) m_pContextMovie = m_pActionMovie.get();
  if (m_pContextMovie && !m_pContextMovie->GetName().empty()) {
    // The segment's two frame fields are scaled by 20: 30 and 75 are passed as 600 and 1500.
    m_pContextMovie->PlaySegment(segment->m_iSoundFrame * kSegmentUnit, segment->m_iPictureFrame * kSegmentUnit,
                                 L"Play");
    if (m_pSpeaker) m_pSpeaker->Enable(TRUE);
  } else if (m_pSpeaker) {
    m_pSpeaker->Enable(FALSE);
  }
}

// Does not touch the word list, which ShowWordList handles. The picture and the context controls
// come back only if the selected word and the lesson have something for them.
void CCanvasVocabulary::ShowControls(bool show) {
  for (plat::CWnd* wnd : std::initializer_list<plat::CWnd*>{m_pDrillButton.get(), m_pWordText.get(),
                                                             m_pTranslation.get(), m_pTranslationButton.get(),
                                                             m_pNotes.get(), m_pNotesLabel.get(), m_pRecord.get()})
    Show(wnd, show);
  Show(m_pPicture.get(), show && m_pSelected && !m_pSelected->m_strPictureName.empty());
  const bool context = show && m_bIntermediate;
  for (plat::CWnd* wnd : std::initializer_list<plat::CWnd*>{m_pSpeaker.get(), m_pContextLabel.get(),
                                                             m_pContextText.get(), m_pContextTranslation.get()})
    Show(wnd, context);
  Invalidate(TRUE);
}

// On a heading the selection steps one row further in the direction of the key held. Up on a
// heading in row 3 goes to row 2; up on one in row 0 or 1 stays, and ShowWord then moves down to
// the next word. Keys of 0 carry no direction.
void CCanvasVocabulary::OnListSelectionChanged(LPARAM keys) {
  if (!m_pList) return;
  int row = m_pList->GetCurSel();
  const int count = static_cast<int>(m_arrRows.size());
  if (row >= 0 && row < count && !IsWordRow(row)) {
    if (keys == CVocabularyListBox::kUpHeld && row > 1)
      --row;
    else if (keys == CVocabularyListBox::kDownHeld && row < count - 1)
      ++row;
    m_pList->SetCurSel(row);
  }
  OnWordListSelChange();
  // A running drill is not ended by a new selection. Its pause is dropped, so it cannot move on
  // from the word just chosen, and the playing of that word carries the drill on from there.
  KillDrillTimer();
  m_strWordSound.clear();
  ReleaseWordSound();
  ShowWord(m_pList->GetCurSel(), true);
  // Stays off until a score is reported for a recording of the new word.
  if (m_pRecord) m_pRecord->SetPlayEnabled(0);
}

// Sounds and the drill -----------------------------------------------------------------------

void CCanvasVocabulary::StopRecordPlayback() {
  if (m_pRecord && m_pRecord->IsPlaying()) m_pRecord->StopRecording(0);
}

// The listener goes first: a Stopped event raised by the Stop below would otherwise count during a
// drill as the word having been heard to its end.
void CCanvasVocabulary::ReleaseWordSound() {
  if (!m_pWordSound) return;
  m_pWordSound->RemoveListener(this);
  m_pWordSound->Stop(0);
  delete m_pWordSound;
  m_pWordSound = nullptr;
}

void CCanvasVocabulary::ReleaseFeedbackSound() {
  if (!m_pFeedbackSound) return;
  m_pFeedbackSound->RemoveListener(this);
  m_pFeedbackSound->Stop(0);
  delete m_pFeedbackSound;
  m_pFeedbackSound = nullptr;
}

// Both listeners run on the sound thread: they only post to the screen's window.
void CCanvasVocabulary::OnWordSoundEvent(SoundEvent* event) {
  // Outside a drill the end of a word has no consequence, so nothing is posted.
  if (event && event->m_iCode == SoundEvent::Stopped && m_bDrilling)
    plat::PostMessageW(m_hWnd, WM_WORD_PLAYED, 0, 0);
}

void CCanvasVocabulary::OnFeedbackSoundEvent(SoundEvent* event) {
  // Posted whether or not a drill is running; StartDrillTimer checks that when the message
  // arrives.
  if (event && event->m_iCode == SoundEvent::Stopped) plat::PostMessageW(m_hWnd, WM_FEEDBACK_DONE, 0, 0);
}

// Each playing makes a new sound object and releases the one before it. A pending pause is
// cancelled, so it cannot advance the drill while the word is heard.
void CCanvasVocabulary::PlayWord() {
  if (CMainFrame* frame = MainFrame()) frame->StopFrameSound();
  KillDrillTimer();
  if (!m_strWordSound.empty()) {
    if (TWinApp* app = GetApp()) app->StopAll(kStopMicrophoneAndMovies);
    SelectLibrary(0);
    ReleaseWordSound();
    m_pWordSound = new TSound(m_strWordSound, 3, 0);
    // Attached before Play, so that even a very short sound cannot end unnoticed and leave the
    // drill waiting.
    m_pWordSound->AddListener(TMemberCallback<CCanvasVocabulary, SoundEvent>(this, &CCanvasVocabulary::OnWordSoundEvent),
                              this);
    SelectLibrary(1);
    m_pWordSound->Play(0);
  }
  // Outside a drill the text is emptied, so OnBeforeRecording does not play a word again that was
  // just heard.
  if (m_pRecord) m_pRecord->SetText(m_bDrilling ? m_strWordSound : std::wstring());
}

// One button serves both ways: its command changes along with its caption. The record control is
// disabled during a drill, which starts the recordings itself.
void CCanvasVocabulary::UpdateDrillButton() {
  if (m_pDrillButton) {
    m_pDrillButton->SetCommand(m_bDrilling ? kStopDrill : kStartDrill);
    m_pDrillButton->SetText(GetAppString(m_bDrilling ? L"BUTTON_STOP" : L"BUTTON_DRILL"));
  }
  if (m_pRecord && m_pRecord->GetSafeHwnd()) m_pRecord->Enable(m_bDrilling ? 0 : 1);
}

void CCanvasVocabulary::StartDrill() {
  if (m_bDrilling || !m_pList) return;
  // Set before PlayWord, which chooses the record control's text by it, and before the sound can
  // end, since OnWordSoundEvent posts only during a drill.
  m_bDrilling = true;
  // The drill is over when OnNextWord comes round to this row.
  m_iStartRow = m_pList->GetCurSel();
  PlayWord();
  UpdateDrillButton();
}

// Leaves a running pause alone: when it ends, OnNextWord finds the flag off and returns, and a new
// StartDrill cancels it through PlayWord.
void CCanvasVocabulary::StopDrill() {
  StopRecordPlayback();
  m_bDrilling = false;
  UpdateDrillButton();
}

void CCanvasVocabulary::KillDrillTimer() {
  if (m_bDrillTimer && GetSafeHwnd()) KillTimer(kDrillTimer);
  m_bDrillTimer = false;
}

// Runs when the feedback sound has ended. If no timer can be had the drill is stopped, as nothing
// else would ever post the next word.
void CCanvasVocabulary::StartDrillTimer() {
  KillDrillTimer();
  if (!m_bDrilling) return;
  m_bDrillTimer = SetTimer(kDrillTimer, kDrillPauseMs) != 0;
  if (!m_bDrillTimer) Trace(L"Vocabulary:  the drill's pause could not be timed; the drill stops\n");
  if (!m_bDrillTimer) StopDrill();
}

void CCanvasVocabulary::OnWordPlayed() {
  StopRecordPlayback();
  if (TWinApp* app = GetApp()) app->StopAll(kStopSoundsAndMovies);
  if (!m_bDrilling || !m_pRecord) return;
  // What is waiting is handled first; the screen may be left meanwhile.
  const std::weak_ptr<bool> alive = m_pAlive;
  plat::RunUntilIdle();
  // The order of the tests matters: the alive flag is read through the local pointer first, and
  // m_bDrilling only once the screen is known to exist. A waiting WM_QUIT or a drill stopped
  // meanwhile also prevents the recording.
  if (alive.expired() || !*alive.lock() || QuitPending() || !m_bDrilling) return;
  // Set before recording starts so that the first score reported is accepted.
  m_bAwaitingScore = true;
  m_pRecord->StartRecording(0);
}

// The feedback sound's end posts WM_FEEDBACK_DONE, which starts the pause before the next word.
void CCanvasVocabulary::OnDrillScore(int score) {
  m_strFeedbackSound = DrillFeedbackSound(score);
  ReleaseFeedbackSound();
  m_pFeedbackSound = new TSound(m_strFeedbackSound, 3, 0);
  m_pFeedbackSound->AddListener(
      TMemberCallback<CCanvasVocabulary, SoundEvent>(this, &CCanvasVocabulary::OnFeedbackSoundEvent), this);
  m_pFeedbackSound->Play(0);
}

// NextDrillRow is given the test for word rows, so headings can be passed over. Back at the start
// row the word is shown without sound and the drill ends; on any other row ShowWord plays the
// word, which begins the next round.
void CCanvasVocabulary::OnNextWord() {
  if (!m_bDrilling || !m_pList) return;
  const int row = NextDrillRow(m_pList->GetCurSel(), m_iStartRow, static_cast<int>(m_arrRows.size()),
                               [this](int i) { return IsWordRow(i); });
  m_pList->SetCurSel(row);
  if (row == m_iStartRow) {
    m_bDrilling = false;
    ShowWord(row, false);
    UpdateDrillButton();
  } else {
    ShowWord(row, true);
  }
}

void CCanvasVocabulary::OnBeforeRecording() {
  // An empty text means the word is not to be heard before the recording.
  if (!m_pRecord || m_pRecord->GetText().empty()) return;
  ReleaseWordSound();
  if (TWinApp* app = GetApp()) app->StopAll(kStopMicrophoneAndMovies);
  if (CMainFrame* frame = MainFrame()) frame->PlayFrameSound(m_pRecord->GetText(), 0, FALSE, TRUE);
  if (TWinApp* app = GetApp()) app->StopAll(kStopSoundsAndMovies);
}

// Commands and messages ----------------------------------------------------------------------

void CCanvasVocabulary::ToggleTranslation() {
  m_bTranslationShown = !m_bTranslationShown;
  Show(m_pWordText.get(), m_bTranslationShown);
  Show(m_pTranslation.get(), m_bTranslationShown);
  if (m_pTranslationButton)
    m_pTranslationButton->SetText(
        GetAppString(m_bTranslationShown ? L"BUTTON_HIDE_TRANSLATION" : L"BUTTON_SHOW_TRANSLATION"));
  // The areas of both panes are repainted, so nothing of a hidden pane stays on the canvas.
  RECT area{};
  if (GetWordTextRect(area)) InvalidateRect(&area, TRUE);
  if (GetTranslationRect(area)) InvalidateRect(&area, TRUE);
}

// The movie windows are hidden when made, so the window is shown before playing. Without a movie
// for the current segment the press has no effect.
void CCanvasVocabulary::ToggleContextMovie() {
  if (!m_pContextMovie) return;
  if (m_pContextMovie->IsPlaying()) {
    m_pContextMovie->Stop();
    return;
  }
  m_pContextMovie->ShowWindow(SW_SHOW);
  m_pContextMovie->Play();
}

LRESULT CCanvasVocabulary::OnORVButtonUp(WPARAM id, LPARAM data) {
  switch (static_cast<int>(id)) {
    case kViewChange:
      // Any other value is not a view of this screen and goes on to the base class.
      if (data != kWordsView && data != kExpressionsView) break;
      KillDrillTimer();
      StopDrill();
      m_bViewFlag = data != kExpressionsView;
      if (!m_bIntermediate) FillWordList();
      ShowWord(m_pList ? m_pList->GetCurSel() : -1, false);
      return 0;
    case kTranslationButton: ToggleTranslation(); return 0;
    case kSpeaker: ToggleContextMovie(); return 0;
    case kPreviousContext:
      --m_iContext;
      ShowContext();
      return 0;
    case kNextContext:
      ++m_iContext;
      ShowContext();
      return 0;
    case kStartDrill: StartDrill(); return 0;
    case kStopDrill: StopDrill(); return 0;
    case kPlayAgain:
      m_bDrilling = false;
      m_iStartRow = m_pList ? m_pList->GetCurSel() : 0;
      ShowWord(m_iStartRow, true);
      return 0;
    default: break;
  }
  return CCanvasLessonBase::OnORVButtonUp(id, data);
}

// The list's own notification does not say which key was used, hence the 0: a heading chosen this
// way leads to the word after it.
BOOL CCanvasVocabulary::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kListId && HIWORD(wParam) == plat::LBN_SELCHANGE) {
    OnListSelectionChanged(0);
    return TRUE;
  }
  return CCanvasLessonBase::OnCommand(wParam, lParam);
}

// The drill's pause is over: one shot only.
void CCanvasVocabulary::OnTimer(UINT_PTR id) {
  if (id != kDrillTimer) {
    CCanvasLessonBase::OnTimer(id);
    return;
  }
  // A window timer repeats until it is killed, and a second tick would skip a word.
  KillDrillTimer();
  plat::PostMessageW(m_hWnd, WM_NEXT_WORD, 0, 0);
}

// Handles the posted steps of the drill on the window's thread. Handled messages give the result 0
// and return true; others get the base class's answer.
bool CCanvasVocabulary::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_WORD_LIST_CHANGED: OnListSelectionChanged(lParam); break;
    case WM_RECORD_INSTEAD: OnBeforeRecording(); break;
    case MSG_RECOBJ_SCORE:
      // One judgement a recording: the record control reports again when its recording ends.
      if (m_bDrilling && m_bAwaitingScore) plat::PostMessageW(m_hWnd, WM_DRILL_SCORE, wParam, 0);
      // Cleared on every report, also outside a drill, so a repeated report for the same recording
      // is not judged again.
      m_bAwaitingScore = false;
      if (m_pRecord) m_pRecord->SetPlayEnabled(1);
      break;
    case WM_WORD_PLAYED: OnWordPlayed(); break;
    case WM_DRILL_SCORE: OnDrillScore(static_cast<int>(wParam)); break;
    case WM_FEEDBACK_DONE: StartDrillTimer(); break;
    case WM_NEXT_WORD: OnNextWord(); break;
    default: return CCanvasLessonBase::OnMessage(msg, wParam, lParam, result);
  }
  *result = 0;
  return true;
}
