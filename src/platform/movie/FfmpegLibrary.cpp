/*
 * Loads the five FFmpeg libraries and fills the table of function pointers in one go, when Ffmpeg
 * is first called. The work is done by the constructor of a static Loaded, so its outcome, good or
 * bad, holds for every later call.
 */
#include "platform/movie/FfmpegLibrary.h"

#include <dlfcn.h>

namespace plat {

namespace {

// The sonames of the FFmpeg the program was built with.
struct Libraries {
  void* avutil = nullptr;
  void* avcodec = nullptr;
  void* avformat = nullptr;
  void* swscale = nullptr;
  void* swresample = nullptr;
};

// "avutil" with major N gives "libavutil.so.N".
std::string Soname(const char* library, int major) {
  return std::string("lib") + library + ".so." + std::to_string(major);
}

// RTLD_NOW makes an unresolved symbol fail here instead of at some later call. RTLD_LOCAL keeps
// the symbols out of the global scope, so Bind has to look them up through the handle.
bool OpenLibrary(const char* library, int major, void** handle, std::string* reason) {
  *handle = ::dlopen(Soname(library, major).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (*handle == nullptr) {
    const char* error = ::dlerror();
    *reason = error ? error : "cannot load " + Soname(library, major);
  }
  return *handle != nullptr;
}

template <typename Function>
bool Bind(void* handle, const char* name, Function* function, std::string* reason) {
  *function = reinterpret_cast<Function>(::dlsym(handle, name));
  if (*function == nullptr) *reason = std::string("the movie libraries lack ") + name;
  return *function != nullptr;
}

struct Loaded {
  FfmpegFunctions functions;
  std::string reason;
  bool ok = false;

  Loaded() {
    Libraries libs;
    ok = OpenLibrary("avutil", LIBAVUTIL_VERSION_MAJOR, &libs.avutil, &reason) &&
         OpenLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR, &libs.avcodec, &reason) &&
         OpenLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR, &libs.avformat, &reason) &&
         OpenLibrary("swscale", LIBSWSCALE_VERSION_MAJOR, &libs.swscale, &reason) &&
         OpenLibrary("swresample", LIBSWRESAMPLE_VERSION_MAJOR, &libs.swresample, &reason);
// Once ok is false no further Bind runs, so no null handle reaches dlsym and the first reason is
// kept.
#define ORV_FFMPEG_BIND(library, name) ok = ok && Bind(libs.library, #name, &functions.name, &reason);
    ORV_FFMPEG_FUNCTIONS(ORV_FFMPEG_BIND)
#undef ORV_FFMPEG_BIND
    // The reasons a movie does not play are traced by the callers; FFmpeg's own log stays quiet.
    if (ok) functions.av_log_set_level(AV_LOG_QUIET);
  }
};

}  // namespace

const FfmpegFunctions* Ffmpeg(std::string* reason) {
  // A failed load is remembered too and not tried again.
  static const Loaded loaded;
  if (!loaded.ok && reason) *reason = "the movie libraries cannot be loaded: " + loaded.reason;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace plat
