/*
 * Hands the resource source linked into the program to the platform's loader and turns a failure
 * into a trace line and false.
 */
#include "utilities/register/RegisterResources.h"

#include <string>

#include "platform/controls/ResourceSource.h"
#include "platform/core/TraceSink.h"

extern const wchar_t kRegisterResourceSource[];

bool LoadRegisterResources() {
  std::wstring error;
  if (plat::LoadResourceSource(kRegisterResourceSource, &error)) return true;
  plat::TraceWrite(plat::TraceChannel::Error, L"Register resources: " + error + L"\n");
  return false;
}
