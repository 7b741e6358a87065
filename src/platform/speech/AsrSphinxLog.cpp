#include "platform/speech/AsrSphinxLog.h"

#include <err.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"

namespace plat {

namespace {

thread_local std::string t_lastError;

void OnSphinxLog(void*, err_lvl_t level, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty()) return;
  if (level >= ERR_ERROR) t_lastError = text;
  if (TraceEnabled())
    TraceWrite(level >= ERR_WARN ? TraceChannel::Error : TraceChannel::Normal, L"PocketSphinx: " + FromUtf8(text) + L"\n");
}

}  // namespace

void AsrInstallSphinxLog() {
  static std::once_flag once;
  std::call_once(once, [] { err_set_callback(OnSphinxLog, nullptr); });
}

std::string AsrTakeSphinxError() {
  std::string text;
  text.swap(t_lastError);
  return text;
}

}  // namespace plat
