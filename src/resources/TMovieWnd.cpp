/*
 * Plays a stretch of a movie inside a child window. Open loads the player, Create gives it a
 * window and makes it playable, PlaySegment sets the stretch and Play starts it, in that order.
 * Each window message, including those of a short timer, runs Idle, which asks for a repaint when
 * a frame is due, reports the time and stops at the stretch's end. Callbacks may delete the
 * window, so Idle and WindowProc check the shared m_pAlive flag before they go on.
 */
#include "resources/TMovieWnd.h"

#include <algorithm>

#include "framework/base/Trace.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/draw/Region.h"
#include "platform/draw/Surface.h"
#include "platform/movie/MoviePlayer.h"
#include "platform/movie/MovieTime.h"
#include "platform/window/PaintApi.h"
#include "resources/MovieWindows.h"

namespace {

constexpr UINT_PTR kIdleTimer = 0x4D56;
// The timer's messages drive playback: each one enters WindowProc, which runs Idle.
constexpr UINT kIdlePeriodMs = 10;

const wchar_t* MovieWindowClass() {
  static const wchar_t* name = plat::AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, IDC_ARROW, nullptr, nullptr);
  return name;
}

}  // namespace

TMovieWnd::TMovieWnd() { MovieWindowList().push_back(this); }

TMovieWnd::~TMovieWnd() {
  if (m_iState != kStateNone && m_bController) {
    // Stopped before DestroyWindow, whose messages still run Idle and would otherwise fire the
    // time callback.
    StopPlayer();
    m_iState = kStateStopped;
  }
  std::erase(MovieWindowList(), this);
  // The window's last messages are handled in full; only then do callers learn it is gone.
  DestroyWindow();
  *m_pAlive = false;
  m_pPlayer.reset();
}

BOOL TMovieWnd::Open(const std::wstring& path) {
  if (!InitQuickTime()) return FALSE;
  // With the state at none, Close cannot turn it to stopped, so Play and PlaySegment refuse until
  // Create has run.
  m_iState = kStateNone;
  m_strName = path;
  if (path.empty()) return FALSE;
  Close();
  std::string reason;
  m_pPlayer = plat::MoviePlayer::Open(plat::ToHostPath(path), &reason);
  if (!m_pPlayer) {
    TraceError(L"TMovieWnd: cannot open the movie %s: %S", path, reason);
    return FALSE;
  }
  m_pPlayer->SetVolume(m_iVolume);
  m_rcMovie = RECT{0, 0, m_pPlayer->Width(), m_pPlayer->Height()};
  return TRUE;
}

BOOL TMovieWnd::Create(const std::wstring& name, RECT& rc, plat::CWnd* parent, int ctrlId, BOOL, BOOL useRect,
                       BOOL border) {
  if (name.size() > 1) m_strName = name.substr(1);
  // A bottom of 0 asks for the movie's own size: left 10, top 20 and a 320 by 240 movie give right
  // 330 and bottom 260.
  if (rc.bottom == 0) {
    rc.right = rc.left + m_rcMovie.right;
    rc.bottom = rc.top + m_rcMovie.bottom;
  }
  if (!m_hWnd) {
    m_iWidth = rc.right - rc.left;
    m_iHeight = rc.bottom - rc.top;
    m_nCtrlId = ctrlId;
    if (!CreateEx(0, MovieWindowClass(), L"", WS_CHILD, rc, parent, static_cast<UINT>(ctrlId))) return FALSE;
  }
  if (border) {
    ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
  } else {
    ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
  }
  RECT controller{0, 0, rc.right - rc.left, rc.bottom - rc.top};
  if (!useRect) {
    controller = RECT{0, 0, m_rcMovie.right - m_rcMovie.left, m_rcMovie.bottom - m_rcMovie.top};
    rc.right = rc.left + controller.right;
    rc.bottom = rc.top + controller.bottom;
  }
  if (!m_pPlayer) return m_iState != kStateNone;
  m_pPlayer->Stop();
  m_bController = true;
  // From here on GetMovieSize reports this area instead of the size read in Open.
  m_rcMovie = controller;
  m_pPlayer->SetSoundWindow(m_hWnd);
  m_pPlayer->Seek(0);
  m_iState = kStateStopped;
  return TRUE;
}

void TMovieWnd::Close() {
  if (m_hWnd) KillTimer(kIdleTimer);
  m_pPlayer.reset();
  m_bController = false;
  // A closed movie plays no more.
  if (m_iState == kStatePlaying || m_iState == kStatePaused) m_iState = kStateStopped;
}

// Leaves m_iState alone; the callers set the state that follows.
void TMovieWnd::StopPlayer() {
  if (m_pPlayer) m_pPlayer->Stop();
  if (m_hWnd) KillTimer(kIdleTimer);
}

BOOL TMovieWnd::Play() {
  if (m_iState == kStateNone || !m_pPlayer) return FALSE;
  m_pPlayer->Start();
  m_iState = kStatePlaying;
  // Without a window there is no timer, and playback advances only when Idle is called from
  // outside.
  if (m_hWnd) SetTimer(kIdleTimer, kIdlePeriodMs);
  return TRUE;
}

BOOL TMovieWnd::Stop() {
  if (m_iState == kStateNone) return FALSE;
  StopPlayer();
  m_iState = kStateStopped;
  return TRUE;
}

BOOL TMovieWnd::Pause() {
  if (m_iState == kStateNone) return FALSE;
  if (IsPlaying()) {
    Stop();
    // Replaces the stopped state that Stop has just set, so Resume can tell a pause from a stop.
    m_iState = kStatePaused;
  }
  return TRUE;
}

BOOL TMovieWnd::Resume() {
  if (m_iState == kStateNone) return FALSE;
  if (IsPaused()) Play();
  return TRUE;
}

BOOL TMovieWnd::Idle() {
  if (m_iState == kStateNone) return FALSE;
  // This copy of the pointer outlives the window, so the flag can still be read after a callback
  // has deleted the object.
  const std::shared_ptr<bool> alive = m_pAlive;
  Task();
  const int check = CheckTime();
  if (!*alive) return FALSE;
  if (check == kCheckEnded && m_iState != kStateNone) {
    // The stretch ends here whatever the movie's data holds after it.
    StopPlayer();
    // Set before the callback, so that a callback which starts the next stretch keeps its playing
    // state.
    m_iState = kStateStopped;
    FireSegmentDone();
    if (!*alive) return FALSE;
  }
  return IsPlaying();
}

int TMovieWnd::CheckTime() {
  if (!IsPlaying() || !m_pPlayer) return kCheckGoOn;
  const int time = m_pPlayer->CurrentTime();
  // The data's end (or a file that stops decoding) ends the stretch too.
  const int result = time >= m_iSegmentEnd || m_pPlayer->AtEnd() ? kCheckEnded : kCheckGoOn;
  // The result is fixed before the callback, which may close the movie or delete the window, and
  // no member is touched afterwards. With a stretch end of 600, time 599 goes on and 600 ends.
  FireTime(time);
  return result;
}

int TMovieWnd::Task() {
  if (m_iState == kStateNone || !m_pPlayer) return 0;
  if (m_pPlayer->TakeDueFrame() && m_hWnd) Invalidate(FALSE);
  return 0;
}

// Sets the stretch and moves to its start but does not start the movie; Play does. An empty or
// reversed range leaves the earlier stretch in place.
void TMovieWnd::PlaySegment(int start, int end, const std::wstring&) {
  if (m_iState == kStateNone || start >= end || !m_pPlayer) return;
  m_iSegmentStart = start;
  m_iSegmentEnd = end;
  m_pPlayer->Seek(start);
  Task();
}

int TMovieWnd::SetVolume(int volume) {
  // Kept even without a player, because Open hands it to the next one.
  m_iVolume = volume;
  if (m_pPlayer) m_pPlayer->SetVolume(volume);
  return 0;
}

// Clamping keeps large values from wrapping: 40000 comes back as 32767, not -25536.
short TMovieWnd::GetVolume() { return static_cast<short>(std::clamp(m_iVolume, -32768, 32767)); }

void TMovieWnd::Fire(const std::unique_ptr<TCallback>& callback, int value) {
  if (!callback) return;
  // The event lives on the stack, so a callback must not keep the pointer.
  TMovieEvent event{this, value};
  callback->Invoke(&event);
}

void TMovieWnd::FireSegmentDone() { Fire(m_pOnSegmentDone, m_iSegmentEnd); }

void TMovieWnd::FireTime(int time) { Fire(m_pOnTime, time); }

void TMovieWnd::SetOnSegmentDone(const TCallback* callback) { m_pOnSegmentDone = CloneCallback(callback); }
void TMovieWnd::SetOnTime(const TCallback* callback) { m_pOnTime = CloneCallback(callback); }
void TMovieWnd::SetOnClick(const TCallback* callback) { m_pOnClick = CloneCallback(callback); }
void TMovieWnd::SetOnMouseMove(const TCallback* callback) { m_pOnMouseMove = CloneCallback(callback); }

void TMovieWnd::GetMovieSize(int& width, int& height) const {
  width = m_rcMovie.right - m_rcMovie.left;
  height = m_rcMovie.bottom - m_rcMovie.top;
}

int TMovieWnd::CallMovieToolbox2(void*) { return m_pPlayer ? m_pPlayer->CurrentTime() : 0; }

int TMovieWnd::CallMovieToolbox1() { return m_pPlayer ? m_pPlayer->Duration() : 0; }

int TMovieWnd::GetTimeScale() { return plat::kMovieTimeScale; }

LRESULT TMovieWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<bool> alive = m_pAlive;
  Idle();
  if (!*alive) return 0;
  if (msg == WM_MOUSEMOVE) Fire(m_pOnMouseMove, static_cast<int>(lParam));
  if (msg == WM_LBUTTONUP) Fire(m_pOnClick, static_cast<int>(lParam));
  // A click or move callback may have deleted the window, so the base class is called only if it
  // still exists.
  if (!*alive) return 0;
  return TWnd::WindowProc(msg, wParam, lParam);
}

void TMovieWnd::OnDestroy() {
  TWnd::OnDestroy();
  // The player goes with the window, so a new window needs Open before it can play.
  Close();
}

void TMovieWnd::OnPaint() {
  plat::PAINTSTRUCT ps;
  HDC dc = plat::BeginPaint(m_hWnd, &ps);
  if (m_pPlayer) m_pPlayer->TakeDueFrame();
  RECT rc;
  GetClientRect(&rc);
  if (!m_pPlayer || !m_pPlayer->CurrentPicture().m_frame) {
    plat::FillRect(dc, &rc, reinterpret_cast<HBRUSH>(plat::GetStockObject(plat::BLACK_BRUSH)));
  } else if (!DrawIntoTarget(dc, rc)) {
    // A palette display, or a window partly covered: the picture goes through the DIB path.
    m_pPlayer->ConvertCurrent(rc.right, rc.bottom, &m_paintFrame);
    plat::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(plat::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_paintFrame.m_iWidth;
    // A negative height marks the rows as running from top to bottom.
    info.bmiHeader.biHeight = -m_paintFrame.m_iHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = plat::BI_RGB;
    plat::StretchDIBits(dc, 0, 0, rc.right, rc.bottom, 0, 0, m_paintFrame.m_iWidth, m_paintFrame.m_iHeight,
                        m_paintFrame.m_pixels.data(), &info, plat::DIB_RGB_COLORS, plat::SRCCOPY);
  }
  plat::EndPaint(m_hWnd, &ps);
}

bool TMovieWnd::DrawIntoTarget(HDC dc, const RECT& client) {
  plat::DeviceContext* context = plat::DcOf(dc);
  plat::Surface* surface = context ? context->Target() : nullptr;
  if (surface == nullptr || surface->BitsPerPixel() != 32 || client.right <= 0 || client.bottom <= 0) return false;
  const POINT origin = context->Offset();
  RECT target = client;
  // An offset of 100, 50 moves a 320 by 240 client area to 100, 50, 420, 290 on the surface.
  plat::OffsetRect(&target, origin.x, origin.y);
  const auto covers = [&target](const RECT& outer) {
    return outer.left <= target.left && outer.top <= target.top && outer.right >= target.right &&
           outer.bottom >= target.bottom;
  };
  const plat::Region clip = context->Clip();
  // The player writes pixels straight into the surface's memory, where no clipping applies, so the
  // target must lie wholly inside a single clip rectangle and the surface.
  if (clip.Kind() != plat::SIMPLEREGION || !covers(clip.Box()) || !covers(RECT{0, 0, surface->Width(), surface->Height()})) {
    return false;
  }
  // The rows of a bottom-up surface lie in reverse order in memory, so stepping down the picture
  // needs a negative stride.
  const int stride = surface->TopDown() ? surface->Stride() : -surface->Stride();
  return m_pPlayer->DrawCurrent(client.right, client.bottom, surface->Row(target.top) + target.left * 4, stride);
}
