// The hardware checks at the first paint and the report built from them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "TalloFixture.h"
#include "platform/core/Text.h"
#include "utilities/tallo/HardwareReport.h"

namespace {

using tallotest::TalloTest;

// The report is tested at two levels: as plain text built from check flags, and through the
// dialog, whose first paint runs the checks on a scripted null backend. The dialog tests set up
// the devices before Open, since the box may appear during it. Expected version lines take major
// and minor from SDL_GetVersion, which reports the library in use at run time, so 2.30.x gives
// "2.30" and the tests do not depend on one release.
std::wstring SdlVersion() {
  SDL_version v;
  SDL_GetVersion(&v);
  return std::to_wstring(v.major) + L"." + std::to_wstring(v.minor);
}

// Both heads stop before the number, which each test appends with SdlVersion().
const std::wstring kOutputHead = L"Waveform-audio OUTPUT device : \"Null Output\"\r\nVersion : ";
const std::wstring kInputHead = L"Waveform-audio INPUT device : \"Null Input\"\r\nVersion : ";

// The report from check flags alone, as the user asks for it and as the first paint shows it.
TEST(TalloReport, TextFromCheckFlags) {
  // This test has no fixture, so it loads the resources itself and drops the dialog templates
  // again at its end.
  ASSERT_TRUE(LoadTalloResources());
  // Only name and version are set: the "all good" case relies on the default flags meaning that
  // every check passed.
  tallo::DeviceChecks good;
  good.name = L"Card";
  good.version = L"2.30";
  const std::wstring outHead = L"Waveform-audio OUTPUT device : \"Card\"\r\nVersion : 2.30\r\n";
  const std::wstring inHead = L"Waveform-audio INPUT device : \"Card\"\r\nVersion : 2.30\r\n";
  struct Case {
    const char* name;
    tallo::DeviceChecks output, input;
    std::wstring requested, firstPaint;
  };
  // Works on a copy of `good`, so each case fails in exactly one flag and the other device passes.
  auto with = [&](auto change) {
    tallo::DeviceChecks d = good;
    change(d);
    return d;
  };
  const std::wstring outPassed = outHead + L"Speaker installation test passed.";
  const std::wstring inPassed = inHead + L"Microphone installation test passed.";
  // A requested report has a part for both devices, while the first paint keeps only the failing
  // one and is empty when both pass. The blank line after a failing output stays even when no
  // input part follows; an input part has none. A missing device or driver also drops the head
  // with name and version.
  const std::vector<Case> cases = {
      {"all good", good, good, outPassed + L"\r\n\r\n" + inPassed, L""},
      {"no output", with([](auto& d) { d.present = false; }), good,
       L"Can not find a speaker device!\r\n\r\n" + inPassed, L"Can not find a speaker device!\r\n\r\n"},
      {"no driver", with([](auto& d) { d.driver = false; }), good, L"No device driver is present!\r\n\r\n" + inPassed,
       L"No device driver is present!\r\n\r\n"},
      {"busy output", with([](auto& d) { d.free = false; }), good,
       outHead + L"\r\nCan not test speaker\r\nbecause another application is playing audio.\r\n\r\n" + inPassed,
       outHead + L"\r\nCan not test speaker\r\nbecause another application is playing audio.\r\n\r\n"},
      {"no input", good, with([](auto& d) { d.present = false; }),
       outPassed + L"\r\n\r\nCan not find a microphone device!", L"Can not find a microphone device!"},
      {"busy input", good, with([](auto& d) { d.free = false; }),
       outPassed + L"\r\n\r\n" + inHead + L"\r\nCan not test microphone\r\nbecause another application is recording audio.",
       inHead + L"\r\nCan not test microphone\r\nbecause another application is recording audio."},
      {"no signal", good, with([](auto& d) { d.signal = false; }),
       outPassed + L"\r\n\r\n" + inHead + L"\r\nCan not detect sound signal.\r\nPlease check microphone cable connection.",
       inHead + L"\r\nCan not detect sound signal.\r\nPlease check microphone cable connection."},
      {"no format", with([](auto& d) { d.format = false; }), good,
       outHead + L"Device driver does not support 11.025 kHz, Mono, 8-bit sound format\n\r\n\r\n" + inPassed,
       outHead + L"Device driver does not support 11.025 kHz, Mono, 8-bit sound format\n\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tallo::BuildHardwareReport(c.output, c.input, true), c.requested);
    EXPECT_EQ(tallo::BuildHardwareReport(c.output, c.input, false), c.firstPaint);
  }
  plat::ForgetDialogTemplates();
}

// The first paint over scripted devices: which box appears, with what caption and icon, and
// whether the program is told to end.
TEST_F(TalloTest, FirstPaintReportsFailingDevicesAndEndsOnlyForTheReport) {
  struct Case {
    const char* name;
    std::function<void(plat::NullAudioBackend&)> script;
    std::wstring text;  // empty: no box
    std::wstring caption;
    UINT flags;
    bool quits;
  };
  // An output failure shows the report under the window's title and ends the program. A missing
  // microphone gives a warning captioned "tallo" and lets it go on. A busy input shows nothing at
  // the first paint, although the report builder has a text for it.
  const std::vector<Case> cases = {
      {"all good", [](auto&) {}, L"", L"", 0, false},
      {"no output", [](auto& b) { b.SetDevices({}); }, L"Can not find a speaker device!\r\n\r\n",
       L"Orvalis Microphone Test", MB_OK, true},
      {"busy output", [](auto& b) { b.QueueOpenResults({DSERR_ALLOCATED}); },
       kOutputHead + SdlVersion() + L"\r\n\r\nCan not test speaker\r\nbecause another application is playing audio.\r\n\r\n",
       L"Orvalis Microphone Test", MB_OK, true},
      {"no input", [](auto& b) { b.SetInputDevices({}); }, L"Can not find a microphone device!", L"tallo",
       MB_OK | MB_ICONEXCLAMATION, false},
      {"busy input", [](auto& b) { b.QueueInputOpenResults({MMSYSERR_ALLOCATED}); }, L"", L"", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new backend for each case keeps removed devices and queued open results from reaching the
    // next one. It has to be scripted before Open, whose first paint runs the checks.
    m_backend = std::make_shared<plat::NullAudioBackend>();
    plat::SetAudioBackend(m_backend);
    c.script(*m_backend);
    m_boxes.Clear();
    CAudioTestDlg& dialog = Open();
    const auto boxes = m_boxes.Requests();
    if (c.text.empty()) {
      EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : plat::ToUtf8(boxes[0].text));
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, c.text);
      EXPECT_EQ(boxes[0].caption, c.caption);
      EXPECT_EQ(boxes[0].flags, c.flags);
    }
    int code = 0;
    EXPECT_EQ(QuitPosted(&code), c.quits);
    if (c.quits) {
      EXPECT_EQ(code, -1);
    }
    // Painted again, the window checks nothing more.
    plat::InvalidateRect(dialog.GetSafeHwnd(), nullptr, TRUE);
    plat::RunUntilIdle();
    // `boxes` is a copy taken before the second paint, so equal counts mean that no box was added.
    EXPECT_EQ(m_boxes.Count(), boxes.size());
    // The dialog goes first, while the window system it belongs to is still in place.
    m_dialog.reset();
    plat::ResetWindowSystem();
  }
}

TEST_F(TalloTest, CheckHardwareShowsBothReports) {
  Open();
  // With no box from the first paint, the single box counted below must come from the button.
  ASSERT_EQ(m_boxes.Count(), 0u);
  Click(IDC_CHECK_HARDWARE);
  const auto boxes = m_boxes.Requests();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kOutputHead + SdlVersion() + L"\r\nSpeaker installation test passed.\r\n\r\n" + kInputHead +
                               SdlVersion() + L"\r\nMicrophone installation test passed.");
  EXPECT_EQ(boxes[0].caption, L"Orvalis Microphone Test");
  int code = 0;
  EXPECT_FALSE(QuitPosted(&code)) << "a report the user asked for ends nothing";
  EXPECT_EQ(ItemText(IDC_RECORD), L"Record");
  EXPECT_EQ(ItemText(IDOK), L"Finished");
  EXPECT_EQ(plat::GetWindowTextW(m_dialog->GetSafeHwnd()), L"Orvalis Microphone Test");
  EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(m_dialog->GetSafeHwnd(), IDC_RECORD_VOLUME)));
}

}  // namespace
