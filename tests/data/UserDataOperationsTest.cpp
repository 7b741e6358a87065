// The user file's four operations: thresholds, merging, Track keys, and what happens to
// unsaved changes when a save fails or the user changes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>

#include "StoreTestSupport.h"
#include "data/CDATAUsrProgress.h"
#include "data/CDATAUsrTrack.h"

namespace {

class UserData : public ::testing::Test {
 protected:
  // Tests that loop over cases call this again for a new store with no counts or flags. The folder
  // stays the same, so they must also remove the files of the case before.
  void SetUp() override {
    m_store = MakeStore();
    m_store->SetUserFile(m_dir.Path("anna.usr"));
  }
  UserDataManager& User() { return m_store->GetUserDataManager(); }
  bool Saved() const { return std::filesystem::exists(m_dir.Host("anna.usr")); }
  // Loads the file into a second store, so the count is of what reached the disk and not of the
  // records m_store holds in memory.
  std::size_t StoredCount(const char* list) {
    auto fresh = MakeStore();
    fresh->SetUserFile(m_dir.Path("anna.usr"));
    fresh->GetUserDataManager().LoadAll();
    DataListDesc* desc = fresh->GetUserDataManager().FindList(plat::FromUtf8(list));
    return desc->GetCount();
  }

  // Declared before m_store, so the store is destroyed first, while its folder still exists.
  TempFolder m_dir;
  std::unique_ptr<InfoManager> m_store;
};

TEST_F(UserData, EachOperationSavesWhenItsCountReachesItsLimit) {
  struct Case {
    const char* what;
    int limit;
    void (*call)(UserDataManager&, int i);
    const char* list;
  };
  // The index i goes into a part that sets the record apart, so that every call adds a new record
  // and raises the count. The save argument is FALSE throughout: a file can come just from
  // reaching the limit. For progress, two calls leave no file and the third writes all three
  // records.
  const std::vector<Case> cases = {
      {"progress", 3,
       [](UserDataManager& u, int i) { u.AddProgress(L"01", 0, 3, 100 + i, 50, L"12/14/26 23:54", 1, FALSE, 5); },
       "Progress"},
      {"statistics", 50,
       [](UserDataManager& u, int i) { u.AddStatistics(L"session", i, 0, 0, L"12/14/26", L"", 0, FALSE); },
       "Statistics"},
      {"new track marks", 10, [](UserDataManager& u, int i) { u.MarkTrack(0, 10 + i, 1, L"lesson", FALSE); },
       "Track"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::filesystem::remove(m_dir.Host("anna.usr"));
    for (int i = 0; i < c.limit - 1; ++i) c.call(User(), i);
    EXPECT_FALSE(Saved());
    c.call(User(), c.limit - 1);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(StoredCount(c.list), static_cast<std::size_t>(c.limit));
    EXPECT_FALSE(User().HasUnsavedChanges());
  }
}

TEST_F(UserData, ProgressWithTheSameKeyReplacesTheResult) {
  // The key is the first four arguments and the seventh. Score, time and the last argument are the
  // result, so the next call overwrites them in this record, which keeps its place at index 0.
  // Seven calls therefore leave six records.
  User().AddProgress(L"01", 2, 3, 100, 40, L"12/14/26 10:00", 1, FALSE, 5);
  User().AddProgress(L"01", 2, 3, 100, 90, L"12/14/26 11:00", 1, FALSE, 7);
  // Any part of the key differing makes a record of its own (the chapter text by case).
  User().AddProgress(L"1", 2, 3, 100, 10, L"x", 1, FALSE, 0);
  User().AddProgress(L"01", 3, 3, 100, 10, L"x", 1, FALSE, 0);
  User().AddProgress(L"01", 2, 4, 100, 10, L"x", 1, FALSE, 0);
  User().AddProgress(L"01", 2, 3, 101, 10, L"x", 1, FALSE, 0);
  User().AddProgress(L"01", 2, 3, 100, 10, L"x", 2, FALSE, 0);
  OwningRecordList* list = User().GetObjectList(L"Progress");
  ASSERT_EQ(list->GetCount(), 6u);
  const auto* first = dynamic_cast<const CDATAUsrProgress*>(list->GetAt(0));
  EXPECT_EQ(first->m_iScore, 90);
  EXPECT_EQ(first->m_strDateTime, L"12/14/26 11:00");
  EXPECT_EQ(first->m_iValueExtra, 7);
}

TEST_F(UserData, TrackMarksLieUnderTheirKindsOffsets) {
  struct Case {
    int kind;
    DWORD id;
    DWORD key;
  };
  // The kind '!' adds 1000000 and '"' adds 2000000, unless the ID already lies above that offset:
  // 1500000 becomes 3500000, but 2000001 stays. Other kinds add nothing. The second row meets the
  // mark of the first, with equal bits.
  const std::vector<Case> cases = {
      {'!', 5, 1000005}, {'!', 1000005, 1000005}, {'"', 1500000, 3500000}, {'"', 2000001, 2000001}, {0, 5, 5},
      {'A', 7, 7}};
  for (const Case& c : cases) {
    User().MarkTrack(c.kind, c.id, 2, L"text", FALSE);
    const auto* mark = dynamic_cast<const CDATAUsrTrack*>(User().GetIdMap(L"Track")->Lookup(c.key));
    ASSERT_NE(mark, nullptr) << c.kind << " " << c.id;
    EXPECT_EQ(mark->m_iKey, static_cast<int>(c.key));
    // The year, the day counted from 1, the hour and the minute of StillClock: tm_yday 347 gives
    // 348.
    EXPECT_EQ(mark->m_strLastTime, L"2026_348_23_54");
    EXPECT_EQ(mark->m_strFirstTime, L"text");
  }
}

TEST_F(UserData, EqualTrackBitsChangeNothingAndChangedBitsNeverSaveByThemselves) {
  User().MarkTrack(0, 5, 1, L"lesson", TRUE);
  ASSERT_TRUE(Saved());
  // With the file of the forced save gone, Saved() can tell whether a later call writes again.
  std::filesystem::remove(m_dir.Host("anna.usr"));
  User().MarkTrack(0, 5, 1, L"lesson", FALSE);
  EXPECT_FALSE(User().m_bTrackNeedsSave);
  EXPECT_EQ(User().m_iTrackCount, 0);
  // Bits 1 to 12 are joined to bit 0 already in the mark, which makes 0x1FFF. The count passes the
  // limit of 10 without a save, since that limit acts when a new mark is added.
  for (int i = 0; i < 12; ++i) User().MarkTrack(0, 5, 1 << (i + 1), L"lesson", FALSE);
  EXPECT_EQ(User().m_iTrackCount, 12);
  EXPECT_FALSE(Saved());
  const auto* mark = dynamic_cast<const CDATAUsrTrack*>(User().GetIdMap(L"Track")->Lookup(5));
  EXPECT_EQ(mark->m_iFlags, 0x1FFF);
}

TEST_F(UserData, AFailedSaveKeepsTheFlagAndTheNextSaveWritesTheRecords) {
  // The user's folder does not exist yet: the automatic save fails.
  m_store->SetUserFile(m_dir.Path("later/anna.usr"));
  TraceLines trace;
  for (int i = 0; i < 3; ++i) User().AddProgress(L"01", 0, 3, 100 + i, 50, L"x", 1, FALSE, 5);
  // The failed save starts the count over but leaves the flag set. The flag is thus what tells
  // that records still wait to be written.
  EXPECT_TRUE(User().m_bProgressNeedsSave);
  EXPECT_EQ(User().m_iProgressCount, 0);
  EXPECT_FALSE(trace.Lines().empty());
  std::filesystem::create_directory(m_dir.Host("later"));
  ASSERT_EQ(User().SaveAll(), 1);
  EXPECT_FALSE(User().m_bProgressNeedsSave);
  auto fresh = MakeStore();
  fresh->SetUserFile(m_dir.Path("later/anna.usr"));
  ASSERT_EQ(fresh->GetUserDataManager().LoadAll(), 1);
  EXPECT_EQ(fresh->GetUserDataManager().GetObjectList(L"Progress")->GetCount(), 3u);
}

TEST_F(UserData, SwitchingUsersSavesTheUnsavedChangesFirst) {
  struct Case {
    const char* what;
    void (*switchUser)(InfoManager&, const std::wstring& next);
  };
  const std::vector<Case> cases = {
      {"a new user file", [](InfoManager& s, const std::wstring& next) { s.SetUserFile(next); }},
      {"emptying the lists", [](InfoManager& s, const std::wstring&) { s.GetUserDataManager().ClearAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::filesystem::remove(m_dir.Host("anna.usr"));
    std::filesystem::remove(m_dir.Host("ben.usr"));
    // One result and one mark are below their limits of 3 and 10, so nothing is on disk until the
    // switch, which must write them to the old user's file and not to ben.usr.
    User().AddProgress(L"01", 0, 3, 100, 50, L"x", 1, FALSE, 5);
    User().MarkTrack(0, 5, 1, L"lesson", FALSE);
    c.switchUser(*m_store, m_dir.Path("ben.usr"));
    EXPECT_FALSE(User().HasUnsavedChanges());
    EXPECT_EQ(StoredCount("Progress"), 1u);
    EXPECT_EQ(StoredCount("Track"), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dir.Host("ben.usr")));
  }
}

// While it lives, files cannot grow past 1,024 bytes: the group streams are written (in memory),
// then the commit's write of the whole file fails.
class FailingCommits {
 public:
  FailingCommits() {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    // Going past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write return an error that the store can handle.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Lowers the soft limit alone. The hard limit stays, so the destructor may raise the soft one
    // again without privileges.
    const rlimit limit{1024, m_old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FailingCommits() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  // A copy would restore the limit and the handler a second time, perhaps while the other object
  // is still in use.
  FailingCommits(const FailingCommits&) = delete;
  FailingCommits& operator=(const FailingCommits&) = delete;

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};

TEST_F(UserData, ProgressWrittenButNotCommittedIsNotSaved) {
  User().AddProgress(L"01", 0, 3, 100, 50, L"x", 1, TRUE, 5);
  ASSERT_FALSE(User().m_bProgressNeedsSave);
  ASSERT_EQ(StoredCount("Progress"), 1u);
  const auto size = std::filesystem::file_size(m_dir.Host("anna.usr"));
  // The file must already be larger than the limit, or writing it again with one more record might
  // succeed.
  ASSERT_GT(size, 1024u);
  {
    // The limit holds for the whole process, so the block ends it before the checks and the
    // successful save below.
    FailingCommits failing;
    User().AddProgress(L"01", 0, 3, 101, 60, L"x", 1, TRUE, 5);
    EXPECT_TRUE(User().m_bProgressNeedsSave) << "the commit failed: nothing was saved";
    EXPECT_TRUE(User().HasUnsavedChanges());
    EXPECT_EQ(User().SaveAll(), 0);
    EXPECT_TRUE(User().m_bProgressNeedsSave);
    EXPECT_EQ(User().SaveGroup(UserDataManager::kProgressGroup, FALSE), 0) << "a group saved by itself";
    EXPECT_TRUE(User().m_bProgressNeedsSave);
  }
  EXPECT_EQ(std::filesystem::file_size(m_dir.Host("anna.usr")), size);
  EXPECT_EQ(StoredCount("Progress"), 1u) << "the old file is left as it was";
  for (const auto& item : std::filesystem::directory_iterator(m_dir.Host("")))
    EXPECT_EQ(item.path().filename().string().find(".~"), std::string::npos) << item.path();
  // Once the file can be written, the next save holds both results.
  ASSERT_EQ(User().SaveGroup(UserDataManager::kProgressGroup, FALSE), 1);
  EXPECT_FALSE(User().m_bProgressNeedsSave);
  EXPECT_EQ(StoredCount("Progress"), 2u);
}

}  // namespace
