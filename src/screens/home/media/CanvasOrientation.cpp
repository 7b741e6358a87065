/*
 * Plays a narrated tour movie above a small play, pause and stop bar, and tracks which of the
 * movie's notes playback has reached. On activation the current activity is looked up in the table
 * of contents, its value is taken as a movie ID, and LoadTour gathers that movie's notes and opens
 * the file. If any step fails the learner is sent to the home canvas. m_bLoaded records the result
 * and gates the bar, while m_iSegment, the index of the current note, is advanced by the movie's
 * time callback and reset by RewindTour.
 */
#include "screens/home/media/CanvasOrientation.h"

#include "app/MainFrame.h"
#include "data/CDATAGActivitiesManager.h"
#include "data/CDATAGCulturalMovieNotes.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "resources/TMovieWnd.h"
#include "resources/TVideoControl.h"

IMPLEMENT_DYNCREATE(CCanvasOrientation, CCanvasBase)

namespace {

constexpr int kMovieWindowId = 1231;
constexpr int kVideoControlId = 10000;
constexpr int kVideoWidth = 94;
constexpr int kVideoHeight = 35;
constexpr int kHomeCanvas = 500;
const RECT kMovieRect{180, 110, 660, 470};

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

GlobalDataManager* Global() {
  InfoManager* store = GetInfoManager();
  return store ? &store->GetGlobalDataManager() : nullptr;
}

}  // namespace

CCanvasOrientation::CCanvasOrientation() = default;

// The movie is closed in the destructor body, while the other members still exist, so a progress
// callback arriving during the close would still find the notes and the bar.
CCanvasOrientation::~CCanvasOrientation() {
  if (m_pMovie) m_pMovie->Close();
  m_pMovie.reset();
}

// The name is worked out once and cached. LoadTour overwrites the cached value, after which this
// returns the tour's palette.
std::wstring CCanvasOrientation::GetPaletteName() {
  if (m_strPalette.empty()) {
    const CMainFrame* frame = MainFrame();
    m_strPalette = L"ANI_MOVIE_PALETTE_" + (frame ? frame->GetMoviePalette() : std::wstring());
  }
  return m_strPalette;
}

std::wstring CCanvasOrientation::GetInstructionText() { return GetAppString(L"ORIENTATION_INSTRUCTION"); }

// Only the movie object is made here; its window is created by LoadTour on activation. The three
// buttons share one callback, so each is given its own command for OnTransportClick to tell them
// apart.
void CCanvasOrientation::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  m_pMovie = std::make_unique<TMovieWnd>();
  const TMemberCallback<CCanvasOrientation, TMovieEvent> progress(this, &CCanvasOrientation::OnMovieProgress);
  m_pMovie->SetOnTime(&progress);
  RECT rc{0, 0, kVideoWidth, kVideoHeight};
  m_pVideo = std::make_unique<TVideoControl>();
  m_pVideo->Create(WS_CHILD | WS_VISIBLE, rc, this, kVideoControlId, L"ANI_BUTTONS_VIDEOCONTROL_VIDEOBCKHALF");
  m_pVideo->CreateButtonsSmall(L"ANI_BUTTONS_VIDEOCONTROL_PLAY", L"ANI_BUTTONS_VIDEOCONTROL_PAUSE",
                               L"ANI_BUTTONS_VIDEOCONTROL_STOP");
  const TMemberCallback<CCanvasOrientation, TToy::Notification> clicked(this, &CCanvasOrientation::OnTransportClick);
  const std::pair<TButtonPush*, int> commands[] = {
      {m_pVideo->GetPlay(), kPlay}, {m_pVideo->GetPause(), kPause}, {m_pVideo->GetStop(), kStop}};
  for (const auto& [button, command] : commands)
    if (button) {
      button->SetCommand(command);
      button->SetClickCallback(&clicked);
    }
  PlaceVideoControl();
  ShowPlay(true);
  m_pVideo->ShowWindow(SW_SHOW);
}

// Runs on every change of window position, which can come before the bar exists, hence the guard.
void CCanvasOrientation::PlaceVideoControl() {
  if (!m_pVideo || !m_pVideo->GetSafeHwnd()) return;
  // 5 pixels below the movie as it is placed for the window's size, left-aligned with it.
  RECT movie = kMovieRect;
  // Called only for its effect on the rectangle; the returned layout item is dropped. If the
  // rectangle came back unchanged, the bar would span 180 to 274 across and 475 to 510 down. The
  // bar keeps its 94 by 35 size whatever the movie's scale.
  CreateItem(1, 3, movie);
  m_pVideo->MoveWindow(RECT{movie.left, movie.bottom + 5, movie.left + kVideoWidth, movie.bottom + 5 + kVideoHeight});
}

void CCanvasOrientation::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  PlaceVideoControl();
}

// Activation --------------------------------------------------------------------------------

void CCanvasOrientation::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  if (TWinApp* app = GetApp()) app->StopAll(2);
  ShowPlay(true);
  const CMainFrame* frame = MainFrame();
  GlobalDataManager* global = Global();
  const OwningRecordList* contents = global ? global->GetObjectList(L"GlobalTableOfContents") : nullptr;
  const DataMap* movies = global ? global->GetIdMap(L"CulturalMovies") : nullptr;
  const CDATAGActivitiesManager* entry = nullptr;
  if (contents && frame)
    for (const auto& record : contents->Records()) {
      const auto* item = dynamic_cast<const CDATAGActivitiesManager*>(record.get());
      if (item && item->m_iID == frame->GetCurrentActivity()) {
        entry = item;
        break;
      }
    }
  // The tests run left to right, so entry is checked before it is read, and LoadTour, which
  // replaces the notes and opens the file, runs only once the movie ID is known to be in the map.
  m_bLoaded = entry && movies && movies->Lookup(static_cast<DWORD>(entry->m_iValue)) && m_pMovie &&
              LoadTour(entry->m_iValue);
  if (m_bLoaded) {
    m_pMovie->ShowWindow(SW_SHOW);
    UpdateButtons();
    return;
  }
  Trace(L"CCanvasOrientation: no tour for activity %d\n", frame ? frame->GetCurrentActivity() : 0);
  // The message is posted, not sent, so the change of canvas starts after this activation has
  // returned.
  if (plat::CWnd* main = GetMainFrame()) main->PostMessage(WM_NAVIGATE, kHomeCanvas, 0);
}

// Leaves the movie stopped, hidden and rewound. The window itself is kept, and the next activation
// loads the tour again and repositions it.
void CCanvasOrientation::OnCanvasKillActive() {
  if (m_pMovie) {
    m_pMovie->Stop();
    if (m_pMovie->GetSafeHwnd()) m_pMovie->ShowWindow(SW_HIDE);
  }
  RewindTour();
  ShowPlay(true);
  CCanvasBase::OnCanvasKillActive();
}

// The movie ID selects the notes; the file opened is Tour.MOV whatever the ID. Returns false when
// there are no notes, no path, or the movie cannot be opened or given a window.
bool CCanvasOrientation::LoadTour(int movie) {
  m_iTourMovie = movie;
  m_arrSegments.clear();
  m_iSegment = 0;
  GlobalDataManager* global = Global();
  if (const OwningRecordList* notes = global ? global->GetObjectList(L"CulturalMovieNotes") : nullptr)
    for (const auto& record : notes->Records())
      if (const auto* note = dynamic_cast<const CDATAGCulturalMovieNotes*>(record.get());
          note && note->m_iValue == movie)
        m_arrSegments.push_back(note);
  if (m_arrSegments.empty()) return false;
  if (m_strPalette != L"ANI_MOVIE_PALETTE_TOUR") {
    // The cached name is replaced before CreatePalette is called, so that GetPaletteName already
    // gives the tour's palette.
    m_strPalette = L"ANI_MOVIE_PALETTE_TOUR";
    CreatePalette();
  }
  const std::wstring path = GetMoviePath(L"Tour.MOV");
  if (path.empty() || !m_pMovie->Open(path)) return false;
  RECT rc = kMovieRect;
  Trace(L"MovieRect base coords %d, %d, %d, %d\n", rc.left, rc.top, rc.right, rc.bottom);
  auto layout = CreateItem(1, 3, rc);
  Trace(L"MovieRect transformed coords %d, %d, %d, %d\n", rc.left, rc.top, rc.right, rc.bottom);
  // Read before Create, which gives the movie its handle. Only the first load registers the window
  // as a child; later loads just move it, since adding it again would register it twice.
  const bool first = m_pMovie->GetSafeHwnd() == nullptr;
  if (!m_pMovie->Create(L"", rc, this, kMovieWindowId, FALSE, TRUE, FALSE)) return false;
  if (first) {
    AddChild(m_pMovie.get(), std::move(layout));
  } else {
    m_pMovie->MoveWindow(rc);
  }
  RewindTour();
  return true;
}

// The index is reset even when no movie is loaded. Otherwise the movie is given the first note's
// m_iTime as its starting point, so the tour begins there and not necessarily at the start of the
// file.
void CCanvasOrientation::RewindTour() {
  m_iSegment = 0;
  if (m_arrSegments.empty() || !m_pMovie || m_pMovie->GetState() == TMovieWnd::kStateNone) return;
  m_pMovie->PlaySegment(m_arrSegments.front()->m_iTime, m_pMovie->CallMovieToolbox1(), L"");
}

// Commands ----------------------------------------------------------------------------------

LRESULT CCanvasOrientation::OnORVButtonUp(WPARAM id, LPARAM data) {
  // Only the help command is passed on to the main window. The transport buttons report through
  // their click callback instead.
  if (static_cast<int>(id) == kHelpCommand)
    if (plat::CWnd* main = GetMainFrame()) main->PostMessage(WM_NAVIGATE, id, data);
  return 0;
}

bool CCanvasOrientation::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_APP + 11) {
    *result = OnORVButtonUp(wParam, lParam);
    return true;
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}

// Clicks are ignored until a tour has loaded. An unknown command returns without refreshing the
// buttons.
void CCanvasOrientation::OnTransportClick(TToy::Notification* click) {
  if (!click || !m_pMovie || !m_bLoaded) return;
  switch (click->nCommand) {
    case kPlay:
      // A paused tour resumes where it was, with m_iSegment unchanged. In any other state Play
      // starts again from the first note, so the rewind must come before Play.
      if (m_pMovie->IsPaused()) {
        m_pMovie->Resume();
      } else {
        m_pMovie->Stop();
        RewindTour();
        m_pMovie->Play();
      }
      ShowPlay(false);
      break;
    case kPause:
      m_pMovie->Pause();
      ShowPlay(true);
      break;
    case kStop:
      m_pMovie->Stop();
      RewindTour();
      ShowPlay(true);
      break;
    default:
      return;
  }
  UpdateButtons();
}

// Moves on by at most one note per callback, when the time reaches the current note's m_iTime2.
// With three notes the index goes 0, 1, 2 and stays at 2; reaching the end of the last note brings
// Play back. Without notes the first test returns, which also protects the indexing.
void CCanvasOrientation::OnMovieProgress(TMovieEvent* event) {
  if (!event || m_iSegment >= static_cast<int>(m_arrSegments.size())) return;
  if (event->m_iValue >= m_arrSegments[static_cast<std::size_t>(m_iSegment)]->m_iTime2) {
    if (m_iSegment + 1 < static_cast<int>(m_arrSegments.size())) {
      ++m_iSegment;
    } else {
      ShowPlay(true);
    }
  }
  UpdateButtons();
}

void CCanvasOrientation::ShowPlay(bool play) {
  if (!m_pVideo) return;
  if (TButtonPush* b = m_pVideo->GetPlay()) b->ShowWindow(play ? SW_SHOW : SW_HIDE);
  if (TButtonPush* b = m_pVideo->GetPause()) b->ShowWindow(play ? SW_HIDE : SW_SHOW);
}

// Sets which buttons respond, while ShowPlay sets which of Play and Pause is visible, so a change
// of state usually needs both. Pause responds only during playback; Play and Stop need just a
// loaded tour.
void CCanvasOrientation::UpdateButtons() {
  if (!m_pVideo || !m_pMovie) return;
  const bool playing = m_pMovie->IsPlaying() != FALSE;
  if (TButtonPush* b = m_pVideo->GetPlay()) b->Enable(m_bLoaded);
  if (TButtonPush* b = m_pVideo->GetPause()) b->Enable(playing);
  if (TButtonPush* b = m_pVideo->GetStop()) b->Enable(m_bLoaded);
}
