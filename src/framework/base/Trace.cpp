/*
 * Formatting runs before the cut, so kTraceLineMax limits the expanded text and not the format.
 */
#include "framework/base/Trace.h"

#include <string>

void TraceFormatted(plat::TraceChannel channel, std::wstring_view format, std::span<const plat::FormatArg> args) {
  std::wstring line = plat::FormatList(format, args);
  if (line.size() > kTraceLineMax) line.resize(kTraceLineMax);
  plat::TraceWrite(channel, line);
}
