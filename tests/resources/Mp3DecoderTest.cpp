#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>
#include <memory>

#include "SoundFixtures.h"
#include "resources/Mp3Core.h"
#include "resources/Mp3Header.h"
#include "resources/TDecompressMPEGAudio.h"

namespace {

// libmpg123's decode of a whole file: 16-bit samples, no gapless trimming, the info frame
// decoded as the silent frame it is (as ours does).
std::vector<std::int16_t> ReferenceDecode(const std::vector<std::uint8_t>& file, int* channels) {
  std::vector<std::int16_t> out;
  int error = 0;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (!handle) return out;
  mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_IGNORE_INFOFRAME | MPG123_QUIET, 0);
  mpg123_format_none(handle);
  for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
    mpg123_format(handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  mpg123_open_feed(handle);
  std::vector<unsigned char> buffer(65536);
  size_t done = 0;
  int result = mpg123_decode(handle, file.data(), file.size(), buffer.data(), buffer.size(), &done);
  for (;;) {
    if (result == MPG123_NEW_FORMAT) {
      long rate = 0;
      int encoding = 0;
      mpg123_getformat(handle, &rate, channels, &encoding);
    }
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.data());
    out.insert(out.end(), samples, samples + done / 2);
    if (result == MPG123_ERR || result == MPG123_NEED_MORE) break;
    result = mpg123_decode(handle, nullptr, 0, buffer.data(), buffer.size(), &done);
  }
  mpg123_delete(handle);
  return out;
}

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
  EXPECT_LE(c.maxDifference, 4);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Mp3Decoder,
                         ::testing::Values("cbr128-44k-stereo-nores.mp3", "cbr128-44k-stereo.mp3",
                                           "cbr160-48k-joint.mp3", "cbr64-32k-mono.mp3",
                                           "cbr64-22k-joint.mp3", "cbr32-24k-mono.mp3",
                                           "cbr48-16k-stereo.mp3", "vbr-44k-joint.mp3",
                                           "id3v2-44k.mp3", "crc-44k.mp3"));

}  // namespace
