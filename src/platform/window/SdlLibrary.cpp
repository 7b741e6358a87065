// SDL2 loaded at its first call. The library is not linked: it pulls in about 45 further
// libraries (X11, Wayland, PulseAudio, ALSA, D-Bus, ...), whose loading and relocation on the UI
// thread was the largest part of every start-up. Each SDL function that the platform layer and
// its tests call is defined here under its own name and forwards to the loaded library. When
// SDL2 cannot be loaded, starting a subsystem fails (-1) and every other function answers as SDL
// does with nothing open (null, 0, no audio), so the callers' own failure paths run.
#include "platform/window/SdlLibrary.h"

#include <SDL2/SDL.h>

#include "platform/core/LoadedLibrary.h"

namespace plat {
namespace {

// SDL2's soname has been the same since 2.0.0.
constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";

// Each function: result, name, parameters, arguments, the answer when SDL2 is missing.
#define ORV_SDL_FUNCTIONS(X)                                                                                        \
  X(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)                                                            \
  X(void, SDL_QuitSubSystem, (Uint32 flags), (flags), void())                                                       \
  X(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)                                                                \
  X(void, SDL_Quit, (void), (), void())                                                                             \
  X(void, SDL_GetVersion, (SDL_version * ver), (ver), (ver ? (void)(*ver = SDL_version{}) : void()))                \
  X(int, SDL_PollEvent, (SDL_Event * event), (event), 0)                                                            \
  X(int, SDL_PushEvent, (SDL_Event * event), (event), -1)                                                           \
  X(void, SDL_StartTextInput, (void), (), void())                                                                   \
  X(int, SDL_GetDesktopDisplayMode, (int displayIndex, SDL_DisplayMode* mode), (displayIndex, mode), -1)            \
  X(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),                   \
    (title, x, y, w, h, flags), nullptr)                                                                            \
  X(void, SDL_DestroyWindow, (SDL_Window * window), (window), void())                                               \
  X(void, SDL_ShowWindow, (SDL_Window * window), (window), void())                                                  \
  X(void, SDL_HideWindow, (SDL_Window * window), (window), void())                                                  \
  X(void, SDL_RaiseWindow, (SDL_Window * window), (window), void())                                                 \
  X(void, SDL_MinimizeWindow, (SDL_Window * window), (window), void())                                              \
  X(void, SDL_RestoreWindow, (SDL_Window * window), (window), void())                                               \
  X(void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title), void())                    \
  X(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y), void())                       \
  X(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h), void())                           \
  X(void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface* icon), (window, icon), void())                      \
  X(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,                                                               \
    (void* pixels, int width, int height, int depth, int pitch, Uint32 format),                                     \
    (pixels, width, height, depth, pitch, format), nullptr)                                                         \
  X(void, SDL_FreeSurface, (SDL_Surface * surface), (surface), void())                                              \
  X(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags),      \
    nullptr)                                                                                                        \
  X(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer), void())                                       \
  X(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),                     \
    (renderer, r, g, b, a), -1)                                                                                     \
  X(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer), -1)                                                \
  X(int, SDL_RenderCopy,                                                                                            \
    (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect),              \
    (renderer, texture, srcrect, dstrect), -1)                                                                      \
  X(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer), void())                                         \
  X(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),            \
    (renderer, format, access, w, h), nullptr)                                                                      \
  X(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture), void())                                           \
  X(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),           \
    (texture, rect, pixels, pitch), -1)                                                                             \
  X(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode), -1)       \
  X(int, SDL_GetNumAudioDevices, (int iscapture), (iscapture), -1)                                                  \
  X(const char*, SDL_GetAudioDeviceName, (int index, int iscapture), (index, iscapture), nullptr)                   \
  X(const char*, SDL_GetCurrentAudioDriver, (void), (), nullptr)                                                    \
  X(SDL_AudioDeviceID, SDL_OpenAudioDevice,                                                                         \
    (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,                      \
     int allowed_changes),                                                                                          \
    (device, iscapture, desired, obtained, allowed_changes), 0)                                                     \
  X(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev), void())                                             \
  X(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on), void())                     \
  X(SDL_AudioStatus, SDL_GetAudioDeviceStatus, (SDL_AudioDeviceID dev), (dev), SDL_AUDIO_STOPPED)                   \
  X(SDL_AudioStream*, SDL_NewAudioStream,                                                                           \
    (const SDL_AudioFormat src_format, const Uint8 src_channels, const int src_rate,                                \
     const SDL_AudioFormat dst_format, const Uint8 dst_channels, const int dst_rate),                               \
    (src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate), nullptr)                              \
  X(int, SDL_AudioStreamPut, (SDL_AudioStream * stream, const void* buf, int len), (stream, buf, len), -1)          \
  X(int, SDL_AudioStreamGet, (SDL_AudioStream * stream, void* buf, int len), (stream, buf, len), -1)                \
  X(int, SDL_AudioStreamAvailable, (SDL_AudioStream * stream), (stream), 0)                                         \
  X(int, SDL_AudioStreamFlush, (SDL_AudioStream * stream), (stream), -1)                                            \
  X(void, SDL_FreeAudioStream, (SDL_AudioStream * stream), (stream), void())

// Holds one typed pointer per row of ORV_SDL_FUNCTIONS, each a member with the same name as the
// SDL function it stands for. Member access looks only in the struct, so sdl->SDL_PollEvent is the
// pointer, while a plain SDL_PollEvent is the forwarder defined at the end of the file. Pointers
// and forwarders grow from the same list, so one new row adds both and they cannot get out of
// step.
struct SdlFunctions {
// The SDL_PollEvent row becomes int(SDLCALL* SDL_PollEvent)(SDL_Event * event) = nullptr. The
// parameter list keeps its own parentheses in the row, so its commas do not split the macro's
// arguments and it can follow the pointer's name directly. args and missing go unused here, but
// the macro must take them because every row passes five arguments. SDLCALL gives the pointer the
// calling convention of SDL's own declarations.
#define ORV_SDL_POINTER(result, name, params, args, missing) result(SDLCALL* name) params = nullptr;
  // Declares the pointers in row order. Each starts as null, so a table that has not been bound
  // holds no stray addresses.
  ORV_SDL_FUNCTIONS(ORV_SDL_POINTER)
#undef ORV_SDL_POINTER
  ORV_BIND_FUNCTIONS(ORV_SDL_FUNCTIONS)
};

// Every forwarder fetches the table here, and LoadSdl calls it to load ahead of time. A null
// result stands for a library that could not be loaded; it is the one condition the forwarders
// test before they call through a pointer.
const SdlFunctions* Sdl() {
  // A function-local static is built when control first gets here, so even a call made while other
  // globals are being constructed finds it ready. The language makes the construction happen once:
  // threads that arrive meanwhile wait for it, and later calls only fetch the pointer. Nothing
  // that runs during this construction may call a forwarder on the same thread, since entering the
  // initialisation again is undefined behaviour.
  static const LoadedLibrary<SdlFunctions> loaded(kSdlSoname);
  return loaded.Get();
}

}  // namespace

// Runs the one-time initialisation and drops the pointer, so a caller can choose when and on which
// thread the loading time is spent. It returns nothing: a failed load shows only in the answers
// the forwarders give later. No subsystem is started, so SDL_InitSubSystem is still needed.
void LoadSdl() { Sdl(); }

}  // namespace plat

// Defines the function that SDL.h declares, so it must stand outside plat; the earlier declaration
// also gives it C linkage. A row whose parameter types differed from the header would define a
// separate C++ overload and leave the declared function without a body. For void functions both
// branches of the conditional are void expressions, which a void function may return. The missing
// expression may use the parameters, as SDL_GetVersion does to zero *ver unless ver is null. No
// parameter may be called sdl, as the local variable has that name.
#define ORV_SDL_FORWARD(result, name, params, args, missing) \
  result SDLCALL name params {                               \
    const plat::SdlFunctions* sdl = plat::Sdl();             \
    return sdl ? sdl->name args : missing;                   \
  }
// Writes out one forwarder per row. Without the library, SDL_InitSubSystem answers -1, on which
// SdlBackend::Open returns false and CreateSdlBackend gives null; SDL_PollEvent answers 0, which
// ends a polling loop at once. An answer in the list therefore has to be one that callers already
// take as failure or as nothing to do.
ORV_SDL_FUNCTIONS(ORV_SDL_FORWARD)
#undef ORV_SDL_FORWARD
