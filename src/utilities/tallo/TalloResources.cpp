/*
 * Hands the program's built-in resource source to the platform's loader; on failure the loader's
 * error text goes to the trace.
 */
#include "utilities/tallo/TalloResources.h"

#include <string>

#include "platform/controls/ResourceSource.h"
#include "platform/core/TraceSink.h"

extern const wchar_t kTalloResourceSource[];

bool LoadTalloResources() {
  std::wstring error;
  if (plat::LoadResourceSource(kTalloResourceSource, &error)) return true;
  plat::TraceWrite(plat::TraceChannel::Error, L"tallo resources: " + error + L"\n");
  return false;
}
