#include "platform/speech/AsrSphinxLog.h"

#include <err.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include <sys/types.h>

#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"

namespace plat {

namespace {

thread_local std::string t_lastError;

void StripLineEnd(std::string& text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
}

void OnSphinxLog(void*, err_lvl_t level, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::string text(line);
  StripLineEnd(text);
  if (text.empty()) return;
  if (level >= ERR_ERROR) t_lastError = text;
  if (TraceEnabled())
    TraceWrite(level >= ERR_WARN ? TraceChannel::Error : TraceChannel::Normal, L"PocketSphinx: " + FromUtf8(text) + L"\n");
}

// The library also prints to its log stream directly (the table of its configuration at every
// decoder start). That stream is ours: what is written to it goes to the trace line by line. The
// stream's own lock serialises the writers, so the unfinished line needs no lock of its own. It
// outlives the static objects: the stream is flushed after them at exit.
std::string& StreamLine() {
  static auto* line = new std::string;
  return *line;
}

ssize_t WriteLogStream(void*, const char* data, size_t size) {
  std::string& line = StreamLine();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != '\n') {
      line += data[i];
      continue;
    }
    StripLineEnd(line);
    if (!line.empty() && TraceEnabled()) TraceWrite(TraceChannel::Normal, L"PocketSphinx: " + FromUtf8(line) + L"\n");
    line.clear();
  }
  return static_cast<ssize_t>(size);
}

}  // namespace

void AsrInstallSphinxLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Kept for the rest of the process: the library may write to it until exit.
    if (FILE* stream = ::fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, WriteLogStream, nullptr, nullptr})) {
      std::setvbuf(stream, nullptr, _IOLBF, 0);
      err_set_logfp(stream);
    }
    err_set_callback(OnSphinxLog, nullptr);
  });
}

std::string AsrTakeSphinxError() {
  std::string text;
  text.swap(t_lastError);
  return text;
}

}  // namespace plat
