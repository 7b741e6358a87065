// Starting and stopping the movie layer for the process. Tests can make the start fail, as when
// the movie libraries are missing.
#pragma once

namespace plat {

// True when the layer runs afterwards.
bool StartMovieLayer();
void StopMovieLayer();
// While false, StartMovieLayer fails (tests).
void SetMovieLayerAvailable(bool available);

}  // namespace plat
