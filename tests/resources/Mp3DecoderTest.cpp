#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "Mp3Reference.h"
#include "SoundFixtures.h"
#include "resources/Mp3Core.h"
#include "resources/Mp3DecoderContext.h"
#include "resources/Mp3Header.h"
#include "resources/Mp3HuffmanCodes.h"
#include "resources/TDecompressMPEGAudio.h"

namespace {

std::vector<std::uint8_t> DecodeAll(TDecompressMPEGAudio& decoder) {
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> chunk(10000);
  for (;;) {
    const unsigned got = decoder.Decode(chunk.data(), static_cast<unsigned>(chunk.size()));
    out.insert(out.end(), chunk.begin(), chunk.begin() + got);
    if (got < chunk.size()) break;
  }
  return out;
}

struct Comparison {
  double psnr = 0;
  int maxDifference = 0;
};

Comparison Compare(const std::vector<std::int16_t>& ours, const std::vector<std::int16_t>& reference) {
  Comparison c;
  double error = 0;
  const size_t n = std::min(ours.size(), reference.size());
  for (size_t i = 0; i < n; ++i) {
    const int d = ours[i] - reference[i];
    error += static_cast<double>(d) * d;
    c.maxDifference = std::max(c.maxDifference, std::abs(d));
  }
  const double mse = n ? error / static_cast<double>(n) : 0;
  c.psnr = mse == 0 ? 200.0 : 10.0 * std::log10(32767.0 * 32767.0 / mse);
  return c;
}

class Mp3Decoder : public ::testing::TestWithParam<const char*> {};

TEST_P(Mp3Decoder, MatchesTheReferenceDecoder) {
  const auto file = ReadSoundFixture(GetParam());
  ASSERT_FALSE(file.empty());
  std::unique_ptr<TStream> stream(MakeMemoryStream(file));
  TDecompressMPEGAudio decoder(stream.get());
  const auto ours = ToSamples(DecodeAll(decoder));
  int channels = 0;
  const auto reference = ReferenceDecode(file, &channels);
  ASSERT_FALSE(reference.empty());
  EXPECT_EQ(ours.size(), reference.size());
  const Comparison c = Compare(ours, reference);
  EXPECT_GE(c.psnr, 90.0) << "max difference " << c.maxDifference;
  EXPECT_LE(c.maxDifference, 2);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Mp3Decoder,
                         ::testing::Values("cbr128-44k-stereo-nores.mp3", "cbr128-44k-stereo.mp3",
                                           "cbr160-48k-joint.mp3", "cbr64-32k-mono.mp3", "cbr64-22k-joint.mp3",
                                           "cbr32-24k-mono.mp3", "cbr48-16k-stereo.mp3", "vbr-44k-joint.mp3",
                                           "id3v2-44k.mp3", "crc-44k.mp3"));

}  // namespace

namespace {

std::vector<std::uint8_t> DecodeBytes(const std::vector<std::uint8_t>& file) {
  std::unique_ptr<TStream> stream(MakeMemoryStream(file));
  TDecompressMPEGAudio decoder(stream.get());
  return DecodeAll(decoder);
}

std::vector<std::uint8_t> Concatenate(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Mp3Stream, SkipsBytesBeforeTheFirstFrame) {
  const auto file = ReadSoundFixture("cbr64-32k-mono.mp3");
  const std::vector<std::uint8_t> junk = {0x12, 0xFF, 0x00, 0xFF, 0xE0, 0x41, 0x42, 0xFF};
  EXPECT_EQ(DecodeBytes(Concatenate(junk, file)), DecodeBytes(file));
}

TEST(Mp3Stream, FramesThatChangeTheLockedFieldsAreSkipped) {
  const auto first = ReadSoundFixture("cbr128-44k-stereo.mp3");
  const auto other = ReadSoundFixture("cbr160-48k-joint.mp3");  // 48 kHz, joint stereo
  const auto both = DecodeBytes(Concatenate(first, other));
  EXPECT_EQ(both, DecodeBytes(first));
}

TEST(Mp3Stream, FrameSizesFollowVersionAndChannels) {
  struct Case {
    const char* file;
    unsigned bytesPerFrame;
  };
  for (const Case& c : {Case{"cbr128-44k-stereo.mp3", 4608}, Case{"cbr32-24k-mono.mp3", 1152},
                        Case{"cbr64-22k-joint.mp3", 2304}, Case{"cbr64-32k-mono.mp3", 2304}}) {
    SCOPED_TRACE(c.file);
    const auto file = ReadSoundFixture(c.file);
    std::unique_ptr<TStream> stream(MakeMemoryStream(file));
    mp3::Mp3DecoderContext counter([&](std::uint8_t* buffer, unsigned count, unsigned position) -> unsigned {
      if (position >= file.size()) return 0;
      const unsigned n = std::min<unsigned>(count, static_cast<unsigned>(file.size()) - position);
      std::memcpy(buffer, file.data() + position, n);
      return n;
    });
    const unsigned frames = counter.CountFrames();
    EXPECT_GT(frames, 10u);
    EXPECT_EQ(DecodeBytes(file).size(), frames * c.bytesPerFrame);
  }
}

TEST(Mp3Stream, TheEndIsZeroFilled) {
  const auto file = ReadSoundFixture("cbr32-24k-mono.mp3");
  const size_t total = DecodeBytes(file).size();
  std::unique_ptr<TStream> stream(MakeMemoryStream(file));
  TDecompressMPEGAudio decoder(stream.get());
  std::vector<std::uint8_t> buffer(total + 1000, 0xAA);
  EXPECT_EQ(decoder.Decode(buffer.data(), static_cast<unsigned>(buffer.size())), total);
  for (size_t i = total; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0) << i;
  std::fill(buffer.begin(), buffer.end(), 0xAA);
  EXPECT_EQ(decoder.Decode(buffer.data(), 100), 0u);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[99], 0);
  // Reset starts again at the first frame.
  decoder.Reset();
  EXPECT_EQ(decoder.Decode(buffer.data(), static_cast<unsigned>(total)), total);
}

TEST(Mp3Stream, OtherLayersAndBrokenStreamsDeliverNothing) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  auto truncated = ReadSoundFixture("cbr64-32k-mono.mp3");
  truncated.resize(3);
  const std::vector<Case> cases = {
      {"layer II", ReadSoundFixture("layer2-44k.mp2")},
      {"free format", {0xFF, 0xFB, 0x00, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"no sync at all", std::vector<std::uint8_t>(5000, 0x55)},
      {"a header cut short", truncated},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TStream> stream(MakeMemoryStream(c.bytes));
    TDecompressMPEGAudio decoder(stream.get());
    std::vector<std::uint8_t> buffer(4608, 0xAA);
    EXPECT_EQ(decoder.Decode(buffer.data(), 4608), 0u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[4607], 0);
  }
}

TEST(Mp3Core, CountsItsStartsAndEnds) {
  const int before = mp3::Mp3Core::UseCount();
  EXPECT_EQ(mp3::Mp3Core::Start(), before == 0 ? 0 : 2);
  EXPECT_EQ(mp3::Mp3Core::Start(), 2);
  EXPECT_EQ(mp3::Mp3Core::LastError(), "Already started");
  EXPECT_EQ(mp3::Mp3Core::End(), 0);
  EXPECT_EQ(mp3::Mp3Core::End(), 0);
  EXPECT_EQ(mp3::Mp3Core::UseCount(), before);
  if (before == 0) {
    EXPECT_EQ(mp3::Mp3Core::End(), 8);
    EXPECT_EQ(mp3::Mp3Core::LastError(), "Not initialized");
  }
}

}  // namespace

namespace {

// Writes bits most significant first.
struct BitWriter {
  std::vector<std::uint8_t> bytes;
  int used = 0;
  void Put(unsigned value, int count) {
    for (int b = count - 1; b >= 0; --b) {
      if (used % 8 == 0) bytes.push_back(0);
      if ((value >> b) & 1) bytes.back() |= static_cast<std::uint8_t>(0x80 >> (used % 8));
      ++used;
    }
  }
};

// Joint-stereo MPEG-1 frames (44.1 kHz, 128 kbit/s) whose left channel holds 16 lines coded
// with table 15 and whose right channel holds only scale factors: with intensity stereo on,
// the right channel's positions (all 0, or 6 in bands 0 to 10) decide where the sound goes.
std::vector<std::uint8_t> IntensityFrames(bool positionsSix, int frames) {
  const mp3::Mp3CodeTable& table = mp3::PairCodes(15);
  BitWriter left;
  for (int i = 0; i < 16; i += 2) {
    const int x = (i * 5 + 3) % 15, y = (i * 7 + 1) % 15;
    const mp3::Mp3Code& code = table.pCodes[x * table.nWrap + y];
    left.Put(code.uCode, code.nLength);
    if (x) left.Put(i & 2 ? 1 : 0, 1);
    if (y) left.Put(0, 1);
  }
  const int leftBits = left.used;
  const int rightBits = positionsSix ? 33 : 0;
  std::vector<std::uint8_t> out;
  for (int f = 0; f < frames; ++f) {
    BitWriter frame;
    frame.Put(0xFFFB9050u, 32);
    frame.Put(0, 9 + 3 + 8);  // main data begin, private bits, scfsi
    for (int gr = 0; gr < 2; ++gr) {
      for (int ch = 0; ch < 2; ++ch) {
        frame.Put(ch == 0 ? leftBits : rightBits, 12);
        frame.Put(ch == 0 ? 8 : 0, 9);                  // big values
        frame.Put(170, 8);                              // global gain
        frame.Put(ch == 1 && positionsSix ? 4 : 0, 4);  // scalefac_compress: slen1 3, slen2 0
        frame.Put(0, 1);                                // no window switching
        frame.Put(ch == 0 ? 15 : 0, 5);
        frame.Put(0, 10);
        frame.Put(15, 4);  // region 0 to line 162
        frame.Put(7, 3);
        frame.Put(0, 3);
      }
    }
    for (int gr = 0; gr < 2; ++gr) {
      for (std::uint8_t byte : left.bytes) frame.Put(byte, 8);
      frame.used -= static_cast<int>(left.bytes.size()) * 8 - leftBits;
      frame.bytes.resize(static_cast<std::size_t>((frame.used + 7) / 8));
      if (frame.used % 8) frame.bytes.back() &= static_cast<std::uint8_t>(0xFF00 >> (frame.used % 8));
      if (positionsSix)
        for (int sfb = 0; sfb < 11; ++sfb) frame.Put(6, 3);
    }
    frame.bytes.resize(417, 0);
    out.insert(out.end(), frame.bytes.begin(), frame.bytes.end());
  }
  return out;
}

// Joint-stereo MPEG-2 frames (22.05 kHz, 64 kbit/s), the same left channel; the right channel
// holds 21 intensity positions of 2 bits (scalefac_compress 172: slen 2, 2, 2, intensity scale 0).
std::vector<std::uint8_t> LsfIntensityFrames(unsigned position, int frames) {
  const mp3::Mp3CodeTable& table = mp3::PairCodes(15);
  BitWriter left;
  for (int i = 0; i < 16; i += 2) {
    const int x = (i * 5 + 3) % 15, y = (i * 7 + 1) % 15;
    const mp3::Mp3Code& code = table.pCodes[x * table.nWrap + y];
    left.Put(code.uCode, code.nLength);
    if (x) left.Put(i & 2 ? 1 : 0, 1);
    if (y) left.Put(0, 1);
  }
  std::vector<std::uint8_t> out;
  for (int f = 0; f < frames; ++f) {
    BitWriter frame;
    frame.Put(0xFFF38050u, 32);
    frame.Put(0, 8 + 2);  // main data begin, private bits
    for (int ch = 0; ch < 2; ++ch) {
      frame.Put(ch == 0 ? left.used : 42, 12);
      frame.Put(ch == 0 ? 8 : 0, 9);
      frame.Put(170, 8);
      frame.Put(ch == 0 ? 0 : 172, 9);
      frame.Put(0, 1);
      frame.Put(ch == 0 ? 15 : 0, 5);
      frame.Put(0, 10);
      frame.Put(15, 4);
      frame.Put(7, 3);
      frame.Put(0, 2);
    }
    for (int i = 0; i < left.used; ++i) frame.Put((left.bytes[static_cast<size_t>(i / 8)] >> (7 - i % 8)) & 1, 1);
    for (int sfb = 0; sfb < 21; ++sfb) frame.Put(position, 2);
    frame.bytes.resize(208, 0);
    out.insert(out.end(), frame.bytes.begin(), frame.bytes.end());
  }
  return out;
}

// Single-channel MPEG-1 frames (44.1 kHz, 128 kbit/s) of mixed blocks: long bands below line 36,
// short windows above, 60 lines coded with table 15 and a different gain per window.
std::vector<std::uint8_t> MixedBlockFrames(int frames) {
  const mp3::Mp3CodeTable& table = mp3::PairCodes(15);
  BitWriter lines;
  for (int i = 0; i < 60; i += 2) {
    const int x = (i * 5 + 3) % 13, y = (i * 3 + 2) % 11;
    const mp3::Mp3Code& code = table.pCodes[x * table.nWrap + y];
    lines.Put(code.uCode, code.nLength);
    if (x) lines.Put(i & 4 ? 1 : 0, 1);
    if (y) lines.Put(i & 2 ? 1 : 0, 1);
  }
  std::vector<std::uint8_t> out;
  for (int f = 0; f < frames; ++f) {
    BitWriter frame;
    frame.Put(0xFFFB90C0u, 32);
    frame.Put(0, 9 + 5 + 4);
    for (int gr = 0; gr < 2; ++gr) {
      frame.Put(static_cast<unsigned>(lines.used), 12);
      frame.Put(30, 9);   // big values: 60 lines
      frame.Put(175, 8);  // global gain
      frame.Put(0, 4);    // no scale factor bits
      frame.Put(1, 1);    // window switching
      frame.Put(2, 2);    // short blocks
      frame.Put(1, 1);    // mixed
      frame.Put(15, 5);
      frame.Put(15, 5);
      frame.Put(0, 3);  // subblock gains 0, 1, 2
      frame.Put(1, 3);
      frame.Put(2, 3);
      frame.Put(0, 3);
    }
    for (int gr = 0; gr < 2; ++gr)
      for (int i = 0; i < lines.used; ++i) frame.Put((lines.bytes[static_cast<size_t>(i / 8)] >> (7 - i % 8)) & 1, 1);
    frame.bytes.resize(417, 0);
    out.insert(out.end(), frame.bytes.begin(), frame.bytes.end());
  }
  return out;
}

TEST(Mp3Blocks, MixedBlocksMatchTheReferenceDecoder) {
  const auto file = MixedBlockFrames(12);
  const auto ours = ToSamples(DecodeBytes(file));
  int channels = 0;
  const auto reference = ReferenceDecode(file, &channels);
  ASSERT_EQ(ours.size(), reference.size());
  const Comparison c = Compare(ours, reference);
  EXPECT_GE(c.psnr, 90.0);
  EXPECT_LE(c.maxDifference, 2);
  long long energy = 0;
  for (std::int16_t v : ours) energy += std::abs(v);
  EXPECT_GT(energy, 1000);
}

TEST(Mp3Stereo, Mpeg2IntensityPositionsScaleByTheirRatio) {
  const auto both = ToSamples(DecodeBytes(LsfIntensityFrames(0, 12)));
  const auto scaled = ToSamples(DecodeBytes(LsfIntensityFrames(1, 12)));
  ASSERT_EQ(both.size(), 12u * 576 * 2);
  ASSERT_EQ(scaled.size(), both.size());
  long long energy = 0;
  for (size_t i = 0; i + 1 < both.size(); i += 2) {
    // Position 0 keeps the full value in both channels.
    ASSERT_EQ(both[i], both[i + 1]) << i;
    // An odd position scales the left channel by 2^(-1/4) and keeps the right.
    ASSERT_EQ(scaled[i + 1], both[i]) << i;
    ASSERT_NEAR(scaled[i], both[i] * 0.8408964, 1.0) << i;
    energy += std::abs(both[i]);
  }
  EXPECT_GT(energy, 1000);
}

// The file with the intensity bit of every joint-stereo frame set, so that the bands above
// the right channel's last coded line are decoded as intensity positions, and without the
// encoder's information frame (so that no decoder trims the start). Frames are found by the
// MPEG-2 Layer III frame length: 72 x bitrate / sampling rate + padding.
std::vector<std::uint8_t> WithIntensityBit(const std::vector<std::uint8_t>& file, int* changed) {
  static const int kBitrates[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  static const int kRates[4] = {22050, 24000, 16000, 0};
  std::vector<std::uint8_t> out;
  *changed = 0;
  for (std::size_t at = 0; at + 4 <= file.size();) {
    const bool mpeg2Layer3 = file[at] == 0xFF && (file[at + 1] & 0xFE) == 0xF2;
    const int bitrate = kBitrates[file[at + 2] >> 4], rate = kRates[(file[at + 2] >> 2) & 3];
    if (!mpeg2Layer3 || bitrate == 0 || rate == 0) {
      ++at;
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(72 * bitrate * 1000 / rate + ((file[at + 2] >> 1) & 1));
    if (at + length > file.size()) break;
    std::vector<std::uint8_t> frame(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + length));
    at += length;
    // The information frame names itself after the side information (4 + 17 bytes in).
    if (length > 25 && (std::memcmp(frame.data() + 21, "Info", 4) == 0 || std::memcmp(frame.data() + 21, "Xing", 4) == 0))
      continue;
    if ((frame[3] >> 6) == 1) {
      frame[3] |= 0x10;
      ++*changed;
    }
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

// ffmpeg's decode of a file: 16-bit samples, channels interleaved.
std::vector<std::int16_t> FfmpegDecode(const std::vector<std::uint8_t>& file) {
  const std::string path = testing::TempDir() + "orv-intensity-" + std::to_string(::getpid()) + ".mp3";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<long>(file.size()));
  std::vector<std::uint8_t> bytes;
  if (FILE* p = ::popen(("ffmpeg -loglevel error -i '" + path + "' -f s16le -acodec pcm_s16le - 2>/dev/null").c_str(), "r")) {
    std::uint8_t buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    ::pclose(p);
  }
  std::remove(path.c_str());
  return ToSamples(bytes);
}

std::vector<std::int16_t> Channel(const std::vector<std::int16_t>& samples, std::size_t channel) {
  std::vector<std::int16_t> out;
  for (std::size_t i = channel; i < samples.size(); i += 2) out.push_back(samples[i]);
  return out;
}

TEST(Mp3Stereo, Mpeg2IntensityOnLameFramesMatchesTheReferenceDecoders) {
  int changed = 0;
  const auto file = WithIntensityBit(ReadSoundFixture("cbr64-22k-joint.mp3"), &changed);
  ASSERT_GT(changed, 20);
  const auto ours = ToSamples(DecodeBytes(file));
  // ffmpeg applies every MPEG-2 intensity position, as the MPEG-2 factors define one for each.
  const auto ffmpeg = FfmpegDecode(file);
  ASSERT_EQ(ours.size(), ffmpeg.size());
  const Comparison both = Compare(ours, ffmpeg);
  EXPECT_GE(both.psnr, 90.0);
  EXPECT_LE(both.maxDifference, 2);
  // libmpg123 agrees on the left channel; it leaves bands of position 7 out of intensity
  // coding in MPEG-2 as well, so its right channel is no reference here.
  int channels = 0;
  const auto mpg123 = ReferenceDecode(file, &channels);
  ASSERT_EQ(channels, 2);
  ASSERT_EQ(mpg123.size(), ours.size());
  const Comparison left = Compare(Channel(ours, 0), Channel(mpg123, 0));
  EXPECT_GE(left.psnr, 90.0);
  EXPECT_LE(left.maxDifference, 2);
  // The right channel is not silent: intensity bands take the left channel's lines.
  long long right = 0;
  for (std::int16_t v : Channel(ours, 1)) right += std::abs(v);
  EXPECT_GT(right, 100000);
}

TEST(Mp3Stereo, IntensityPositionsSteerTheLeftChannel) {
  // Position 6 (tan = infinity) keeps everything left: libmpg123 decodes it the same.
  const auto six = IntensityFrames(true, 12);
  const auto left = ToSamples(DecodeBytes(six));
  int channels = 0;
  const auto reference = ReferenceDecode(six, &channels);
  ASSERT_EQ(left.size(), reference.size());
  const Comparison c = Compare(left, reference);
  EXPECT_GE(c.psnr, 90.0);
  EXPECT_LE(c.maxDifference, 2);
  // Position 0 (tan = 0) moves everything right, as the standard's ratios say (ffmpeg's decoder
  // agrees; libmpg123 spreads such bands over both channels, so it is no reference here).
  const auto right = ToSamples(DecodeBytes(IntensityFrames(false, 12)));
  ASSERT_EQ(right.size(), left.size());
  long long energy = 0;
  for (size_t i = 0; i + 1 < left.size(); i += 2) {
    ASSERT_EQ(right[i], 0) << i;
    ASSERT_EQ(right[i + 1], left[i]) << i;
    ASSERT_EQ(left[i + 1], 0) << i;
    energy += std::abs(left[i]);
  }
  EXPECT_GT(energy, 1000);
}

}  // namespace
