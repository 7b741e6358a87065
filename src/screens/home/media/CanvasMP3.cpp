/*
 * Plays the recording chosen in a list, with its title, picture and five transport buttons.
 * Activation or a list selection leads to OnSelectAudio, which closes the previous recording,
 * opens the new one, rewinds it and shows its picture, whose size in turn drives the layout. The
 * member m_iPosition mirrors the playback position: transport commands and progress events set it,
 * and UpdateButtons derives from it which way the user can step. The movie object is created once
 * and reused for every recording, with its own window kept hidden.
 */
#include "screens/home/media/CanvasMP3.h"

#include "app/MainFrame.h"
#include "framework/base/AppVariables.h"
#include "framework/base/FormatReordered.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "platform/core/MessageBox.h"
#include "resources/TMovieWnd.h"
#include "resources/TVideoControl.h"
#include "screens/home/media/MP3ListBox.h"
#include "screens/home/media/PictureWnd.h"

IMPLEMENT_DYNCREATE(CCanvasMP3, CCanvasBase)

namespace {

// Child, visible, vertical scroll bar, notify, owner-drawn rows of their own heights, strings, no
// integral height, the scroll bar kept when not needed.
constexpr DWORD kListStyle = 0x50201161;
constexpr int kListLabelStyle = 92;
constexpr int kTitleStyle = 81;
constexpr UINT kPictureId = 0xFFFF;
constexpr int kMovieWindowId = 1232;
constexpr int kVideoControlId = 10000;
constexpr int kVideoWidth = 181;
constexpr int kMediaCentre = 600;
constexpr int kInstructionHeight = 18;
const RECT kMovieRect{2, 2, 43, 34};

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

}  // namespace

CCanvasMP3::CCanvasMP3() = default;

CCanvasMP3::~CCanvasMP3() {
  // Playback ends and the movie is destroyed before the other members, because its callbacks reach
  // back into this canvas and its buttons.
  if (m_pMovie) {
    if (m_pMovie->IsPlaying()) m_pMovie->Stop();
    m_pMovie->Close();
  }
  m_pMovie.reset();
  m_picture.Release();
}

std::wstring CCanvasMP3::GetPaletteName() {
  if (m_strPalette.empty()) {
    const CMainFrame* frame = MainFrame();
    m_strPalette = L"ANI_MOVIE_PALETTE_" + (frame ? frame->GetMoviePalette() : std::wstring());
  }
  return m_strPalette;
}

BOOL CCanvasMP3::GetMainPaneRect(RECT& rc) {
  rc = RECT{5, 42, 795, 562};
  return TRUE;
}

BOOL CCanvasMP3::GetInstructionTextRect(RECT& rc) {
  // Keeps the base class's position and width and fixes only the height; a failure of the base is
  // passed on.
  if (!CCanvasBase::GetInstructionTextRect(rc)) return FALSE;
  rc.bottom = rc.top + kInstructionHeight;
  return TRUE;
}

std::wstring CCanvasMP3::GetInstructionText() { return GetAppString(L"MP3_AUDIO_INSTRUCTION"); }

// Construction ------------------------------------------------------------------------------

void CCanvasMP3::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  // The guard keeps one movie object with its two callbacks, even if construction runs again.
  if (!m_pMovie) {
    m_pMovie = std::make_unique<TMovieWnd>();
    const TMemberCallback<CCanvasMP3, TMovieEvent> done(this, &CCanvasMP3::OnAudioDone);
    const TMemberCallback<CCanvasMP3, TMovieEvent> progress(this, &CCanvasMP3::OnAudioProgress);
    m_pMovie->SetOnSegmentDone(&done);
    m_pMovie->SetOnTime(&progress);
  }
  // Run before the controls exist to work out m_rcList, from which the list, its label and the
  // title are then created.
  LayOut();
  m_pList = std::make_unique<MP3ListBox>(nullptr);
  m_pList->Create(kListStyle, m_rcList, this, kListId, 1, 3, 4, 5);
  m_pList->Fill();
  m_pList->SetCurSel(0);
  AddFocusItem(m_pList.get(), CreateControlBorder(m_pList.get(), -1, 0, static_cast<COLORREF>(-1), TRUE));
  m_pListLabel = std::make_unique<TButtonText>(0);
  m_pListLabel->CreateLabel(kListLabelStyle, GetAppString(L"MP3_AUDIO_LIST_LABEL"), m_rcList.left, m_rcList.top - 22,
                            m_rcList.right, m_rcList.top - 2, this);
  m_pListLabel->ShowWindow(SW_SHOW);
  // An empty list builds nothing more; every activation then returns to the media centre.
  if (m_pList->GetCurSel() < 0) return;
  const MP3Item* item = m_pList->GetItem(m_pList->GetCurSel());
  m_pTrackTitle = std::make_unique<TButtonText>(0);
  m_pTrackTitle->CreateLabel(kTitleStyle, item ? item->m_strTitle : std::wstring(), m_rcList.right + 5,
                             m_rcList.top - 20, m_rcList.right + 505, m_rcList.top + 10, this);
  m_pTrackTitle->ShowWindow(SW_SHOW);
  m_pPictureWnd = std::make_unique<CPictureWnd>(m_picture);
  // No picture has been loaded yet, so this rectangle is provisional; ShowPicture lays the window
  // out again once the size is known.
  m_pPictureWnd->Create(m_rcPicture, this, kPictureId);
  CreateTransport();
}

void CCanvasMP3::CreateTransport() {
  // Only the size counts here; the LayOut call below moves the control to its place.
  RECT rc{0, 0, kVideoWidth, 35};
  m_pVideo = std::make_unique<TVideoControl>();
  m_pVideo->Create(WS_CHILD | WS_VISIBLE, rc, this, kVideoControlId, L"ANI_BUTTONS_VIDEOCONTROL_VIDEOBCKFULL");
  m_pVideo->CreateButtons(L"ANI_BUTTONS_VIDEOCONTROL_PLAY", L"ANI_BUTTONS_VIDEOCONTROL_PAUSE",
                          L"ANI_BUTTONS_VIDEOCONTROL_STOP", L"ANI_BUTTONS_VIDEOCONTROL_FORWARD",
                          L"ANI_BUTTONS_VIDEOCONTROL_REWIND");
  // These ids come back through OnTransportClick to OnORVButtonUp and must match the cases there.
  const std::pair<TButtonPush*, int> commands[] = {{m_pVideo->GetPlay(), kPlay},
                                                   {m_pVideo->GetPause(), kPause},
                                                   {m_pVideo->GetStop(), kStop},
                                                   {m_pVideo->GetRewind(), kBack},
                                                   {m_pVideo->GetForward(), kForward}};
  const TMemberCallback<CCanvasMP3, TToy::Notification> clicked(this, &CCanvasMP3::OnTransportClick);
  for (const auto& [button, command] : commands)
    if (button) {
      button->SetCommand(command);
      button->SetClickCallback(&clicked);
    }
  LayOut();
  m_pVideo->ShowWindow(SW_SHOW);
}

// Layout ------------------------------------------------------------------------------------

void CCanvasMP3::LayOut() {
  // For a pane 805 wide, the list takes 241 (30 percent, cut to a whole number) and spans 13 to
  // 254. A picture 300 wide is centred in the other 564: (564 - 300) / 2 = 132, so it starts at
  // 386. The transport, 181 wide, starts at 254 + 191 = 445.
  RECT pane{};
  if (!GetInfoPaneRect(pane)) return;
  const int width = pane.right - pane.left;
  m_rcList = RECT{13, pane.top + 50, 13 + static_cast<int>(width * 0.3), pane.bottom - 20};
  const int listWidth = m_rcList.right - m_rcList.left;
  // Without a loaded picture the rectangle keeps its last values, and the transport below still
  // takes its height on the screen from them.
  if (m_bPictureLoaded) {
    m_rcPicture.left = m_rcList.right + ((width - listWidth - m_sizePicture.cx) >> 1);
    m_rcPicture.top = m_rcList.top + 10;
    m_rcPicture.right = m_rcPicture.left + m_sizePicture.cx;
    m_rcPicture.bottom = m_rcPicture.top + m_sizePicture.cy;
  }
  // Each control is checked because this also runs during construction and on window changes, when
  // some of them may not exist yet.
  if (m_pList && m_pList->GetSafeHwnd()) m_pList->MoveWindow(m_rcList);
  if (m_pListLabel && m_pListLabel->GetSafeHwnd())
    m_pListLabel->MoveWindow(RECT{m_rcList.left, m_rcList.top - 22, m_rcList.right, m_rcList.top - 2});
  if (m_pTrackTitle && m_pTrackTitle->GetSafeHwnd())
    m_pTrackTitle->MoveWindow(RECT{m_rcList.right + 5, m_rcList.top - 20, m_rcList.right + 505, m_rcList.top + 10});
  if (m_pPictureWnd && m_pPictureWnd->GetSafeHwnd()) m_pPictureWnd->MoveWindow(m_rcPicture);
  if (m_pVideo && m_pVideo->GetSafeHwnd()) {
    const int left = m_rcList.right + ((width - listWidth - kVideoWidth) >> 1);
    m_pVideo->MoveWindow(RECT{left, m_rcPicture.bottom + 10, left + kVideoWidth, m_rcPicture.bottom + 45});
  }
}

void CCanvasMP3::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  LayOut();
}

void CCanvasMP3::OnPaint() {
  CCanvasBase::OnPaint();
  // The picture has a window of its own, so it is asked to repaint after the canvas has painted;
  // FALSE leaves its background unerased.
  if (m_bPictureLoaded && m_pPictureWnd && m_pPictureWnd->GetSafeHwnd()) m_pPictureWnd->Invalidate(FALSE);
}

// Activation --------------------------------------------------------------------------------

void CCanvasMP3::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  // Forgets the last row, so that OnSelectAudio does not take row 0 for already loaded. The
  // recording was closed on deactivation and has to be opened again.
  m_iSelected = -1;
  if (!m_pList || m_pList->GetCount() == 0) {
    Trace(L"CCanvasMP3: no recordings, back to the media centre\n");
    // Posted rather than sent, so that this activation finishes before the navigation is handled.
    if (plat::CWnd* main = GetMainFrame()) main->PostMessage(WM_NAVIGATE, kMediaCentre, 0);
    return;
  }
  m_pList->SetCurSel(0);
  OnSelectAudio();
}

void CCanvasMP3::OnCanvasKillActive() {
  // Comes before Close because rewinding sets a segment on the movie and asks for its duration.
  StopCommand();
  if (m_pMovie) {
    m_pMovie->Close();
    if (m_pMovie->GetSafeHwnd()) m_pMovie->ShowWindow(SW_HIDE);
  }
  CCanvasBase::OnCanvasKillActive();
}

// Choosing a recording ----------------------------------------------------------------------

BOOL CCanvasMP3::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kListId && HIWORD(wParam) == plat::LBN_SELCHANGE) {
    OnSelectAudio();
    return TRUE;
  }
  return CCanvasBase::OnCommand(wParam, lParam);
}

void CCanvasMP3::OnSelectAudio() {
  if (!m_pList) return;
  const int row = m_pList->GetCurSel();
  // Selecting the loaded row again leaves its playback alone.
  if (row == m_iSelected) return;
  m_iSelected = row;
  const MP3Item* item = m_pList->GetItem(row);
  if (!item) return;
  if (m_pTrackTitle) m_pTrackTitle->SetText(item->m_strTitle);
  const std::wstring path = FindAudioFile(item->m_strAudioFile);
  // The previous recording is stopped and closed before the same movie object opens another.
  if (m_pMovie && m_pMovie->GetState() != TMovieWnd::kStateNone) {
    m_pMovie->Stop();
    m_pMovie->Close();
  }
  if (!OpenAudio(path)) return;
  // Needs the opened recording, since the segment runs to its duration.
  Rewind();
  ShowPicture(item->m_strPictureFile);
}

bool CCanvasMP3::OpenAudio(const std::wstring& path) {
  if (TWinApp* app = GetApp()) app->StopAll(2);
  bool opened = m_pMovie && m_pMovie->Open(path);
  if (opened) {
    RECT rc = kMovieRect;
    // A window is created even though only sound is wanted; it is hidden just below, whether or
    // not opening succeeded.
    opened = m_pMovie->Create(L"", rc, this, kMovieWindowId, FALSE, TRUE, FALSE) != FALSE;
  }
  if (m_pMovie && m_pMovie->GetSafeHwnd()) m_pMovie->ShowWindow(SW_HIDE);
  if (!opened) {
    Trace(L"CCanvasMP3: the recording %ls cannot be played\n", path.c_str());
    // With nothing to play, all five buttons are disabled; a later successful open sets them again
    // through UpdateButtons.
    EnableAll(false);
    return false;
  }
  UpdateButtons();
  return true;
}

void CCanvasMP3::ShowPicture(const std::wstring& name) {
  const std::wstring path = FindAudioFile(name);
  if (path.empty()) {
    std::wstring message;
    // If the message text cannot be formatted, the box shows the bare file name.
    if (!FormatReordered(message, L"FILE_NOT_EXIST", name)) message = name;
    plat::MessageBox(m_hWnd, message, nullptr, MB_OK);
    m_bPictureLoaded = false;
    if (m_pPictureWnd) m_pPictureWnd->ShowWindow(SW_HIDE);
    return;
  }
  m_bPictureLoaded = m_picture.Load(path) != FALSE;
  if (!m_pPictureWnd) return;
  m_pPictureWnd->SetShown(m_bPictureLoaded);
  if (!m_bPictureLoaded) {
    Trace(L"CCanvasMP3: the picture %ls cannot be shown\n", path.c_str());
    m_pPictureWnd->ShowWindow(SW_HIDE);
    return;
  }
  // The size and the loaded flag must both be set before LayOut, which recomputes the picture's
  // rectangle only for a loaded picture.
  m_sizePicture = m_picture.GetSize(this);
  LayOut();
  m_pPictureWnd->ShowWindow(SW_SHOW);
  m_pPictureWnd->Invalidate(FALSE);
}

// Transport ---------------------------------------------------------------------------------

void CCanvasMP3::OnTransportClick(TToy::Notification* click) {
  if (click) OnORVButtonUp(static_cast<WPARAM>(click->nCommand), static_cast<LPARAM>(click->nParam));
}

int CCanvasMP3::Duration() const { return m_pMovie ? m_pMovie->CallMovieToolbox1() : 0; }

// Selects the whole recording as the segment and sets the position to 0, without calling Play.
void CCanvasMP3::Rewind() {
  m_iPosition = 0;
  if (m_pMovie) m_pMovie->PlaySegment(0, Duration(), L"");
  UpdateButtons();
}

void CCanvasMP3::UpdateButtons() {
  if (!m_pVideo || !m_pMovie) return;
  const int duration = Duration();
  const bool playing = m_pMovie->IsPlaying() != FALSE;
  // With a duration of 1000, position 0 allows forward but not back, and position 999 back but not
  // forward. A duration of 0 disables Play as well.
  if (TButtonPush* b = m_pVideo->GetForward()) b->Enable(m_iPosition + 1 < duration);
  if (TButtonPush* b = m_pVideo->GetStop()) b->Enable(playing);
  if (TButtonPush* b = m_pVideo->GetPause()) b->Enable(playing);
  if (TButtonPush* b = m_pVideo->GetRewind()) b->Enable(m_iPosition > 0);
  if (TButtonPush* b = m_pVideo->GetPlay()) b->Enable(duration > 0);
}

void CCanvasMP3::EnableAll(bool enable) {
  if (!m_pVideo) return;
  for (TButtonPush* b : {m_pVideo->GetPlay(), m_pVideo->GetPause(), m_pVideo->GetStop(), m_pVideo->GetRewind(),
                         m_pVideo->GetForward()})
    if (b) b->Enable(enable);
}

void CCanvasMP3::ShowPlay(bool play) {
  if (!m_pVideo) return;
  if (TButtonPush* b = m_pVideo->GetPlay()) b->ShowWindow(play ? SW_SHOW : SW_HIDE);
  if (TButtonPush* b = m_pVideo->GetPause()) b->ShowWindow(play ? SW_HIDE : SW_SHOW);
}

// Rewind refreshes the enabled states after the stop, so callers need no UpdateButtons of their
// own.
void CCanvasMP3::StopCommand() {
  if (m_pMovie) m_pMovie->Stop();
  Rewind();
  ShowPlay(true);
}

void CCanvasMP3::Step(int direction) {
  if (!m_pMovie) return;
  m_pMovie->Stop();
  const int duration = Duration();
  const int position = m_pMovie->CallMovieToolbox2();
  // Suppose the step is 50 and the duration 1000. Forward from 400 plays on from 450; back from 30
  // gives -20 and starts at 0; forward from 970 gives 1020, so the recording stays stopped with
  // 970 as the position.
  const int target = position + direction * FivePercent();
  if (position < duration && target >= 0 && target < duration) {
    m_iPosition = target;
    m_pMovie->PlaySegment(target, duration, L"");
    m_pMovie->Play();
    ShowPlay(false);
  } else if (direction < 0) {
    // Near the start: from the beginning, Play and Pause as they were.
    m_iPosition = 0;
    m_pMovie->PlaySegment(0, duration, L"");
    m_pMovie->Play();
  } else {
    // Too near the end: the recording stays stopped, with Play to start it again.
    m_iPosition = position;
    ShowPlay(true);
  }
}

LRESULT CCanvasMP3::OnORVButtonUp(WPARAM id, LPARAM data) {
  switch (static_cast<int>(id)) {
    case kBack:
      Step(-1);
      break;
    case kPlay:
      if (auto* frame = dynamic_cast<TFrameWindow*>(GetMainFrame())) frame->StopFrameSound();
      if (!m_pMovie) break;
      // Only a paused recording continues from its place; otherwise Play starts at 0, even after a
      // forward step that stopped near the end.
      if (m_pMovie->IsPaused()) {
        m_pMovie->Resume();
      } else {
        m_pMovie->Stop();
        m_iPosition = 0;
        m_pMovie->PlaySegment(0, Duration(), L"");
        m_pMovie->Play();
      }
      ShowPlay(false);
      break;
    case kPause:
      if (m_pMovie) m_pMovie->Pause();
      ShowPlay(true);
      break;
    case kStop:
      StopCommand();
      // Can leave early because StopCommand has already updated the buttons; the other commands
      // rely on the shared call after the switch.
      return 0;
    case kForward:
      Step(1);
      break;
    default:
      return CCanvasBase::OnORVButtonUp(id, data);
  }
  UpdateButtons();
  return 0;
}

void CCanvasMP3::OnAudioDone(TMovieEvent*) {
  // The end: back to the start, ready to play again.
  Rewind();
  ShowPlay(true);
}

void CCanvasMP3::OnAudioProgress(TMovieEvent*) {
  if (!m_pMovie) return;
  // Keeps the stored position in step with playback, so the back and forward buttons change while
  // it plays. On reaching the duration it returns to 0, which disables back again.
  m_iPosition = m_pMovie->CallMovieToolbox2();
  if (m_iPosition >= Duration()) {
    m_iPosition = 0;
    ShowPlay(true);
  }
  UpdateButtons();
}
