// An import killed at any moment, then a normal start that imports again: the lesson is
// installed every time, with its files in the course and none left in the import folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "data/CDATAGCourseItems.h"
#include "data/install/InstallFixture.h"

namespace install_test {
namespace {

class ImportKill : public InstallTree {
 protected:
  // In a child process: the import of the tree's import folder; exits 0 when it installed.
  pid_t StartImport() const {
    const pid_t pid = ::fork();
    if (pid == 0) {
      auto store = OpenStore();
      const std::wstring pattern = Pattern();
      ::_exit(store->ImportLessons(&pattern) == 1 ? 0 : 1);
    }
    return pid;
  }
  static int WaitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // What a start shows: the lesson in the global file and its files where the course finds them.
  ::testing::AssertionResult Listed() const {
    auto store = OpenStore();
    bool item = false;
    for (const auto& entry : store->GetGlobalDataManager().GetObjectList(L"CourseItems")->Records())
      if (const auto* r = dynamic_cast<const CDATAGCourseItems*>(entry.get()); r && r->m_strName == L"41")
        item = r->m_iLevelType != 0 && r->m_iItemVersion != 0;
    if (!item) return ::testing::AssertionFailure() << "the global file lists no chapter 41";
    for (const char* file : {"Data/Chapter41.orv", "Data/chapter libraries/chap41.trl", "Data/HTML/Future.HTML",
                             "Data/movie/CHAP41.MOV", "Data/Generated/EN41VCBNa.bnf"})
      if (!Exists(file)) return ::testing::AssertionFailure() << file << " is missing";
    for (const char* file : {"Data/import/Chapter41.orv", "Data/global.orv.new"})
      if (Exists(file)) return ::testing::AssertionFailure() << file << " is left";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(ImportKill, AnImportKilledAtAnyMomentIsFinishedByTheNextStart) {
  // How long an import runs undisturbed, so the kills spread over the whole of one.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(WaitExit(StartImport()), 0);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_TRUE(Listed());
  std::mt19937 random(4141);
  std::uniform_int_distribution<long> moment(0, std::max<long>(500, static_cast<long>(span.count())));
  int killedBeforeTheEnd = 0;
  for (int kill = 0; kill < 40; ++kill) {
    SCOPED_TRACE(testing::Message() << "kill " << kill);
    ResetTree();
    const pid_t pid = StartImport();
    const timespec pause{0, moment(random) * 1000};
    ::nanosleep(&pause, nullptr);
    ::kill(pid, SIGKILL);
    if (WaitExit(pid) != 0) ++killedBeforeTheEnd;
    // The next start imports again.
    auto store = OpenStore();
    const std::wstring pattern = Pattern();
    store->ImportLessons(&pattern);
    ASSERT_TRUE(Listed());
  }
  // Most kills cut an import short (how many depends on the machine's load).
  EXPECT_GT(killedBeforeTheEnd, 5) << killedBeforeTheEnd << " of 40";
}

}  // namespace
}  // namespace install_test
