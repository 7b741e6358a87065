// The microphone test on the headless desktop over the null audio backend: its resources, the
// dialog made modeless, message boxes recorded, the backend's clock run by the test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/DialogTemplate.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/sound/AuxVolume.h"
#include "platform/sound/NullAudioBackend.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"
#include "utilities/tallo/CAudioTestDlg.h"
#include "utilities/tallo/TalloResources.h"

namespace tallotest {

inline std::vector<std::uint8_t> FixtureAt(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::vector<std::uint8_t> Fixture(const std::string& name) {
  return FixtureAt(std::string(ORV_TEST_DATA_DIR) + "/utilities/" + name);
}

class TalloTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    ASSERT_TRUE(LoadTalloResources());
    plat::SetAudioBackend(m_backend);
    plat::auxSetVolume(0, 0xFFFFFFFF);
  }
  void TearDown() override {
    m_dialog.reset();
    plat::SetAudioBackend(nullptr);
    plat::auxSetVolume(0, 0xFFFFFFFF);
    plat::ForgetDialogTemplates();
    plat::ResetWindowSystem();
  }

  // The dialog made and painted once (its first checks run).
  CAudioTestDlg& Open() {
    m_dialog = std::make_unique<CAudioTestDlg>();
    EXPECT_TRUE(m_dialog->Create(IDD_TALLO_DIALOG, nullptr));
    plat::UpdateWindow(m_dialog->GetSafeHwnd());
    plat::RunUntilIdle();
    return *m_dialog;
  }
  void Click(int id) {
    plat::SendMessageW(m_dialog->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0),
                       reinterpret_cast<LPARAM>(plat::GetDlgItem(m_dialog->GetSafeHwnd(), id)));
  }
  // Runs the audio clock in steps of one block (100 ms, 1,102.5 bytes), the dialog after each.
  void RunAudio(int steps) {
    for (int i = 0; i < steps; ++i) {
      m_backend->Advance(100);
      plat::RunUntilIdle();
    }
  }
  // The quit code the program was told to end with, if any.
  static bool QuitPosted(int* code) {
    plat::MSG msg;
    if (!plat::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
    *code = static_cast<int>(msg.wParam);
    return true;
  }
  std::wstring ItemText(int id) const { return plat::GetWindowTextW(plat::GetDlgItem(m_dialog->GetSafeHwnd(), id)); }

  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  plat::MessageBoxRecorder m_boxes;
  std::unique_ptr<CAudioTestDlg> m_dialog;
};

}  // namespace tallotest
