// Trace output: every diagnostic line of the program goes through Trace or TraceError.
//
// The format is a wide printf-style format (the platform formatter's rules) with its
// arguments. The line goes to the trace sink (ORV_TRACE); without a sink nothing is
// formatted and the call costs one check. A line holds at most kTraceLineMax characters;
// longer output is cut. Callers write their own component tags; the sink ends a line that
// has no line break (so a cut line still ends its line).
// Callable from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/core/Format.h"
#include "platform/core/TraceSink.h"

inline constexpr std::size_t kTraceLineMax = 511;

// Formats the line, cuts it to kTraceLineMax and hands it to the sink.
void TraceFormatted(plat::TraceChannel channel, std::wstring_view format, std::span<const plat::FormatArg> args);

template <class... Args>
void Trace(std::wstring_view format, const Args&... args) {
  if (!plat::TraceEnabled()) return;
  const std::array<plat::FormatArg, sizeof...(Args)> list{plat::MakeFormatArg(args)...};
  TraceFormatted(plat::TraceChannel::Normal, format, list);
}

template <class... Args>
void TraceError(std::wstring_view format, const Args&... args) {
  if (!plat::TraceEnabled()) return;
  const std::array<plat::FormatArg, sizeof...(Args)> list{plat::MakeFormatArg(args)...};
  TraceFormatted(plat::TraceChannel::Error, format, list);
}
