// What the application frees when its message loop ends.
#include <gtest/gtest.h>

#include "framework/windows/TCanvas.h"
#include "framework/TestApp.h"

namespace {

TEST(WinAppExit, ExitInstanceDeletesBothBackBuffers) {
  TestApp app;
  TCanvas::RecreateBackBuffers(16, 8);
  ASSERT_NE(TCanvas::GetBackBuffer(0), nullptr);
  ASSERT_NE(TCanvas::GetBackBuffer(1), nullptr);
  app.ExitInstance();
  EXPECT_EQ(TCanvas::GetBackBuffer(0), nullptr);
  EXPECT_EQ(TCanvas::GetBackBuffer(1), nullptr);
}

}  // namespace
