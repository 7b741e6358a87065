#include "platform/window/StartupPreload.h"

#include <system_error>

#include "platform/draw/FontFace.h"
#include "platform/window/SdlLibrary.h"

namespace plat {

namespace {

// Without a thread the first use loads the library itself.
template <class Work>
std::thread Start(Work work) {
  try {
    return std::thread(work);
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace

StartupPreload::StartupPreload()
    : m_fonts(Start([] { FontFace::PrepareFontLibrary(); })), m_sdl(Start([] { LoadSdl(); })) {}

StartupPreload::~StartupPreload() {
  if (m_fonts.joinable()) m_fonts.join();
  if (m_sdl.joinable()) m_sdl.join();
}

}  // namespace plat
