#include "platform/movie/MovieLayer.h"

#include <atomic>

extern "C" {
#include <libavutil/log.h>
}

namespace plat {

namespace {

std::atomic<bool> g_available{true};

}  // namespace

bool StartMovieLayer() {
  if (!g_available) return false;
  // The reasons a movie does not play are traced by the callers; FFmpeg's own log stays quiet.
  av_log_set_level(AV_LOG_QUIET);
  return true;
}

void StopMovieLayer() {}

void SetMovieLayerAvailable(bool available) { g_available = available; }

}  // namespace plat
