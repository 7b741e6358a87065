// The application's profile before the registry key is set: the program's own initialisation file.
#include <gtest/gtest.h>

#include "framework/drawing/TBlitter.h"
#include "framework/TestApp.h"
#include "platform/core/TempHome.h"

namespace {

using testing_support::TempHome;

TEST(WinAppProfile, TheProgramsOwnInitialisationFileIsReadUntilTheRegistryKeyIsSet) {
  TempHome home;
  // The profile file is named after the program (this test binary) and lives in C:\WINDOWS.
  home.Write("drive_c/WINDOWS/test-framework.ini", "[Features]\nTestForMMX=1\n");
  TestApp app;
  EXPECT_EQ(app.m_strProfileName, L"test-framework");
  EXPECT_EQ(app.GetProfileInt(L"Features", L"TestForMMX", 0), 1u);
  EXPECT_EQ(app.UseMMX(), ProcessorHasMMX());
  app.SetRegistryKey(L"Orvalis Learning", L"Orvalis");
  EXPECT_EQ(app.GetProfileInt(L"Features", L"TestForMMX", 0), 0u) << "now the registry holds the settings";
}

TEST(WinAppProfile, WithoutTheSwitchTheFastKernelsAreNotChosen) {
  TempHome home;
  for (const char* text : {"", "[Features]\nTestForMMX=0\n", "[Other]\nTestForMMX=1\n"}) {
    home.Write("drive_c/WINDOWS/test-framework.ini", text);
    TestApp app;
    EXPECT_FALSE(app.UseMMX()) << text;
  }
}

}  // namespace
