// The recogniser library's types and values: handles, records, window messages, states, modes,
// parameters and error codes. Handles start at 200; a smaller value returned where a handle is
// expected is an error code.
#pragma once

#include <cstdint>

#include "platform/window/WinUser.h"

namespace plat {

using HASR = DWORD;

inline constexpr HASR kAsrFirstHandle = 200;

// Error codes (below 200); asrGetErrorText gives their texts.
enum AsrError : DWORD {
  kAsrOk = 0,
  kAsrErrBadHandle = 1,
  kAsrErrBadArgument = 2,
  kAsrErrNoDatabase = 3,
  kAsrErrBadDatabase = 4,
  kAsrErrNoContext = 5,
  kAsrErrBadGrammar = 6,
  kAsrErrUnknownWord = 7,
  kAsrErrBadState = 8,
  kAsrErrBadFormat = 9,
  kAsrErrEngine = 10,
  kAsrErrBadScript = 11,
  kAsrErrBufferTooSmall = 12,
  kAsrErrTooManyContexts = 13,
  kAsrErrUnknownInfo = 14,
  kAsrErrNoAcquisition = 26,
  kAsrErrNoMemory = 28,
  kAsrErrNoDevice = 30,
};

// Recogniser states.
enum AsrState : WORD {
  kAsrStateBoot = 0,
  kAsrStateEmptyIdle = 1,
  kAsrStateEmtpy = 2,
  kAsrStateMute = 3,
  kAsrStateIdle = 4,
  kAsrStateSleep = 5,
  kAsrStateRun = 6,
  kAsrStateRecover = 7,
  kAsrStatePrompt = 8,
  kAsrStateProcessing = 9,
};
inline constexpr int kAsrStateCount = 10;

// Recognition modes.
enum AsrMode : DWORD {
  kAsrModePushToTalk = 0,
  kAsrModeAutomaticStop = 1,
  kAsrModeOpenMicrophone = 2,
  kAsrModeContinuous = 3,
  kAsrModeTraining = 4,
};

// Recogniser parameters.
enum AsrParameter : DWORD {
  kAsrParamAccuracy = 0,
  kAsrParamAcceptance = 1,
  kAsrParamRejection = 2,
  kAsrParamGarbage = 3,
  kAsrParamReaction = 4,
  kAsrParamTimeOut = 5,
  kAsrParamBuffer = 6,
  kAsrParamAgc = 7,
};
inline constexpr int kAsrParameterCount = 8;

// Acquisition modes of asrRecAcqOpen.
enum AsrAcquisition : DWORD {
  kAsrAcqWaveBuffers = 0,
  kAsrAcqLivePass = 1,
  kAsrAcqOwnMicrophone = 2,
};

// Information ids of asrDbGetInfo.
enum AsrInfo : DWORD {
  kAsrInfoLanguage = 0,
  kAsrInfoEnvironment = 4,
  kAsrInfoWaveFormats = 8,
  kAsrInfoWaveFormatCount = 9,
};

// Messages posted to the speech window.
inline constexpr UINT ASRM_ERROR = WM_USER + 0;     // wParam handle, lParam high word the code
inline constexpr UINT ASRM_STATE = WM_USER + 1;     // lParam low word state, high word passed on
inline constexpr UINT ASRM_NOTIFY = WM_USER + 2;    // lParam the AsrNBest record
inline constexpr UINT ASRM_PROGRESS = WM_USER + 3;  // wParam percentage, lParam 8-bit text

#pragma pack(push, 1)
// A wave format as the database lists it (14 bytes).
struct AsrWaveFormat {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
};
// One entry of asrRecCtxActivate (104 bytes).
struct AsrActivation {
  DWORD hCtx;
  char szText[100];
};
#pragma pack(pop)
static_assert(sizeof(AsrWaveFormat) == 14);
static_assert(sizeof(AsrActivation) == 104);

inline constexpr WORD kWaveFormatPcm = 1;

// The N-best record of ASRM_NOTIFY: counts and addresses of the entries' context handles, texts
// (NUL-terminated one after another) and scores. Valid until the message has been handled.
struct AsrNBest {
  WORD nEntries;
  const DWORD* pContexts;
  const char* pTexts;
  const WORD* pScores;
};

}  // namespace plat
