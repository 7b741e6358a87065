// The FFmpeg functions the movie layer calls, taken from the system's shared libraries the first
// time a movie is opened. FFmpeg pulls in well over a hundred further libraries; loading them only
// when a movie is needed keeps them out of the start-up of a program that may show none.
#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace plat {

// Each entry: the library (by its short name) and the function.
#define ORV_FFMPEG_FUNCTIONS(X)                \
  X(avutil, av_strerror)                       \
  X(avutil, av_log_set_level)                  \
  X(avutil, av_rescale_q)                      \
  X(avutil, av_dict_set)                       \
  X(avutil, av_dict_free)                      \
  X(avutil, av_frame_alloc)                    \
  X(avutil, av_frame_free)                     \
  X(avutil, av_frame_unref)                    \
  X(avutil, av_frame_move_ref)                 \
  X(avutil, av_channel_layout_copy)            \
  X(avutil, av_channel_layout_default)         \
  X(avutil, av_channel_layout_uninit)          \
  X(avutil, av_channel_layout_compare)         \
  X(avutil, av_sample_fmt_is_planar)           \
  X(avutil, av_buffer_create)                  \
  X(avutil, av_buffer_unref)                   \
  X(avutil, av_image_fill_linesizes)           \
  X(avutil, av_image_fill_plane_sizes)         \
  X(avcodec, av_packet_alloc)                  \
  X(avcodec, av_packet_free)                   \
  X(avcodec, av_packet_unref)                  \
  X(avcodec, avcodec_find_decoder)             \
  X(avcodec, avcodec_get_name)                 \
  X(avcodec, avcodec_alloc_context3)           \
  X(avcodec, avcodec_free_context)             \
  X(avcodec, avcodec_parameters_to_context)    \
  X(avcodec, avcodec_open2)                    \
  X(avcodec, avcodec_send_packet)              \
  X(avcodec, avcodec_receive_frame)            \
  X(avcodec, avcodec_flush_buffers)            \
  X(avcodec, avcodec_default_get_buffer2)      \
  X(avcodec, avcodec_align_dimensions2)        \
  X(avformat, avformat_open_input)             \
  X(avformat, avformat_close_input)            \
  X(avformat, avformat_find_stream_info)       \
  X(avformat, av_read_frame)                   \
  X(avformat, avformat_seek_file)              \
  X(avformat, av_seek_frame)                   \
  X(swscale, sws_freeContext)                  \
  X(swscale, sws_getCachedContext)             \
  X(swscale, sws_scale)                        \
  X(swresample, swr_alloc_set_opts2)           \
  X(swresample, swr_init)                      \
  X(swresample, swr_free)                      \
  X(swresample, swr_get_out_samples)           \
  X(swresample, swr_convert)

struct FfmpegFunctions {
#define ORV_FFMPEG_MEMBER(library, name) decltype(&::name) name = nullptr;
  ORV_FFMPEG_FUNCTIONS(ORV_FFMPEG_MEMBER)
#undef ORV_FFMPEG_MEMBER
};

// The functions, loaded once per process (thread-safe); null when a library or a function is
// missing, with the loader's reason in *reason. The libraries stay loaded until the process ends.
const FfmpegFunctions* Ffmpeg(std::string* reason = nullptr);

}  // namespace plat
