/*
 * Starts and stops the movie layer behind one process-wide flag and runs queries over the list of
 * live movie windows. Shutdown stops the playing windows first, while the layer still runs, and
 * only then empties the list.
 */
#include "resources/MovieWindows.h"

#include "framework/base/Trace.h"
#include "platform/core/Clock.h"
#include "platform/movie/MovieLayer.h"
#include "resources/TMovieWnd.h"

namespace {

bool g_initialized = false;

}  // namespace

std::vector<TMovieWnd*>& MovieWindowList() {
  static std::vector<TMovieWnd*> list;
  return list;
}

BOOL InitQuickTime() {
  if (g_initialized) return TRUE;
  const DWORD start = plat::timeGetTime();
  if (!plat::StartMovieLayer()) return FALSE;
  g_initialized = true;
  Trace(L"+++QT Init: %d", static_cast<int>(plat::timeGetTime() - start));
  return TRUE;
}

void TermQuickTime() {
  if (!g_initialized) return;
  StopAllMovies();
  plat::StopMovieLayer();
  g_initialized = false;
  MovieWindowList().clear();
}

BOOL IsQuickTimeInitialized() { return g_initialized ? TRUE : FALSE; }

BOOL IsAnyMoviePlaying() {
  for (TMovieWnd* wnd : MovieWindowList()) {
    if (wnd->IsPlaying()) return TRUE;
  }
  return FALSE;
}

BOOL StopAllMovies() {
  BOOL stopped = FALSE;
  // Works on a copy, so a window that leaves the list while it stops cannot invalidate this loop.
  const std::vector<TMovieWnd*> windows = MovieWindowList();
  for (TMovieWnd* wnd : windows) {
    if (wnd->IsPlaying()) {
      wnd->Stop();
      stopped = TRUE;
    }
  }
  return stopped;
}
