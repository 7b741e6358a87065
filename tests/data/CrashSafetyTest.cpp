// A save cut short (the process killed at any moment) or refused (no room, a read-only
// file) leaves a file that loads whole, with the old content or the new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "StoreTestSupport.h"
#include "data/CDATAGCrossword.h"

namespace fs = std::filesystem;

namespace {

// One kind of file: how a store points at it, the list a save grows, and how to grow it.
struct FileKind {
  const char* name;
  DataManager& (*manager)(InfoManager&);
  void (*setPath)(InfoManager&, const std::wstring&);
  const wchar_t* list;
  void (*grow)(DataManager&, int n);
};

const FileKind kUserFile = {
    "anna.usr", [](InfoManager& s) -> DataManager& { return s.GetUserDataManager(); },
    [](InfoManager& s, const std::wstring& p) { s.SetUserFile(p); }, L"Progress",
    [](DataManager& m, int n) {
      auto& user = static_cast<UserDataManager&>(m);
      for (int i = 0; i < n; ++i)
        user.AddProgress(L"01", 0, 3, static_cast<int>(user.GetObjectList(L"Progress")->GetCount()), 50,
                         L"12/14/26 23:54", 1, FALSE, 5);
      user.m_bProgressNeedsSave = true;
    }};

const FileKind kGlobalFile = {
    "global.orv", [](InfoManager& s) -> DataManager& { return s.GetGlobalDataManager(); },
    [](InfoManager& s, const std::wstring& p) { s.SetGlobalFilePath(p); }, L"Crossword",
    [](DataManager& m, int n) {
      for (int i = 0; i < n; ++i) {
        auto pair = std::make_unique<CDATAGCrossword>();
        pair->m_strText = std::wstring(200, L'w');
        m.GetObjectList(L"Crossword")->AddTail(std::move(pair));
      }
    }};

// The records the list holds after loading the file; -1 when the file does not load whole.
long LoadedCount(const FileKind& kind, const TempFolder& dir) {
  auto store = MakeStore();
  kind.setPath(*store, dir.Path(kind.name));
  DataManager& manager = kind.manager(*store);
  if (manager.LoadAll() != 1) return -1;
  return static_cast<long>(manager.GetObjectList(kind.list)->GetCount());
}

// In a child process: loads the file, adds `add` records, saves; exits 0 when saved.
pid_t StartSave(const FileKind& kind, const TempFolder& dir, int add) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    auto store = MakeStore();
    kind.setPath(*store, dir.Path(kind.name));
    DataManager& manager = kind.manager(*store);
    manager.LoadAll();
    kind.grow(manager, add);
    ::_exit(manager.SaveAll() == 1 ? 0 : 1);
  }
  return pid;
}

int WaitExit(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::size_t TemporaryFiles(const TempFolder& dir) {
  std::size_t n = 0;
  for (const auto& entry : fs::directory_iterator(dir.Dir()))
    if (entry.path().filename().string().find(".~") != std::string::npos) ++n;
  return n;
}

void KillSavesAtRandomMoments(const FileKind& kind) {
  SCOPED_TRACE(kind.name);
  TempFolder dir;
  ASSERT_EQ(WaitExit(StartSave(kind, dir, 3)), 0);
  long count = LoadedCount(kind, dir);
  ASSERT_EQ(count, 3);
  // How long an uninterrupted save takes, so the kills spread over the whole of one.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(WaitExit(StartSave(kind, dir, 1)), 0);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  count = LoadedCount(kind, dir);
  ASSERT_EQ(count, 4);
  std::mt19937 random(1234);
  std::uniform_int_distribution<long> moment(0, std::max<long>(200, static_cast<long>(span.count() * 3 / 2)));
  int killedBeforeTheEnd = 0;
  // 100 kills for each of the two kinds of file: 200 in all.
  for (int i = 0; i < 100; ++i) {
    const pid_t pid = StartSave(kind, dir, 1);
    const timespec pause{0, moment(random) * 1000};
    ::nanosleep(&pause, nullptr);
    ::kill(pid, SIGKILL);
    if (WaitExit(pid) != 0) ++killedBeforeTheEnd;
    const long now = LoadedCount(kind, dir);
    ASSERT_TRUE(now == count || now == count + 1) << "kill " << i << ": " << now << " records, before " << count;
    count = now;
  }
  EXPECT_GT(killedBeforeTheEnd, 0);
  // Whatever the kills left behind, the next save goes through and clears the copies the
  // killed saves left beside the file.
  ::testing::Test::RecordProperty("temporary_files_before_the_last_save", static_cast<int>(TemporaryFiles(dir)));
  // File times tick coarsely: the last copy left must be older than the save's start.
  const timespec tick{0, 20 * 1000 * 1000};
  ::nanosleep(&tick, nullptr);
  ASSERT_EQ(WaitExit(StartSave(kind, dir, 1)), 0);
  EXPECT_EQ(LoadedCount(kind, dir), count + 1);
  EXPECT_EQ(TemporaryFiles(dir), 0u);
}

TEST(CrashSafety, AUserSaveKilledAtAnyMomentLeavesTheOldFileOrTheNew) { KillSavesAtRandomMoments(kUserFile); }

TEST(CrashSafety, AGlobalSaveKilledAtAnyMomentLeavesTheOldFileOrTheNew) { KillSavesAtRandomMoments(kGlobalFile); }

TEST(CrashSafety, AFailedSaveLeavesTheOldFileByteForByte) {
  struct Case {
    const char* what;
    void (*prepare)(const TempFolder& dir, const std::string& file);
  };
  const std::vector<Case> cases = {
      // The save runs out of room: no file may grow past 2 KB.
      {"no room", [](const TempFolder&, const std::string&) {
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{2048, 2048};
         ::setrlimit(RLIMIT_FSIZE, &limit);
       }},
      {"a read-only file", [](const TempFolder&, const std::string& file) { ::chmod(file.c_str(), 0444); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    ASSERT_EQ(WaitExit(StartSave(kGlobalFile, dir, 3)), 0);
    const std::string file = dir.Host(kGlobalFile.name);
    const std::string before = ReadBytes(file);
    const pid_t pid = ::fork();
    if (pid == 0) {
      c.prepare(dir, file);
      auto store = MakeStore();
      store->SetGlobalFilePath(dir.Path(kGlobalFile.name));
      DataManager& manager = store->GetGlobalDataManager();
      manager.LoadAll();
      kGlobalFile.grow(manager, 40);
      ::_exit(manager.SaveAll() == 0 ? 0 : 1);
    }
    EXPECT_EQ(WaitExit(pid), 0) << "the save was not reported as failed";
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(TemporaryFiles(dir), 0u);
  }
}

}  // namespace
