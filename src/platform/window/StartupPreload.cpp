#include "platform/window/StartupPreload.h"

#include <system_error>

#include "platform/draw/FontFace.h"

namespace plat {

namespace {

// Without a thread the first use sets the fonts up itself.
template <class Work>
std::thread Start(Work work) {
  try {
    return std::thread(work);
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace

StartupPreload::StartupPreload() : m_fonts(Start([] { FontFace::PrepareFontLibrary(); })) {}

StartupPreload::~StartupPreload() {
  if (m_fonts.joinable()) m_fonts.join();
}

}  // namespace plat
