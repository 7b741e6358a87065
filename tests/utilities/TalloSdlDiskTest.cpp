// The microphone test end to end over SDL's disk driver: the tone fixture is the microphone,
// a file the speaker; a ten-second recording passes in well under a second.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "TalloFixture.h"
#include "platform/sound/SdlAudioBackend.h"

namespace {

using tallotest::Fixture;

class ThreadedTalloDisk : public tallotest::TalloTest {
 protected:
  void SetUp() override {
    TalloTest::SetUp();
    m_out = std::filesystem::temp_directory_path() / ("orv-tallo-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", (std::string(ORV_TEST_DATA_DIR) + "/utilities/tone-red.raw").c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", m_out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    plat::SetAudioBackend(std::make_shared<plat::SdlAudioBackend>());
  }
  void TearDown() override {
    TalloTest::TearDown();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILEIN");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::filesystem::remove(m_out);
  }
  // Runs the dialog while the condition holds, at most ten seconds.
  void RunWhile(const std::function<bool()>& running) {
    for (int i = 0; i < 2000 && running(); ++i) {
      plat::RunUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::filesystem::path m_out;
};

TEST_F(ThreadedTalloDisk, RecordsTheToneThenPlaysTheSameBytes) {
  CAudioTestDlg& dialog = Open();
  ASSERT_EQ(m_boxes.Count(), 0u) << "the disk driver has a speaker and a microphone";
  Click(IDC_RECORD);
  ASSERT_TRUE(dialog.IsRecording());
  RunWhile([&] { return dialog.IsRecording(); });
  ASSERT_FALSE(dialog.IsRecording()) << "the recording did not end by itself";
  EXPECT_EQ(dialog.RecordedBlocks(), 101);
  // A block of the tone sums to about 1,102 x 127 / 2: level 127, in the meter's red. (The meter itself is
  // only sampled between blocks here; the null-backend tests follow it block by block.)
  EXPECT_GT(dialog.LargestBlockSum(), 69000u);
  const std::vector<std::uint8_t> recorded = dialog.RecordedBytes();
  ASSERT_EQ(recorded.size(), 101u * 1102);
  std::vector<std::uint8_t> tone = Fixture("tone-red.raw");
  tone.resize(recorded.size(), 128);
  EXPECT_EQ(recorded, tone) << "past its end the file records silence";

  Click(IDC_PLAY);
  ASSERT_TRUE(dialog.IsPlaying());
  RunWhile([&] { return dialog.IsPlaying(); });
  ASSERT_FALSE(dialog.IsPlaying()) << "the playback did not end by itself";
  m_dialog.reset();
  std::vector<std::uint8_t> played = tallotest::FixtureAt(m_out.string());
  // The device plays silence until the buffers are written: compare from the first sound.
  auto first = std::find_if(played.begin(), played.end(), [](std::uint8_t b) { return b != 128; });
  auto expected = std::find_if(recorded.begin(), recorded.end(), [](std::uint8_t b) { return b != 128; });
  const auto length = recorded.end() - expected;
  ASSERT_GE(played.end() - first, length);
  EXPECT_TRUE(std::equal(expected, recorded.end(), first));
}

}  // namespace
