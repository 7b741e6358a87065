// The course program as a whole process on the sample course: headless to its painted frame
// and out again, and a second copy under the same home.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "AppTestSupport.h"
#include "platform/draw/GoldenImage.h"
#include "platform/draw/Picture.h"

namespace {

// Lays out the sample course's runtime folders (once per process, under a lock shared with other
// test processes) and installs its shared part below the home.
bool PrepareCourse(const testing_support::TempHome& home) {
  const std::string build = ORV_BINARY_DIR;
  const std::string top = ORV_SOURCE_DIR;
  const std::string cmd = "flock '" + build + "/course.lock' bash '" + top + "/tools/build-course.sh' '" + build +
                          "' > /dev/null 2>&1 && bash '" + top + "/tools/install-shared.sh' '" + build + "' '" +
                          home.Path() + "' > /dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

struct ProgramRun {
  int code = -1;
  std::string trace;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program headless with a trace file; `extra` are further environment settings.
ProgramRun RunProgram(const testing_support::TempHome& home, const std::string& tag, const std::string& extra) {
  const std::string trace = home / (tag + ".trace");
  const std::string cmd = "env ORV_HOME='" + home.Path() + "' ORV_DISPLAY=headless SDL_AUDIODRIVER=dummy ORV_TRACE='" +
                          trace + "' " + extra + " timeout 120 '" + ORV_PROGRAM + "' > '" + home.Path() + "/" + tag +
                          ".out' 2>&1";
  const int status = std::system(cmd.c_str());
  ProgramRun run;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.trace = ReadAll(trace);
  return run;
}

class SmokeTest : public apptest::ShellTest {};

TEST_F(SmokeTest, HeadlessRunPaintsTheFrameAndEndsCleanly) {
  ASSERT_TRUE(PrepareCourse(m_home));
  const std::string picture = m_home / "frame.png";
  const ProgramRun run = RunProgram(m_home, "first", "ORV_QUIT_AFTER_MS=4000 ORV_SCREENSHOT='" + picture + "'");
  EXPECT_EQ(run.code, 0) << run.trace;
  EXPECT_NE(run.trace.find("CMainFrame: first paint"), std::string::npos);
  EXPECT_NE(run.trace.find("ORVInitThread: SR init completed"), std::string::npos) << "the recogniser loaded";
  EXPECT_NE(run.trace.find("ORVInitThread: Complete, setting event"), std::string::npos);
  EXPECT_NE(run.trace.find("VerifyInitialized: Initialization state Complete"), std::string::npos);
  EXPECT_NE(run.trace.find("Creates:"), std::string::npos);
  EXPECT_NE(run.trace.find("Message loop ended: 0"), std::string::npos);
  // The frame's caption, band and language header, as the program painted them.
  auto shot = plat::LoadPictureFile(picture);
  ASSERT_TRUE(shot.has_value());
  constexpr int kWidth = 400;
  constexpr int kHeight = 60;
  ASSERT_GE(shot->width, kWidth);
  ASSERT_GE(shot->height, kHeight);
  BYTE* top = shot->bits.data() + static_cast<std::size_t>(shot->height - kHeight) * shot->Stride();
  plat::Surface band(kWidth, kHeight, shot->bitsPerPixel, false, top, shot->Stride());
  // The home asks for the sign-in as the loop starts; once its dialog is up the caption is drawn
  // inactive. A slow run (a sanitizer build on a busy machine) may take the picture before that.
  EXPECT_TRUE(plat::test::MatchesGolden(band, "app-main-frame-band") ||
              plat::test::MatchesGolden(band, "app-main-frame-band-before-sign-in"));
}

TEST_F(SmokeTest, ProgramNamesSdlSphinxAndCryptoAsItsLibraries) {
  // They are ordinary dependencies: the linker, ldd and packaging see them.
  const std::string listing = m_home / "needed.txt";
  ASSERT_EQ(std::system(("readelf -d '" + std::string(ORV_PROGRAM) + "' > '" + listing + "'").c_str()), 0);
  const std::string needed = ReadAll(listing);
  for (const char* library : {"[libSDL2-2.0.so.0]", "[libpocketsphinx.so.3]", "[libsphinxbase.so.3]", "[libcrypto.so.3]"})
    EXPECT_NE(needed.find(library), std::string::npos) << library;
}

TEST_F(SmokeTest, OnARealDisplayTheFrameShowsWithoutOpenGlAndTheRecogniserLogsToTheTrace) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_TRUE(PrepareCourse(m_home));
  // The program's memory map is taken once its main frame is shown, and the program runs on until
  // its quit. The server number is our own, so that two test processes never share one.
  const std::string trace = m_home / "sdl.trace";
  const std::string maps = m_home / "sdl.maps";
  const std::string out = m_home / "sdl.out";
  const std::string server = std::to_string(400 + ::getpid() % 20000);
  const std::string script =
      "\"$0\" & p=$!; for i in $(seq 1200); do grep -q \"main frame first presented\" \"$1\" 2>/dev/null && break; "
      "sleep 0.05; done; cat /proc/$p/maps > \"$2\"; wait $p";
  const std::string cmd = "env -u SDL_VIDEODRIVER ORV_HOME='" + m_home.Path() +
                          "' ORV_DISPLAY=sdl SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ORV_QUIT_AFTER_MS=3000 "
                          "ORV_TRACE='" + trace + "' timeout 120 xvfb-run -a -n " + server +
                          " -s '-screen 0 1280x1024x24' bash -c '" + script + "' '" + ORV_PROGRAM + "' '" + trace + "' '" +
                          maps + "' > '" + out + "' 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string traced = ReadAll(trace);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(out) << traced;
  EXPECT_NE(traced.find("Display back end: sdl"), std::string::npos) << traced;
  EXPECT_NE(traced.find("SDL back end: main frame first presented"), std::string::npos) << traced;
  const std::string mapped = ReadAll(maps);
  ASSERT_NE(mapped.find("libSDL2"), std::string::npos) << mapped;
  for (const char* library : {"libGL", "libEGL", "libLLVM", "swrast", "libgallium", "dri.so"})
    EXPECT_EQ(mapped.find(library), std::string::npos) << library;
  // PocketSphinx's configuration table and its other lines are in the trace, not on the terminal.
  EXPECT_NE(traced.find("ORVInitThread: SR init completed"), std::string::npos);
  EXPECT_NE(traced.find("PocketSphinx: Current configuration"), std::string::npos);
  const std::string terminal = ReadAll(out);
  for (const char* line : {"Current configuration", "INFO:", "-hmm"}) EXPECT_EQ(terminal.find(line), std::string::npos) << line;
}

TEST_F(SmokeTest, AProgramWhoseXServerEndsEndsToo) {
  if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(PrepareCourse(m_home));
  // The server is ended once the main frame is shown; the program must then end within 10 s
  // (Xlib's own exit waited for ever on the dead connection while destroying the window).
  const std::string trace = m_home / "lost.trace";
  const std::string out = m_home / "lost.out";
  const std::string server = std::to_string(21000 + ::getpid() % 20000);
  const std::string script =
      "Xvfb :$3 -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 & x=$!; sleep 1; "
      "DISPLAY=:$3 \"$0\" & p=$!; for i in $(seq 1200); do grep -q \"main frame first presented\" \"$1\" 2>/dev/null "
      "&& break; sleep 0.05; done; kill $x; for i in $(seq 200); do kill -0 $p 2>/dev/null || break; sleep 0.05; done; "
      "if kill -0 $p 2>/dev/null; then kill -9 $p; echo still running; exit 3; fi";
  const std::string cmd = "env -u SDL_VIDEODRIVER ORV_HOME='" + m_home.Path() +
                          "' ORV_DISPLAY=sdl SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ORV_QUIT_AFTER_MS=60000 "
                          "ORV_TRACE='" + trace + "' timeout 120 bash -c '" + script + "' '" + ORV_PROGRAM + "' '" + trace +
                          "' unused '" + server + "' > '" + out + "' 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string traced = ReadAll(trace);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(out) << traced;
  EXPECT_NE(traced.find("SDL back end: main frame first presented"), std::string::npos) << traced;
  EXPECT_NE(traced.find("SDL back end: the X display connection was lost; ending"), std::string::npos) << traced;
}

TEST_F(SmokeTest, MissingInterfaceLibraryFailsWithItsName) {
  ASSERT_TRUE(PrepareCourse(m_home));
  // A program folder of its own whose TRL folder lacks the interface library.
  const std::filesystem::path program = m_home / "program";
  std::filesystem::create_directories(program / "Data" / "TRL");
  for (const char* file : {"interface.orv", "orvid.orv"})
    std::filesystem::copy_file(std::filesystem::path(ORV_BINARY_DIR) / "runtime/Data" / file, program / "Data" / file);
  std::filesystem::copy_file(ORV_PROGRAM, program / "orv");
  const std::string trace = m_home / "missing.trace";
  const std::string cmd = "env ORV_HOME='" + m_home.Path() + "' ORV_DISPLAY=headless SDL_AUDIODRIVER=dummy ORV_TRACE='" +
                          trace + "' timeout 60 '" + (program / "orv").string() + "' > '" + m_home.Path() +
                          "/missing.out' 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_NE(ReadAll(m_home / "missing.out").find("interface.trl"), std::string::npos);
}

TEST_F(SmokeTest, SecondCopyRaisesTheFirstAndEnds) {
  ASSERT_TRUE(PrepareCourse(m_home));
  ProgramRun first;
  std::thread runner([&] { first = RunProgram(m_home, "first", "ORV_QUIT_AFTER_MS=20000"); });
  // The first copy holds the title once its frame is painted.
  const std::string firstTrace = m_home / "first.trace";
  for (int i = 0; i < 1200 && ReadAll(firstTrace).find("CMainFrame: first paint") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (ReadAll(firstTrace).find("CMainFrame: first paint") == std::string::npos) {
    runner.join();
    FAIL() << "the first copy did not paint its frame";
  }
  const ProgramRun second = RunProgram(m_home, "second", "ORV_QUIT_AFTER_MS=20000");
  runner.join();
  EXPECT_EQ(second.code, 0);
  EXPECT_NE(second.trace.find("SingleInstanceCheck: another copy runs"), std::string::npos) << second.trace;
  EXPECT_EQ(second.trace.find("CMainFrame: first paint"), std::string::npos);
  EXPECT_EQ(first.code, 0);
}

}  // namespace
