#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "SoundFixtures.h"
#include "resources/TDecompressImaAdpcmMs.h"
#include "resources/TResourceSound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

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

// The blocks decoded by libavcodec's IMA ADPCM (WAV) decoder, one block a packet, channels
// interleaved; empty when a block is refused.
std::vector<std::int16_t> DecodeWithLibavcodec(const std::vector<std::uint8_t>& blocks, unsigned samplesPerBlock,
                                               unsigned channels) {
  const unsigned blockSize = TDecompressImaAdpcmMs::BlockSize(samplesPerBlock, channels);
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_ADPCM_IMA_WAV);
  AVCodecContext* context = avcodec_alloc_context3(codec);
  av_channel_layout_default(&context->ch_layout, static_cast<int>(channels));
  context->sample_rate = 22050;
  context->block_align = static_cast<int>(blockSize);
  context->bits_per_coded_sample = 4;
  std::vector<std::int16_t> pcm;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  bool ok = avcodec_open2(context, codec, nullptr) >= 0;
  for (std::size_t at = 0; ok && at + blockSize <= blocks.size(); at += blockSize) {
    ok = av_new_packet(packet, static_cast<int>(blockSize)) == 0;
    if (!ok) break;
    std::copy_n(blocks.begin() + static_cast<std::ptrdiff_t>(at), blockSize, packet->data);
    ok = avcodec_send_packet(context, packet) == 0 && avcodec_receive_frame(context, frame) == 0 &&
         frame->format == AV_SAMPLE_FMT_S16P && frame->nb_samples == static_cast<int>(samplesPerBlock);
    av_packet_unref(packet);
    for (int i = 0; ok && i < frame->nb_samples; ++i) {
      for (unsigned ch = 0; ch < channels; ++ch) pcm.push_back(reinterpret_cast<const std::int16_t*>(frame->extended_data[ch])[i]);
    }
    av_frame_unref(frame);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&context);
  if (!ok) pcm.clear();
  return pcm;
}

std::vector<std::int16_t> DecodeWithOurs(const std::vector<std::uint8_t>& blocks, unsigned samplesPerBlock,
                                         unsigned channels) {
  std::unique_ptr<TStream> stream(MakeMemoryStream(blocks));
  TDecompressImaAdpcmMs decoder(stream.get(), samplesPerBlock, channels);
  const unsigned count = TDecompressImaAdpcmMs::BlockSize(samplesPerBlock, channels);
  std::vector<std::int16_t> pcm(blocks.size() / count * samplesPerBlock * channels);
  pcm.resize(decoder.Decode(pcm.data(), static_cast<unsigned>(pcm.size())));
  return pcm;
}

// Blocks of pseudo-random bytes; each channel's header gets a step index of the table and its
// reserved byte 0, as an encoder writes them. `nibbles` maps each data nibble.
std::vector<std::uint8_t> RandomBlocks(unsigned blocks, unsigned samplesPerBlock, unsigned channels, unsigned seed,
                                       unsigned (*nibbles)(unsigned nibble, unsigned block)) {
  const unsigned blockSize = TDecompressImaAdpcmMs::BlockSize(samplesPerBlock, channels);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(blockSize) * blocks);
  unsigned x = seed;
  for (auto& v : bytes) {
    x = x * 214013u + 2531011u;
    v = static_cast<std::uint8_t>(x >> 16);
  }
  for (unsigned block = 0; block < blocks; ++block) {
    std::uint8_t* b = bytes.data() + static_cast<std::size_t>(block) * blockSize;
    for (unsigned ch = 0; ch < channels; ++ch) {
      b[4 * ch + 2] %= 89;
      b[4 * ch + 3] = 0;
    }
    for (unsigned i = 4 * channels; i < blockSize; ++i) {
      b[i] = static_cast<std::uint8_t>(nibbles(b[i] & 15, block) | nibbles(b[i] >> 4, block) << 4);
    }
  }
  return bytes;
}

// libavcodec works a nibble's difference out as ((2 x magnitude + 1) x step) / 8, where the
// standard adds step / 8, step / 4, step / 2 and step, each cut to a whole number: the two agree
// when the nibble's magnitude is 0 or 4 (its sign bit aside), and then every sample must be the
// same. The blocks' mixes of magnitudes 0 (index down 1) and 4 (up 2) walk the step index over the
// whole table, both ways, and drive the samples into both ends of their range.
TEST(ImaAdpcm, DecodesAsLibavcodecDoesWhereItsArithmeticIsTheStandards) {
  const auto zeroOrFour = [](unsigned nibble, unsigned block) -> unsigned {
    // Magnitude 4 for 2 to 5 of the 8 magnitudes: the index drifts down in one block of four.
    return (nibble & 8) | ((nibble & 7) < 2 + block % 4 ? 4u : 0u);
  };
  struct Case {
    unsigned samplesPerBlock, channels, blocks;
  };
  for (const Case c : {Case{505, 1, 40}, Case{1017, 2, 40}, Case{2041, 2, 12}}) {
    SCOPED_TRACE(c.samplesPerBlock);
    const auto blocks = RandomBlocks(c.blocks, c.samplesPerBlock, c.channels, 7 + c.samplesPerBlock, zeroOrFour);
    const auto reference = DecodeWithLibavcodec(blocks, c.samplesPerBlock, c.channels);
    ASSERT_EQ(reference.size(), std::size_t{c.blocks} * c.samplesPerBlock * c.channels);
    EXPECT_EQ(DecodeWithOurs(blocks, c.samplesPerBlock, c.channels), reference);
    EXPECT_EQ(*std::max_element(reference.begin(), reference.end()), 32767) << "the top of the range is reached";
    EXPECT_EQ(*std::min_element(reference.begin(), reference.end()), -32768) << "the bottom of the range is reached";
  }
}

// bench-mp3's blocks (stereo, 2041 samples a block, any nibbles): libavcodec's rounding moves a
// sample by at most 2 against the standard's and the difference is carried on until a clamp at
// either end of the range ends it, which on these blocks comes often; ours stays within 16 of it.
TEST(ImaAdpcm, StaysCloseToLibavcodecOnTheBenchmarksBlocks) {
  const auto asTheyAre = [](unsigned nibble, unsigned) { return nibble; };
  const auto blocks = RandomBlocks(200, 2041, 2, 12345, asTheyAre);
  const auto reference = DecodeWithLibavcodec(blocks, 2041, 2);
  const auto ours = DecodeWithOurs(blocks, 2041, 2);
  ASSERT_EQ(reference.size(), 200u * 2041 * 2);
  ASSERT_EQ(ours.size(), reference.size());
  int largest = 0;
  std::size_t same = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    largest = std::max(largest, std::abs(ours[i] - reference[i]));
    same += ours[i] == reference[i];
  }
  EXPECT_LE(largest, 16);
  EXPECT_GT(same, ours.size() / 2);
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
