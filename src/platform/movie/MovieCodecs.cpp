/*
 * Answers from one table both which codecs are accepted and what their decoders are called.
 */
#include "platform/movie/MovieCodecs.h"

#include <algorithm>
#include <iterator>

#include "platform/movie/FfmpegLibrary.h"

namespace plat {

namespace {

constexpr AVCodecID kAccepted[] = {
    AV_CODEC_ID_MPEG4, AV_CODEC_ID_AAC,     AV_CODEC_ID_MP3,
    AV_CODEC_ID_PCM_U8, AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_ADPCM_IMA_WAV,
};

}  // namespace

bool IsAcceptedMovieCodec(AVCodecID codec) {
  return std::find(std::begin(kAccepted), std::end(kAccepted), codec) != std::end(kAccepted);
}

const std::string& AcceptedMovieDecoders() {
  // Built on the first call and then kept.
  static const std::string names = [] {
    std::string list;
    for (const AVCodecID codec : kAccepted) {
      const AVCodec* decoder = Ffmpeg()->avcodec_find_decoder(codec);
      // A codec this FFmpeg has no decoder for is left out of the list, though
      // IsAcceptedMovieCodec still accepts it.
      if (decoder == nullptr) continue;
      if (!list.empty()) list += ',';
      list += decoder->name;
    }
    return list;
  }();
  return names;
}

}  // namespace plat
