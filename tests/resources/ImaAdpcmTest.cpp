#include <gtest/gtest.h>

#include <memory>

#include "SoundFixtures.h"
#include "resources/TDecompressImaAdpcmMs.h"
#include "resources/TResourceSound.h"

namespace {

// All PCM of a sound resource, read in odd-sized pieces.
std::vector<std::int16_t> ReadAllPcm(TResourceSound& sound) {
  std::vector<std::uint8_t> bytes(sound.m_dwPCMLength);
  UINT done = 0;
  while (done < bytes.size()) {
    const UINT piece = std::min<UINT>(1002, static_cast<UINT>(bytes.size()) - done);
    const UINT got = sound.Read(bytes.data() + done, piece);
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return ToSamples(bytes);
}

TEST(ImaAdpcm, DecodesLikeTheReferenceDecoder) {
  for (const char* name : {"ima-22k-mono", "ima-11k-stereo"}) {
    SCOPED_TRACE(name);
    TResourceSound sound(MakeMemoryStream(ReadSoundFixture(std::string(name) + ".wav")), nullptr, 2, 0);
    ASSERT_NE(sound.GetDecoder(), nullptr);
    const auto ours = ReadAllPcm(sound);
    const auto reference = ToSamples(ReadSoundFixture(std::string(name) + ".ref.raw"));
    ASSERT_EQ(ours.size(), reference.size());
    EXPECT_EQ(ours, reference);
    // Rewinding plays the same samples again.
    sound.Rewind();
    EXPECT_EQ(ReadAllPcm(sound), reference);
  }
}

TEST(ImaAdpcm, NibblesFollowTheStandardSteps) {
  struct Case {
    unsigned nibble;
    int predictor, index;
    int expectedPredictor, expectedIndex;
  };
  const Case cases[] = {
      {0, 100, 0, 100, 0},                                // step 7: 7 >> 3 is 0
      {7, 0, 88, 32767, 88},                              // 4095 + 8191 + 16383 + 32767, clamped
      {15, 0, 88, -32768, 88},                            // the same subtracted
      {4, 0, 10, 19 + (19 >> 3), 12},                     // step 19, bit 2 adds the step
      {9, 1000, 30, 1000 - (130 >> 3) - (130 >> 2), 29},  // bit 3 subtracts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nibble);
    int predictor = c.predictor, index = c.index;
    EXPECT_EQ(TDecompressImaAdpcmMs::DecodeNibble(c.nibble, predictor, index), c.expectedPredictor);
    EXPECT_EQ(index, c.expectedIndex);
  }
}

TEST(ImaAdpcm, BlocksYieldTheirSamplesAndSilencePastTheData) {
  // One mono block of 256 bytes, 505 samples: header sample 0x0080 = +128, index 0, data 0.
  std::vector<std::uint8_t> block(256, 0);
  block[0] = 0x80;
  std::unique_ptr<TStream> stream(MakeMemoryStream(block));
  TDecompressImaAdpcmMs decoder(stream.get(), 505, 1);
  std::vector<std::int16_t> out(505 + 10, -1);
  EXPECT_EQ(decoder.Decode(out.data(), 505), 505u);
  EXPECT_EQ(out[0], 128);
  EXPECT_EQ(out[504], 128);  // nibble 0 at step 7 never moves the predictor
  EXPECT_EQ(out[505], -1);
  // The stream is used up: the next block is silence, delivered in full.
  EXPECT_EQ(decoder.Decode(out.data(), 10), 10u);
  EXPECT_EQ(out[0], 0);
}

TEST(ImaAdpcm, StereoDeliversWholeFramesOnly) {
  std::vector<std::uint8_t> block(2 * 36, 0);
  block[0] = 10;    // left starts at 10
  block[4] = 0xF6;  // right starts at -10
  block[5] = 0xFF;
  std::unique_ptr<TStream> stream(MakeMemoryStream(block));
  TDecompressImaAdpcmMs decoder(stream.get(), 65, 2);
  std::int16_t out[12] = {};
  EXPECT_EQ(decoder.Decode(out, 10), 10u);
  EXPECT_EQ(out[0], 10);
  EXPECT_EQ(out[1], -10);
  EXPECT_EQ(decoder.Decode(out, 3), 2u);
}

TEST(ImaAdpcm, RefusesBlockLayoutsItCannotFollow) {
  struct Case {
    unsigned samplesPerBlock, channels;
    bool valid;
  };
  const Case cases[] = {{505, 1, true}, {1017, 2, true}, {1, 1, true},   {504, 1, false},
                        {0, 1, false},  {505, 3, false}, {505, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samplesPerBlock);
    EXPECT_EQ(TDecompressImaAdpcmMs::IsValidFormat(c.samplesPerBlock, c.channels), c.valid);
    if (!c.valid) {
      TDecompressImaAdpcmMs decoder(nullptr, c.samplesPerBlock, c.channels);
      std::int16_t out[8];
      EXPECT_EQ(decoder.Decode(out, 8), 0u);
    }
  }
}

}  // namespace
