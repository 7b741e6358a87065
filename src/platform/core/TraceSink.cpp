/*
 * Sends trace lines to one shared sink, created on first use from the environment setting. A mutex
 * guards the descriptor and the responder, while an atomic flag mirrors whether either is set, so
 * a disabled trace costs no lock and no conversion.
 */
#include "platform/core/TraceSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/core/Text.h"

namespace plat {
namespace {

class Sink {
 public:
  Sink() {
    const char* target = std::getenv("ORV_TRACE");
    Configure(target ? target : "");
  }
  ~Sink() { CloseFile(); }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  bool Enabled() const { return m_enabled.load(std::memory_order_acquire); }

  void Configure(std::string_view target) {
    std::lock_guard lock(m_mutex);
    CloseFile();
    if (target == "stderr") {
      m_fd = STDERR_FILENO;
    } else if (!target.empty()) {
      const std::string path(target);
      m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (m_fd < 0) {
        const std::string note = "orv: cannot open the trace file " + path + ": " + std::strerror(errno) + "\n";
        WriteAll(STDERR_FILENO, note);
      }
    }
    UpdateEnabled();
  }

  void SetResponder(TraceResponder responder) {
    std::lock_guard lock(m_mutex);
    m_responder = std::move(responder);
    UpdateEnabled();
  }

  void Write(TraceChannel channel, std::wstring_view line) {
    // Converted before locking to keep the lock short.
    std::string bytes = ToUtf8(line);
    if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
    std::lock_guard lock(m_mutex);
    if (m_responder) {
      // Runs with the mutex held, so a responder must not trace or reconfigure the sink itself.
      m_responder(channel, line);
    } else if (m_fd >= 0) {
      WriteAll(m_fd, bytes);
    }
  }

 private:
  static void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd, bytes.data(), bytes.size());
      // A signal only interrupts the write; a partial write continues with the remaining bytes.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // a failing sink must not stop the program
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  void CloseFile() {
    // Standard error is borrowed, so it stays open.
    if (m_fd > STDERR_FILENO) ::close(m_fd);
    m_fd = -1;
  }

  // Must follow every change to the descriptor or responder, still under the lock, or callers
  // would act on a stale flag.
  void UpdateEnabled() { m_enabled.store(m_fd >= 0 || m_responder != nullptr, std::memory_order_release); }

  std::mutex m_mutex;
  int m_fd = -1;
  TraceResponder m_responder;
  std::atomic<bool> m_enabled{false};
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

}  // namespace

bool TraceEnabled() { return TheSink().Enabled(); }

void TraceWrite(TraceChannel channel, std::wstring_view line) {
  // The sink may change after this test, which is why Write looks at its targets again under the
  // lock.
  if (TheSink().Enabled()) TheSink().Write(channel, line);
}

void ConfigureTrace(std::string_view target) { TheSink().Configure(target); }

void SetTraceResponder(TraceResponder responder) { TheSink().SetResponder(std::move(responder)); }

}  // namespace plat
