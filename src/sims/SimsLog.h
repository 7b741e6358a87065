// The engine's diagnostics: entry traces, progress lines and the report of a caught failure.
// Progress lines and error texts carry the thread prefix when the thread has a thread object.
#pragma once

#include <string>
#include <string_view>

#include "framework/base/Trace.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "sims/SimsTypes.h"

// "Thread ID: %x\t" for the current thread object, empty without one.
std::wstring SimsThreadPrefix();

// A progress line of the engine or manager (the debug panel's log, then Trace).
void SimsLogLine(std::wstring_view text);

// Someone reads the progress lines: the trace, or a debug panel's log.
bool SimsLogWanted();

template <class... Args>
void SimsLog(std::wstring_view format, const Args&... args) {
  if (!SimsLogWanted()) return;
  SimsLogLine(plat::Format(format, args...));
}

// A timing checkpoint of the Basic variant: "BSIMS: Pos <position> : <ms>" through TraceError
// with the milliseconds since the process's previous checkpoint (0 for the first), whose time
// it then becomes.
void SimsPositionTrace(int position);

// Reports a caught failure ("ERROR: " + "%s Code %x" through Trace, the text through
// TraceError) and returns its code.
HRESULT ReportSimsFailure(const CSimsException& e);

// Raises the failure; the text is formatted from the arguments.
template <class... Args>
[[noreturn]] void ThrowSims(HRESULT code, std::wstring_view format, const Args&... args) {
  throw CSimsException(plat::Format(format, args...), code);
}

// A failing callee's code, wrapped in "Returned error code %x from " + the call's text.
[[noreturn]] void ThrowWrapped(HRESULT code, std::wstring_view call);

// Wraps a failure of the call; passes any other result back.
inline HRESULT CheckCall(HRESULT code, std::wstring_view call) {
  if (FAILED(code)) ThrowWrapped(code, call);
  return code;
}

// Runs an operation's body inside its guard: a failure is reported and its code returned;
// any other exception counts as E_FAIL.
template <class Body>
HRESULT SimsGuard(std::wstring_view operation, Body&& body) {
  try {
    return body();
  } catch (const CSimsException& e) {
    return ReportSimsFailure(e);
  } catch (const plat::CInvalidArgException&) {
    return ReportSimsFailure(CSimsException(std::wstring(operation) + L": invalid argument", E_INVALIDARG));
  } catch (...) {
    return ReportSimsFailure(CSimsException(std::wstring(operation) + L": unexpected failure", E_FAIL));
  }
}
