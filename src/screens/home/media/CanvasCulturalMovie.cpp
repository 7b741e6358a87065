/*
 * Plays a course movie and keeps two text boxes in step with it. A movie's notes form one
 * contiguous run in the sorted note array, and an index into that run decides the texts shown,
 * where playback starts and which step buttons are enabled. Activation or a list selection first
 * makes the movie current in the main frame, then loads its notes, palette and file, because the
 * file name is read back from the frame. Transport clicks and progress events then move the index
 * and refresh the buttons.
 */
#include "screens/home/media/CanvasCulturalMovie.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "data/CDATAGActivitiesManager.h"
#include "data/CDATAGCulturalMovieNotes.h"
#include "data/CDATAGCulturalMovies.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TEdit.h"
#include "framework/text/TTextStyle.h"
#include "resources/TMovieWnd.h"
#include "resources/TVideoControl.h"
#include "screens/home/media/MovieListBox.h"

IMPLEMENT_DYNCREATE(CCanvasCulturalMovie, CCanvasBase)

namespace {

// Child, visible, vertical scroll bar, notify, owner-drawn rows of their own heights, strings, no
// integral height, the scroll bar kept when not needed.
constexpr DWORD kListStyle = 0x50201161;
// Child, visible, vertical scroll bar, multi-line.
constexpr DWORD kBoxStyle = 0x50200004;
constexpr int kLabelStyle = 92;
constexpr int kTitleStyle = 81;
constexpr int kMovieWindowId = 1230;
constexpr int kVideoControlId = 10000;
constexpr int kPointSize = 10;
constexpr wchar_t kTextEndMark = 0xFF85;
const RECT kMainPane{5, 42, 795, 562};
const RECT kListRect{13, 115, 173, 515};
const RECT kListLabelRect{13, 93, 163, 113};
const RECT kTitleRect{178, 93, 478, 113};
const RECT kMovieRect{183, 115, 463, 325};
const RECT kFirstBoxRect{473, 115, 773, 235};
const RECT kSecondBoxRect{473, 255, 773, 375};
const RECT kInstructionRect{13, 53, 613, 73};
const RECT kVideoRect{183, 330, 364, 365};
constexpr int kVideoWidth = 181;
constexpr int kVideoHeight = 35;

// Null when the main window is not a CMainFrame, so callers check before use.
CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

GlobalDataManager* Global() {
  InfoManager* store = GetInfoManager();
  return store ? &store->GetGlobalDataManager() : nullptr;
}

// Only a mark in the last position is replaced; the text keeps its length, and marks elsewhere
// stay.
std::wstring ShownText(std::wstring text) {
  if (!text.empty() && text.back() == kTextEndMark) text.back() = L' ';
  return text;
}

}  // namespace

CCanvasCulturalMovie::CCanvasCulturalMovie() = default;

CCanvasCulturalMovie::~CCanvasCulturalMovie() {
  // The movie goes first, while the boxes and the video control that its progress callback uses
  // still exist. Left to the normal reverse order of members, those would be destroyed before it.
  if (m_pMovie) m_pMovie->Close();
  m_pMovie.reset();
}

std::wstring CCanvasCulturalMovie::GetPaletteName() {
  // Built on the first call and then kept; LoadMovie replaces it when the movie's palette differs.
  if (m_strPalette.empty()) {
    const CMainFrame* frame = MainFrame();
    m_strPalette = L"ANI_MOVIE_PALETTE_" + (frame ? frame->GetMoviePalette() : std::wstring());
  }
  return m_strPalette;
}

BOOL CCanvasCulturalMovie::GetMainPaneRect(RECT& rc) {
  rc = kMainPane;
  return TRUE;
}

const CDATAGCulturalMovieNotes* CCanvasCulturalMovie::GetCurrentNote() const {
  // The index counts within the current movie's run: with the run starting at 4 and index 2, the
  // note is m_arrNotes[6]. A first note of -1 means no run was found, and the answer is null.
  const int at = m_iFirstNote + m_iNoteIndex;
  return m_iFirstNote >= 0 && at < static_cast<int>(m_arrNotes.size()) ? m_arrNotes[static_cast<std::size_t>(at)]
                                                                         : nullptr;
}

// Construction ------------------------------------------------------------------------------

void CCanvasCulturalMovie::SortNotes() {
  // The array only borrows the records, which the global list owns, so the pointers are valid only
  // as long as that list keeps them.
  m_arrNotes.clear();
  GlobalDataManager* global = Global();
  const OwningRecordList* notes = global ? global->GetObjectList(L"CulturalMovieNotes") : nullptr;
  if (!notes) return;
  for (const auto& record : notes->Records())
    if (const auto* note = dynamic_cast<const CDATAGCulturalMovieNotes*>(record.get())) m_arrNotes.push_back(note);
  // Sorting by movie first makes each movie's notes contiguous, which LoadMovie relies on when it
  // stops at the end of the run. Notes with the same movie and start keep their record order.
  std::stable_sort(m_arrNotes.begin(), m_arrNotes.end(), [](const auto* a, const auto* b) {
    // Compared unsigned, a negative movie number sorts after the positive ones: -1 counts as
    // 4294967295.
    const auto movieA = static_cast<unsigned>(a->m_iValue);
    const auto movieB = static_cast<unsigned>(b->m_iValue);
    return movieA != movieB ? movieA < movieB : a->m_iTime < b->m_iTime;
  });
}

// The font must exist before CreateTextBoxes hands it to the boxes. No movie is loaded here; that
// waits for OnCanvasSetActive.
void CCanvasCulturalMovie::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  SortNotes();
  const plat::LOGFONTW lf = MakeStyleLogFont(kPointSize, L"Arial", plat::FW_NORMAL, false, false, 0);
  m_pFont = std::make_unique<plat::CFont>();
  m_pFont->CreateFontIndirect(&lf);
  CreateMovieList();
  CreateMovieWindow();
  CreateTextBoxes();
  CreateVideoControl();
}

void CCanvasCulturalMovie::CreateMovieList() {
  RECT rc = kListRect;
  // CreateItem changes rc in place to suit the window's size, so it has to run before Create,
  // which needs the adjusted rectangle. The other controls follow the same order.
  auto layout = CreateItem(1, 3, rc);
  m_pList = std::make_unique<MovieListBox>(nullptr);
  m_pList->Create(kListStyle, rc, this, kListId, 1, 3, 4, 5);
  m_pList->FillMovies();
  m_pList->SetCurSel(0);
  auto border = CreatePaneBorder(layout.get(), GetPaneBorderThin(), 0, static_cast<COLORREF>(-1), TRUE);
  AddChild(m_pList.get(), std::move(layout), std::move(border));
  rc = kListLabelRect;
  auto labelLayout = CreateItem(1, 0, rc);
  m_pListLabel = std::make_unique<TButtonText>(0);
  m_pListLabel->CreateLabel(kLabelStyle, GetAppString(L"CULT_MOVIE_LIST_LABEL"), rc.left, rc.top, rc.right,
                            rc.bottom, this);
  AddChild(m_pListLabel.get(), std::move(labelLayout));
  m_pListLabel->ShowWindow(SW_SHOW);
}

void CCanvasCulturalMovie::CreateMovieWindow() {
  RECT rc = kTitleRect;
  auto layout = CreateItem(1, 0, rc);
  m_pMovieTitle = std::make_unique<TButtonText>(0);
  // The text only fills the label until activation or a selection sets the real title.
  m_pMovieTitle->CreateLabel(kTitleStyle, L"Something", rc.left, rc.top, rc.right, rc.bottom, this);
  AddChild(m_pMovieTitle.get(), std::move(layout));
  m_pMovieTitle->ShowWindow(SW_SHOW);
  // Only the object and its progress callback are set up here; LoadMovie creates the native window
  // with the first movie that opens.
  m_pMovie = std::make_unique<TMovieWnd>();
  const TMemberCallback<CCanvasCulturalMovie, TMovieEvent> progress(this, &CCanvasCulturalMovie::OnMovieProgress);
  m_pMovie->SetOnTime(&progress);
}

void CCanvasCulturalMovie::CreateTextBoxes() {
  const COLORREF text = GetAppColor(L"BLACK_TEXT");
  const COLORREF back = GetAppColor(L"WHITE_BACKGROUND");
  const std::pair<RECT, UINT> boxes[] = {{kFirstBoxRect, kFirstBoxId}, {kSecondBoxRect, kSecondBoxId}};
  // Both boxes are built alike and differ only in rectangle and id; the id also decides which
  // member takes ownership.
  for (const auto& [design, id] : boxes) {
    RECT rc = design;
    auto layout = CreateItem(1, 3, rc);
    auto box = std::make_unique<TEdit>(0, text, back, nullptr);
    box->Create(kBoxStyle | plat::ES_READONLY, rc, this, id);
    box->SetFont(m_pFont.get());
    box->SetReadOnly(TRUE);
    AddChild(box.get(), std::move(layout));
    (id == kFirstBoxId ? m_pFirstBox : m_pSecondBox) = std::move(box);
  }
  // Hiding is enough: ShowNoteTexts goes on setting the second text, but the box is not visible.
  if (GetAppInt(L"FOREIGN_IS_NATIVE") == 1) m_pSecondBox->ShowWindow(SW_HIDE);
}

void CCanvasCulturalMovie::CreateVideoControl() {
  // SelectMovie calls this again after a failed load, so an earlier label may exist. It must leave
  // the child list before it is destroyed, since that list was given a plain pointer.
  if (m_pInstructionLabel) RemoveChild(m_pInstructionLabel.get());
  m_pInstructionLabel.reset();
  RECT rc = kInstructionRect;
  auto layout = CreateItem(1, 0, rc);
  m_pInstructionLabel = std::make_unique<TButtonText>(0);
  m_pInstructionLabel->CreateLabel(kLabelStyle, GetAppString(L"CULT_MOVIE_INSTRUCTION"), rc.left, rc.top, rc.right,
                                   rc.bottom, this);
  AddChild(m_pInstructionLabel.get(), std::move(layout));
  m_pInstructionLabel->ShowWindow(SW_SHOW);
  m_pVideo.reset();
  rc = kVideoRect;
  m_pVideo = std::make_unique<TVideoControl>();
  m_pVideo->Create(WS_CHILD | WS_VISIBLE, rc, this, kVideoControlId, L"ANI_BUTTONS_VIDEOCONTROL_VIDEOBCKFULL");
  m_pVideo->CreateButtons(L"ANI_BUTTONS_VIDEOCONTROL_PLAY", L"ANI_BUTTONS_VIDEOCONTROL_PAUSE",
                          L"ANI_BUTTONS_VIDEOCONTROL_STOP", L"ANI_BUTTONS_VIDEOCONTROL_FORWARD",
                          L"ANI_BUTTONS_VIDEOCONTROL_REWIND");
  // OnTransportClick passes a click's command to OnORVButtonUp, so each id here needs a matching
  // case in that switch or the click falls through to the base class.
  const std::pair<TButtonPush*, int> commands[] = {{m_pVideo->GetPlay(), kPlay},
                                                   {m_pVideo->GetPause(), kPause},
                                                   {m_pVideo->GetRewind(), kRewind},
                                                   {m_pVideo->GetForward(), kForward},
                                                   {m_pVideo->GetStop(), kStop}};
  const TMemberCallback<CCanvasCulturalMovie, TToy::Notification> clicked(this,
                                                                           &CCanvasCulturalMovie::OnTransportClick);
  for (const auto& [button, command] : commands)
    if (button) {
      button->SetCommand(command);
      button->SetClickCallback(&clicked);
    }
  // The control is not registered through AddChild, so this class positions it itself, here and on
  // each window position change.
  PlaceVideoControl();
  m_pVideo->ShowWindow(SW_SHOW);
}

void CCanvasCulturalMovie::PlaceVideoControl() {
  if (!m_pVideo || !m_pVideo->GetSafeHwnd()) return;
  // 5 pixels below the movie as it is placed for the window's size, left-aligned with it.
  RECT movie = kMovieRect;
  // Called only for its effect on the rectangle; the returned layout is dropped. With no scaling
  // the movie ends at 325, so the control spans 183, 330 to 364, 365, the same as kVideoRect. Its
  // own size stays 181 by 35.
  CreateItem(1, 3, movie);
  m_pVideo->MoveWindow(RECT{movie.left, movie.bottom + 5, movie.left + kVideoWidth, movie.bottom + 5 + kVideoHeight});
}

void CCanvasCulturalMovie::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  // This can arrive before the control is built; PlaceVideoControl then returns at once.
  PlaceVideoControl();
}

// Activation --------------------------------------------------------------------------------

void CCanvasCulturalMovie::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  CMainFrame* frame = MainFrame();
  if (!m_pList || !frame) return;
  // The frame's current movie when the list has it, else the first row's, made current.
  int row = m_pList->FindMovie(frame->GetMovieNumber());
  // Making the first row current in the frame matters beyond the selection: LoadMovie takes the
  // file name from the frame, and would otherwise open a different movie from the one listed.
  if (row < 0 && m_pList->GetCount() > 0) {
    row = 0;
    frame->SetMoviePalette(m_pList->GetMovieNumber(0));
  }
  // With an empty list the row is still -1, and SelectMovie gets 0, which leads to its branch for
  // a movie that cannot be shown.
  m_pList->SetCurSel(row);
  if (row >= 0 && m_pMovieTitle) m_pMovieTitle->SetText(m_pList->GetText(row));
  SelectMovie(row >= 0 ? m_pList->GetMovieNumber(row) : 0);
}

void CCanvasCulturalMovie::OnCanvasKillActive() {
  if (m_pMovie) {
    // Closing ends playback and gives up the file; the next activation loads the movie afresh
    // through SelectMovie.
    m_pMovie->Close();
    if (m_pMovie->GetSafeHwnd()) m_pMovie->ShowWindow(SW_HIDE);
  }
  CCanvasBase::OnCanvasKillActive();
}

BOOL CCanvasCulturalMovie::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A list box notification carries the control's id in the low word and the event in the high
  // word.
  if (LOWORD(wParam) == kListId && HIWORD(wParam) == plat::LBN_SELCHANGE) {
    OnMovieListSelChange();
    return TRUE;
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}

void CCanvasCulturalMovie::OnMovieListSelChange() {
  CMainFrame* frame = MainFrame();
  if (!m_pList || !frame) return;
  const int row = m_pList->GetCurSel();
  const int number = m_pList->GetMovieNumber(row);
  // Choosing the current movie again changes nothing, so its playback and note position are kept.
  // A number of 0 stands for a row without a movie.
  if (number == 0 || number == frame->GetMovieNumber()) return;
  if (m_pMovieTitle) m_pMovieTitle->SetText(m_pList->GetText(row));
  // The frame has to be updated before SelectMovie, because LoadMovie asks it for the file and
  // palette name.
  frame->SetMoviePalette(number);
  SelectMovie(number);
}

// Loading -----------------------------------------------------------------------------------

void CCanvasCulturalMovie::SelectMovie(int number) {
  if (TWinApp* app = GetApp()) app->StopAll(2);
  if (m_pMovie) m_pMovie->Pause();
  bool loaded = false;
  GlobalDataManager* global = Global();
  const OwningRecordList* contents = global ? global->GetObjectList(L"GlobalTableOfContents") : nullptr;
  const DataMap* movies = global ? global->GetIdMap(L"CulturalMovies") : nullptr;
  // A movie is loaded only if its record exists and the table of contents has an entry with its
  // number. The first such entry settles it, whether or not the load then succeeds.
  if (contents && movies && number != 0 && movies->Lookup(static_cast<DWORD>(number)))
    for (const auto& record : contents->Records()) {
      const auto* entry = dynamic_cast<const CDATAGActivitiesManager*>(record.get());
      if (entry && entry->m_iValue == number) {
        loaded = m_pMovie && LoadMovie(number);
        break;
      }
    }
  if (loaded) {
    // Set by an earlier failed load; the transport is then built anew before its buttons are
    // updated.
    if (m_bStale) CreateVideoControl();
    UpdateTransportButtons();
    ShowPlay(true);
    m_pMovie->ShowWindow(SW_SHOW);
  } else {
    Trace(L"CCanvasCulturalMovie: movie %d cannot be shown\n", number);
    if (m_pVideo) {
      if (TButtonPush* play = m_pVideo->GetPlay()) play->Enable(FALSE);
      if (TButtonPush* forward = m_pVideo->GetForward()) forward->Enable(FALSE);
    }
    if (m_pMovie && m_pMovie->GetSafeHwnd()) m_pMovie->ShowWindow(SW_HIDE);
  }
  // Remembered for the next call, so that the first successful load after a failure rebuilds the
  // transport.
  m_bStale = !loaded;
}

bool CCanvasCulturalMovie::LoadMovie(int number) {
  // The movie number and note run are reset before anything can fail, so after a failed load they
  // describe the requested movie, not the previous one.
  m_iMovie = number;
  m_iFirstNote = -1;
  m_iNoteIndex = 0;
  m_iNoteCount = 0;
  // Finds the movie's run in one pass. For notes of movies 1, 1, 2, 2, 2, 3 and number 2, the
  // first note is 2 and the count 3, and the loop ends at index 5.
  for (std::size_t i = 0; i < m_arrNotes.size(); ++i) {
    if (m_arrNotes[i]->m_iValue == number) {
      if (m_iFirstNote < 0) m_iFirstNote = static_cast<int>(i);
      ++m_iNoteCount;
    } else if (m_iFirstNote >= 0) {
      break;
    }
  }
  // A movie without notes is refused, even if its file exists, since the segments played by
  // FirstNote and the step buttons start at note times.
  if (m_iFirstNote < 0) return false;
  const CMainFrame* frame = MainFrame();
  const std::wstring movieName = frame ? frame->GetMoviePalette() : std::wstring();
  const std::wstring palette = L"ANI_MOVIE_PALETTE_" + movieName;
  if (palette != m_strPalette) {
    // Assigned before CreatePalette, because GetPaletteName answers from this member.
    m_strPalette = palette;
    CreatePalette();
  }
  const std::wstring path = GetMoviePath(movieName + L".MOV");
  if (path.empty() || !m_pMovie->Open(path)) return false;
  RECT rc = kMovieRect;
  Trace(L"MovieRect base coords %d, %d, %d, %d\n", rc.left, rc.top, rc.right, rc.bottom);
  auto layout = CreateItem(1, 3, rc);
  Trace(L"MovieRect transformed coords %d, %d, %d, %d\n", rc.left, rc.top, rc.right, rc.bottom);
  // Must be read before Create, after which the handle exists. The window joins the child list
  // only once; later movies reuse it and just move it.
  const bool first = m_pMovie->GetSafeHwnd() == nullptr;
  if (!m_pMovie->Create(L"", rc, this, kMovieWindowId, FALSE, TRUE, FALSE)) return false;
  if (first) {
    AddChild(m_pMovie.get(), std::move(layout));
  } else {
    m_pMovie->MoveWindow(rc);
  }
  ShowNoteTexts();
  return true;
}

void CCanvasCulturalMovie::ShowNoteTexts() {
  const CDATAGCulturalMovieNotes* note = GetCurrentNote();
  // A box that is switched off is emptied, while its text is still kept in the member. Without a
  // current note both texts are empty.
  m_strFirstText = note ? ShownText(note->m_strText) : std::wstring();
  m_strSecondText = note ? ShownText(note->m_strText2) : std::wstring();
  if (m_pFirstBox) m_pFirstBox->SetText(m_bShowFirst ? m_strFirstText : std::wstring());
  if (m_pSecondBox) m_pSecondBox->SetText(m_bShowSecond ? m_strSecondText : std::wstring());
}

void CCanvasCulturalMovie::ToggleText(int which) {
  // Any id but kToggleFirst flips the second text; OnORVButtonUp passes only the two toggle ids.
  bool& shown = which == kToggleFirst ? m_bShowFirst : m_bShowSecond;
  shown = !shown;
  ShowNoteTexts();
}

// Notes -------------------------------------------------------------------------------------

bool CCanvasCulturalMovie::StepNote(int direction) {
  // Keeps the index between 0 and the count less one. With 3 notes, a step forward from index 2
  // gives 3 and is refused: nothing changes and the answer is false.
  const int next = m_iNoteIndex + direction;
  if (m_iFirstNote < 0 || next < 0 || next >= m_iNoteCount) return false;
  m_iNoteIndex = next;
  ShowNoteTexts();
  return true;
}

// The segment starts at the note's start but runs to the movie's end, not the note's. Playback
// therefore flows on through later notes, and OnMovieProgress changes the texts on the way.
void CCanvasCulturalMovie::FirstNote() {
  m_iNoteIndex = 0;
  ShowNoteTexts();
  if (const CDATAGCulturalMovieNotes* note = GetCurrentNote(); note && m_pMovie)
    m_pMovie->PlaySegment(note->m_iTime, m_pMovie->CallMovieToolbox1(), L"");
}

// Transport ---------------------------------------------------------------------------------

void CCanvasCulturalMovie::OnTransportClick(TToy::Notification* click) {
  if (click) OnORVButtonUp(static_cast<WPARAM>(click->nCommand), static_cast<LPARAM>(click->nParam));
}

// Button callbacks and WM_APP + 11 messages both end here, so the two routes behave alike.
LRESULT CCanvasCulturalMovie::OnORVButtonUp(WPARAM id, LPARAM data) {
  switch (static_cast<int>(id)) {
    case kPlay:
    case kPause:
    case kRewind:
    case kForward:
    case kStop:
      OnTransportButton(static_cast<int>(id));
      return 0;
    case kToggleFirst:
    case kToggleSecond:
      ToggleText(static_cast<int>(id));
      return 0;
    default:
      return CCanvasBase::OnORVButtonUp(id, data);
  }
}

bool CCanvasCulturalMovie::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_APP + 11) {
    OnORVButtonUp(wParam, lParam);
    *result = 0;
    return true;
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}

void CCanvasCulturalMovie::OnTransportButton(int id) {
  if (!m_pMovie) return;
  switch (id) {
    case kPlay:
      if (auto* frame = dynamic_cast<TFrameWindow*>(GetMainFrame())) frame->StopFrameSound();
      // A paused movie goes on from where it stands and keeps its note; in any other state Play
      // starts over from the first note.
      if (m_pMovie->IsPaused()) {
        m_pMovie->Resume();
      } else {
        m_pMovie->Stop();
        FirstNote();
        m_pMovie->Play();
      }
      ShowPlay(false);
      break;
    case kPause:
      m_pMovie->Pause();
      ShowPlay(true);
      // Returns without UpdateTransportButtons, so the enabled states stay as they were during
      // playback and only Play and Pause change places.
      return;
    case kRewind:
    case kForward:
          m_pMovie->Stop();
      if (StepNote(id == kForward ? 1 : -1)) {
        // A successful step guarantees a current note, so the pointer can be used without a check.
        // Playback runs from that note to the movie's end.
        m_pMovie->PlaySegment(GetCurrentNote()->m_iTime, m_pMovie->CallMovieToolbox1(), L"");
        m_pMovie->Play();
        ShowPlay(false);
      } else {
        // At either end the movie only stops; Play is offered again.
        ShowPlay(true);
      }
      break;
    case kStop:
      m_pMovie->Stop();
      // Puts the texts and the segment back to the first note; there is no call to Play, and the
      // Play button is offered instead.
      FirstNote();
      ShowPlay(true);
      break;
    default:
      return;
  }
  UpdateTransportButtons();
}

void CCanvasCulturalMovie::OnMovieProgress(TMovieEvent* event) {
  const CDATAGCulturalMovieNotes* note = GetCurrentNote();
  if (!note || !event) return;
  // A note lasts until its m_iTime2. If that is 900, an event at 899 changes nothing and one at
  // 900 moves to the next note. Past the last note the step fails and Play is shown again.
  if (event->m_iValue < note->m_iTime2) return;
  if (!StepNote(1)) ShowPlay(true);
  UpdateTransportButtons();
}

void CCanvasCulturalMovie::UpdateTransportButtons() {
  if (!m_pVideo || !m_pMovie) return;
  const bool playing = m_pMovie->IsPlaying() != FALSE;
  // With 3 notes, index 0 allows only forward, index 1 both directions and index 2 only rewind.
  // With none, both are off.
  if (TButtonPush* b = m_pVideo->GetForward()) b->Enable(m_iNoteIndex + 1 < m_iNoteCount);
  if (TButtonPush* b = m_pVideo->GetRewind()) b->Enable(m_iNoteIndex > 0);
  if (TButtonPush* b = m_pVideo->GetStop()) b->Enable(playing);
  if (TButtonPush* b = m_pVideo->GetPause()) b->Enable(playing);
  if (TButtonPush* b = m_pVideo->GetPlay()) b->Enable(m_iNoteCount > 0);
}

// Shows one of the two buttons and hides the other. Whether they are enabled is decided separately
// in UpdateTransportButtons.
void CCanvasCulturalMovie::ShowPlay(bool play) {
  if (!m_pVideo) return;
  if (TButtonPush* b = m_pVideo->GetPlay()) b->ShowWindow(play ? SW_SHOW : SW_HIDE);
  if (TButtonPush* b = m_pVideo->GetPause()) b->ShowWindow(play ? SW_HIDE : SW_SHOW);
}
