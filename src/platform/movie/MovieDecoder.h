// A movie file decoded with FFmpeg, one piece at a time, on one thread.
//
// Files come from course disks and downloads, so they are opened through FFmpeg's file protocol
// only and with the QuickTime (.mov), MP3 and WAV demuxers only: a crafted file can make FFmpeg
// open no other file or address. Only the codecs of MovieCodecs.h are decoded; a movie whose
// pictures or sound use another is refused. Pictures larger than 4096 x 4096 are refused. Damaged
// packets are skipped; what decodes is delivered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/movie/MovieFrame.h"

struct AVFrame;
struct SwsContext;

namespace plat {

struct AvFrameFree {
  void operator()(AVFrame* frame) const;
};

// A decoded picture before its conversion: its time span and the decoder's frame, which it owns.
struct DecodedPicture {
  std::int64_t m_llStart = 0;  // ticks
  std::int64_t m_llEnd = 0;    // ticks
  std::unique_ptr<AVFrame, AvFrameFree> m_frame;
};

// Converts decoded pictures to 32 bits at a given size. One converter per thread: it keeps the
// scaler of the last size and format.
class PictureConverter {
 public:
  PictureConverter() = default;
  ~PictureConverter();
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;

  // Writes every pixel of out; a width or height of 0 keeps the picture's own size. A buffer of
  // the right size already in out is used as it is.
  void Convert(const AVFrame* picture, int width, int height, MovieFrame* out);
  void Convert(const DecodedPicture& picture, int width, int height, MovieFrame* out);
  // Writes width x height pixels (both above 0) to rows at bits, stride bytes apart (negative for
  // rows from the bottom); false when the picture cannot be converted.
  bool ConvertInto(const AVFrame* picture, int width, int height, std::uint8_t* bits, int stride);

 private:
  SwsContext* m_scaler = nullptr;
};

class MovieDecoder {
 public:
  enum class Piece { Picture, Sound, End };

  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  // Opens the file (a host path) and decodes its first picture or sound to prove it can be
  // played; null with the reason otherwise.
  static std::unique_ptr<MovieDecoder> Open(const std::string& path, std::string* reason);

  int Width() const { return m_iWidth; }
  int Height() const { return m_iHeight; }
  bool HasVideo() const;
  bool HasSound() const;
  // The length of the movie in ticks; 0 when the file does not say.
  std::int64_t Duration() const { return m_llDuration; }

  // Decodes until a picture or a piece of sound comes out, or the data ends.
  Piece Next();
  // Goes to the key frame at or before the time; the next pieces may begin before it.
  void Seek(std::int64_t ticks);

  // The last picture: its time span, and the picture converted to the given size.
  std::int64_t PictureStart() const { return m_llPictureStart; }
  std::int64_t PictureEnd() const { return m_llPictureEnd; }
  void ConvertPicture(int width, int height, MovieFrame* out);
  // Hands the last picture over unconverted, for conversion elsewhere (PictureConverter); the
  // decoder keeps no reference to it. Empty when there is none.
  DecodedPicture TakeDecodedPicture();
  // The last sound: its start and its samples (16-bit stereo at kMovieSoundRate, interleaved).
  std::int64_t SoundStart() const { return m_llSoundStart; }
  const std::vector<std::int16_t>& Sound() const { return m_sound; }

 private:
  struct Impl;
  explicit MovieDecoder(std::unique_ptr<Impl> impl);
  bool Receive(Piece* piece);
  bool TakePicture();
  bool TakeSound();

  std::unique_ptr<Impl> m_pImpl;
  int m_iWidth = 0;
  int m_iHeight = 0;
  std::int64_t m_llDuration = 0;
  std::int64_t m_llPictureStart = 0;
  std::int64_t m_llPictureEnd = 0;
  std::int64_t m_llSoundStart = 0;
  std::vector<std::int16_t> m_sound;
};

}  // namespace plat
