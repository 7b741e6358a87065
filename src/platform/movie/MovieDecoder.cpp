/*
 * Reads a movie file through FFmpeg and hands out its pictures and its 16-bit stereo sound one
 * piece at a time. Open checks the streams, opens their decoders, decodes one piece as a trial and
 * rewinds. Next asks the decoders for finished frames through Receive and reads another packet
 * only when they have none. TakePicture and TakeSound keep the piece in the decoder until a later
 * one overwrites it, so it must be fetched before Next is called again. PictureConverter scales
 * pictures to BGRA pixels.
 */
#include "platform/movie/MovieDecoder.h"

#include <algorithm>

#include "platform/movie/FfmpegLibrary.h"
#include "platform/movie/MovieCodecs.h"
#include "platform/movie/MovieTime.h"
#include "platform/movie/PictureBuffers.h"

namespace plat {

namespace {

// Tested against the size in the file's headers and again for each decoded frame, since the two
// can differ.
constexpr int kMaxPictureSide = 4096;
constexpr AVRational kTickBase{1, static_cast<int>(kMovieTicksPerSecond)};

// The loaded FFmpeg functions; only called once Open has loaded them.
const FfmpegFunctions& Av() { return *Ffmpeg(); }

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Av().av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

// Owns the FFmpeg objects of one open movie. The member initialisers already call FFmpeg, so an
// Impl may be created only after Ffmpeg() has succeeded. FFmpeg's free functions accept pointers
// that are still null, so Open can drop a half-filled Impl at any step.
struct MovieDecoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  int videoIndex = -1;
  int soundIndex = -1;
  AVPacket* packet = Av().av_packet_alloc();
  // Scratch frame that both decoders write to; `picture` holds the last picture taken from it.
  AVFrame* frame = Av().av_frame_alloc();
  AVFrame* picture = Av().av_frame_alloc();
  PictureConverter converter;
  SwrContext* resampler = nullptr;
  // What the resampler was set up for: a sound frame in another layout, format or rate rebuilds it.
  AVChannelLayout resamplerLayout{};
  int resamplerFormat = -1;
  int resamplerRate = 0;
  // Stays at a thirtieth of a second when the stream names no average rate.
  AVRational frameDuration{1, 30};
  // The end comes in stages: dataEnded means no more packets can be read, flushed that the
  // decoders have been told so, and the drained flags that a decoder has given its last frame.
  bool dataEnded = false;
  bool flushed = false;
  bool videoDrained = false;
  bool soundDrained = false;
  // Start time, in ticks, for the next picture or sound that carries no timestamp: the end of the
  // one before it.
  std::int64_t nextPicture = 0;
  std::int64_t nextSound = 0;

  ~Impl() {
    FreeResampler();
    Av().av_frame_free(&picture);
    Av().av_frame_free(&frame);
    Av().av_packet_free(&packet);
    Av().avcodec_free_context(&video);
    Av().avcodec_free_context(&sound);
    Av().avformat_close_input(&format);
  }

  AVStream* Stream(int index) const { return format->streams[index]; }
  // A pts of 45000 in a time base of 1/90000 is half a second, so kMovieTicksPerSecond / 2.
  std::int64_t Ticks(std::int64_t pts, int index) const {
    return Av().av_rescale_q(pts, Stream(index)->time_base, kTickBase);
  }
  void FreeResampler() {
    Av().swr_free(&resampler);
    Av().av_channel_layout_uninit(&resamplerLayout);
    // FitResampler refuses frames with a negative format or a rate of 0, so these values match no
    // frame and force a new set-up.
    resamplerFormat = -1;
    resamplerRate = 0;
  }
  // Makes the resampler fit the sound frame; false when its sound cannot be converted.
  bool FitResampler(const AVFrame* f);
  // Chooses the first picture stream (not a cover picture) and the first sound stream.
  void ChooseStreams();
  // True when the chosen streams' codecs are accepted (MovieCodecs.h), else false with the reason.
  bool CodecsAccepted(std::string* reason) const;
};

void MovieDecoder::Impl::ChooseStreams() {
  // Open calls this twice, before and after probing, so the earlier choice has to be cleared.
  videoIndex = -1;
  soundIndex = -1;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    const AVMediaType type = stream->codecpar->codec_type;
    if (type == AVMEDIA_TYPE_VIDEO && videoIndex < 0 && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
      videoIndex = static_cast<int>(i);
    } else if (type == AVMEDIA_TYPE_AUDIO && soundIndex < 0) {
      soundIndex = static_cast<int>(i);
    }
  }
}

bool MovieDecoder::Impl::CodecsAccepted(std::string* reason) const {
  for (const int index : {videoIndex, soundIndex}) {
    // An absent stream passes; Open itself refuses a file that has neither kind.
    if (index < 0) continue;
    const AVCodecID codec = Stream(index)->codecpar->codec_id;
    if (IsAcceptedMovieCodec(codec)) continue;
    *reason = std::string("the ") + (index == videoIndex ? "picture" : "sound") + " codec \"" +
              Av().avcodec_get_name(codec) + "\" is not one a movie may use";
    return false;
  }
  return true;
}

MovieDecoder::MovieDecoder(std::unique_ptr<Impl> impl) : m_pImpl(std::move(impl)) {}

MovieDecoder::~MovieDecoder() = default;

bool MovieDecoder::HasVideo() const { return m_pImpl->video != nullptr; }
bool MovieDecoder::HasSound() const { return m_pImpl->sound != nullptr; }

namespace {

AVCodecContext* OpenCodec(AVStream* stream, std::string* reason) {
  const AVCodec* codec = Av().avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr) {
    *reason = "no decoder for the stream's codec";
    return nullptr;
  }
  AVCodecContext* context = Av().avcodec_alloc_context3(codec);
  if (context == nullptr) return nullptr;
  int result = Av().avcodec_parameters_to_context(context, stream->codecpar);
  if (result >= 0) {
    // With one thread the decoder works, and asks for its picture buffers, on the thread that
    // calls it.
    context->thread_count = 1;
    if (context->codec_type == AVMEDIA_TYPE_VIDEO) context->get_buffer2 = &GetPictureBuffer;
    AVDictionary* options = nullptr;
    Av().av_dict_set(&options, "codec_whitelist", AcceptedMovieDecoders().c_str(), 0);
    result = Av().avcodec_open2(context, codec, &options);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed on success
    // and on failure.
    Av().av_dict_free(&options);
  }
  if (result < 0) {
    *reason = "the decoder would not open: " + ErrorText(result);
    // This also sets context to null, which is what the caller then gets.
    Av().avcodec_free_context(&context);
  }
  return context;
}

}  // namespace

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::string& path, std::string* reason) {
  std::string ignored;
  // From here on *reason can be written without a test.
  if (reason == nullptr) reason = &ignored;
  // Has to come before the Impl is made, whose initialisers use the loaded functions.
  if (Ffmpeg(reason) == nullptr) return nullptr;
  auto impl = std::make_unique<Impl>();
  if (!impl->packet || !impl->frame || !impl->picture) {
    *reason = "out of memory";
    return nullptr;
  }
  AVDictionary* options = nullptr;
  Av().av_dict_set(&options, "protocol_whitelist", "file", 0);
  Av().av_dict_set(&options, "format_whitelist", "mov,mp3,wav", 0);
  // Probing the streams runs their decoders: only the accepted ones.
  Av().av_dict_set(&options, "codec_whitelist", AcceptedMovieDecoders().c_str(), 0);
  // With the prefix the whole path is taken as a file name; without it "part:2.mp4" would be read
  // as a protocol named "part".
  const std::string url = "file:" + path;
  int result = Av().avformat_open_input(&impl->format, url.c_str(), nullptr, &options);
  Av().av_dict_free(&options);
  if (result < 0) {
    *reason = "not a movie that can be opened: " + ErrorText(result);
    return nullptr;
  }
  // The containers name their streams' codecs in their headers: a refused one is told before any
  // probing. Probing may name a stream's codec more precisely, so the choice is checked again.
  impl->ChooseStreams();
  if (!impl->CodecsAccepted(reason)) return nullptr;
  result = Av().avformat_find_stream_info(impl->format, nullptr);
  if (result < 0) {
    *reason = "the streams cannot be read: " + ErrorText(result);
    return nullptr;
  }
  impl->ChooseStreams();
  if (!impl->CodecsAccepted(reason)) return nullptr;
  if (impl->videoIndex < 0 && impl->soundIndex < 0) {
    *reason = "the file has neither pictures nor sound";
    return nullptr;
  }
  int width = 0;
  int height = 0;
  if (impl->videoIndex >= 0) {
    AVStream* stream = impl->Stream(impl->videoIndex);
    width = stream->codecpar->width;
    height = stream->codecpar->height;
    // Refused before the decoder is opened. A side of 4096 still passes, 4097 does not.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
      *reason = "the picture size " + std::to_string(width) + " x " + std::to_string(height) + " is refused";
      return nullptr;
    }
    impl->video = OpenCodec(stream, reason);
    if (impl->video == nullptr) return nullptr;
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0) {
      // A rate of 25/1 becomes a duration of 1/25 second.
      impl->frameDuration = av_inv_q(stream->avg_frame_rate);
    }
  }
  if (impl->soundIndex >= 0) {
    impl->sound = OpenCodec(impl->Stream(impl->soundIndex), reason);
    if (impl->sound == nullptr) return nullptr;
  }
  std::unique_ptr<MovieDecoder> decoder(new MovieDecoder(std::move(impl)));
  decoder->m_iWidth = width;
  decoder->m_iHeight = height;
  // FFmpeg marks an unknown duration with a negative value, which is skipped here.
  if (decoder->m_pImpl->format->duration > 0) {
    decoder->m_llDuration = Av().av_rescale_q(decoder->m_pImpl->format->duration, AV_TIME_BASE_Q, kTickBase);
  }
  // Proves that at least one piece decodes. Seek(0) then rewinds, so that the caller's first Next
  // starts at the beginning again.
  if (decoder->Next() == Piece::End) {
    *reason = "nothing in the file decodes";
    return nullptr;
  }
  decoder->Seek(0);
  return decoder;
}

// Moves the scratch frame into d.picture and works out its start and end. A refused frame leaves
// the previous picture and its times untouched.
bool MovieDecoder::TakePicture() {
  Impl& d = *m_pImpl;
  AVFrame* f = d.frame;
  if (f->width <= 0 || f->height <= 0 || f->width > kMaxPictureSide || f->height > kMaxPictureSide ||
      f->format < 0) {
    Av().av_frame_unref(f);
    return false;
  }
  const std::int64_t length = Av().av_rescale_q(1, d.frameDuration, kTickBase);
  m_llPictureStart =
      f->best_effort_timestamp != AV_NOPTS_VALUE ? d.Ticks(f->best_effort_timestamp, d.videoIndex) : d.nextPicture;
  // A duration that rounds to 0 ticks is replaced by a thirtieth of a second, so the end lies
  // after the start.
  m_llPictureEnd = m_llPictureStart + (length > 0 ? length : kMovieTicksPerSecond / 30);
  d.nextPicture = m_llPictureEnd;
  // av_frame_move_ref overwrites its target without releasing it, so the old picture would leak
  // without this.
  Av().av_frame_unref(d.picture);
  Av().av_frame_move_ref(d.picture, f);
  return true;
}

namespace {

// True when the frame holds a sample plane for each of its channels (one plane when interleaved).
bool SoundPlanesPresent(const AVFrame* f) {
  const int channels = f->ch_layout.nb_channels;
  if (channels <= 0 || f->nb_samples <= 0 || f->extended_data == nullptr) return false;
  const int planes = Av().av_sample_fmt_is_planar(static_cast<AVSampleFormat>(f->format)) ? channels : 1;
  for (int i = 0; i < planes; ++i) {
    if (f->extended_data[i] == nullptr) return false;
  }
  return true;
}

}  // namespace

bool MovieDecoder::Impl::FitResampler(const AVFrame* f) {
  if (f->sample_rate <= 0 || f->format < 0 || !SoundPlanesPresent(f)) return false;
  AVChannelLayout in{};
  // Some frames give only a channel count. They get the default layout for it, such as stereo for
  // 2, so that the comparison below and the resampler have a real layout to work with.
  if (f->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC) {
    Av().av_channel_layout_copy(&in, &f->ch_layout);
  } else {
    Av().av_channel_layout_default(&in, f->ch_layout.nb_channels);
  }
  if (resampler != nullptr && resamplerFormat == f->format && resamplerRate == f->sample_rate &&
      Av().av_channel_layout_compare(&resamplerLayout, &in) == 0) {
    Av().av_channel_layout_uninit(&in);
    return true;
  }
  // The sound changed mid-stream (MP3 frames may each have their own mode and rate): what the old
  // resampler still holds is dropped with it.
  FreeResampler();
  AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
  const int result = Av().swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, kMovieSoundRate, &in,
                                              static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr);
  // On failure everything is reset, so the next sound frame tries a fresh set-up.
  if (result < 0 || Av().swr_init(resampler) < 0) {
    Av().av_channel_layout_uninit(&in);
    FreeResampler();
    return false;
  }
  // The struct copy hands over whatever memory `in` holds, and FreeResampler releases it later.
  // That is why `in` is not uninitialised on this path, unlike the others.
  resamplerLayout = in;
  resamplerFormat = f->format;
  resamplerRate = f->sample_rate;
  return true;
}

// Converts the scratch frame into m_sound. False means there is nothing to hand out: the frame was
// unusable, the conversion failed, or the resampler kept the samples for later.
bool MovieDecoder::TakeSound() {
  Impl& d = *m_pImpl;
  AVFrame* f = d.frame;
  if (!d.FitResampler(f)) {
    Av().av_frame_unref(f);
    return false;
  }
  // An upper bound that counts samples still held from earlier frames. The buffer is sized for it
  // and cut afterwards: a capacity of 1100 with 1024 frames converted goes from 2200 to 2048
  // values, two per stereo frame.
  const int capacity = Av().swr_get_out_samples(d.resampler, f->nb_samples);
  if (capacity <= 0) {
    Av().av_frame_unref(f);
    return false;
  }
  m_sound.resize(static_cast<std::size_t>(capacity) * 2);
  auto* out = reinterpret_cast<std::uint8_t*>(m_sound.data());
  const int count = Av().swr_convert(d.resampler, &out, capacity, const_cast<const std::uint8_t**>(f->extended_data),
                                f->nb_samples);
  // Read before the unref below, which clears the frame's timestamp.
  m_llSoundStart =
      f->best_effort_timestamp != AV_NOPTS_VALUE ? d.Ticks(f->best_effort_timestamp, d.soundIndex) : d.nextSound;
  Av().av_frame_unref(f);
  if (count <= 0) return false;
  m_sound.resize(static_cast<std::size_t>(count) * 2);
  d.nextSound = m_llSoundStart + SoundFramesToTicks(count);
  return true;
}

// Looks for a finished frame, pictures before sound. False means that neither decoder has one now:
// they need another packet or have ended.
bool MovieDecoder::Receive(Piece* piece) {
  Impl& d = *m_pImpl;
  if (d.video && !d.videoDrained) {
    const int result = Av().avcodec_receive_frame(d.video, d.frame);
    if (result == 0 && TakePicture()) {
      *piece = Piece::Picture;
      return true;
    }
    if (result == AVERROR_EOF) d.videoDrained = true;
    // The decoder gave a frame that TakePicture refused; more may be waiting behind it, so ask
    // again.
    if (result == 0) return Receive(piece);
  }
  if (d.sound && !d.soundDrained) {
    const int result = Av().avcodec_receive_frame(d.sound, d.frame);
    if (result == 0 && TakeSound()) {
      *piece = Piece::Sound;
      return true;
    }
    if (result == AVERROR_EOF) d.soundDrained = true;
    if (result == 0) return Receive(piece);
  }
  return false;
}

// Each round empties the decoders first, which leaves them ready to take a packet, and then feeds
// them one. The loop ends with a piece, or with End once the flushed decoders have nothing left.
MovieDecoder::Piece MovieDecoder::Next() {
  Impl& d = *m_pImpl;
  for (;;) {
    Piece piece = Piece::End;
    if (Receive(&piece)) return piece;
    if (d.dataEnded) {
      if (d.flushed) return Piece::End;
      // A null packet tells a decoder that the data is over, so it releases the frames it still
      // holds. It is sent once; the following rounds collect those frames.
      if (d.video) Av().avcodec_send_packet(d.video, nullptr);
      if (d.sound) Av().avcodec_send_packet(d.sound, nullptr);
      d.flushed = true;
      d.videoDrained = d.videoDrained || d.video == nullptr;
      d.soundDrained = d.soundDrained || d.sound == nullptr;
      continue;
    }
    if (Av().av_read_frame(d.format, d.packet) < 0) {
      d.dataEnded = true;  // the end of the data, or a read error: the movie ends here
      continue;
    }
    // A packet that does not decode is skipped.
    if (d.packet->stream_index == d.videoIndex && d.video) {
      Av().avcodec_send_packet(d.video, d.packet);
    } else if (d.packet->stream_index == d.soundIndex && d.sound) {
      Av().avcodec_send_packet(d.sound, d.packet);
    }
    // Each successful read fills the packet with a new reference, so it is released here also when
    // it belongs to a stream that is not played.
    Av().av_packet_unref(d.packet);
  }
}

// Goes to a point at or before the wanted time where decoding can start, so the first pieces
// afterwards may begin earlier than `ticks`.
void MovieDecoder::Seek(std::int64_t ticks) {
  Impl& d = *m_pImpl;
  const std::int64_t target = Av().av_rescale_q(ticks < 0 ? 0 : ticks, kTickBase, AV_TIME_BASE_Q);
  // Stream -1 makes FFmpeg take the time in AV_TIME_BASE units. The target is also the upper
  // limit, so the seek does not land after it.
  if (Av().avformat_seek_file(d.format, -1, INT64_MIN, target, target, 0) < 0) {
    Av().av_seek_frame(d.format, -1, target, AVSEEK_FLAG_BACKWARD);
  }
  // Drops frames from the old position, and lets a decoder that has reached its end accept packets
  // again.
  if (d.video) Av().avcodec_flush_buffers(d.video);
  if (d.sound) Av().avcodec_flush_buffers(d.sound);
  // The resampler may still hold samples from the old position, which would otherwise be mixed
  // into the new sound.
  d.FreeResampler();
  d.dataEnded = false;
  d.flushed = false;
  d.videoDrained = false;
  d.soundDrained = false;
  d.nextPicture = ticks;
  d.nextSound = ticks;
}

void AvFrameFree::operator()(AVFrame* frame) const { Av().av_frame_free(&frame); }

PictureConverter::~PictureConverter() {
  if (m_scaler != nullptr) Av().sws_freeContext(m_scaler);
}

void PictureConverter::Convert(const DecodedPicture& picture, int width, int height, MovieFrame* out) {
  out->m_llStart = picture.m_llStart;
  out->m_llEnd = picture.m_llEnd;
  Convert(picture.m_frame.get(), width, height, out);
}

// A width or height that is not positive asks for the picture's own size: a 640 x 480 frame with
// 0, 0 gives 640 x 480. With no picture and no size the result is a single pixel. If nothing can
// be converted the pixels are all zero.
void PictureConverter::Convert(const AVFrame* p, int width, int height, MovieFrame* out) {
  const bool empty = p == nullptr || p->width <= 0;
  if (width <= 0 || height <= 0 || empty) {
    width = !empty ? p->width : 1;
    height = !empty && p->height > 0 ? p->height : 1;
  }
  out->m_iWidth = width;
  out->m_iHeight = height;
  out->m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (empty || !ConvertInto(p, width, height, reinterpret_cast<std::uint8_t*>(out->m_pixels.data()), width * 4)) {
    std::fill(out->m_pixels.begin(), out->m_pixels.end(), 0u);
  }
}

bool PictureConverter::ConvertInto(const AVFrame* p, int width, int height, std::uint8_t* bits, int stride) {
  if (p == nullptr || p->width <= 0 || p->height <= 0 || width <= 0 || height <= 0) return false;
  // Reuses the scaler when sizes and formats are unchanged, else frees it and returns another, so
  // m_scaler must take the result. At equal size there is nothing to smooth and point sampling is
  // enough.
  m_scaler = Av().sws_getCachedContext(m_scaler, p->width, p->height, static_cast<AVPixelFormat>(p->format), width,
                                       height, AV_PIX_FMT_BGRA,
                                       width == p->width && height == p->height ? SWS_POINT : SWS_BILINEAR, nullptr,
                                       nullptr, nullptr);
  if (m_scaler == nullptr) return false;
  // BGRA is a packed format, so only the first plane is used.
  std::uint8_t* planes[4] = {bits, nullptr, nullptr, nullptr};
  const int strides[4] = {stride, 0, 0, 0};
  return Av().sws_scale(m_scaler, p->data, p->linesize, 0, p->height, planes, strides) > 0;
}

// The picture stays in the decoder, so it can be converted again at another size.
void MovieDecoder::ConvertPicture(int width, int height, MovieFrame* out) {
  out->m_llStart = m_llPictureStart;
  out->m_llEnd = m_llPictureEnd;
  m_pImpl->converter.Convert(m_pImpl->picture, width, height, out);
}

// Moves the picture out without copying its pixels. The decoder's own picture is empty afterwards,
// so ConvertPicture gives zeroed pixels until Next delivers another. If no frame can be allocated,
// the result has its times but a null m_frame.
DecodedPicture MovieDecoder::TakeDecodedPicture() {
  DecodedPicture picture;
  picture.m_llStart = m_llPictureStart;
  picture.m_llEnd = m_llPictureEnd;
  AVFrame* frame = Av().av_frame_alloc();
  if (frame == nullptr) return picture;
  Av().av_frame_move_ref(frame, m_pImpl->picture);
  picture.m_frame.reset(frame);
  return picture;
}

}  // namespace plat
