// The course program as a whole process on the sample course: headless to its painted frame
// and out again, and a second copy under the same home.
#include <sys/wait.h>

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
  EXPECT_TRUE(plat::test::MatchesGolden(band, "app-main-frame-band"));
}

TEST_F(SmokeTest, ProgramLoadsSdlSphinxAndCryptoOnlyAtFirstUse) {
  // The dynamic loader maps only what the program names itself; these come with their first call.
  const std::string listing = m_home / "needed.txt";
  ASSERT_EQ(std::system(("readelf -d '" + std::string(ORV_PROGRAM) + "' > '" + listing + "'").c_str()), 0);
  const std::string needed = ReadAll(listing);
  ASSERT_NE(needed.find("(NEEDED)"), std::string::npos);
  for (const char* library : {"libSDL2", "libpocketsphinx", "libsphinxbase", "libcrypto"})
    EXPECT_EQ(needed.find(library), std::string::npos) << library;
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
