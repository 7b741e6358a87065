// The font configuration, set up beside the caller at start-up.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "platform/draw/FontFace.h"
#include "platform/window/StartupPreload.h"

namespace {

TEST(StartupPreload, FontsServeCallersWhileTheyLoad) {
  // Callers on other threads come while the preload still runs; each waits and gets the real face.
  std::vector<std::string> files(4);
  {
    plat::StartupPreload preload;
    std::vector<std::thread> callers;
    for (std::size_t i = 0; i < files.size(); ++i) {
      callers.emplace_back([&, i] {
        plat::LOGFONTW lf{};
        lf.lfHeight = -12;
        lf.lfWeight = i % 2 ? 700 : 400;
        std::wcscpy(lf.lfFaceName, L"Arial");
        files[i] = plat::FontFace::ForLogFont(lf)->FilePath();
      });
    }
    for (auto& caller : callers) caller.join();
  }
  for (const std::string& file : files) EXPECT_NE(file.find("Liberation"), std::string::npos) << file;
}

}  // namespace
