/*
 * Maps the recogniser library's numeric error codes to short fixed English texts by a single
 * switch, with a fallback that keeps the number visible for a code it does not know.
 */
#include "platform/speech/AsrErrorText.h"

#include "platform/speech/AsrTypes.h"

namespace plat {

std::string AsrErrorText(DWORD code) {
  switch (code) {
    case kAsrOk: return "No error";
    case kAsrErrBadHandle: return "Invalid handle";
    case kAsrErrBadArgument: return "Invalid argument";
    case kAsrErrNoDatabase: return "Database not found";
    case kAsrErrBadDatabase: return "Database settings damaged";
    case kAsrErrNoContext: return "Context not found";
    case kAsrErrBadGrammar: return "Grammar damaged";
    case kAsrErrUnknownWord: return "Word not in the dictionary";
    case kAsrErrBadState: return "Not possible in the recogniser's state";
    case kAsrErrBadFormat: return "Unsupported wave format";
    case kAsrErrEngine: return "Recognition engine failure";
    case kAsrErrBadScript: return "Script damaged";
    case kAsrErrBufferTooSmall: return "Buffer too small";
    case kAsrErrTooManyContexts: return "Too many contexts";
    case kAsrErrUnknownInfo: return "Unknown information";
    case kAsrErrNoAcquisition: return "No acquisition";
    case kAsrErrNoMemory: return "No memory";
    case kAsrErrNoDevice: return "No audio input device";
    // A new code needs its own case above; until then it appears here by its decimal value, for
    // example "Unknown error 999", so that a log or message still tells which code came back.
    default: return "Unknown error " + std::to_string(code);
  }
}

}  // namespace plat
