// Copies left beside a file by saves that were cut short, and the ones that must stay.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/storage/StaleCopies.h"

namespace {

namespace fs = std::filesystem;

class StaleCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/orv-stale-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string At(const std::string& name) const { return m_dir + "/" + name; }
  void Write(const std::string& name) const { std::ofstream(At(name)) << "copy"; }
  static timespec Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
  }
  // Sets a file's times one minute back.
  void Age(const std::string& name) const {
    timespec old = Now();
    old.tv_sec -= 60;
    const timespec times[2] = {old, old};
    // The flag ages a symbolic link itself; without it the call would change the target's times
    // and leave the link looking new.
    ASSERT_EQ(::utimensat(AT_FDCWD, At(name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }

  std::string m_dir;
};

TEST_F(StaleCopies, OnlyUnheldOlderCopiesOfThatFileWithTheExactPatternGo) {
  const char* const stale[] = {"global.orv.~a1B2c3", "global.orv.~ZZZZZZ"};
  // These miss the pattern by length, by a character that is no letter or digit, by the name
  // before it or by text after it. They are aged like the stale ones, so only their names can save
  // them.
  const char* const kept[] = {
      "global.orv",          "global.orv.~abc12",  "global.orv.~abc1234", "global.orv.~ab-12x", "global.orv.bak",
      "other.orv.~a1B2c3",   "xglobal.orv.~a1B2c3", "global.orv.new",     "global.orv.~a1B2c3.x"};
  for (const char* name : stale) Write(name), Age(name);
  for (const char* name : kept) Write(name), Age(name);
  // A copy a live save holds, one written after the save began, a folder and a link.
  Write("global.orv.~held01");
  Age("global.orv.~held01");
  const int held = ::open(At("global.orv.~held01").c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the open file description, so a second open of the file conflicts with
  // it even within this process.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  fs::create_directory(At("global.orv.~folder"));
  Age("global.orv.~folder");
  Write("target");
  Age("target");
  fs::create_symlink(At("target"), At("global.orv.~link01"));
  Age("global.orv.~link01");
  // The time is taken after the ageing and before the next write, so of the copies here only
  // fresh1 is not older than the save.
  const timespec start = plat::SaveStartTime();
  Write("global.orv.~fresh1");

  EXPECT_EQ(plat::RemoveStaleCopies(At("global.orv"), start), 2);
  ::close(held);
  for (const char* name : stale) EXPECT_FALSE(fs::exists(At(name))) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(At(name))) << name;
  // The first three names fit the pattern with six characters, so they stay because of the lock,
  // the file type or the age.
  for (const char* name : {"global.orv.~held01", "global.orv.~folder", "global.orv.~fresh1", "target"})
    EXPECT_TRUE(fs::exists(At(name))) << name;
  EXPECT_TRUE(fs::is_symlink(At("global.orv.~link01")));
}

TEST_F(StaleCopies, TheSavePatternIsTheFileNameWithSixRandomCharacters) {
  EXPECT_EQ(plat::TemporaryCopyPattern("/x/anna.usr"), "/x/anna.usr.~XXXXXX");
  // A folder that does not exist counts as nothing removed.
  EXPECT_EQ(plat::RemoveStaleCopies(At("missing/anna.usr"), plat::SaveStartTime()), 0);
}

}  // namespace
