// Movie playback: a 640 x 480, 30 frames per second, 10 s movie (mpeg4, made by ffmpeg once and
// kept in the temporary folder).
//   Decode640/ours       every picture decoded, converted and drawn into a headless movie window,
//                        the movie clock moved on as soon as each picture is there; timed from
//                        opening the movie to closing it, as the reference is (the window system
//                        and the parent window around it are set up and taken down untimed)
//   Decode640/reference  libavcodec decoding the same pictures on one thread, as ours does, and
//                        libswscale converting each to 32-bit BGRA into a 640 x 480 buffer, as any
//                        player that shows its pictures must (the same scaler flags as ours)
// `process_cpu_ms` is the CPU time of all the process's threads per iteration (the worker's included;
// for ours over the timed part);
// for ours `draw_ms` is the UI thread's time taking, converting and drawing pictures, `wait_ms` its
// time waiting for the worker to decode them.
//   RealTime640/ours     the movie played at real time in a headless window; `dropped` counts the
//                        pictures that came too late to be drawn (goal 0)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/PathMap.h"
#include "platform/movie/MovieClock.h"
#include "platform/movie/MoviePlayer.h"
#include "platform/window/CWinThread.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"
#include "resources/MovieWindows.h"
#include "resources/TMovieWnd.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

const std::string& BenchMovie() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "orv-bench-movie-640.mov";
    if (!std::filesystem::exists(file)) {
      const std::string command = "ffmpeg -loglevel error -y -f lavfi -i testsrc=s=640x480:r=30:d=10 -c:v mpeg4 "
                                  "-q:v 3 -g 30 '" + file.string() + ".part.mov' && mv '" + file.string() +
                                  ".part.mov' '" + file.string() + "'";
      if (std::system(command.c_str()) != 0) return std::string();
    }
    return file.string();
  }();
  return path;
}

// The CPU time of the calling thread in ms.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A headless parent window and a movie window of the movie's size in it.
struct Stage {
  Stage() {
    plat::ResetWindowSystem();
    parent.CreateEx(0, plat::AfxRegisterWndClass(0), L"stage", WS_POPUP | WS_VISIBLE, 0, 0, 660, 500, nullptr,
                    nullptr);
    thread.m_pMainWnd = &parent;
    // Painted once, as a shown window is before its movie starts: the window system's first paint
    // makes its stock objects (fonts through fontconfig), which is no part of the movie's work.
    parent.UpdateWindow();
  }
  ~Stage() {
    movie.reset();
    TermQuickTime();
    parent.DestroyWindow();
    plat::ResetWindowSystem();
  }
  bool Load() {
    movie = std::make_unique<TMovieWnd>();
    if (!movie->Open(plat::ToWindowsPath(BenchMovie()))) return false;
    RECT rc{0, 0, 0, 0};
    if (!movie->Create(L"BENCH", rc, &parent, 1, FALSE, FALSE, FALSE)) return false;
    movie->ShowWindow(SW_SHOW);
    movie->PlaySegment(0, 10 * 600, L"");
    return true;
  }
  plat::CWinThread thread;
  plat::CWnd parent;
  std::unique_ptr<TMovieWnd> movie;
};

void Decode640Ours(benchmark::State& state) {
  if (BenchMovie().empty()) {
    state.SkipWithError("ffmpeg could not make the movie");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration drawn{};
  Clock::duration waited{};
  std::int64_t frames = 0;
  std::int64_t waits = 0;
  std::clock_t cpu = 0;
  double uiCpu = 0;
  for (auto _ : state) {
    std::atomic<std::int64_t> now = 0;  // the worker reads it too
    state.PauseTiming();
    plat::SetMovieClock([&now] { return now.load(); });
    std::optional<Stage> staged;
    staged.emplace();
    state.ResumeTiming();
    const std::clock_t cpuStart = std::clock();
    const double uiCpuStart = ThreadCpuMs();
    Stage& stage = *staged;
    if (!stage.Load()) {
      state.SkipWithError("the movie did not open");
      break;
    }
    stage.movie->Play();
    plat::MoviePlayer* player = stage.movie->GetPlayer();
    // The clock only moves once the movie runs: a picture taken before would never come due.
    player->WaitSettled(1000);
    while (stage.movie->IsPlaying()) {
      const std::int64_t next = player->NextFrameTicks();
      if (next < 0) {
        const auto waitStart = Clock::now();
        player->WaitPicture(1000);
        waited += Clock::now() - waitStart;
        if (player->NextFrameTicks() < 0) {
          // Nothing queued once the worker has settled: the data has ended. The clock goes on
          // to the end of the last picture, where the movie ends.
          now = std::max(now + 1000, (player->CurrentPicture().m_llEnd * 10 + 5) / 6);
          stage.movie->Idle();
          ++waits;
        }
        continue;
      }
      now = (next * 10 + 5) / 6;
      const auto drawStart = Clock::now();
      stage.movie->Idle();
      stage.movie->UpdateWindow();
      drawn += Clock::now() - drawStart;
      ++frames;
    }
    stage.movie.reset();
    cpu += std::clock() - cpuStart;
    uiCpu += ThreadCpuMs() - uiCpuStart;
    state.PauseTiming();
    staged.reset();
    plat::SetMovieClock({});
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["process_cpu_ms"] = benchmark::Counter(1000.0 * static_cast<double>(cpu) / CLOCKS_PER_SEC,
                                                       benchmark::Counter::kAvgIterations);
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  state.counters["draw_ms"] = benchmark::Counter(ms(drawn), benchmark::Counter::kAvgIterations);
  state.counters["wait_ms"] = benchmark::Counter(ms(waited), benchmark::Counter::kAvgIterations);
  state.counters["ui_cpu_ms"] = benchmark::Counter(uiCpu, benchmark::Counter::kAvgIterations);
  state.counters["end_waits"] = benchmark::Counter(static_cast<double>(waits), benchmark::Counter::kAvgIterations);
}

void Decode640Reference(benchmark::State& state) {
  if (BenchMovie().empty()) {
    state.SkipWithError("ffmpeg could not make the movie");
    return;
  }
  std::int64_t frames = 0;
  // The picture the conversion writes to, made and touched before timing as the window's pixels are.
  constexpr int kWidth = 640;
  constexpr int kHeight = 480;
  std::vector<std::uint32_t> shown(static_cast<std::size_t>(kWidth) * kHeight);
  const std::clock_t cpuStart = std::clock();
  for (auto _ : state) {
    SwsContext* scaler = nullptr;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, BenchMovie().c_str(), nullptr, nullptr) < 0) break;
    avformat_find_stream_info(format, nullptr);
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(format->streams[index]->codecpar->codec_id);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, format->streams[index]->codecpar);
    context->thread_count = 1;
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool more = true;
    while (more) {
      if (av_read_frame(format, packet) < 0) {
        avcodec_send_packet(context, nullptr);
        more = false;
      } else {
        if (packet->stream_index == index) avcodec_send_packet(context, packet);
        av_packet_unref(packet);
      }
      while (avcodec_receive_frame(context, frame) == 0) {
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      kWidth, kHeight, AV_PIX_FMT_BGRA,
                                      frame->width == kWidth && frame->height == kHeight ? SWS_POINT : SWS_BILINEAR,
                                      nullptr, nullptr, nullptr);
        std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(shown.data()), nullptr, nullptr, nullptr};
        const int strides[4] = {kWidth * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
        ++frames;
      }
    }
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["process_cpu_ms"] = benchmark::Counter(
      1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC, benchmark::Counter::kAvgIterations);
}

void RealTime640Ours(benchmark::State& state) {
  if (BenchMovie().empty()) {
    state.SkipWithError("ffmpeg could not make the movie");
    return;
  }
  int dropped = 0;
  for (auto _ : state) {
    Stage stage;
    if (!stage.Load()) {
      state.SkipWithError("the movie did not open");
      break;
    }
    stage.movie->Play();
    while (stage.movie->IsPlaying()) {
      plat::WaitMessageTimeout(5);
      plat::RunUntilIdle();
    }
    dropped += stage.movie->GetPlayer()->Dropped();
  }
  state.counters["dropped"] = dropped;
}

}  // namespace

BENCHMARK(Decode640Ours)->Name("Decode640/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Decode640Reference)->Name("Decode640/reference")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RealTime640Ours)->Name("RealTime640/ours")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
