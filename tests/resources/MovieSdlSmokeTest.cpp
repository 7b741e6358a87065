// The movie window on the SDL2 back end under Xvfb, with SDL's dummy audio and real clocks: the X
// window shows the sample movie's colours second by second. The outer test starts this test
// binary again under xvfb-run for the inner one.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MovieFixture.h"
#include "platform/sound/SdlAudioBackend.h"
#include "platform/window/DisplayBackend.h"

namespace movietest {
namespace {

// The shell's lookup decides: command -v exits with 0 only when it finds the name. The name goes
// into the command unquoted, so it must be one plain word such as xdotool.
bool OnPath(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Returns what the command writes to standard output, read until that closes. The exit status is
// dropped, and a pipe that fails to open gives an empty string, just like a command that prints
// nothing.
std::string Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
  pclose(pipe);
  return output;
}

std::string ThisProgram() {
  std::array<char, 4096> path{};
  // readlink adds no terminating zero, so the string is built from the returned length; an error
  // (-1) gives an empty path.
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

TEST(MovieSdlSmoke, TheSampleMoviesColoursShowInTheXWindow) {
  if (!OnPath("xvfb-run") || !OnPath("xdotool") || !OnPath("import")) {
    GTEST_SKIP() << "xvfb-run, xdotool or ImageMagick is not installed";
  }
  // With SDL_VIDEODRIVER removed, a dummy driver set for the outer run cannot keep the child off
  // the X server. The child variable lets the inner test run instead of skipping, and the filter
  // keeps the child from starting a further one.
  const std::string command = "env -u SDL_VIDEODRIVER ORV_MOVIE_SMOKE_CHILD=1 SDL_AUDIODRIVER=dummy "
                              "ASAN_OPTIONS=detect_leaks=0 timeout 90 xvfb-run -a -s '-noreset -screen 0 1280x1024x24' '" +
                              ThisProgram() + "' --gtest_filter=MovieSdlSmokeChild.* 2>&1";
  const std::string output = Shell(command);
  // A skipped child reports 0 passed tests, so it fails this check just as a crash or a timeout
  // does.
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// The colour at a point of the SDL window as X shows it.
COLORREF ScreenColour(int x, int y) {
  const std::string file = ::testing::TempDir() + "orv-movie-smoke-" + std::to_string(::getpid()) + ".png";
  Shell("import -window \"$(xdotool search --sync --name ^parent$ | head -1)\" '" + file + "'");
  const std::string pixel = Shell("convert '" + file + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," +
                                std::to_string(y) + "}.r)] %[fx:int(255*p{" + std::to_string(x) + "," +
                                std::to_string(y) + "}.g)] %[fx:int(255*p{" + std::to_string(x) + "," +
                                std::to_string(y) + "}.b)]' info:");
  if (std::getenv("ORV_MOVIE_SMOKE_KEEP") == nullptr) std::remove(file.c_str());
  int r = -1000;
  int g = -1000;
  int b = -1000;
  std::sscanf(pixel.c_str(), "%d %d %d", &r, &g, &b);
  return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

class MovieSdlSmokeChild : public MovieBench {};

TEST_F(MovieSdlSmokeChild, PlaysOnTheRealDisplay) {
  if (!std::getenv("ORV_MOVIE_SMOKE_CHILD")) GTEST_SKIP() << "runs inside the smoke test under Xvfb";
  plat::SetMessageClock({});
  plat::SetMovieClock({});
  plat::SetAudioBackend(std::make_shared<plat::SdlAudioBackend>());
  auto backend = plat::CreateSdlBackend(1024, 768);
  ASSERT_TRUE(backend) << "SDL video did not start";
  plat::Desktop::Get().SetBackend(std::move(backend));
  TMovieWnd* w = Make(kSample);
  ASSERT_NE(w, nullptr);
  w->PlaySegment(600, 7200, L"");
  ASSERT_TRUE(w->Play());
  // Two looks, each early in a second (taking the picture may itself take a while).
  for (int look = 0; look < 2; ++look) {
    // From 600 units this gives 600 / 600 + 1 = 2, and the loop then waits for 2 x 600 + 90 =
    // 1290, which is 0.15 s into that second.
    const int second = w->CallMovieToolbox2() / 600 + 1;
    ASSERT_LT(second, 11);
    SCOPED_TRACE(second);
    // Bounded: ten seconds at most.
    const auto behind = [w] {
      // Picture times count 1000 to a movie unit, and the end is exclusive: at movie time 1290 a
      // picture ending at 1290000 is already over.
      return w->GetPlayer()->CurrentPicture().m_llEnd <= static_cast<std::int64_t>(w->CallMovieToolbox2()) * 1000;
    };
    for (int i = 0; i < 2000 && w->IsPlaying() && (w->CallMovieToolbox2() < second * 600 + 90 || behind()); ++i) {
      plat::WaitMessageTimeout(5);
      plat::RunUntilIdle();
      plat::Desktop::Get().PresentIfDirty();
    }
    plat::RunUntilIdle();
    plat::Desktop::Get().PresentIfDirty();
    // The second comes from the picture on show, not from the clock, so a late picture is compared
    // with its own colour: a start of 1290000 gives 2.
    const auto shown = static_cast<std::size_t>(w->GetPlayer()->CurrentPicture().m_llStart / 600000);
    ASSERT_LT(shown, std::size(kSampleSeconds));
    EXPECT_GE(shown, 1u);
    const COLORREF seen = ScreenColour(180, 140);
    EXPECT_TRUE(Near(seen, kSampleSeconds[shown].colour)) << std::hex << seen << " at " << w->CallMovieToolbox2();
  }
}

}  // namespace
}  // namespace movietest
