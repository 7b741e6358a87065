/*
 * Builds and writes the line only while tracing is on, on the normal channel.
 */
#include "Tools/launcher/LauncherTrace.h"

#include "Tools/launcher/ScriptText.h"
#include "platform/core/TraceSink.h"

void LauncherTrace(std::string_view text) {
  if (!plat::TraceEnabled()) return;
  plat::TraceWrite(plat::TraceChannel::Normal, L"kob32: " + ToWideText(text) + L"\n");
}
