// Reading every stream of a 64 MB compound-file library through TLibraryCompound, beside
// reading the same file's bytes with plain reads.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/PathMap.h"
#include "platform/storage/IStorage.h"
#include "resources/TLibraryCompound.h"
#include "resources/TStream.h"

namespace fs = std::filesystem;

namespace {

// Builds one compound file of random streams and times two ways of reading it: opening the library
// and fetching each stream by its id, and reading the file from start to end. Both use the same
// shared file and a 1 MB buffer, and open the file anew in each iteration. Both count kTotal bytes
// per iteration, the payload alone, so their rates can be compared directly.
constexpr std::size_t kTotal = 64u << 20;

struct Library {
  fs::path file;
  std::wstring windowsPath;
  std::vector<DWORD> ids;

  // The generator has a fixed seed, so runs with the same standard library build the same streams.
  Library() {
    file = fs::temp_directory_path() / ("orv-bench-compound-" + std::to_string(::getpid()) + ".trl");
    windowsPath = plat::ToWindowsPath(file.string());
    std::mt19937 gen(1);
    std::uniform_int_distribution<std::size_t> size(1024, 512 * 1024);
    std::shared_ptr<plat::IStorage> root, kind;
    plat::StgCreateDocfile(file.wstring(), plat::STGM_READWRITE | plat::STGM_SHARE_EXCLUSIVE | plat::STGM_CREATE, root);
    const DWORD mode = plat::STGM_READWRITE | plat::STGM_SHARE_EXCLUSIVE;
    root->CreateStorage(L"Animation", mode, kind);
    std::string index;
    std::vector<std::uint8_t> bytes;
    for (std::size_t written = 0, n = 1; written < kTotal; ++n) {
      const std::wstring word = L"W" + std::to_wstring(n);
      std::shared_ptr<plat::IStorage> folder;
      std::shared_ptr<plat::IStream> stream;
      kind->CreateStorage(word, mode, folder);
      folder->CreateStream(L"Resource.trd", mode, stream);
      // Sizes run from 1 KB to 512 KB, and the last is cut to what is left, so the payload comes
      // to exactly kTotal.
      bytes.resize(std::min(size(gen), kTotal - written));
      for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
      stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
      written += bytes.size();
      // The folder's number is also its id: folder W7 gets the line "#define ANI_W7 7 // W7", and
      // 7 goes into ids for the reading side.
      index += "#define ANI_W" + std::to_string(n) + " " + std::to_string(n) + " // W" + std::to_string(n) + "\n";
      ids.push_back(static_cast<DWORD>(n));
    }
    std::shared_ptr<plat::IStream> names;
    root->CreateStream(L"ResourceNames.h", mode, names);
    names->Write(index.data(), static_cast<ULONG>(index.size()), nullptr);
    names.reset();
    root->Commit(plat::STGC_DEFAULT);
  }
  ~Library() { fs::remove(file); }
};

// Built on the first call, which both benchmarks make before their timed loops, and destroyed at
// exit, which removes the file.
Library& Shared() {
  static Library library;
  return library;
}

void ReadAllOurs(benchmark::State& state) {
  Library& lib = Shared();
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    // Opening the library and reading its name index are part of the timed work.
    TLibraryCompound library(lib.windowsPath, 1);
    if (!library.Open(lib.windowsPath)) {
      state.SkipWithError("cannot open the library");
      return;
    }
    library.ReadNameIndex();
    std::size_t total = 0;
    for (DWORD id : lib.ids) {
      std::unique_ptr<TStream> stream(library.OpenResourceStream(L"Animation", id, FALSE, L"Resource.trd"));
      if (!stream) continue;
      // A read of 0 bytes ends the stream. The stream is released before the next one is opened
      // and before the library goes.
      for (UINT n; (n = stream->Read(buffer.data(), static_cast<UINT>(buffer.size()))) > 0;) total += n;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTotal));
}

void ReadAllReference(benchmark::State& state) {
  Library& lib = Shared();
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    const int fd = ::open(lib.file.c_str(), O_RDONLY);
    std::size_t total = 0;
    // This also reads the compound file's own structures, so it moves slightly more than the
    // kTotal bytes it reports.
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += static_cast<std::size_t>(n);
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTotal));
}

}  // namespace

BENCHMARK(ReadAllOurs)->Name("ReadAll/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAllReference)->Name("ReadAll/reference")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
