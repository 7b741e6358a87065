/*
 * Hands the compiled-in resource text to the platform's parser and traces the parser's message on
 * failure.
 */
#include "app/ProgramResources.h"

#include "framework/base/Trace.h"
#include "platform/controls/ResourceSource.h"

extern const wchar_t kProgramResourceSource[];

bool LoadProgramResources() {
  std::wstring error;
  if (plat::LoadResourceSource(kProgramResourceSource, &error)) return true;
  TraceError(L"Program resources: %s", error);
  return false;
}
