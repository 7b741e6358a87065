#include "platform/movie/MovieLayer.h"

#include <atomic>

namespace plat {

namespace {

std::atomic<bool> g_available{true};

}  // namespace

bool StartMovieLayer() {
  // The FFmpeg libraries are loaded when the first movie opens.
  return g_available;
}

void StopMovieLayer() {}

void SetMovieLayerAvailable(bool available) { g_available = available; }

}  // namespace plat
