/*
 * Wave files are loaded into WaveData, the speech span it finds is compared with known numbers,
 * and selections are saved and read back byte by byte. Sounds come from the test data folder, or
 * from a good file's bytes with one header field changed, which are loaded straight from memory.
 * m_nLoaded tells how a load went: 1 for loaded, -1 for refused, 0 when nothing was asked for.
 * Files written by the tests go to a temporary folder that lives as long as one test.
 */
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/PathMap.h"
#include "speech/WaveData.h"

namespace {

// ORV_TEST_DATA_DIR has to be a string literal, as it is joined to the next one by the compiler.
const std::string kWaves = ORV_TEST_DATA_DIR "/speech/wave/";

// A file that cannot be opened gives an empty vector, not an error, so callers see it only through
// the size.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lowest byte first, as RIFF stores its numbers. The top byte is made unsigned before the shift,
// which would otherwise reach the sign bit of an int. All four bytes must lie inside the vector.
std::uint32_t Word32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::wstring Windows(const std::string& host) { return plat::ToWindowsPath(host); }

class WaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time out of each other's folder.
    m_temp = std::filesystem::temp_directory_path() / ("orv-wavedata-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_temp);
  }
  void TearDown() override { std::filesystem::remove_all(m_temp); }
  std::filesystem::path m_temp;
};

// Worked out from the files' samples (read with python's wave module) by a separate script of
// the same rules; the standard RIFF size sox writes (length - 8) reads every sample.
TEST_F(WaveDataTest, TheSpeechSpanOfEachFile) {
  struct Case {
    const char* file;
    long samples, blockSize, peak, start, end, duration, rounded;
  };
  // Start and end are sample numbers, the duration whole milliseconds cut down: (14,144 - 5,616) /
  // 11,025 Hz is 773.5 ms, so 773. The rounded start is a multiple of 1,024 at or below the start,
  // 5,616 becoming 5,120; at 44,100 Hz the step is coarser, as 22,464 goes down to 20,480 and not
  // to 21,504.
  const Case cases[] = {
      {"phrase-11025.wav", 23505, 16, 9163, 5616, 14144, 773, 5120},
      {"phrase-16000.wav", 34112, 16, 15005, 8688, 20304, 726, 8192},
      {"phrase-22050.wav", 47010, 32, 9097, 11232, 28288, 773, 10240},
      {"phrase-44100.wav", 94020, 64, 9067, 22464, 56576, 773, 20480},
      // Pure silence: no window passes, the whole sound counts.
      {"silence.wav", 16000, 16, 0, 0, 15999, 999, 0},
      // Under 100 ms: shown whole.
      {"short.wav", 1280, 16, 14048, 0, 1279, 79, 0},
      // A data size past the end is cut to what the file holds.
      {"data-past-end.wav", 34112, 16, 15005, 8688, 20304, 726, 8192},
  };
  for (const Case& c : cases) {
    WaveData wave;
    wave.LoadWave(Windows(kWaves + c.file));
    ASSERT_EQ(wave.m_nLoaded, 1) << c.file;
    EXPECT_EQ(static_cast<long>(wave.m_vecSamples.size()), c.samples) << c.file;
    EXPECT_EQ(wave.m_nBlockSize, c.blockSize) << c.file;
    // One average for each whole block and a closing 0: 23,505 / 16 is 1,469, so 1,470 entries.
    EXPECT_EQ(wave.m_vecAverages.size(), static_cast<std::size_t>(c.samples / c.blockSize + 1)) << c.file;
    EXPECT_EQ(wave.m_vecAverages.back(), 0) << c.file;
    EXPECT_EQ(wave.m_nPeak, c.peak) << c.file;
    // Whole-number division: a peak of 9,163 gives a threshold of 1,309.
    EXPECT_EQ(wave.m_nThreshold, c.peak / 7) << c.file;
    EXPECT_EQ(wave.m_nSpeechStart, c.start) << c.file;
    EXPECT_EQ(wave.m_nSpeechEnd, c.end) << c.file;
    EXPECT_EQ(wave.m_nSpeechDuration, c.duration) << c.file;
    EXPECT_EQ(wave.m_nViewStart, c.start) << c.file;
    EXPECT_EQ(wave.m_nSamplesPerPixel, c.blockSize) << c.file;
    // Overwrites the start and the view, so the exact values have to be checked before it.
    wave.RoundSpanToWindows();
    EXPECT_EQ(wave.m_nSpeechStart, c.rounded) << c.file;
    EXPECT_EQ(wave.m_nViewStart, c.rounded) << c.file;
  }
}

// Works on its own copy, so the good bytes can serve for the next case; the value goes in lowest
// byte first.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

TEST_F(WaveDataTest, BadFilesAreNotLoaded) {
  // One object takes all the loads, so a refused file must also clear what the one before it left:
  // "format size huge" comes right after a load of 1,280 samples and must leave none.
  WaveData wave;
  wave.LoadWave(L"");
  EXPECT_EQ(wave.m_nLoaded, 0) << "nothing asked for";
  for (const char* file : {"stereo.wav", "eight-bit.wav"}) {
    wave.LoadWave(Windows(kWaves + file));
    EXPECT_EQ(wave.m_nLoaded, -1) << file;
    EXPECT_TRUE(wave.m_vecSamples.empty()) << file;
  }
  const auto absent = m_temp / "absent.wav";
  wave.LoadWave(Windows(absent.string()));
  EXPECT_EQ(wave.m_nLoaded, -1);
  EXPECT_FALSE(std::filesystem::exists(absent)) << "a load never creates the file";

  const auto good = ReadAll(kWaves + "short.wav");
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int loaded;
    std::size_t samples;
  };
  std::vector<std::uint8_t> notRiff = good;
  // Byte 3 is the last letter of "RIFF"; byte 39, changed below, is the last letter of the "data"
  // chunk's name.
  notRiff.at(3) = 'X';
  std::vector<std::uint8_t> noData = good;
  noData.at(39) = '_';
  // The file has 44 + 2,560 = 2,604 bytes. A RIFF size of 2,588 puts the end at 2,596, 8 bytes
  // early, which costs 4 samples: 1,276. Sizes past the end are cut to the file, and one as small
  // as 20 cuts nothing. A data size of 0 is a valid, empty sound, not a failure.
  const Case cases[] = {
      {"not RIFF", notRiff, -1, 0},
      {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), -1, 0},
      {"no data chunk", noData, -1, 0},
      {"RIFF size 20", Patched(good, 4, 20), 1, 1280},
      {"RIFF size past the file", Patched(good, 4, 0x7FFFFFF0u), 1, 1280},
      {"RIFF size the whole file", Patched(good, 4, static_cast<std::uint32_t>(good.size())), 1, 1280},
      {"RIFF size the file less 8", Patched(good, 4, static_cast<std::uint32_t>(good.size() - 8)), 1, 1280},
      {"RIFF size 8 short of that", Patched(good, 4, static_cast<std::uint32_t>(good.size() - 16)), 1, 1276},
      {"format size 2", Patched(good, 16, 2), 1, 1280},
      {"format size huge", Patched(good, 16, 0xFFFFFFF0u), -1, 0},
      {"rate 0", Patched(good, 24, 0), -1, 0},
      {"data size 0", Patched(good, 40, 0), 1, 0},
  };
  for (const Case& c : cases) {
    wave.LoadWaveBytes(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(wave.m_nLoaded, c.loaded) << c.name;
    EXPECT_EQ(wave.m_vecSamples.size(), c.samples) << c.name;
  }
}

// Selections written back: byte-exact at the file's rate, every second sample at half of it,
// clamped to the sound; a selection of no bytes writes nothing.
TEST_F(WaveDataTest, SelectionsAreWrittenAsWavFiles) {
  const auto source = ReadAll(kWaves + "phrase-16000.wav");
  WaveData wave;
  wave.LoadWave(Windows(kWaves + "phrase-16000.wav"));
  ASSERT_EQ(wave.m_nLoaded, 1);
  const auto exact = m_temp / "exact.wav";
  // The end is not included: samples 1,000 to 2,999 are 2,000 samples, or 4,000 bytes after the 44
  // of the header.
  ASSERT_TRUE(wave.SaveWaveSelection(Windows(exact.string()), 1000, 3000, 16000));
  const auto written = ReadAll(exact);
  ASSERT_EQ(written.size(), 44u + 4000);
  EXPECT_EQ(std::memcmp(written.data(), "RIFF", 4), 0);
  // The RIFF size written is the whole length of the file, not the length less 8.
  EXPECT_EQ(Word32(written, 4), written.size());
  EXPECT_EQ(Word32(written, 24), 16000u);
  EXPECT_EQ(Word32(written, 28), 32000u);
  EXPECT_EQ(Word32(written, 40), 4000u);
  // Sample 1,000 begins 2,000 bytes after the source's header.
  EXPECT_EQ(std::memcmp(written.data() + 44, source.data() + 44 + 2000, 4000), 0);

  const auto stepped = m_temp / "stepped.wav";
  ASSERT_TRUE(wave.SaveWaveSelection(Windows(stepped.string()), 1000, 3000, 8000));
  const auto half = ReadAll(stepped);
  ASSERT_EQ(half.size(), 44u + 2000);
  EXPECT_EQ(Word32(half, 24), 8000u);
  EXPECT_EQ(Word32(half, 28), 16000u);
  // Low and high byte of each sample kept: for k = 1, bytes 46 and 47 must equal those at 2,048
  // and 2,049 in the source, which is sample 1,002.
  for (std::size_t k = 0; k < 1000; ++k) {
    ASSERT_EQ(half[44 + 2 * k], source[44 + 2 * (1000 + 2 * k)]) << k;
    ASSERT_EQ(half[45 + 2 * k], source[45 + 2 * (1000 + 2 * k)]) << k;
  }

  // Past the end: cut to the samples; our own file loads again.
  const auto tail = m_temp / "tail.wav";
  // 34,112 - 34,000 leaves 112 samples; with a rate of 0 none of them is skipped.
  ASSERT_TRUE(wave.SaveWaveSelection(Windows(tail.string()), 34000, 99999, 0));
  EXPECT_EQ(std::filesystem::file_size(tail), 44u + 2 * 112);
  WaveData again;
  again.LoadWave(Windows(tail.string()));
  ASSERT_EQ(again.m_nLoaded, 1);
  EXPECT_EQ(again.m_vecSamples.size(), 112u) << "the whole-length RIFF size reads every sample";

  const auto none = m_temp / "none.wav";
  // A start past the last sample and a start after the end both select nothing, and must be turned
  // down before a file is created.
  EXPECT_FALSE(wave.SaveWaveSelection(Windows(none.string()), 40000, 50000, 16000));
  EXPECT_FALSE(wave.SaveWaveSelection(Windows(none.string()), 500, 200, 16000));
  EXPECT_FALSE(std::filesystem::exists(none));
  const auto front = m_temp / "front.wav";
  // The negative start is raised to 0, so ten samples are written, not sixty.
  ASSERT_TRUE(wave.SaveWaveSelection(Windows(front.string()), -50, 10, 16000));
  EXPECT_EQ(std::filesystem::file_size(front), 44u + 20);
}

}  // namespace
