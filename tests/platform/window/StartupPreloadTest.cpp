// SDL2 and the font configuration, loaded beside the caller at start-up and at first use.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <thread>
#include <vector>

#include "platform/draw/FontFace.h"
#include "platform/window/StartupPreload.h"

namespace {

TEST(StartupPreload, SdlAndFontsServeCallersWhileTheyLoad) {
  // Callers on other threads come while the preload still runs; each waits and gets the real thing.
  std::vector<SDL_version> versions(4);
  std::vector<std::string> files(4);
  {
    plat::StartupPreload preload;
    std::vector<std::thread> callers;
    for (std::size_t i = 0; i < versions.size(); ++i) {
      callers.emplace_back([&, i] {
        SDL_GetVersion(&versions[i]);
        plat::LOGFONTW lf{};
        lf.lfHeight = -12;
        lf.lfWeight = i % 2 ? 700 : 400;
        std::wcscpy(lf.lfFaceName, L"Arial");
        files[i] = plat::FontFace::ForLogFont(lf)->FilePath();
      });
    }
    for (auto& caller : callers) caller.join();
  }
  for (std::size_t i = 0; i < versions.size(); ++i) {
    EXPECT_EQ(versions[i].major, SDL_MAJOR_VERSION) << i;
    EXPECT_EQ(versions[i].minor, SDL_MINOR_VERSION) << i;
    EXPECT_NE(files[i].find("Liberation"), std::string::npos) << files[i];
  }
}

TEST(StartupPreload, SdlForwardsWithoutAPreload) {
  // Without a preload the first call loads SDL itself. The dummy driver needs no device.
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
