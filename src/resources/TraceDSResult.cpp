/*
 * Turns a failed result into two trace lines, looking the name up in a switch of string literals
 * that callers need not free.
 */
#include "resources/TraceDSResult.h"

#include "framework/base/Trace.h"

const wchar_t* DSResultName(HRESULT result) {
  switch (result) {
    case DSERR_UNSUPPORTED: return L"DSERR_UNSUPPORTED";
    case DSERR_GENERIC: return L"DSERR_GENERIC";
    case DSERR_NOAGGREGATION: return L"DSERR_NOAGGREGATION";
    case DSERR_OUTOFMEMORY: return L"DSERR_OUTOFMEMORY";
    case DSERR_INVALIDPARAM: return L"DSERR_INVALIDPARAM";
    case DSERR_ALLOCATED: return L"DSERR_ALLOCATED";
    case DSERR_CONTROLUNAVAIL: return L"DSERR_CONTROLUNAVAIL";
    case DSERR_INVALIDCALL: return L"DSERR_INVALIDCALL";
    case DSERR_PRIOLEVELNEEDED: return L"DSERR_PRIOLEVELNEEDED";
    case DSERR_BADFORMAT: return L"DSERR_BADFORMAT";
    case DSERR_NODRIVER: return L"DSERR_NODRIVER";
    case DSERR_ALREADYINITIALIZED: return L"DSERR_ALREADYINITIALIZED";
    case DSERR_BUFFERLOST: return L"DSERR_BUFFERLOST";
    case DSERR_OTHERAPPHASPRIO: return L"DSERR_OTHERAPPHASPRIO";
    case DSERR_UNINITIALIZED: return L"DSERR_UNINITIALIZED";
    // An unlisted result gives an empty text, not null, so it can go straight to the %s in
    // TraceDSResult.
    default: return L"";
  }
}

void TraceDSResult(const wchar_t* source, int line, HRESULT result) {
  // An HRESULT failure has the sign bit set, so zero and positive results are successes and trace
  // nothing.
  if (result >= 0) return;
  TraceError(L"Failure in %s, line %d", source, line);
  TraceError(L"Error: %s", DSResultName(result));
}
