// A movie player's pictures: decoded on its worker, converted on its converter thread, taken on the
// owner's thread. Seeks, stops and the end of the data while pictures are in between.
#include "MovieFixture.h"
#include "platform/movie/MovieTime.h"

namespace movietest {
namespace {

using plat::MovieFrame;
using plat::MoviePlayer;
constexpr std::int64_t kSecond = plat::kMovieTicksPerSecond;

COLORREF CentreOf(const MovieFrame& frame) {
  if (frame.m_pixels.empty()) return RGB(1, 2, 3);
  const std::uint32_t p =
      frame.m_pixels[static_cast<std::size_t>(frame.m_iHeight / 2) * static_cast<std::size_t>(frame.m_iWidth) +
                     static_cast<std::size_t>(frame.m_iWidth / 2)];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

class MoviePipeline : public MovieBench {
 protected:
  // The sample movie, without a sound window: it runs silently on the movie clock.
  static std::unique_ptr<MoviePlayer> OpenSample(int width = 320, int height = 240) {
    std::string reason;
    auto player = MoviePlayer::Open(Fixture(kSample), &reason);
    EXPECT_NE(player, nullptr) << reason;
    if (player) player->SetOutputSize(width, height);
    return player;
  }
  // Moves the movie clock by ms, 10 ms at a time, taking the due pictures as a window does.
  void Play(MoviePlayer& player, int ms) {
    for (int t = 0; t < ms; t += 10) {
      ASSERT_TRUE(player.WaitSettled(8000));
      m_ms += 10;
      player.TakeDueFrame();
    }
  }
  // After a seek: the picture at the target is first in the queue and the next follows it.
  static void ExpectPictureAt(MoviePlayer& player, int units) {
    SCOPED_TRACE(units);
    ASSERT_TRUE(player.WaitSettled(8000));
    const std::int64_t ticks = plat::UnitsToTicks(units);
    const std::int64_t first = player.NextFrameTicks();
    ASSERT_GE(first, 0);
    EXPECT_LE(first, ticks) << "a picture from elsewhere is queued before the target's";
    ASSERT_TRUE(player.TakeDueFrame());
    const MovieFrame& frame = player.CurrentFrame();
    EXPECT_LE(frame.m_llStart, ticks);
    EXPECT_GT(frame.m_llEnd, ticks);
    EXPECT_EQ(frame.m_iWidth, 320);
    EXPECT_TRUE(Near(CentreOf(frame), kSampleSeconds[units / 600].colour)) << std::hex << CentreOf(frame);
    EXPECT_EQ(player.NextFrameTicks(), frame.m_llEnd) << "the pictures after it follow in order";
  }
};

TEST_F(MoviePipeline, SeeksWhilePicturesAreBeingConvertedQueueOnlyTheTargetsPictures) {
  auto player = OpenSample();
  ASSERT_NE(player, nullptr);
  player->Start();
  Play(*player, 200);
  // Backwards and forwards, stopped and running, each while the queue is being filled.
  const int targets[] = {5430, 650, 6010, 1530, 3000, 330, 6610, 2410};
  for (int round = 0; round < 2; ++round) {
    for (const int target : targets) {
      if (round == 1) player->Stop();
      player->Seek(target);
      ExpectPictureAt(*player, target);
      if (round == 0) Play(*player, 30);
    }
  }
  // Many seeks without waiting: only the last one's pictures remain.
  for (int i = 0; i < 40; ++i) player->Seek((i * 1237) % 7000);
  player->Seek(4250);
  ExpectPictureAt(*player, 4250);
}

TEST_F(MoviePipeline, TheLastPicturesAreConvertedAndShownBeforeTheEnd) {
  auto player = OpenSample();
  ASSERT_NE(player, nullptr);
  player->Seek(7200 - 300);
  player->Start();
  std::int64_t last = -1;
  bool ordered = true;
  for (int t = 0; t < 1500 && !player->AtEnd(); t += 10) {
    ASSERT_TRUE(player->WaitSettled(8000));
    m_ms += 10;
    if (player->TakeDueFrame()) {
      ordered = ordered && player->CurrentFrame().m_llStart > last;
      last = player->CurrentFrame().m_llStart;
    }
  }
  EXPECT_TRUE(ordered);
  ASSERT_TRUE(player->AtEnd());
  EXPECT_EQ(player->CurrentFrame().m_llEnd, 12 * kSecond) << "the last picture was shown";
  EXPECT_TRUE(Near(CentreOf(player->CurrentFrame()), kSampleSeconds[11].colour));
  EXPECT_EQ(player->NextFrameTicks(), -1);
  EXPECT_TRUE(player->WaitPicture(1000)) << "at the end a wait for pictures returns";
  EXPECT_EQ(player->Dropped(), 0);
  // Back from the end: the pictures come again.
  player->Seek(120);
  EXPECT_FALSE(player->AtEnd());
  ExpectPictureAt(*player, 120);
}

TEST_F(MoviePipeline, StopAndStartKeepThePictureAndTheTime) {
  auto player = OpenSample();
  ASSERT_NE(player, nullptr);
  player->Seek(1560);
  player->Start();
  Play(*player, 300);
  player->Stop();
  const int stopped = player->CurrentTime();
  EXPECT_NEAR(stopped, 1560 + 180, 12);
  const std::int64_t shown = player->CurrentFrame().m_llStart;
  EXPECT_TRUE(Near(CentreOf(player->CurrentFrame()), kSampleSeconds[2].colour));
  Play(*player, 500);
  EXPECT_EQ(player->CurrentTime(), stopped);
  EXPECT_EQ(player->CurrentFrame().m_llStart, shown);
  EXPECT_GE(player->NextFrameTicks(), shown) << "pictures stay queued while stopped";
  player->Start();
  Play(*player, 300);
  EXPECT_NEAR(player->CurrentTime(), stopped + 180, 12);
  EXPECT_GT(player->CurrentFrame().m_llStart, shown);
  EXPECT_LE(player->CurrentFrame().m_llStart, plat::UnitsToTicks(player->CurrentTime()));
  EXPECT_TRUE(Near(CentreOf(player->CurrentFrame()), kSampleSeconds[3].colour));
  EXPECT_EQ(player->Dropped(), 0);
}

TEST_F(MoviePipeline, PicturesConvertedAfterANewSizeHaveIt) {
  auto player = OpenSample();
  ASSERT_NE(player, nullptr);
  player->Seek(600);
  ASSERT_TRUE(player->WaitSettled(8000));
  player->SetOutputSize(160, 120);
  player->Seek(1800);
  ASSERT_TRUE(player->WaitSettled(8000));
  ASSERT_TRUE(player->TakeDueFrame());
  EXPECT_EQ(player->CurrentFrame().m_iWidth, 160);
  EXPECT_EQ(player->CurrentFrame().m_iHeight, 120);
  EXPECT_TRUE(Near(CentreOf(player->CurrentFrame()), kSampleSeconds[3].colour));
}

class ThreadedMoviePipeline : public MoviePipeline {};

// Closing while the worker decodes and the converter converts (large pictures take longest)
// joins both; under the sanitizers no access outlives the player.
TEST_F(ThreadedMoviePipeline, PlayersCloseWhilePicturesAreBeingConverted) {
  for (int i = 0; i < 16; ++i) {
    auto player = OpenSample(1280, 960);
    ASSERT_NE(player, nullptr);
    player->Seek((i * 450) % 7000);
    player->Start();
    if (i % 4 == 1) {
      EXPECT_TRUE(player->WaitPicture(8000));
    }
    if (i % 4 == 2) player->Seek(3000);
    if (i % 4 == 3) {
      m_ms += 40;
      player->TakeDueFrame();
      player->Stop();
    }
  }
  auto player = OpenSample();
  ASSERT_NE(player, nullptr);
  player->Seek(2000);
  ExpectPictureAt(*player, 2000);
}

}  // namespace
}  // namespace movietest
