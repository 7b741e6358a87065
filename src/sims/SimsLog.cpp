/*
 * Sends the simulation's log lines, timings and failures to the trace output and, except for
 * timings, to the debug panel's logs. A failing call's code travels in an exception made by
 * ThrowWrapped; ReportSimsFailure logs it and returns the same code.
 */
#include "sims/SimsLog.h"

#include <mutex>

#include "platform/core/Clock.h"
#include "platform/window/CWinThread.h"
#include "sims/CSimsDebugPanel.h"

std::wstring SimsThreadPrefix() {
  if (!plat::AfxGetThread()) return {};
  return plat::Format(L"Thread ID: %x\t", static_cast<unsigned>(plat::GetCurrentThreadId()));
}

bool SimsLogWanted() {
  return plat::TraceEnabled() || CSimsDebugPanel::LogTarget(true) || CSimsDebugPanel::LogTarget(false);
}

void SimsLogLine(std::wstring_view text) {
  const std::wstring line = SimsThreadPrefix() + std::wstring(text);
  CSimsDebugPanel::AppendLogAll(line);
  Trace(L"%s\n", line);
}

void SimsPositionTrace(int position) {
  static std::mutex mutex;
  static bool seen = false;
  static DWORD last = 0;
  const DWORD now = plat::GetTickCount();
  DWORD elapsed = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    // The first call reports 0. Unsigned subtraction stays right when the tick count wraps: from
    // 0xFFFFFFF0 to 0x10 gives 32. All threads share the last time, hence the lock.
    if (seen) elapsed = now - last;
    seen = true;
    last = now;
  }
  TraceError(L"BSIMS: Pos %d : %d\n", position, static_cast<int>(elapsed));
}

HRESULT ReportSimsFailure(const CSimsException& e) {
  const std::wstring text = plat::Format(L"%s Code %x", e.Message(), static_cast<unsigned>(e.Code()));
  const std::wstring prefix = SimsThreadPrefix();
  Trace(L"%sERROR: %s\n", prefix, text);
  TraceError(L"%s%s\n", prefix, text);
  CSimsDebugPanel::AppendLogAll(prefix + L"ERROR: " + text);
  return e.Code();
}

void ThrowWrapped(HRESULT code, std::wstring_view call) {
  throw CSimsException(plat::Format(L"Returned error code %x from %s", static_cast<unsigned>(code), call), code);
}
