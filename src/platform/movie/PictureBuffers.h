// Memory for the decoders' pictures, kept for the whole process.
//
// FFmpeg gives each decoder a pool of its own that zeroes every block it adds, and the pool goes
// with the decoder, so every movie used to write its pictures into fresh pages (a page fault for
// each page on first touch) and cleared them first. The decoders here take their picture memory
// from one pool that outlives the movies: a movie opened after another reuses its blocks as they
// are, since a decoder writes every pixel it hands out. A block the pool adds has its pages mapped
// in one call rather than one page fault at a time.
#pragma once

struct AVCodecContext;
struct AVFrame;

namespace plat {

// A get_buffer2 for video decoders (thread-safe). Codecs that cannot decode into memory they are
// given get FFmpeg's own buffers.
int GetPictureBuffer(AVCodecContext* context, AVFrame* frame, int flags);

}  // namespace plat
