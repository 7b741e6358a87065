// Any bytes as a movie file: opening (demuxer whitelist, stream checks, the first decoded piece),
// then decoding pictures, converting them at a small size, and sound, with a seek in between.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MovieLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = plat::StartMovieLayer();
  (void)started;
  static const std::string path = "/tmp/orv-fuzz-movie-" + std::to_string(::getpid()) + ".mov";
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  std::string reason;
  auto decoder = plat::MovieDecoder::Open(path, &reason);
  if (!decoder) return 0;
  plat::MovieFrame frame;
  // Bounded: a damaged file must not make the fuzzer decode for ever.
  for (int i = 0; i < 200; ++i) {
    const auto piece = decoder->Next();
    if (piece == plat::MovieDecoder::Piece::End) break;
    if (piece == plat::MovieDecoder::Piece::Picture) decoder->ConvertPicture(32, 24, &frame);
    if (i == 50) decoder->Seek(decoder->Duration() / 2);
  }
  return 0;
}
