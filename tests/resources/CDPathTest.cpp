/*
 * Checks how TCDPath turns a disk number into a path, and how disks that come and go reach the
 * main window. A fixed setting is returned as it is; AUTO searches the CD drives for a label and
 * prompts when none fits. The fixture builds its own world in a temporary folder: directories
 * under media act as disks, and a mounts file and a folder of label links take the place of the
 * system's. DiskApp answers the prompts and counts them, and MediaFrame counts the arrivals and
 * removals.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/base/AppVariables.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/base/WinApp.h"
#include "platform/core/DriveTable.h"
#include "platform/core/MessageBox.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"
#include "platform/core/Volumes.h"
#include "platform/window/CWinThread.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"
#include "resources/TCDPath.h"

namespace {

namespace fs = std::filesystem;

// The application of these tests: its disks are labelled "ORVALIS" and the disk number, and its
// disk prompt answers as the test says (and may insert a disk).
class DiskApp : public TWinApp {
 public:
  AppVariables* GetAppVariables() override {
    if (!m_pAppVariables) m_pAppVariables = std::make_unique<AppVariables>();
    return m_pAppVariables.get();
  }
  std::wstring GetVolumeLabel(int disk) override { return L"ORVALIS" + std::to_wstring(disk); }
  int PromptForDisk(int disk) override {
    ++m_nPrompts;
    // The callback runs before the answer is given, so a disk it creates is already there when the
    // search resumes after OK.
    if (m_onPrompt) m_onPrompt();
    return m_bUseBase ? TWinApp::PromptForDisk(disk) : m_iAnswer;
  }
  int m_nPrompts = 0;
  // Cancel by default, so a search that finds no disk ends after one prompt.
  int m_iAnswer = IDCANCEL;
  bool m_bUseBase = false;
  std::function<void()> m_onPrompt;
};

class MediaFrame : public TFrameWindow {
 public:
  void OnMediaArrived() override { ++m_nArrived; }
  void OnMediaRemoved() override { ++m_nRemoved; }
  BOOL QueryMediaRemove() override { return m_bAllowRemove; }
  int m_nArrived = 0;
  int m_nRemoved = 0;
  BOOL m_bAllowRemove = TRUE;
};

class CDPath : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    // The process id keeps test processes that run at the same time out of each other's folders.
    m_home = fs::temp_directory_path() / ("orv-cdpath-" + std::to_string(::getpid()));
    fs::remove_all(m_home);
    fs::create_directories(m_home / "media");
    fs::create_directories(m_home / "labels");
    m_savedHome = std::getenv("ORV_HOME") ? std::getenv("ORV_HOME") : "";
    ::setenv("ORV_HOME", m_home.c_str(), 1);
    std::ofstream(m_home / "mounts") << "";
    // The order matters: the sources and the environment must point to the empty test folders
    // before the rescan, or the drive table would start with volumes of the real machine.
    plat::SetVolumeSources((m_home / "mounts").string(), (m_home / "labels").string());
    plat::DriveTable::Instance().Reset();
    plat::RescanVolumes();
  }
  void TearDown() override {
    // A frame made in a test body is already destroyed by now, so the pointer must be dropped
    // before anything below can send it a message.
    m_thread.m_pMainWnd = nullptr;
    plat::SetVolumeSources({}, {});
    fs::remove_all(m_home);
    plat::RescanVolumes();
    plat::DriveTable::Instance().Reset();
    // A variable that was unset and one that was empty are both saved as an empty string, and both
    // end up unset.
    if (m_savedHome.empty()) {
      ::unsetenv("ORV_HOME");
    } else {
      ::setenv("ORV_HOME", m_savedHome.c_str(), 1);
    }
    plat::ResetWindowSystem();
  }

  // Makes a disk appear; the label goes into a hidden file in its root. Volumes are not rescanned
  // here, which lets tests check who notices the disk.
  fs::path Disk(const std::string& folder, const std::string& label) {
    const fs::path root = m_home / "media" / folder;
    fs::create_directories(root);
    std::ofstream(root / ".volume-label", std::ios::binary) << label;
    return root;
  }

  fs::path m_home;
  std::string m_savedHome;
  DiskApp m_app;
  plat::CWinThread m_thread;
};

TEST_F(CDPath, AFixedSettingIsThePathWhateverTheDisk) {
  m_app.GetAppVariables()->ParseLine(L"CDPATH = \"E:\\Course\"");
  Disk("a", "ORVALIS1");
  TCDPath path;
  // Disk 1 is present and disk 7 is not, yet both give the same path without a prompt, so labels
  // are not consulted.
  EXPECT_EQ(path.FindDrive(1), L"E:\\Course");
  EXPECT_EQ(path.FindDrive(7), L"E:\\Course");
  EXPECT_EQ(m_app.m_nPrompts, 0);
}

TEST_F(CDPath, WithoutTheVariableTheProfileEntryHolds) {
  m_app.m_strProfileName = plat::ToWindowsPath((m_home / "orv.ini").string());
  EXPECT_EQ(TCDPath::GetSetting(), L"AUTO");
  m_app.WriteProfileString(L"PATH", L"CD Path", L"G:\\Media");
  EXPECT_EQ(TCDPath::GetSetting(), L"G:\\Media");
  // The file does not exist, and the result is the bare setting without the file name.
  EXPECT_EQ(m_app.FindOnCD(1, L"any.mov", 2), L"G:\\Media");
}

TEST_F(CDPath, AutoFindsTheFirstCdDriveWhoseLabelContainsTheDisks) {
  // Taking E first makes the disks skip it: a-first becomes D: and b-second becomes F:.
  plat::DriveTable::Instance().MapDrive(L'E', m_home.string());
  Disk("a-first", "OTHER DISK");
  Disk("b-second", "XORVALIS2 COURSE");
  Disk("c-third", "orvalis1");
  plat::RescanVolumes();
  EXPECT_EQ(plat::GetDriveTypeW(L"D:\\"), DRIVE_CDROM);
  EXPECT_EQ(plat::GetDriveTypeW(L"E:\\"), DRIVE_FIXED) << "a mapped letter is skipped";
  EXPECT_EQ(plat::GetDriveTypeW(L"F:\\"), DRIVE_CDROM);
  EXPECT_EQ(plat::GetDriveTypeW(L"Q:\\"), DRIVE_NO_ROOT_DIR);
  TCDPath path;
  // Disk 2 looks for ORVALIS2, which XORVALIS2 COURSE contains. Disk 1 looks for ORVALIS1, and the
  // lower-case label does not match, so the search falls through to the prompt, which is
  // cancelled.
  path.m_nDisk = 2;
  EXPECT_EQ(path.GetPath(), L"F:") << "a longer name holding the label matches";
  EXPECT_EQ(m_app.m_nPrompts, 0);
  path.m_nDisk = 1;
  EXPECT_EQ(path.GetPath(), L"") << "a label in other letter case does not";
  EXPECT_EQ(m_app.m_nPrompts, 1);
}

TEST_F(CDPath, CancellingThePromptGivesNothingAfterOnePrompt) {
  TCDPath path;
  m_app.m_iAnswer = IDCANCEL;
  EXPECT_EQ(path.FindDrive(1), L"");
  EXPECT_EQ(m_app.m_nPrompts, 1);
}

TEST_F(CDPath, ADiskInsertedAtThePromptIsFound) {
  TCDPath path;
  m_app.m_iAnswer = IDOK;
  m_app.m_onPrompt = [this] { Disk("late", "ORVALIS1"); };
  EXPECT_EQ(path.FindDrive(1), L"D:");
  EXPECT_EQ(m_app.m_nPrompts, 1);
}

TEST_F(CDPath, TheBasePromptDefaultsToCancelSoNobodyToAnswerEndsTheSearch) {
  plat::MessageBoxRecorder boxes;
  boxes.SetAnswer(IDOK);
  m_app.m_bUseBase = true;
  EXPECT_EQ(m_app.PromptForDisk(3), IDOK);
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, L"Please Insert Disk:  3");
  // The second button is Cancel, as the next line shows, so it is the one taken by default.
  EXPECT_TRUE(boxes.Requests()[0].flags & MB_DEFBUTTON2);
  EXPECT_EQ(boxes.Requests()[0].Buttons(), (std::vector<int>{IDOK, IDCANCEL}));
}

TEST_F(CDPath, AnOpticalVolumeIsADiskWithItsLabelLink) {
  // The blank in the mount point is written as \040 in the mounts file, and the one in the label
  // as \x20 in the link name. Both must be decoded, and the link followed to the device, before
  // the label can be joined to the volume. The ext4 line must not take a CD letter, so the disc is
  // still D:.
  const fs::path point = m_home / "mnt" / "cd rom";
  fs::create_directories(point);
  std::ofstream(m_home / "dev-sr0") << "";
  fs::create_symlink(m_home / "dev-sr0", m_home / "labels" / "ORVALIS1\\x20DISC");
  std::ofstream(m_home / "mounts") << "/dev/sda1 / ext4 rw 0 0\n"
                                   << (m_home / "dev-sr0").string() << " " << (m_home / "mnt").string()
                                   << "/cd\\040rom iso9660 ro 0 0\n";
  plat::RescanVolumes();
  wchar_t name[100] = {};
  ASSERT_TRUE(plat::GetVolumeInformationW(L"D:\\", name, 100, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_STREQ(name, L"ORVALIS1 DISC");
  TCDPath path;
  EXPECT_EQ(path.FindDrive(1), L"D:");
}

TEST_F(CDPath, LabelFilesAreCutAndBadBytesReplaced) {
  const fs::path root = Disk("long", std::string(150, 'A') + "\n");
  // A label is cut to 99 characters, which fits a buffer of 100 with its closing zero.
  EXPECT_EQ(plat::ReadVolumeLabel((root / ".volume-label").string()), std::wstring(99, L'A'));
  // The literal is split because a hex escape takes in all the hex digits after it, and the 1
  // would become part of it. The byte 255 is not valid UTF-8 and turns into U+FFFD, while the line
  // end is dropped.
  std::ofstream(root / ".volume-label", std::ios::binary) << "DISK\xff" "1\r\n";
  const std::wstring label = plat::ReadVolumeLabel((root / ".volume-label").string());
  EXPECT_EQ(label.substr(0, 4), L"DISK");
  EXPECT_EQ(label.back(), L'1');
  EXPECT_EQ(label, L"DISK\xFFFD" L"1");
  EXPECT_EQ(plat::ReadVolumeLabel((m_home / "missing").string()), L"");
}

TEST_F(CDPath, DeviceChangesReachTheMainWindowsHooks) {
  MediaFrame frame;
  m_thread.m_pMainWnd = &frame;
  // Bit 3 of the mask stands for D:, counting from A: at bit 0. The port carries the media flag
  // too, so only its device type can keep it from counting as a disk.
  DEV_BROADCAST_VOLUME media{sizeof(DEV_BROADCAST_VOLUME), DBT_DEVTYP_VOLUME, 0, 1u << 3, DBTF_MEDIA};
  DEV_BROADCAST_VOLUME plain{sizeof(DEV_BROADCAST_VOLUME), DBT_DEVTYP_VOLUME, 0, 1u << 3, 0};
  DEV_BROADCAST_VOLUME port{sizeof(DEV_BROADCAST_VOLUME), 3, 0, 0, DBTF_MEDIA};
  struct Case {
    WPARAM event;
    DEV_BROADCAST_VOLUME* data;
    int arrived;
    int removed;
  };
  const Case cases[] = {
      {DBT_DEVICEARRIVAL, &media, 1, 0},        {DBT_DEVICEARRIVAL, &plain, 0, 0},
      {DBT_DEVICEARRIVAL, &port, 0, 0},         {DBT_DEVICEREMOVECOMPLETE, &media, 0, 1},
      {DBT_DEVICEREMOVECOMPLETE, &plain, 0, 0}, {0x0007, nullptr, 0, 0},
  };
  TCDPath path;
  for (const Case& c : cases) {
    // One frame serves all the cases, so the counts start again for each.
    frame.m_nArrived = 0;
    frame.m_nRemoved = 0;
    EXPECT_EQ(path.OnDeviceChange(c.event, reinterpret_cast<LPARAM>(c.data)), TRUE);
    EXPECT_EQ(frame.m_nArrived, c.arrived) << c.event;
    EXPECT_EQ(frame.m_nRemoved, c.removed) << c.event;
  }
  EXPECT_EQ(path.OnDeviceChange(DBT_DEVICEQUERYREMOVE, reinterpret_cast<LPARAM>(&media)), TRUE);
  frame.m_bAllowRemove = FALSE;
  EXPECT_EQ(path.OnDeviceChange(DBT_DEVICEQUERYREMOVE, reinterpret_cast<LPARAM>(&media)), BROADCAST_QUERY_DENY);
}

TEST_F(CDPath, ADiskThatComesOrGoesIsSentToTheMainFrame) {
  MediaFrame frame;
  ASSERT_TRUE(frame.Create(0));
  m_thread.m_pMainWnd = &frame;
  const fs::path root = Disk("disk", "ORVALIS1");
  // Nothing rescans explicitly here: asking for the drives is what finds the new folder and tells
  // the frame. The second call sees the same drives and sends nothing.
  EXPECT_TRUE(plat::GetLogicalDrives() & (1u << 3));
  EXPECT_EQ(frame.m_nArrived, 1);
  EXPECT_EQ(plat::GetLogicalDrives() & (1u << 3), 1u << 3);
  EXPECT_EQ(frame.m_nArrived, 1) << "a disk that stays is no change";
  fs::remove_all(root);
  EXPECT_FALSE(plat::GetLogicalDrives() & (1u << 3));
  EXPECT_EQ(frame.m_nRemoved, 1);
  m_thread.m_pMainWnd = nullptr;
  frame.DestroyWindow();
}

TEST_F(CDPath, TheMainFrameHearsOfDisksFromTheWatchWithoutAsking) {
  DWORD now = 5000;
  plat::SetMessageClock([&now] { return now; });
  MediaFrame frame;
  ASSERT_TRUE(frame.Create(0));
  m_thread.m_pMainWnd = &frame;
  EXPECT_TRUE(m_app.GetCDPathOfApp().IsWatchingVolumes());
  // Moves the clock in steps of 100 ms and handles messages after each, so that timers fire when
  // they fall due and a repeating scan can run several times within one call.
  const auto advance = [&now](DWORD ms) {
    for (DWORD t = 0; t < ms; t += 100) {
      now += 100;
      plat::RunUntilIdle();
    }
  };
  const fs::path root = Disk("disk", "ORVALIS1");
  // Stops 200 ms short of the scan interval; the next 300 ms then carry the clock past it.
  advance(TCDPath::kVolumeScanMs - 200);
  EXPECT_EQ(frame.m_nArrived, 0) << "not before the next scan";
  advance(300);
  EXPECT_EQ(frame.m_nArrived, 1);
  advance(3 * TCDPath::kVolumeScanMs);
  EXPECT_EQ(frame.m_nArrived, 1) << "a disk that stays is no change";
  EXPECT_EQ(frame.m_nRemoved, 0);
  fs::remove_all(root);
  advance(TCDPath::kVolumeScanMs + 100);
  EXPECT_EQ(frame.m_nRemoved, 1);
  m_app.GetCDPathOfApp().StopWatchingVolumes();
  // A new disk after the stop would raise the count to 2 if a timer were still running.
  Disk("again", "ORVALIS1");
  advance(2 * TCDPath::kVolumeScanMs);
  EXPECT_EQ(frame.m_nArrived, 1) << "no scan once the watch has stopped";
  m_thread.m_pMainWnd = nullptr;
  frame.DestroyWindow();
}

}  // namespace
