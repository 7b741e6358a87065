// Recording and playback over the null backend's clock: fed input, the meter, the automatic end,
// the recorded bytes played back, silence and the microphone volume.
#include <gtest/gtest.h>

#include "TalloFixture.h"
#include "platform/controls/TrackBar.h"

namespace {

using tallotest::Fixture;
using tallotest::TalloTest;

// The recording tests queue microphone bytes in the null backend, press the dialog's buttons and
// move the audio clock on with RunAudio, then compare block counts, button texts, message boxes
// and bytes. Input is fed before Record is clicked, so the first block already holds it. Sound is
// unsigned 8-bit, where 128 is silence. A full recording is 101 blocks of 1102 bytes, 111,302 in
// all, and AsRecorded brings the fed bytes to that length for comparison.
constexpr std::size_t kRecordingBytes = 101 * 1102;

// The input as recorded: the fed bytes, then silence, cut to ten seconds of buffers.
std::vector<std::uint8_t> AsRecorded(std::vector<std::uint8_t> fed) {
  // resize works both ways: a 22,050-byte tone gains 89,252 bytes of 128, while a longer input
  // loses its tail.
  fed.resize(kRecordingBytes, 128);
  return fed;
}

TEST_F(TalloTest, RedToneRaisesTheMeterOverSeveralBlocksAndStopsAfter101Blocks) {
  const std::vector<std::uint8_t> tone = Fixture("tone-red.raw");
  // 22,050 bytes fill 20 blocks and 10 bytes of the next, so the five blocks metered below are
  // tone throughout.
  ASSERT_EQ(tone.size(), 22050u);
  CAudioTestDlg& dialog = Open();
  m_backend->FeedInput(tone.data(), tone.size());
  Click(IDC_RECORD);
  ASSERT_TRUE(dialog.IsRecording());
  EXPECT_EQ(ItemText(IDC_RECORD), L"Stop");
  EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(dialog.GetSafeHwnd(), IDC_PLAY)));
  std::vector<int> meter;
  // The meter is read once a step, so the list below holds only if each of the first five steps
  // completes one block. The bound of six ends the loop if blocks stop coming.
  for (int step = 0; step < 6 && dialog.RecordedBlocks() < 5; ++step) {
    RunAudio(1);
    meter.push_back(dialog.Meter().GetValue());
  }
  // Integer division drops the remainder. From 0 the values run 127 / 5 = 25, 227 / 5 = 45, 307 /
  // 5 = 61, 371 / 5 = 74 and 423 / 5 = 84.
  ASSERT_GE(meter.size(), 5u);
  // A block of this tone has level 127; the meter follows it as (127 + 4 x previous) / 5.
  EXPECT_EQ(std::vector<int>(meter.begin(), meter.begin() + 5), (std::vector<int>{25, 45, 61, 74, 84}));
  EXPECT_EQ(dialog.RecordedBlocks(), 5);
  // Only 96 blocks remain, so 120 steps take the clock past the end without a click on Stop.
  RunAudio(120);
  EXPECT_FALSE(dialog.IsRecording()) << "ten seconds end the recording by themselves";
  EXPECT_EQ(dialog.RecordedBlocks(), 101);
  EXPECT_EQ(ItemText(IDC_RECORD), L"Record");
  EXPECT_EQ(dialog.Meter().GetValue(), 0);
  EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(dialog.GetSafeHwnd(), IDC_PLAY)));
  EXPECT_EQ(m_boxes.Count(), 0u) << "a tone is not silence";
  EXPECT_EQ(dialog.RecordedBytes(), AsRecorded(tone));
}

TEST_F(TalloTest, PlayWritesExactlyTheRecordedBlocks) {
  const std::vector<std::uint8_t> speech = Fixture("speech.raw");
  ASSERT_FALSE(speech.empty());
  CAudioTestDlg& dialog = Open();
  m_backend->FeedInput(speech.data(), speech.size());
  Click(IDC_RECORD);
  RunAudio(30);  // three seconds, then Stop
  Click(IDC_RECORD);
  const int recorded = dialog.RecordedBlocks();
  // One block either way is accepted for the 30 steps; what follows uses the actual count.
  ASSERT_GE(recorded, 29);
  ASSERT_LE(recorded, 31);

  // Capture starts after the recording and before Play, so the captured stream covers the whole
  // playback.
  m_backend->SetCapture(true);
  Click(IDC_PLAY);
  ASSERT_TRUE(dialog.IsPlaying());
  EXPECT_EQ(ItemText(IDC_PLAY), L"Stop");
  EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(dialog.GetSafeHwnd(), IDC_RECORD)));
  RunAudio(recorded + 2);
  EXPECT_FALSE(dialog.IsPlaying()) << "playback ends after as many blocks as were recorded";
  EXPECT_EQ(ItemText(IDC_PLAY), L"Play");
  const std::vector<std::uint8_t> played = m_backend->CapturedStreamBytes();
  const std::size_t bytes = static_cast<std::size_t>(recorded) * 1102;
  // This must stop the test on failure, because the iterators below reach `bytes` into `played`.
  // `heard` is long enough, as at most 31 of its 101 blocks are compared.
  ASSERT_GE(played.size(), bytes);
  const std::vector<std::uint8_t> heard = AsRecorded(speech);
  const auto mismatch = std::mismatch(played.begin(), played.begin() + static_cast<long>(bytes), heard.begin());
  EXPECT_EQ(mismatch.first - played.begin(), static_cast<long>(bytes)) << "what plays is what the microphone heard";
  // After the recorded blocks the output was closed: nothing but the device's silence follows.
  EXPECT_TRUE(std::all_of(played.begin() + static_cast<long>(bytes), played.end(), [](std::uint8_t b) { return b == 128; }));
}

TEST_F(TalloTest, SilenceGivesMessage128Or129AtHalfVolume) {
  const std::vector<std::uint8_t> silence = Fixture("silence.raw");
  // The two 16-bit halves are the channel volumes. 0x7FFF and 0x8000 lie on either side of the
  // limit that picks the message: just below half the user is told to raise the volume, from half
  // upwards to check the switch or cable.
  for (DWORD volume : {0xFFFFFFFFu, 0x7FFF7FFFu, 0x80008000u}) {
    SCOPED_TRACE(volume);
    plat::auxSetVolume(0, volume);
    m_boxes.Clear();
    CAudioTestDlg& dialog = Open();
    m_backend->FeedInput(silence.data(), silence.size());
    Click(IDC_RECORD);
    RunAudio(110);
    EXPECT_EQ(dialog.RecordedBlocks(), 101);
    const auto boxes = m_boxes.Requests();
    ASSERT_EQ(boxes.size(), 1u);
    const bool canRaise = volume == 0x7FFF7FFFu;
    EXPECT_EQ(boxes[0].text, canRaise ? L"Can not detect sound signal.\r\nPlease increase microphone volume setting."
                                      : L"Can not detect audio signal.\r\nPlease check microphone switch or cable connection.");
    EXPECT_EQ(boxes[0].caption, L"tallo");
    EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONEXCLAMATION);
    // The dialog puts the volume back when it ends, so it has to be destroyed before the volume is
    // read.
    m_dialog.reset();
    DWORD after = 0;
    plat::auxGetVolume(0, &after);
    EXPECT_EQ(after, volume) << "the starting volume is put back";
    plat::ResetWindowSystem();
  }
}

// At half volume each recorded sample lies half as far from silence.
TEST_F(TalloTest, HalfVolumeHalvesTheTone) {
  const std::vector<std::uint8_t> tone = Fixture("tone-yellow.raw");
  plat::auxSetVolume(0, 0x7FFF7FFF);
  CAudioTestDlg& dialog = Open();
  m_backend->FeedInput(tone.data(), tone.size());
  Click(IDC_RECORD);
  RunAudio(20);
  Click(IDC_RECORD);
  const std::vector<std::uint8_t> recorded = dialog.RecordedBytes();
  ASSERT_GE(recorded.size(), 19u * 1102);
  int farthest = 0;
  for (std::size_t i = 0; i < recorded.size() && i < tone.size(); ++i) {
    // The factor 32767 / 65535 is just under one half: a byte of 158, 30 above silence, is
    // expected near 143. The tolerance of 1 allows rounding either way, which is why the limit
    // below is 16 and not 15.
    const double expected = 128.0 + (tone[i] - 128.0) * 0x7FFF / 0xFFFF;
    EXPECT_NEAR(recorded[i], expected, 1.0) << "byte " << i;
    farthest = std::max(farthest, std::abs(recorded[i] - 128));
  }
  EXPECT_LE(farthest, 16) << "the tone reaches 30 steps from silence at full volume";
}

// Dragging the Record Volume thumb sets the microphone volume at once; the end puts it back.
TEST_F(TalloTest, TrackbarDragSetsTheVolumeAndTheEndRestoresIt) {
  CAudioTestDlg& dialog = Open();
  EXPECT_EQ(dialog.RecordVolumeDevice(), 0);
  Click(IDC_RECORD_VOLUME);
  CRecordVolumeDlg& volume = dialog.RecordVolumeDialog();
  ASSERT_TRUE(plat::IsWindowVisible(volume.GetSafeHwnd()));
  HWND slider = plat::GetDlgItem(volume.GetSafeHwnd(), IDC_VOLUME_SLIDER);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(plat::SendMessageW(slider, plat::TBM_GETPOS, 0, 0), 0xFFFF) << "the thumb starts at the volume";
  EXPECT_EQ(plat::SendMessageW(slider, plat::TBM_GETRANGEMAX, 0, 0), 65535);
  RECT thumb{};
  plat::SendMessageW(slider, plat::TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  RECT client{};
  plat::GetClientRect(slider, &client);
  // The press has to land on the thumb to begin a drag; beside it, it would count as a page click.
  const int y = (thumb.top + thumb.bottom) / 2;
  const int x = (thumb.left + thumb.right) / 2;
  plat::SendMessageW(slider, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
  plat::SendMessageW(slider, WM_MOUSEMOVE, 0, MAKELPARAM(client.right / 2, y));
  const auto middle = static_cast<DWORD>(plat::SendMessageW(slider, plat::TBM_GETPOS, 0, 0));
  // The limits are wide because the position depends on pixel rounding; the exact value read here
  // is used from now on.
  EXPECT_GT(middle, 20000u);
  EXPECT_LT(middle, 45000u);
  DWORD now = 0;
  plat::auxGetVolume(0, &now);
  // Multiplying by 0x10001 copies the 16-bit position into both channels, as 0x7FFF becomes
  // 0x7FFF7FFF. Even 0xFFFF still fits in 32 bits.
  EXPECT_EQ(now, middle * 0x10001u) << "the volume follows the thumb while it is dragged";
  EXPECT_EQ(dialog.CurrentVolume(), middle * 0x10001u);
  plat::SendMessageW(slider, WM_LBUTTONUP, 0, MAKELPARAM(client.right / 2, y));
  // A click beside the thumb moves it by a page, but leaves the volume alone.
  plat::SendMessageW(slider, WM_LBUTTONDOWN, 0, MAKELPARAM(client.right - 2, y));
  EXPECT_NE(static_cast<DWORD>(plat::SendMessageW(slider, plat::TBM_GETPOS, 0, 0)), middle);
  plat::auxGetVolume(0, &now);
  EXPECT_EQ(now, middle * 0x10001u);
  m_dialog.reset();
  plat::auxGetVolume(0, &now);
  EXPECT_EQ(now, 0xFFFFFFFFu);
}

// A device lost while recording gives its buffers back: the recording ends by its count.
TEST_F(TalloTest, LostInputEndsTheRecordingWithEmptyBlocksOfLevelZero) {
  const std::vector<std::uint8_t> tone = Fixture("tone-red.raw");
  CAudioTestDlg& dialog = Open();
  m_backend->FeedInput(tone.data(), tone.size());
  Click(IDC_RECORD);
  RunAudio(3);
  const int before = dialog.SmoothedLevel();
  EXPECT_GT(before, 0);
  m_backend->LoseInputs();
  // The clock is not moved here: the returned buffers alone bring the count to 101.
  plat::RunUntilIdle();
  EXPECT_FALSE(dialog.IsRecording());
  EXPECT_EQ(dialog.RecordedBlocks(), 101);
  EXPECT_LT(dialog.SmoothedLevel(), before) << "the empty blocks count with level 0";
  EXPECT_EQ(m_boxes.Count(), 0u) << "the tone's blocks still count for the largest sum";
}

}  // namespace
