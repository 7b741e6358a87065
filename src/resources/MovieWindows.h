// The process-wide side of movie windows: starting and stopping the movie layer, and the list of
// every live movie window with the two operations on all of them.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

class TMovieWnd;

// TRUE when the movie layer runs (started now, with the trace line "+++QT Init: %d", or before).
BOOL InitQuickTime();
// Stops every movie and the layer, and empties the list (the windows stay).
void TermQuickTime();
BOOL IsQuickTimeInitialized();
BOOL IsAnyMoviePlaying();
// Stops every playing movie window; TRUE when one was stopped.
BOOL StopAllMovies();

// The list, in construction order; the windows add and remove themselves.
std::vector<TMovieWnd*>& MovieWindowList();
