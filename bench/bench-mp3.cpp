// MP3 decoding: our Layer III decoder against libmpg123 on the same 3-minute file, and our IMA
// ADPCM decoder against libavcodec's on the same ten minutes of blocks (Adpcm/memcpy: copying the
// PCM they yield, the floor of any decoder).
#include <benchmark/benchmark.h>
#include <mpg123.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "resources/TDecompressImaAdpcmMs.h"
#include "resources/TDecompressMPEGAudio.h"
#include "resources/TStreamMemory.h"

namespace {

// Three minutes of a synthesised signal (tones, a sweep and noise), encoded by lame at
// 128 kbit/s joint stereo; made once and kept in the temporary folder.
const std::vector<unsigned char>& BenchFile() {
  static const std::vector<unsigned char> bytes = [] {
    const auto path = std::filesystem::temp_directory_path() / "orv-bench-mp3-180s.mp3";
    if (!std::filesystem::exists(path)) {
      const std::string command =
          "sox -n -r 44100 -b 16 -c 2 -t wav - synth 180 sine 440 sine 300-3000 synth 180 pinknoise mix "
          "tremolo 3 50 gain -8 2>/dev/null | lame --quiet -b 128 -m j - '" +
          path.string() + ".part' && mv '" + path.string() + ".part' '" + path.string() + "'";
      if (std::system(command.c_str()) != 0) return std::vector<unsigned char>();
    }
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

std::unique_ptr<TStreamMemory> MemoryStream(const std::vector<unsigned char>& bytes) {
  auto stream = std::make_unique<TStreamMemory>(1024);
  stream->Write(bytes.data(), static_cast<UINT>(bytes.size()));
  stream->Seek(0, 0);
  return stream;
}

void Mp3Ours(benchmark::State& state) {
  const auto& file = BenchFile();
  if (file.empty()) {
    state.SkipWithError("sox or lame is missing");
    return;
  }
  auto stream = MemoryStream(file);
  std::vector<unsigned char> pcm(65536);
  std::size_t total = 0;
  for (auto _ : state) {
    TDecompressMPEGAudio decoder(stream.get());
    total = 0;
    for (unsigned got; (got = decoder.Decode(pcm.data(), static_cast<unsigned>(pcm.size()))) > 0;) total += got;
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(total * state.iterations()));
}

void Mp3Reference(benchmark::State& state) {
  const auto& file = BenchFile();
  if (file.empty()) {
    state.SkipWithError("sox or lame is missing");
    return;
  }
  std::vector<unsigned char> pcm(65536);
  std::size_t total = 0;
  for (auto _ : state) {
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(handle);
    mpg123_format(handle, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg123_open_feed(handle);
    total = 0;
    std::size_t done = 0;
    int result = mpg123_decode(handle, file.data(), file.size(), pcm.data(), pcm.size(), &done);
    while (result != MPG123_ERR && result != MPG123_NEED_MORE) {
      total += done;
      result = mpg123_decode(handle, nullptr, 0, pcm.data(), pcm.size(), &done);
    }
    total += done;
    mpg123_delete(handle);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(total * state.iterations()));
}

// Ten minutes of stereo IMA ADPCM blocks at 44.1 kHz (2041 samples per block): any nibbles are
// valid data; each channel's header holds a step index of the table (0 to 88) and its reserved
// byte 0, as an encoder writes them (libavcodec refuses a block with any other).
constexpr unsigned kSamplesPerBlock = 2041;
constexpr unsigned kChannels = 2;
constexpr unsigned kBlocks = 44100 * 600 / kSamplesPerBlock;
// Both decoders decode this many blocks per iteration: ours eight at a time.
constexpr unsigned kBlocksDecoded = kBlocks / 8 * 8;

const std::vector<unsigned char>& AdpcmData() {
  static const std::vector<unsigned char> bytes = [] {
    const unsigned blockSize = TDecompressImaAdpcmMs::BlockSize(kSamplesPerBlock, kChannels);
    std::vector<unsigned char> b(blockSize * kBlocks);
    unsigned x = 12345;
    for (auto& v : b) {
      x = x * 214013u + 2531011u;
      v = static_cast<unsigned char>(x >> 16);
    }
    for (std::size_t block = 0; block < b.size(); block += blockSize) {
      for (unsigned ch = 0; ch < kChannels; ++ch) {
        b[block + 4 * ch + 2] %= 89;
        b[block + 4 * ch + 3] = 0;
      }
    }
    return b;
  }();
  return bytes;
}

void AdpcmOurs(benchmark::State& state) {
  auto stream = MemoryStream(AdpcmData());
  std::vector<short> pcm(kSamplesPerBlock * kChannels * 8);
  for (auto _ : state) {
    stream->Seek(0, 0);
    TDecompressImaAdpcmMs decoder(stream.get(), kSamplesPerBlock, kChannels);
    for (unsigned n = 0; n < kBlocks / 8; ++n)
      benchmark::DoNotOptimize(decoder.Decode(pcm.data(), static_cast<unsigned>(pcm.size())));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (kBlocks / 8) * pcm.size() * 2);
}

// libavcodec's IMA ADPCM (WAV) decoder, one block a packet; the packets refer to the data in place.
void AdpcmReference(benchmark::State& state) {
  const auto& data = AdpcmData();
  const unsigned blockSize = TDecompressImaAdpcmMs::BlockSize(kSamplesPerBlock, kChannels);
  AVBufferRef* whole = av_buffer_create(const_cast<std::uint8_t*>(data.data()), data.size(),
                                        [](void*, std::uint8_t*) {}, nullptr, AV_BUFFER_FLAG_READONLY);
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_ADPCM_IMA_WAV);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  std::int64_t samples = 0;
  for (auto _ : state) {
    AVCodecContext* context = avcodec_alloc_context3(codec);
    av_channel_layout_default(&context->ch_layout, kChannels);
    context->sample_rate = 44100;
    context->block_align = static_cast<int>(blockSize);
    context->bits_per_coded_sample = 4;
    if (avcodec_open2(context, codec, nullptr) < 0) {
      state.SkipWithError("libavcodec's decoder would not open");
      avcodec_free_context(&context);
      break;
    }
    samples = 0;
    for (unsigned n = 0; n < kBlocksDecoded; ++n) {
      packet->buf = av_buffer_ref(whole);
      packet->data = const_cast<std::uint8_t*>(data.data()) + static_cast<std::size_t>(n) * blockSize;
      packet->size = static_cast<int>(blockSize);
      avcodec_send_packet(context, packet);
      av_packet_unref(packet);
      while (avcodec_receive_frame(context, frame) == 0) {
        samples += frame->nb_samples;
        benchmark::DoNotOptimize(frame->extended_data[0][0]);
        av_frame_unref(frame);
      }
    }
    avcodec_free_context(&context);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  av_buffer_unref(&whole);
  if (samples != static_cast<std::int64_t>(kBlocksDecoded) * kSamplesPerBlock) {
    state.SkipWithError("libavcodec did not decode every block");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * samples * kChannels * 2);
}

// The floor: copying the PCM the decoders write.
void AdpcmMemcpy(benchmark::State& state) {
  std::vector<short> source(kSamplesPerBlock * kChannels * 8, 1), pcm(source.size());
  for (auto _ : state) {
    for (unsigned n = 0; n < kBlocks / 8; ++n) {
      std::memcpy(pcm.data(), source.data(), pcm.size() * sizeof(short));
      benchmark::DoNotOptimize(pcm.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (kBlocks / 8) * pcm.size() * 2);
}

}  // namespace

BENCHMARK(Mp3Ours)->Name("Mp3/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Mp3Reference)->Name("Mp3/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(AdpcmOurs)->Name("Adpcm/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(AdpcmReference)->Name("Adpcm/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(AdpcmMemcpy)->Name("Adpcm/memcpy")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
