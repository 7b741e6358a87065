// The run's lesson status: held once a data file was found or a catalogue named the lesson,
// looked up by name in any case, and the installed state asked afresh each time.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/lessons/LessonStatus.h"
#include "framework/TestApp.h"
#include "platform/core/PathMap.h"
#include "platform/core/TempHome.h"

namespace {

TEST(LessonStatus, HeldOnceFoundOrOfferedAndRefreshedAtEachAsk) {
  testing_support::TempHome home;
  TestApp app;
  app.SetAppPath(plat::ToWindowsPath(home / "program"));
  LessonStatusMap status;

  // Neither found nor offered: no status, not installed.
  EXPECT_FALSE(status.RefreshInstalled(L"01"));
  EXPECT_FALSE(status.HasStatus(L"01"));
  EXPECT_FALSE(status.IsInstalled(L"01"));

  home.Write("program/Data/Chapter01.ORV", "data");
  EXPECT_TRUE(status.RefreshInstalled(L"01"));
  EXPECT_TRUE(status.IsInstalled(L"01"));

  status.NoteOffered(L"pretest");
  status.MarkNewerVersion(L"01");
  EXPECT_TRUE(status.HasStatus(L"PRETEST"));
  EXPECT_FALSE(status.IsInstalled(L"Pretest"));
  EXPECT_TRUE(status.HasNewerVersion(L"01"));
  EXPECT_FALSE(status.HasNewerVersion(L"PRETEST"));

  // A name the catalogue gives again keeps what is known of it.
  status.NoteOffered(L"01");
  EXPECT_TRUE(status.IsInstalled(L"01"));
  EXPECT_TRUE(status.HasNewerVersion(L"01"));

  // The file gone: the status stays, not installed; a name that is no plain file name never is.
  std::filesystem::remove(home / "program/Data/Chapter01.ORV");
  EXPECT_FALSE(status.RefreshInstalled(L"01"));
  EXPECT_TRUE(status.HasStatus(L"01"));
  EXPECT_FALSE(status.IsInstalled(L"01"));
  EXPECT_FALSE(status.RefreshInstalled(L"../01"));

  status.Clear();
  EXPECT_FALSE(status.HasStatus(L"PRETEST"));
}

}  // namespace
