#include "platform/movie/PictureBuffers.h"

#include <sys/mman.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/movie/FfmpegLibrary.h"

namespace plat {

namespace {

// The alignment and padding FFmpeg's own picture pools give each plane (its widest SIMD loads).
constexpr std::size_t kAlign = 64;
constexpr std::size_t kPadding = 16 + kAlign - 1;
// Blocks not in use kept for later movies, at most this many bytes.
constexpr std::size_t kKeptBytes = 48u << 20;

// Blocks of memory handed to FFmpeg as buffers. Each block starts with one aligned header that
// holds its size, since FFmpeg's free callback passes back only the data.
class BlockPool {
 public:
  static BlockPool& Get() {
    static BlockPool pool;
    return pool;
  }
  ~BlockPool() {
    for (std::uint8_t* block : m_free) Release(block);
  }
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // A buffer of `size` bytes that comes back here when FFmpeg lets go of it; null without memory.
  AVBufferRef* Take(std::size_t size) {
    std::uint8_t* block = nullptr;
    {
      // The block given back last is taken first: it is the likeliest to be in the caches still.
      std::lock_guard lock(m_mutex);
      for (std::size_t i = m_free.size(); i-- > 0;) {
        if (SizeOf(m_free[i]) != size) continue;
        block = m_free[i];
        m_free.erase(m_free.begin() + static_cast<std::ptrdiff_t>(i));
        m_keptBytes -= size;
        break;
      }
    }
    if (block == nullptr) {
      block = Allocate(kAlign + size);
      if (block == nullptr) return nullptr;
      std::memcpy(block, &size, sizeof size);
    }
    AVBufferRef* buffer = Ffmpeg()->av_buffer_create(block + kAlign, size, &BlockPool::GiveBack, this, 0);
    if (buffer == nullptr) Keep(block);
    return buffer;
  }

 private:
  BlockPool() = default;

  static std::size_t SizeOf(const std::uint8_t* block) {
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    return size;
  }
  // New blocks come with their pages already mapped: a decoder writes each page at once, and one call
  // that maps them all costs far less than a page fault for each.
  static std::uint8_t* Allocate(std::size_t bytes) {
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return block == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(block);
  }
  static void Release(std::uint8_t* block) { ::munmap(block, kAlign + SizeOf(block)); }
  static void GiveBack(void* opaque, std::uint8_t* data) { static_cast<BlockPool*>(opaque)->Keep(data - kAlign); }

  void Keep(std::uint8_t* block) {
    {
      std::lock_guard lock(m_mutex);
      if (m_keptBytes + SizeOf(block) <= kKeptBytes) {
        m_keptBytes += SizeOf(block);
        m_free.push_back(block);
        return;
      }
    }
    Release(block);
  }

  std::mutex m_mutex;
  std::vector<std::uint8_t*> m_free;
  std::size_t m_keptBytes = 0;
};

}  // namespace

// Lays the planes out as FFmpeg's default does: the decoder's aligned dimensions, one line size
// for all planes that each plane's alignment divides, one block per plane.
int GetPictureBuffer(AVCodecContext* context, AVFrame* frame, int flags) {
  const FfmpegFunctions& av = *Ffmpeg();
  if (!(context->codec->capabilities & AV_CODEC_CAP_DR1) || frame->width <= 0 || frame->height <= 0) {
    return av.avcodec_default_get_buffer2(context, frame, flags);
  }
  const auto format = static_cast<AVPixelFormat>(frame->format);
  int width = frame->width;
  int height = frame->height;
  int strideAlign[AV_NUM_DATA_POINTERS] = {};
  av.avcodec_align_dimensions2(context, &width, &height, strideAlign);
  int linesize[4] = {};
  for (;;) {
    if (av.av_image_fill_linesizes(linesize, format, width) < 0) return AVERROR(EINVAL);
    bool aligned = true;
    for (int i = 0; i < 4; ++i) aligned = aligned && (strideAlign[i] <= 0 || linesize[i] % strideAlign[i] == 0);
    if (aligned) break;
    width += width & ~(width - 1);  // doubles the width's lowest power of two
  }
  const ptrdiff_t strides[4] = {linesize[0], linesize[1], linesize[2], linesize[3]};
  std::size_t sizes[4] = {};
  if (av.av_image_fill_plane_sizes(sizes, format, height, strides) < 0) return AVERROR(EINVAL);
  for (int i = 0; i < AV_NUM_DATA_POINTERS; ++i) {
    frame->data[i] = nullptr;
    frame->linesize[i] = 0;
  }
  for (int i = 0; i < 4 && sizes[i] > 0; ++i) {
    if (sizes[i] > static_cast<std::size_t>(INT_MAX) - kPadding) return AVERROR(EINVAL);
    frame->buf[i] = BlockPool::Get().Take(sizes[i] + kPadding);
    if (frame->buf[i] == nullptr) {
      for (int j = 0; j < i; ++j) av.av_buffer_unref(&frame->buf[j]);
      return AVERROR(ENOMEM);
    }
    frame->data[i] = frame->buf[i]->data;
    frame->linesize[i] = linesize[i];
  }
  frame->extended_data = frame->data;
  return 0;
}

}  // namespace plat
