// libmpg123 as the reference MPEG audio decoder of the tests (linked only into them).
#pragma once

#include <mpg123.h>

#include <cstdint>
#include <vector>

// libmpg123's decode of a whole file: 16-bit samples, no gapless trimming, the info frame
// decoded as the silent frame it is (as ours does).
inline std::vector<std::int16_t> ReferenceDecode(const std::vector<std::uint8_t>& file, int* channels) {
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
