// A movie player's pictures: decoded on its worker, taken and converted on the owner's thread.
// Seeks, stops and the end of the data while pictures are in between.
#include "MovieFixture.h"
#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MovieTime.h"

namespace movietest {
namespace {

using plat::MovieFrame;
using plat::MoviePlayer;
constexpr std::int64_t kSecond = plat::kMovieTicksPerSecond;

COLORREF ColourOf(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

COLORREF CentreOf(const MovieFrame& frame) {
  if (frame.m_pixels.empty()) return RGB(1, 2, 3);
  return ColourOf(
      frame.m_pixels[static_cast<std::size_t>(frame.m_iHeight / 2) * static_cast<std::size_t>(frame.m_iWidth) +
                     static_cast<std::size_t>(frame.m_iWidth / 2)]);
}

// The player's current picture at its own size.
MovieFrame Shown(MoviePlayer& player) {
  MovieFrame frame;
  player.ConvertCurrent(0, 0, &frame);
  return frame;
}

class MoviePipeline : public MovieBench {
 protected:
  // The sample movie, without a sound window: it runs silently on the movie clock.
  static std::unique_ptr<MoviePlayer> OpenSample(const std::string& name = kSample) {
    std::string reason;
    auto player = MoviePlayer::Open(Fixture(name), &reason);
    EXPECT_NE(player, nullptr) << reason;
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
    const plat::DecodedPicture& picture = player.CurrentPicture();
    EXPECT_LE(picture.m_llStart, ticks);
    EXPECT_GT(picture.m_llEnd, ticks);
    const MovieFrame frame = Shown(player);
    EXPECT_EQ(frame.m_iWidth, 320);
    EXPECT_TRUE(Near(CentreOf(frame), kSampleSeconds[units / 600].colour)) << std::hex << CentreOf(frame);
    EXPECT_EQ(player.NextFrameTicks(), picture.m_llEnd) << "the pictures after it follow in order";
  }
};

TEST_F(MoviePipeline, SeeksWhilePicturesAreBeingDecodedQueueOnlyTheTargetsPictures) {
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

// A seek to where the last one went is passed over while nothing has been taken or played since;
// once its picture was taken, or the movie ran, the picture comes again.
TEST_F(MoviePipeline, ASeekToTheLastSeeksTimeQueuesItsPictureAgain) {
  struct Case {
    const char* name;
    int target;
    bool takeFirst;  // the target's picture taken before the second seek
    bool runFirst;   // the movie started and stopped at the target before the second seek
  };
  const Case cases[] = {
      {"opened at 0, not taken", 0, false, false},
      {"not taken", 2410, false, false},
      {"taken", 1830, true, false},
      {"taken at 0", 0, true, false},
      {"ran", 3650, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto player = OpenSample();
    ASSERT_NE(player, nullptr);
    if (c.target != 0) player->Seek(c.target);
    ASSERT_TRUE(player->WaitSettled(8000));
    if (c.takeFirst) ExpectPictureAt(*player, c.target);
    if (c.runFirst) {
      player->Start();
      ASSERT_TRUE(player->WaitSettled(8000));
      ASSERT_TRUE(player->TakeDueFrame());
      player->Stop();
    }
    player->Seek(c.target);
    ExpectPictureAt(*player, c.target);
  }
}

TEST_F(MoviePipeline, TheLastPicturesAreShownBeforeTheEnd) {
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
      ordered = ordered && player->CurrentPicture().m_llStart > last;
      last = player->CurrentPicture().m_llStart;
    }
  }
  EXPECT_TRUE(ordered);
  ASSERT_TRUE(player->AtEnd());
  EXPECT_EQ(player->CurrentPicture().m_llEnd, 12 * kSecond) << "the last picture was shown";
  EXPECT_TRUE(Near(CentreOf(Shown(*player)), kSampleSeconds[11].colour));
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
  const std::int64_t shown = player->CurrentPicture().m_llStart;
  EXPECT_TRUE(Near(CentreOf(Shown(*player)), kSampleSeconds[2].colour));
  Play(*player, 500);
  EXPECT_EQ(player->CurrentTime(), stopped);
  EXPECT_EQ(player->CurrentPicture().m_llStart, shown);
  EXPECT_GE(player->NextFrameTicks(), shown) << "pictures stay queued while stopped";
  player->Start();
  Play(*player, 300);
  EXPECT_NEAR(player->CurrentTime(), stopped + 180, 12);
  EXPECT_GT(player->CurrentPicture().m_llStart, shown);
  EXPECT_LE(player->CurrentPicture().m_llStart, plat::UnitsToTicks(player->CurrentTime()));
  EXPECT_TRUE(Near(CentreOf(Shown(*player)), kSampleSeconds[3].colour));
  EXPECT_EQ(player->Dropped(), 0);
}

// The owner converts the picture at the size it is shown, into its own rows: rows from the bottom
// (a negative stride) stand upright too. halves.mov is red above and blue below.
TEST_F(MoviePipeline, PicturesAreConvertedAtTheSizeAndRowOrderAsked) {
  auto player = OpenSample("halves.mov");
  ASSERT_NE(player, nullptr);
  constexpr int kWidth = 40;
  constexpr int kHeight = 30;
  std::vector<std::uint32_t> rows(kWidth * kHeight, 0x12345678u);
  auto* bits = reinterpret_cast<std::uint8_t*>(rows.data());
  EXPECT_FALSE(player->DrawCurrent(kWidth, kHeight, bits, kWidth * 4)) << "no picture taken yet";
  EXPECT_EQ(rows.front(), 0x12345678u) << "nothing is written before the first picture";
  player->Seek(0);
  ASSERT_TRUE(player->WaitSettled(8000));
  ASSERT_TRUE(player->TakeDueFrame());
  MovieFrame small;
  player->ConvertCurrent(kWidth, kHeight, &small);
  EXPECT_EQ(small.m_iWidth, kWidth);
  EXPECT_EQ(small.m_iHeight, kHeight);
  EXPECT_TRUE(Near(ColourOf(small.m_pixels[kWidth / 2]), RGB(255, 0, 0)));
  EXPECT_TRUE(Near(ColourOf(small.m_pixels[(kHeight - 1) * kWidth + kWidth / 2]), RGB(0, 0, 255)));
  // Top-down rows.
  ASSERT_TRUE(player->DrawCurrent(kWidth, kHeight, bits, kWidth * 4));
  EXPECT_TRUE(Near(ColourOf(rows[kWidth / 2]), RGB(255, 0, 0))) << std::hex << rows[kWidth / 2];
  EXPECT_TRUE(Near(ColourOf(rows[(kHeight - 1) * kWidth + kWidth / 2]), RGB(0, 0, 255)));
  // Bottom-up rows: the picture's top row is the last in memory.
  ASSERT_TRUE(player->DrawCurrent(kWidth, kHeight, bits + (kHeight - 1) * kWidth * 4, -kWidth * 4));
  EXPECT_TRUE(Near(ColourOf(rows[kWidth / 2]), RGB(0, 0, 255))) << std::hex << rows[kWidth / 2];
  EXPECT_TRUE(Near(ColourOf(rows[(kHeight - 1) * kWidth + kWidth / 2]), RGB(255, 0, 0)));
}

// Only the codecs of the course's movies and sounds are decoded: any other, in an accepted
// container, is refused with its name, also when the container's header names it only vaguely
// (Layer II sound in an MPEG audio file). The accepted ones play.
TEST_F(MoviePipeline, MoviesInACodecOutsideTheCoursesAreRefused) {
  struct Case {
    std::string file;
    const char* refusedCodec;  // null: opens
    bool video, sound;
  };
  const Case cases[] = {
      {kSample, nullptr, true, true},
      {kSampleMp3, nullptr, false, true},
      {"pcm8.wav", nullptr, false, true},
      {"pcm16.wav", nullptr, false, true},
      {"ima.wav", nullptr, false, true},
      {"mjpeg.mov", "picture codec \"mjpeg\"", false, false},
      {"ac3.mov", "sound codec \"ac3\"", false, false},
      {"layer2.mp3", "sound codec \"mp2\"", false, false},
      {"mulaw.wav", "sound codec \"pcm_mulaw\"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string reason;
    const auto player = MoviePlayer::Open(Fixture(c.file), &reason);
    if (c.refusedCodec == nullptr) {
      ASSERT_NE(player, nullptr) << reason;
      EXPECT_EQ(player->HasVideo(), c.video);
      EXPECT_EQ(player->HasSound(), c.sound);
    } else {
      EXPECT_EQ(player, nullptr);
      EXPECT_NE(reason.find(c.refusedCodec), std::string::npos) << reason;
    }
  }
}

// Sound whose channels change from one frame to the next (MP3 frames each carry their own mode):
// every frame is converted to the player's stereo. A stereo file followed by a mono one, both
// 22050 Hz, decodes to both: ffmpeg decodes it to 117566 frames at 44100 Hz. A damaged file doing
// the same ends cleanly, as a player too.
TEST_F(MoviePipeline, SoundThatChangesChannelsMidStreamIsConverted) {
  const std::string dir = std::string(ORV_TEST_DATA_DIR) + "/movie/";
  struct Case {
    std::string file;
    double seconds;  // below 0: the file is damaged, any length
  };
  const Case cases[] = {{"stereo-then-mono.mp3", 117566.0 / 44100},
                        {"damaged-stereo-then-mono.mp3", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string reason;
    auto decoder = plat::MovieDecoder::Open(dir + c.file, &reason);
    ASSERT_NE(decoder, nullptr) << reason;
    std::size_t frames = 0;
    int pieces = 0;
    for (; pieces < 10000; ++pieces) {
      const auto piece = decoder->Next();
      if (piece == plat::MovieDecoder::Piece::End) break;
      ASSERT_EQ(piece, plat::MovieDecoder::Piece::Sound);
      ASSERT_EQ(decoder->Sound().size() % 2, 0u);
      frames += decoder->Sound().size() / 2;
    }
    EXPECT_LT(pieces, 10000) << "the sound ends";
    if (c.seconds > 0) {
      EXPECT_NEAR(static_cast<double>(frames) / plat::kMovieSoundRate, c.seconds, 0.05);
    }

    auto player = MoviePlayer::Open(dir + c.file, &reason);
    ASSERT_NE(player, nullptr) << reason;
    player->Start();
    for (int t = 0; t < 5000 && !player->AtEnd(); t += 10) {
      ASSERT_TRUE(player->WaitSettled(8000));
      m_ms += 10;
      player->TakeDueFrame();
    }
    EXPECT_TRUE(player->AtEnd());
  }
}

class ThreadedMoviePipeline : public MoviePipeline {};

// Closing while the worker decodes and the owner takes and converts pictures joins the worker;
// under the sanitizers no access outlives the player.
TEST_F(ThreadedMoviePipeline, PlayersCloseWhilePicturesAreBeingDecoded) {
  for (int i = 0; i < 16; ++i) {
    auto player = OpenSample();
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
      Shown(*player);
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
