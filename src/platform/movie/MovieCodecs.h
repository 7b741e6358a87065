// The codecs a movie may use. Movies come from course disks and downloads, so only the decoders the
// course's movies and sounds need are run on them: MPEG-4 part 2 pictures; AAC and MP3 sound, and
// the WAVE sounds' 8- and 16-bit PCM and IMA ADPCM. Any other codec is refused before its decoder
// is opened, also by FFmpeg's own probing of the streams.
#pragma once

#include <string>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace plat {

bool IsAcceptedMovieCodec(AVCodecID codec);
// FFmpeg's names of the decoders of the accepted codecs, separated by commas (the "codec_whitelist"
// option's form). Only once the movie libraries are loaded.
const std::string& AcceptedMovieDecoders();

}  // namespace plat
