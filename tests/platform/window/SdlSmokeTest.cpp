// The SDL2 back end on a real X display: a click made by xdotool under Xvfb reaches our window.
// The outer test starts this test binary again under xvfb-run for the inner one.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "WindowTestSupport.h"
#include "platform/window/Desktop.h"
#include "platform/window/DisplayBackend.h"

namespace wintest {
namespace {

bool OnPath(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

std::string ThisProgram() {
  std::array<char, 4096> path{};
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

TEST(SdlSmoke, AClickUnderXvfbReachesTheWindow) {
  if (!OnPath("xvfb-run") || !OnPath("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  // The inner run does not look for leaks: the system's D-Bus library that SDL loads keeps
  // allocations to the end; our own code's leaks are the headless tests' business.
  const std::string command = "env -u SDL_VIDEODRIVER ORV_SMOKE_CHILD=1 ASAN_OPTIONS=detect_leaks=0 timeout 60 "
                              "xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                              ThisProgram() + "' --gtest_filter=SdlSmokeChild.* 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

class SdlSmokeChild : public WindowTest {};

TEST_F(SdlSmokeChild, TheClickArrives) {
  if (!std::getenv("ORV_SMOKE_CHILD")) GTEST_SKIP() << "runs inside the smoke test under Xvfb";
  plat::SetMessageClock({});
  auto backend = plat::CreateSdlBackend(1024, 768);
  ASSERT_TRUE(backend) << "SDL video did not start";
  plat::Desktop::Get().SetBackend(std::move(backend));
  const HWND w = Top(100, 100, 300, 200);
  plat::RunUntilIdle();
  plat::Desktop::Get().PresentIfDirty();
  ASSERT_EQ(std::system("xdotool search --sync --name Orvalis mousemove --window %1 150 120 click 1"), 0);
  // Bounded: three seconds of events at most.
  for (int i = 0; i < 300 && Count(w, WM_LBUTTONUP) == 0; ++i) {
    plat::WaitMessageTimeout(10);
    plat::RunUntilIdle();
  }
  ASSERT_EQ(Count(w, WM_LBUTTONDOWN), 1);
  for (const auto& s : Log()) {
    if (s.msg == WM_LBUTTONDOWN) {
      EXPECT_EQ(s.lParam, MAKELPARAM(50, 20));
    }
  }
  plat::Desktop::Get().SetBackend(plat::CreateHeadlessBackend());
}

}  // namespace
}  // namespace wintest
